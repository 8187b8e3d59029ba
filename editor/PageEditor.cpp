// The page editor: the two copies between the controls and the Story, the page switch, the
// mirrors of the picture and music scroll bars, and the keys of the text lines.
#include "editor/EditorWindow.h"
#include "platform/QtText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

namespace kest {

namespace {

// The labels only ever hold numbers the editor wrote, so the conversion cannot fail; a story file
// written by other means brings values that are stored back as they were read.
int labelNumber(const QLabel* label) {
    return label->text().toInt();
}

std::uint8_t labelByte(const QLabel* label) {
    return static_cast<std::uint8_t>(labelNumber(label));
}

} // namespace

void EditorWindow::StorePage() {
    for (int line = 0; line < kLinesPerPage; ++line)
        story.lines[currentPage][line] = toText(mes[line]->text());
    currentPage = static_cast<PageNo>(labelNumber(sinno));
    StoreControls(story, currentPage);
}

void EditorWindow::StoreControls(Story& into, PageNo page) const {
    for (int slot = 0; slot < 3; ++slot)
        into.characters[page][slot] = labelByte(chr[slot]);
    into.background[page] = labelByte(chr[3]);
    into.bgm[page] = labelByte(bgmno);
    for (int c = 0; c < kChoices; ++c)
        into.branches[page][c] = static_cast<PageNo>(labelNumber(bungil[c]));
    into.comments[page] = toText(comment->text());
    StoreRules(into, page);
}

Story EditorWindow::editedStory() const {
    Story edited = story;
    for (int line = 0; line < kLinesPerPage; ++line)
        edited.lines[currentPage][line] = toText(mes[line]->text());
    StoreControls(edited, static_cast<PageNo>(labelNumber(sinno)));
    edited.title = toText(titletext->text());
    return edited;
}

void EditorWindow::ShowPage() {
    showingPage_ = true;
    for (int line = 0; line < kLinesPerPage; ++line)
        mes[line]->setText(toQString(story.lines[currentPage][line]));
    sinno->setText(QString::number(currentPage));
    for (int slot = 0; slot < 3; ++slot)
        chr[slot]->setText(QString::number(story.characters[currentPage][slot]));
    chr[3]->setText(QString::number(story.background[currentPage]));
    bgmno->setText(QString::number(story.bgm[currentPage]));
    for (int c = 0; c < kChoices; ++c)
        bungil[c]->setText(QString::number(story.branches[currentPage][c]));
    comment->setText(toQString(story.comments[currentPage]));
    ShowRules();
    // The all-panels window keeps its effect deltas signed at every page shown.
    if (build.layout == EditorLayout::AllShown)
        RefreshDeltaLabels();
    showingPage_ = false;
    Q_EMIT pageShown();
}

void EditorWindow::PageSwitch() {
    StorePage();
    sinnok->setText(QString::number(sinnos->value()));
    currentPage = static_cast<PageNo>(labelNumber(sinnok));
    ShowPage();
}

void EditorWindow::NextPage() {
    sinnos->setValue(currentPage == kPages - 1 ? 0 : sinnos->value() + 1);
}

void EditorWindow::PreviousPage() {
    sinnos->setValue(currentPage == 0 ? kPages - 1 : sinnos->value() - 1);
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto line = std::find(mes.begin(), mes.end(), watched);
    if (line == mes.end())
        return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        mes[(line - mes.begin() + 1) % kLinesPerPage]->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_F2:
        NextPage();
        return true;
    case Qt::Key_F1:
        PreviousPage();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace kest
