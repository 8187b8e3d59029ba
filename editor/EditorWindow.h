#pragma once

#include "core/story/Story.h"
#include "editor/EditorBuild.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace kest {

class Workbench;

// The story editor: one window that holds one Story and shows one page of it in its controls.
// Controls carry the names the editor's forms give them; state members are public so that tests
// can look at them, only the window changes them.
class EditorWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLabels = 56; // L(0)..L(55)
    static constexpr int kRulePairs = 6;

    // folder holds date/; tellAuthor shows a failed save or load (a warning box unless replaced).
    EditorWindow(const EditorBuild& build, QString folder, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // --- State -----------------------------------------------------------------------------
    const EditorBuild build;
    const QString folder;
    Story story = Story::editorDefaults();
    Text& title = story.title; // the story title travels with the story files
    PageNo currentPage = 0;
    std::function<void(const QString&)> tellAuthor;

    // --- Controls of the main window and the settings panel ---------------------------------
    std::array<QLabel*, kLabels> L{};
    QLabel* sinno = nullptr;
    std::array<QLineEdit*, kLinesPerPage> mes{};
    QLabel* sinnok = nullptr;
    QScrollBar* sinnos = nullptr;
    QLabel* bgmno = nullptr;
    QScrollBar* bgmnos = nullptr;
    std::array<QLabel*, 4> chr{}; // slots 0..2, then the background
    std::array<QScrollBar*, 4> chrs{};
    QLineEdit* titletext = nullptr;
    QLineEdit* comment = nullptr;

    // --- Branch panel --------------------------------------------------------------------------
    std::array<QLabel*, kChoices> bungil{};
    std::array<QScrollBar*, kChoices> bungis{};
    std::array<QLabel*, kRulePairs> flag_z{};
    std::array<QScrollBar*, kRulePairs> flag_zs{};
    std::array<QLabel*, kRulePairs> flag_z2{};
    std::array<QScrollBar*, kRulePairs> flag_z2s{};
    std::array<QLabel*, kRulePairs> flag_k{};
    std::array<QScrollBar*, kRulePairs> flag_ks{};
    std::array<QLabel*, kRulePairs> flag_k2{};
    std::array<QScrollBar*, kRulePairs> flag_k2s{};
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Line3 = nullptr;

    // --- Panels and their buttons ----------------------------------------------------------
    std::array<QGroupBox*, 3> Frame{};     // 0 save/load, 1 settings, 2 branch
    std::array<QPushButton*, 8> Command{}; // 0, 1, 2, 4, 5, 7; only in the panel layout
    std::array<QPushButton*, 1> Command6{};
    QPushButton* kirokubotan = nullptr;   // protected save
    QPushButton* kirokubotan2 = nullptr;  // save
    QPushButton* yomikomubotan = nullptr; // load

    // --- Page editor -----------------------------------------------------------------------
    void StorePage();
    void ShowPage();
    void PageSwitch();
    void NextPage();
    void PreviousPage();

    // --- Branch panel --------------------------------------------------------------------------
    void DeltaLabelRule(int j);
    void RefreshDeltaLabels();

    // --- File commands -------------------------------------------------------------------------
    void Save();
    void Load();
    void ProtectedSave();

    // --- Panels --------------------------------------------------------------------------------
    void HideAllPanels();
    void CommandClick(int i);
    void Command6Click();

    // --- The author's workbench: preview, play-test, live check, find, undo ----------------------
    std::unique_ptr<Workbench> workbench;
    // The story as the author sees it: the Story with the shown page and the title taken from the
    // controls, as the next store and save would write them. Changes nothing.
    Story editedStory() const;
    // True while ShowPage puts a page into the controls: their changes then are no edits.
    bool showingPage() const { return showingPage_; }

Q_SIGNALS:
    void pageShown();    // ShowPage has put page currentPage into the controls
    void storyLoading(); // a load is about to replace the story and the shown page
    void storyLoaded();  // ... and has
    void storySaved();   // a plain save has written both files

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMainWindow();
    void BuildSettingsPanel();
    void BuildSaveLoadPanel();
    void BuildBranchPanel();
    void BuildChoiceBlock(int c, QPoint origin);
    void ConnectControls();
    void PlaceWindow();

    QLabel* Caption(QWidget* parent, int index, const QString& text, const QFont& font);
    void StoreControls(Story& into, PageNo page) const; // steps 3 to 8 of StorePage
    void StoreRules(Story& into, PageNo page) const;
    void ShowRules();
    void SetRuleBar(QScrollBar* bar, int value);
    bool EnsureDateFolder(const QString& what);

    bool showingPage_ = false;
};

} // namespace kest
