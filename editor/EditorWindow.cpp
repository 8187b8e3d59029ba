/*
 * Builds the editor's one window: the constructor creates the main window and its three panels,
 * then wires the controls, centres the window and creates the workbench last. ConnectControls
 * makes each picture, music, branch and rule scroll bar write its value as a decimal number into
 * its label. The page code later reads those labels back as numbers, so the labels, not the bars,
 * are what a store takes. The page bar goes through PageSwitch, and the panel buttons go to the
 * file commands and the panel switches.
 */
#include "editor/EditorWindow.h"

#include "editor/Workbench.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace kest {

EditorWindow::EditorWindow(const EditorBuild& buildDescription, QString storyFolder,
                           QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      build(buildDescription), folder(std::move(storyFolder)) {
    // The author must hear of a save or a load that failed, or work is lost unnoticed.
    tellAuthor = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    setWindowTitle(QStringLiteral("ヴィジュアルノベル制作ツールVer1.0"));
    setFixedSize(build.window);

    BuildMainWindow();
    BuildSettingsPanel();
    BuildSaveLoadPanel();
    // ConnectControls must come after every Build call, because until they run the control members
    // are still the null pointers they start as.
    BuildBranchPanel();
    ConnectControls();
    PlaceWindow();
    // The story starts with the editor's defaults (member initialiser); the controls keep their
    // first contents until the first page switch or load.
    mes[0]->setFocus(Qt::OtherFocusReason);
    // The workbench is made only once every control exists and is connected, and it is handed the
    // finished window.
    workbench = std::make_unique<Workbench>(*this);
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::ConnectControls() {
    // The number written here is what labelNumber in the page code parses back, so a bar at 12
    // leaves "12" in its label and 12 in the Story at the next store.
    const auto number = [](int value) { return QString::number(value); };
    // Every change of the page bar, including those made by NextPage and PreviousPage, runs
    // PageSwitch, which stores the shown page before it shows the new one.
    connect(sinnos, &QScrollBar::valueChanged, this, [this] { PageSwitch(); });
    connect(bgmnos, &QScrollBar::valueChanged, this,
            [this, number](int v) { bgmno->setText(number(v)); });
    for (int i = 0; i < 4; ++i)
        connect(chrs[i], &QScrollBar::valueChanged, this,
                [this, i, number](int v) { chr[i]->setText(number(v)); });
    for (int c = 0; c < kChoices; ++c)
        connect(bungis[c], &QScrollBar::valueChanged, this,
                [this, c, number](int v) { bungil[c]->setText(number(v)); });
    for (int j = 0; j < kRulePairs; ++j) {
        connect(flag_zs[j], &QScrollBar::valueChanged, this,
                [this, j, number](int v) { flag_z[j]->setText(number(v)); });
        connect(flag_z2s[j], &QScrollBar::valueChanged, this,
                [this, j, number](int v) { flag_z2[j]->setText(number(v)); });
        connect(flag_ks[j], &QScrollBar::valueChanged, this,
                [this, j, number](int v) { flag_k[j]->setText(number(v)); });
        // The fourth bar of each rule pair has no plain number mirror; its label is left to
        // DeltaLabelRule(j).
        connect(flag_k2s[j], &QScrollBar::valueChanged, this, [this, j] { DeltaLabelRule(j); });
    }

    connect(kirokubotan2, &QPushButton::clicked, this, [this] { Save(); });
    connect(yomikomubotan, &QPushButton::clicked, this, [this] { Load(); });
    connect(kirokubotan, &QPushButton::clicked, this, [this] { ProtectedSave(); });
    // Only some Command slots hold a button in a given layout, so empty slots are skipped;
    // CommandClick gets the slot index, not a count of buttons.
    for (int i = 0; i < static_cast<int>(Command.size()); ++i)
        if (Command[i])
            connect(Command[i], &QPushButton::clicked, this, [this, i] { CommandClick(i); });
    if (Command6[0])
        connect(Command6[0], &QPushButton::clicked, this, [this] { Command6Click(); });
}

void EditorWindow::PlaceWindow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        QRect place(QPoint(), size());
        // For a 1280×720 window on an available area of 1024×600 at the origin, the centred place
        // starts at (-128, -60), and the clamp below moves it to (0, 0).
        place.moveCenter(available.center());
        // On a screen smaller than the window its top left corner stays on screen, so that the
        // caption can still be reached.
        move(std::max(place.left(), available.left()), std::max(place.top(), available.top()));
    }
}

} // namespace kest
