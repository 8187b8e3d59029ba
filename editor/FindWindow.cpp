/*
 * Searches and replaces text across the whole story as the author currently sees it. findInStory
 * scans the title first and then each page's lines and comment, and records one hit for each text
 * that holds the search. FindWindow runs that scan on editor.editedStory() whenever the find text,
 * the replace text or the case box changes, and after any history edit while it is shown. Each
 * result row keeps the index of its hit. goTo uses that index to switch page through the history
 * and select the match. replaceChecked turns the checked rows into one named history step and then
 * searches again.
 */
#include "editor/FindWindow.h"

#include "editor/EditorWindow.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kest {

namespace {

namespace texts {
// The texts are only marked for translation here, under the context "FindWindow"; said()
// translates them when they are shown.
const char* const kFindCaption = QT_TRANSLATE_NOOP("FindWindow", "Find");
const char* const kReplaceCaption = QT_TRANSLATE_NOOP("FindWindow", "Replace");
const char* const kFind = QT_TRANSLATE_NOOP("FindWindow", "Find what:");
const char* const kReplace = QT_TRANSLATE_NOOP("FindWindow", "Replace with:");
const char* const kCase = QT_TRANSLATE_NOOP("FindWindow", "Match case");
const char* const kPage = QT_TRANSLATE_NOOP("FindWindow", "Page");
const char* const kPlace = QT_TRANSLATE_NOOP("FindWindow", "Place");
const char* const kText = QT_TRANSLATE_NOOP("FindWindow", "Text");
const char* const kAfter = QT_TRANSLATE_NOOP("FindWindow", "After replacing");
const char* const kLine = QT_TRANSLATE_NOOP("FindWindow", "Line %1");
const char* const kComment = QT_TRANSLATE_NOOP("FindWindow", "Comment");
const char* const kTitle = QT_TRANSLATE_NOOP("FindWindow", "Title");
const char* const kReplaceButton = QT_TRANSLATE_NOOP("FindWindow", "Replace the checked places");
const char* const kFound = QT_TRANSLATE_NOOP("FindWindow", "%1 found.");
const char* const kNone = QT_TRANSLATE_NOOP("FindWindow", "Not found.");
const char* const kReplaced = QT_TRANSLATE_NOOP("FindWindow", "%1 replaced.");
const char* const kUndoName = QT_TRANSLATE_NOOP("FindWindow", "Replace \"%1\" with \"%2\"");
} // namespace texts

// A text of this window in the editor's language.
QString said(const char* text) {
    return QCoreApplication::translate("FindWindow", text);
}

QString placeName(const FindHit& hit) {
    switch (hit.place.kind) {
    case EditPlace::Kind::Line:
        return said(texts::kLine).arg(hit.place.index + 1);
    case EditPlace::Kind::Comment:
        return said(texts::kComment);
    default:
        return said(texts::kTitle);
    }
}

} // namespace

std::vector<FindHit> findInStory(const Story& story, const QString& text, Qt::CaseSensitivity cs) {
    std::vector<FindHit> hits;
    // An empty search gives no hits, rather than one hit for every text in the story.
    if (text.isEmpty())
        return hits;
    const auto look = [&](int page, EditPlace place, const Text& where) {
        const QString s = toQString(where);
        // Only the first match in a text makes a hit, so a line with three matches gives one row;
        // the preview and the replacement still change every match in it.
        if (const qsizetype at = s.indexOf(text, 0, cs); at >= 0)
            hits.push_back({page, place, s, at});
    };
    // The title has no page and is marked -1, so it comes first, ahead of page 0.
    look(-1, {EditPlace::Kind::Title, 0}, story.title);
    for (int page = 0; page < kPages; ++page) {
        for (int line = 0; line < kLinesPerPage; ++line)
            look(page, {EditPlace::Kind::Line, line}, story.lines[page][line]);
        look(page, {EditPlace::Kind::Comment, 0}, story.comments[page]);
    }
    return hits;
}

FindWindow::FindWindow(EditorWindow& editor, EditHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), history_(history) {
    resize(720, 440);
    auto* grid = new QGridLayout(this);
    auto* findLabel = new QLabel(said(texts::kFind), this);
    findBox = new QLineEdit(this);
    findLabel->setBuddy(findBox);
    replaceLabel = new QLabel(said(texts::kReplace), this);
    replaceBox = new QLineEdit(this);
    replaceLabel->setBuddy(replaceBox);
    caseBox = new QCheckBox(said(texts::kCase), this);
    results = new QTreeWidget(this);
    results->setRootIsDecorated(false);
    results->setUniformRowHeights(true);
    results->header()->setStretchLastSection(true);
    replaceButton = new QPushButton(said(texts::kReplaceButton), this);
    status = new QLabel(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(findBox, 0, 1);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(replaceBox, 1, 1);
    grid->addWidget(caseBox, 2, 1);
    grid->addWidget(results, 3, 0, 1, 2);
    grid->addWidget(status, 4, 0);
    grid->addWidget(replaceButton, 4, 1, Qt::AlignRight);

    connect(findBox, &QLineEdit::textChanged, this, [this] { search(); });
    // The replace text is searched again too, because the "After replacing" column is built from
    // it.
    connect(replaceBox, &QLineEdit::textChanged, this, [this] { search(); });
    connect(caseBox, &QCheckBox::toggled, this, [this] { search(); });
    // Enter in the box goes to the first place found.
    connect(findBox, &QLineEdit::returnPressed, this, [this] {
        if (results->topLevelItemCount() > 0) {
            results->setCurrentItem(results->topLevelItem(0));
            goTo(results->topLevelItem(0));
        }
    });
    connect(results, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { goTo(item); });
    connect(replaceButton, &QPushButton::clicked, this, [this] { replaceChecked(); });
    // A hidden window skips these searches; open searches again when it is shown.
    connect(&history_, &EditHistory::edited, this, [this] {
        if (isVisible())
            search();
    });
}

void FindWindow::open(bool replace) {
    setWindowTitle(replace ? said(texts::kReplaceCaption) : said(texts::kFindCaption));
    replaceLabel->setVisible(replace);
    replaceBox->setVisible(replace);
    replaceButton->setVisible(replace);
    show();
    raise();
    activateWindow();
    findBox->setFocus(Qt::OtherFocusReason);
    findBox->selectAll();
    // search must come after the visibility changes above, because it picks its columns from
    // whether the replace box is visible.
    search();
}

void FindWindow::search() {
    const Qt::CaseSensitivity cs = caseBox->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString text = findBox->text();
    hits_ = findInStory(editor_.editedStory(), text, cs);
    // isVisibleTo(this) gives the replace form even when the window itself is hidden, where
    // isVisible would be false.
    const bool replace = replaceBox->isVisibleTo(this);
    results->clear();
    results->setHeaderLabels(
        replace ? QStringList{said(texts::kPage), said(texts::kPlace), said(texts::kText),
                              said(texts::kAfter)}
                : QStringList{said(texts::kPage), said(texts::kPlace), said(texts::kText)});
    // Page and place as wide as they need; the texts share the rest.
    QHeaderView* header = results->header();
    // The constructor let the last column stretch; that is switched off so the Stretch columns
    // from 2 on share the rest of the width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    for (int column = 2; column < results->columnCount(); ++column)
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    QList<QTreeWidgetItem*> rows;
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        const FindHit& hit = hits_[i];
        // The title's page of -1 shows as an empty page cell.
        QStringList columns{hit.page >= 0 ? QString::number(hit.page) : QString(), placeName(hit),
                            hit.text};
        if (replace)
            columns << QString(hit.text).replace(text, replaceBox->text(), cs);
        auto* row = new QTreeWidgetItem(columns);
        // The row keeps its index into hits_; both are rebuilt together on each search, so the
        // index stays valid until the next one.
        row->setData(0, Qt::UserRole, static_cast<int>(i));
        if (replace)
            row->setCheckState(0, Qt::Checked);
        rows << row;
    }
    results->addTopLevelItems(rows);
    // The status stays empty while nothing is typed, and says "Not found" only for a search that
    // has text.
    status->setText(hits_.empty() ? (text.isEmpty() ? QString() : said(texts::kNone))
                                  : said(texts::kFound).arg(hits_.size()));
    replaceButton->setEnabled(!hits_.empty());
}

void FindWindow::goTo(const QTreeWidgetItem* item) {
    if (!item)
        return;
    // at() checks the stored index against hits_.
    const FindHit& hit = hits_.at(item->data(0, Qt::UserRole).toInt());
    history_.goToPage(hit.page);
    QLineEdit* box = nullptr;
    switch (hit.place.kind) {
    case EditPlace::Kind::Line:
        box = editor_.mes[hit.place.index];
        break;
    case EditPlace::Kind::Comment:
        box = editor_.comment;
        break;
    default:
        box = editor_.titletext;
        break;
    }
    // The comment and title lie on the settings panel, which the compact window may hide.
    if (!box->isVisible() && editor_.Command[1])
        editor_.CommandClick(1);
    editor_.activateWindow();
    editor_.raise();
    box->setFocus(Qt::OtherFocusReason);
    // The match is looked for again in the box as it stands, with the current case rule; when it
    // is not there, the box only gets the focus.
    const qsizetype at = box->text().indexOf(
        findBox->text(), 0, caseBox->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (at >= 0)
        box->setSelection(static_cast<int>(at), static_cast<int>(findBox->text().size()));
}

void FindWindow::replaceChecked() {
    const QString text = findBox->text();
    const Qt::CaseSensitivity cs = caseBox->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::vector<TextChange> changes;
    for (int i = 0; i < results->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = results->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        const FindHit& hit = hits_.at(row->data(0, Qt::UserRole).toInt());
        changes.push_back({hit.page, hit.place, hit.text,
                           QString(hit.text).replace(text, replaceBox->text(), cs)});
    }
    // The count is taken before the changes are moved into the history.
    const auto count = changes.size();
    history_.replaceTexts(said(texts::kUndoName).arg(text, replaceBox->text()), std::move(changes));
    // Searching again rebuilds the list for the changed story; the status it sets is then replaced
    // by the count of places replaced.
    search();
    status->setText(said(texts::kReplaced).arg(count));
}

} // namespace kest
