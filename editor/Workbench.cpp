/*
 * Ties the editor window to its helper windows, to the keys that open them, to undo and redo, to
 * the question asked before closing and to play-tests. The constructor makes the edit history and
 * the live check first, because the preview, check and find windows hold references to them, then
 * sends each edit on to the check and the preview. A filter installed on the whole application
 * catches the shortcut keys in any of the four windows, as well as the right-click on the editor
 * and its close. playFromHere either launches at once or sets playPending_ and waits for the
 * check's finished signal, and launch lays out a ScratchFolder and starts the player through
 * launcher.
 */
#include "editor/Workbench.h"

#include "editor/CheckWindow.h"
#include "editor/EditHistory.h"
#include "editor/EditorWindow.h"
#include "editor/FindWindow.h"
#include "editor/LiveCheck.h"
#include "editor/PlayTest.h"
#include "editor/PreviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace kest {

namespace {

namespace texts {
const char* const kPlay = QT_TRANSLATE_NOOP("Workbench", "Play from this page");
const char* const kPreview = QT_TRANSLATE_NOOP("Workbench", "Preview");
const char* const kCheck = QT_TRANSLATE_NOOP("Workbench", "Live check");
const char* const kFind = QT_TRANSLATE_NOOP("Workbench", "Find");
const char* const kReplace = QT_TRANSLATE_NOOP("Workbench", "Replace");
const char* const kUndo = QT_TRANSLATE_NOOP("Workbench", "Undo");
const char* const kRedo = QT_TRANSLATE_NOOP("Workbench", "Redo");
const char* const kCannotPlay = QT_TRANSLATE_NOOP("Workbench", "Could not play.\n");
const char* const kNoPlayer = QT_TRANSLATE_NOOP("Workbench", "The player is not there: %1");
const char* const kUnsaved = QT_TRANSLATE_NOOP(
    "Workbench", "There are changes that are not saved.\nSave them before closing?");
const char* const kUnsavedDetail =
    QT_TRANSLATE_NOOP("Workbench", "Files saved with 暗号化してセーブ cannot be loaded by the "
                                   "editor, so they do not count as saved.");
const char* const kSave = QT_TRANSLATE_NOOP("Workbench", "Save");
const char* const kDiscard = QT_TRANSLATE_NOOP("Workbench", "Don't save");
const char* const kCancel = QT_TRANSLATE_NOOP("Workbench", "Cancel");
} // namespace texts

// A text of this window in the editor's language.
QString said(const char* text) {
    // The context must match the one given to QT_TRANSLATE_NOOP above.
    return QCoreApplication::translate("Workbench", text);
}

} // namespace

// history_ and check_ are declared before the window pointers and so are built first. The check
// pulls the edited story through the lambda each time it needs it.
Workbench::Workbench(EditorWindow& editor)
    : editor_(editor), history_(std::make_unique<EditHistory>(editor)),
      check_(
          std::make_unique<LiveCheck>([&editor] { return editor.editedStory(); }, editor.folder)) {
    // The launcher is a public member, so a test can replace it after construction.
    launcher = std::make_unique<ProcessLauncher>();
    // The editor, as parent, would delete these windows; the destructor deletes them earlier.
    preview_ = new PreviewWindow(editor, *check_, &editor);
    checkWindow_ = new CheckWindow(editor, *check_, &editor);
    findWindow_ = new FindWindow(editor, *history_, &editor);
    createActions();

    // Each edit marks the check out of date and schedules a preview compose.
    connect(history_.get(), &EditHistory::edited, this, [this] {
        check_->storyEdited();
        preview_->refresh();
    });
    connect(&editor, &EditorWindow::pageShown, this, [this] { preview_->refresh(); });
    // The check that a play-test waits for gives the flags of its route.
    connect(check_.get(), &LiveCheck::finished, this, [this] {
        // exchange clears the flag before launch, so only one finished signal starts a player for
        // each request. The preview's own finished handler was connected first, so its flags
        // already follow the new route.
        if (std::exchange(playPending_, false))
            launch();
    });
    editor.installEventFilter(this);
    // The application-wide filter sees events for every object; ownWindow narrows it to the four
    // windows.
    qApp->installEventFilter(this);
}

Workbench::~Workbench() {
    // The windows go first: they look at the check and the history while they close.
    delete findWindow_;
    delete checkWindow_;
    delete preview_;
}

void Workbench::createActions() {
    struct Entry {
        Key key;
        const QString& text;
        QKeySequence shortcut;
    };
    const std::array<Entry, kKeys> entries = {{
        {Play, said(texts::kPlay), QKeySequence(Qt::Key_F5)},
        {Preview, said(texts::kPreview), QKeySequence(Qt::Key_F6)},
        {Check, said(texts::kCheck), QKeySequence(Qt::Key_F7)},
        {Find, said(texts::kFind), QKeySequence(Qt::CTRL | Qt::Key_F)},
        {Replace, said(texts::kReplace), QKeySequence(Qt::CTRL | Qt::Key_H)},
        {Undo, said(texts::kUndo), QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {Redo, said(texts::kRedo), QKeySequence(Qt::CTRL | Qt::Key_Y)},
    }};
    menu = new QMenu(&editor_);
    for (const Entry& entry : entries) {
        auto* action = new QAction(entry.text, this);
        action->setShortcut(entry.shortcut);
        // The keys reach the workbench through its event filter, whatever has the focus; the
        // shortcuts are shown in the menu.
        action->setShortcutContext(Qt::WidgetShortcut);
        actions[entry.key] = action;
        // The separator sets undo and redo apart from the window entries.
        if (entry.key == Undo)
            menu->addSeparator();
        menu->addAction(action);
    }
    // show alone would leave a window behind others; raising and activating brings it to the front
    // with the focus.
    const auto raise = [](QWidget* window) {
        window->show();
        window->raise();
        window->activateWindow();
    };
    connect(actions[Play], &QAction::triggered, this, [this] { playFromHere(); });
    connect(actions[Preview], &QAction::triggered, this, [this, raise] { raise(preview_); });
    connect(actions[Check], &QAction::triggered, this, [this, raise] { raise(checkWindow_); });
    connect(actions[Find], &QAction::triggered, this, [this] { findWindow_->open(false); });
    connect(actions[Replace], &QAction::triggered, this, [this] { findWindow_->open(true); });
    connect(actions[Undo], &QAction::triggered, this, [this] { history_->stack().undo(); });
    connect(actions[Redo], &QAction::triggered, this, [this] { history_->stack().redo(); });
}

bool Workbench::ownWindow(const QObject* object) const {
    if (!object || !object->isWidgetType())
        return false;
    // window() gives the top-level widget, so any control inside the four windows counts as
    // theirs.
    const QWidget* window = static_cast<const QWidget*>(object)->window();
    return window == &editor_ || window == preview_ || window == checkWindow_ ||
           window == findWindow_;
}

bool Workbench::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        if (!ownWindow(watched))
            break;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The combination includes the modifiers and is compared with each action's single
        // shortcut.
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : actions) {
            if (action->shortcut() != pressed)
                continue;
            // Claimed before a text box takes it as its own undo, and acted on as it comes.
            event->accept();
            // Only the KeyPress triggers, so the override and press pair runs the action once.
            if (event->type() == QEvent::KeyPress)
                action->trigger();
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        // Only events aimed at the editor widget itself open the menu; returning true stops its
        // own handling.
        if (watched == &editor_) {
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::Show:
        // Showing the editor again means its next close asks again.
        if (watched == &editor_)
            closeAgreed_ = false;
        break;
    case QEvent::Close:
        // A window closed by a call is told twice; the author is asked once.
        if (watched == &editor_ && !closeAgreed_) {
            if (!mayClose()) {
                // Ignoring the event and filtering it out together keep the editor open.
                event->ignore();
                return true;
            }
            closeAgreed_ = true;
            // The helper windows close only once the author has agreed.
            for (QWidget* window :
                 {static_cast<QWidget*>(preview_), static_cast<QWidget*>(checkWindow_),
                  static_cast<QWidget*>(findWindow_)})
                window->close();
            // The play-tests end, and their scratch folder goes with the editor.
            launcher->endAll();
            // Destroying the ScratchFolder removes its temporary directory; the players using it
            // were ended on the line above.
            scratch_.reset();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool Workbench::mayClose() {
    // With no unsaved edits the editor closes without asking.
    if (!history_->changed())
        return true;
    QMessageBox box(QMessageBox::Question, editor_.windowTitle(), said(texts::kUnsaved),
                    QMessageBox::NoButton, &editor_);
    box.setInformativeText(said(texts::kUnsavedDetail));
    QPushButton* save = box.addButton(said(texts::kSave), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(said(texts::kDiscard), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(said(texts::kCancel), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // Don't save closes. Cancel, Escape or the box's close button leave clickedButton on cancel or
    // null, so the editor stays open.
    if (box.clickedButton() == discard)
        return true;
    if (box.clickedButton() != save)
        return false;
    // Closes only when the save wrote both files; a failed one has been told to the author.
    bool saved = false;
    // The local flag counts only a storySaved that comes during Save; the connection is cut before
    // saved leaves scope.
    const QMetaObject::Connection done =
        connect(&editor_, &EditorWindow::storySaved, this, [&saved] { saved = true; });
    editor_.Save();
    disconnect(done);
    return saved;
}

void Workbench::playFromHere() {
    // Unless the author set the flags, they are the shortest route's, which a check must give.
    if (!preview_->pinned() && !check_->current()) {
        playPending_ = true;
        check_->checkNow();
        return;
    }
    launch();
}

void Workbench::launch() {
    // An empty playerProgram means kestrun in the editor's application directory.
    const QString program =
        playerProgram.isEmpty()
            ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kestrun"))
            : playerProgram;
    // A missing file also fails this test, so the author is told the path that was tried.
    if (!QFileInfo(program).isExecutable()) {
        editor_.tellAuthor(said(texts::kCannotPlay) +
                           said(texts::kNoPlayer).arg(QDir::toNativeSeparators(program)));
        return;
    }
    if (!scratch_)
        scratch_ = std::make_unique<ScratchFolder>();
    const FlagTable flags = preview_->flags();
    QString error;
    const QString folder =
        scratch_->make(editor_.editedStory(), editor_.folder, flags[kClearedFlag], &error);
    if (folder.isEmpty()) {
        // kCannotPlay ends in a line break, so the reason appears on a line of its own.
        editor_.tellAuthor(said(texts::kCannotPlay) + error);
        return;
    }
    if (!launcher->start(program, playerArguments(folder, editor_.currentPage, flags), &error))
        editor_.tellAuthor(said(texts::kCannotPlay) + error);
}

} // namespace kest
