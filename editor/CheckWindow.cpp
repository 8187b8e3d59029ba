/*
 * Shows the live checker's latest result in a separate window with two tabs: a list of findings
 * and an SVG story map with clickable page boxes. While the window is shown it is registered with
 * LiveCheck, and each finished check rebuilds both tabs from LiveCheck's current result. A double
 * click or activation on a finding, or a click on a map box, drives the editor window. It moves
 * the editor's page bar and then focuses the line or branch the finding names.
 */
#include "editor/CheckWindow.h"

#include "editor/EditorWindow.h"
#include "editor/LiveCheck.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace kest {

namespace {

namespace texts {
// Marked only for translation here; said looks each text up at the moment it is used.
const char* const kCaption = QT_TRANSLATE_NOOP("CheckWindow", "Live check");
const char* const kFindingsTab = QT_TRANSLATE_NOOP("CheckWindow", "Findings");
const char* const kMapTab = QT_TRANSLATE_NOOP("CheckWindow", "Story map");
const char* const kSeverity = QT_TRANSLATE_NOOP("CheckWindow", "Kind");
const char* const kPage = QT_TRANSLATE_NOOP("CheckWindow", "Page");
const char* const kChoice = QT_TRANSLATE_NOOP("CheckWindow", "Choice");
const char* const kMessage = QT_TRANSLATE_NOOP("CheckWindow", "Message");
const char* const kError = QT_TRANSLATE_NOOP("CheckWindow", "Error");
const char* const kWarning = QT_TRANSLATE_NOOP("CheckWindow", "Warning");
const char* const kNote = QT_TRANSLATE_NOOP("CheckWindow", "Note");
const char* const kArrow = QT_TRANSLATE_NOOP("CheckWindow", "Arrow");
const char* const kChecking = QT_TRANSLATE_NOOP("CheckWindow", "Checking…");
const char* const kCounts =
    QT_TRANSLATE_NOOP("CheckWindow", "%1 error(s), %2 warning(s), %3 note(s)");
const char* const kNoMap = QT_TRANSLATE_NOOP("CheckWindow", "Cannot draw the map: %1");
} // namespace texts

// A text of this window in the editor's language.
QString said(const char* text) {
    return QCoreApplication::translate("CheckWindow", text);
}

// Data kept on column 0 of each row, so a row can be followed without parsing the texts it shows.
enum Role { kPageRole = Qt::UserRole, kChoiceRole, kKindRole };

QString severityText(check::Severity severity) {
    switch (severity) {
    case check::Severity::Error:
        return said(texts::kError);
    case check::Severity::Warning:
        return said(texts::kWarning);
    case check::Severity::Note:
        // Note, and any value not named above, is shown as a note.
        break;
    }
    return said(texts::kNote);
}

// The boxes dot drew for pages: a group of class "node" whose title is "p" and the page number.
std::vector<std::pair<int, QString>> pageNodes(const QByteArray& svg) {
    std::vector<std::pair<int, QString>> nodes;
    QXmlStreamReader xml(svg);
    QString node;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
            const auto attributes = xml.attributes();
            // Each g element starts a new group. A group whose class is not "node" clears the id,
            // so titles of edges or of the whole graph are skipped.
            node = attributes.value(QLatin1String("class")) == QLatin1String("node")
                       ? attributes.value(QLatin1String("id")).toString()
                       : QString();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("title") &&
                   !node.isEmpty()) {
            const QString title = xml.readElementText();
            bool ok = false;
            // A title of "p12" gives page 12. A title without the leading 'p', or one whose
            // remainder is not a number, leaves ok false and is skipped.
            const int page = title.startsWith(QLatin1Char('p')) ? title.mid(1).toInt(&ok) : -1;
            if (ok)
                nodes.emplace_back(page, node);
            // Only the first title in a node group is taken.
            node.clear();
        }
    }
    return nodes;
}

} // namespace

StoryMapView::StoryMapView(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

StoryMapView::~StoryMapView() = default;

bool StoryMapView::setSvg(const QByteArray& svg) {
    // The new renderer is checked before anything is replaced, so an invalid SVG leaves the
    // previous map and its boxes as they were.
    auto renderer = std::make_unique<QSvgRenderer>(svg);
    if (!renderer->isValid())
        return false;
    boxes_.clear();
    for (const auto& [page, id] : pageNodes(svg))
        boxes_.emplace_back(
            page, renderer->transformForElement(id).mapRect(renderer->boundsOnElement(id)));
    renderer_ = std::move(renderer);
    resize(renderer_->defaultSize());
    // The minimum size stops the view from shrinking, so the scroll area scrolls instead of
    // squeezing the map.
    setMinimumSize(renderer_->defaultSize());
    update();
    return true;
}

// Scales from the map's view box to the widget's current size. For example, a view box of 200×100
// shown at 400×200 turns the box (10,10,20,20) into (20,20,40,40).
QRectF StoryMapView::toView(const QRectF& inMap) const {
    const QRectF box = renderer_->viewBoxF();
    const qreal sx = width() / box.width();
    const qreal sy = height() / box.height();
    return QRectF((inMap.x() - box.x()) * sx, (inMap.y() - box.y()) * sy, inMap.width() * sx,
                  inMap.height() * sy);
}

QRect StoryMapView::pageBox(int page) const {
    for (const auto& [p, box] : boxes_)
        if (p == page)
            return toView(box).toRect();
    // An empty rect is returned when no box carries that page; otherwise the first matching box in
    // the view is returned.
    return {};
}

int StoryMapView::pageAt(QPoint at) const {
    // The first box that holds the point wins.
    for (const auto& [page, box] : boxes_)
        if (toView(box).contains(at))
            return page;
    return -1;
}

void StoryMapView::paintEvent(QPaintEvent*) {
    // Until a map has been set, only the auto-filled background is drawn.
    if (!renderer_)
        return;
    QPainter painter(this);
    renderer_->render(&painter, QRectF(rect()));
}

void StoryMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !renderer_)
        return;
    if (const int page = pageAt(event->position().toPoint()); page >= 0)
        Q_EMIT pageClicked(page);
}

CheckWindow::CheckWindow(EditorWindow& editor, LiveCheck& check, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), check_(check) {
    setWindowTitle(said(texts::kCaption));
    resize(760, 520);
    auto* column = new QVBoxLayout(this);
    status = new QLabel(this);
    column->addWidget(status);
    tabs = new QTabWidget(this);
    column->addWidget(tabs);

    findings = new QTreeWidget(this);
    findings->setRootIsDecorated(false);
    findings->setUniformRowHeights(true);
    findings->setHeaderLabels(
        {said(texts::kSeverity), said(texts::kPage), said(texts::kChoice), said(texts::kMessage)});
    findings->header()->setStretchLastSection(true);
    findings->setColumnWidth(0, 60);
    findings->setColumnWidth(1, 56);
    findings->setColumnWidth(2, 56);
    // Both a double click and keyboard activation go to the finding.
    connect(findings, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { goToFinding(item); });
    connect(findings, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { goToFinding(item); });
    tabs->addTab(findings, said(texts::kFindingsTab));

    mapArea = new QScrollArea(this);
    map = new StoryMapView(mapArea);
    mapArea->setWidget(map);
    connect(map, &StoryMapView::pageClicked, this, [this](int page) { goToPage(page); });
    tabs->addTab(mapArea, said(texts::kMapTab));

    connect(&check_, &LiveCheck::started, this,
            [this] { status->setText(said(texts::kChecking)); });
    connect(&check_, &LiveCheck::finished, this, [this] { showResult(); });
}

void CheckWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Registers the window with LiveCheck while it is shown. A result that already exists is
    // displayed at once rather than waiting for the next check.
    check_.watch(this, true);
    if (check_.current())
        showResult();
}

void CheckWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Unregisters the window while hidden.
    check_.watch(this, false);
}

void CheckWindow::showResult() {
    const std::shared_ptr<const CheckResult> result = check_.current();
    if (!result)
        return;
    const check::Analysis& a = result->analysis;
    // Each result replaces the whole list.
    findings->clear();
    QList<QTreeWidgetItem*> rows;
    for (const check::Finding& f : a.findings) {
        QString choice;
        if (f.choice == check::kArrow)
            choice = said(texts::kArrow);
        else if (f.choice >= 0)
            choice = QString::number(f.choice); // numbered as the messages number them
        auto* row = new QTreeWidgetItem({severityText(f.severity),
                                         f.page >= 0 ? QString::number(f.page) : QString(), choice,
                                         f.message});
        row->setData(0, kPageRole, f.page);
        row->setData(0, kChoiceRole, f.choice);
        row->setData(0, kKindRole, f.kind);
        row->setToolTip(3, f.message);
        rows << row;
    }
    findings->addTopLevelItems(rows);
    QString text = said(texts::kCounts)
                       .arg(a.count(check::Severity::Error))
                       .arg(a.count(check::Severity::Warning))
                       .arg(a.count(check::Severity::Note));
    // Either an empty SVG or one the renderer rejects adds the checker's map error to the status
    // line. setSvg leaves the earlier map in view.
    if (result->mapSvg.isEmpty() || !map->setSvg(result->mapSvg))
        text += QStringLiteral("　") + said(texts::kNoMap).arg(result->mapError);
    status->setText(text);
}

void CheckWindow::goToPage(int page) {
    // Setting the editor's page bar runs the editor's own page switch. A page out of range, or the
    // page already shown, leaves the bar alone.
    if (page >= 0 && page < kPages && page != editor_.currentPage)
        editor_.sinnos->setValue(page); // the editor's own page switch stores and shows
    // The editor is brought forward even when the page stays the same.
    editor_.activateWindow();
    editor_.raise();
}

void CheckWindow::goToFinding(const QTreeWidgetItem* item) {
    if (!item)
        return;
    const int page = item->data(0, kPageRole).toInt();
    const int choice = item->data(0, kChoiceRole).toInt();
    // Findings about no page do not move the editor.
    if (page < 0)
        return;
    goToPage(page);
    // With no choice in range, focus goes to the page's first text line.
    if (choice < 0 || choice >= kChoices) {
        editor_.mes[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A finding about what a choice line says selects the line; any other finding about a
    // choice goes to its branch.
    if (item->data(0, kKindRole).toString() == QLatin1String("empty-choice-line")) {
        QLineEdit* line = editor_.mes[kFirstChoiceLine + choice];
        line->setFocus(Qt::OtherFocusReason);
        line->selectAll();
        return;
    }
    // The branch controls sit in frame 2, which is made visible through the editor's own command
    // before a branch bar takes focus.
    if (!editor_.Frame[2]->isVisible())
        editor_.CommandClick(2);
    editor_.bungis[choice]->setFocus(Qt::OtherFocusReason);
}

} // namespace kest
