#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace kest {

class CheckWindow;
class EditHistory;
class EditorWindow;
class FindWindow;
class LiveCheck;
class PlayerLauncher;
class PreviewWindow;
class ScratchFolder;

// The author's workbench beside the editor's specified window, which it leaves as it is: the
// preview (F6), play from this page (F5), the live check with the story map (F7), find (Ctrl+F)
// and replace (Ctrl+H), undo and redo across pages (Ctrl+Z, Ctrl+Y), and the question before
// closing over unsaved edits. Its windows open by these keys, whichever control has the focus,
// and from a menu on a right click on the editor window's free background.
class Workbench : public QObject {
    Q_OBJECT

public:
    explicit Workbench(EditorWindow& editor);
    ~Workbench() override;

    enum Key { Play, Preview, Check, Find, Replace, Undo, Redo, kKeys };
    std::array<QAction*, kKeys> actions{};
    QMenu* menu = nullptr; // the right-click menu

    EditHistory& history() { return *history_; }
    LiveCheck& liveCheck() { return *check_; }
    PreviewWindow& preview() { return *preview_; }
    CheckWindow& checkWindow() { return *checkWindow_; }
    FindWindow& findWindow() { return *findWindow_; }

    // Starts the player at the shown page on a scratch copy of the story as edited, with the
    // preview's flags (the shortest route's, unless the author set them).
    void playFromHere();
    // The player program: kestrun beside the editor unless set.
    QString playerProgram;
    // How the player is started; the real process launcher unless replaced.
    std::unique_ptr<PlayerLauncher> launcher;
    // The scratch folder of the play-tests, made at the first one.
    const ScratchFolder* scratch() const { return scratch_.get(); }

    // Whether the editor may close now: asks the author about unsaved edits.
    bool mayClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void launch();
    bool ownWindow(const QObject* object) const;

    EditorWindow& editor_;
    std::unique_ptr<EditHistory> history_;
    std::unique_ptr<LiveCheck> check_;
    PreviewWindow* preview_ = nullptr;
    CheckWindow* checkWindow_ = nullptr;
    FindWindow* findWindow_ = nullptr;
    std::unique_ptr<ScratchFolder> scratch_;
    bool playPending_ = false;
    bool closeAgreed_ = false; // the author let the editor close
};

} // namespace kest
