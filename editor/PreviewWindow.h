#pragma once

#include "core/reading/ReadingEngine.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kest {

class EditorWindow;
class LiveCheck;

// The page as the player shows it, drawn from the reading engine's screen model: the composed
// frame, the nine lines in the player's face at the player's places, the arrows.
class PreviewView : public QWidget {
public:
    explicit PreviewView(QWidget* parent = nullptr);
    void show(const ReadingEngine* engine);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ReadingEngine* engine_ = nullptr;
};

// The preview window: the page being edited, with the story as edited (unsaved edits included)
// and the folder's pictures, under the flags set in its row. The flags follow the shortest route
// to the page that the story checker found, until the author sets one by hand.
class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    PreviewWindow(EditorWindow& editor, LiveCheck& check, QWidget* parent);
    ~PreviewWindow() override;

    FlagTable flags() const;
    bool pinned() const { return pinned_; }
    // The flags go back to the shortest route to the page.
    void followRoute();
    // The story or the page changed: compose again in a moment, coalescing bursts of edits.
    void refresh();
    // Composes the page now.
    void compose();
    // What the view shows, as an image of its pixels.
    QImage frame();
    const ReadingEngine* engine() const { return engine_.get(); }

    PreviewView* view = nullptr;
    std::array<QSpinBox*, kClearedFlag> flagBox{}; // flags 1..10 (index 0 unused)
    QRadioButton* firstPlay = nullptr;             // flag 11 at 0
    QRadioButton* afterFinishing = nullptr;        // flag 11 at 1
    QPushButton* routeButton = nullptr;
    QLabel* routeNote = nullptr;
    QTimer pause; // coalesces edits that come in a burst

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setFlags(const FlagTable& flags);
    void applyRoute();

    EditorWindow& editor_;
    LiveCheck& check_;
    std::unique_ptr<ReadingEngine> engine_;
    bool pinned_ = false;
    int play_ = -1; // the play the author chose, -1 while the route decides
    bool settingFlags_ = false;
};

} // namespace kest
