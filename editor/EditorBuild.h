#pragma once

#include <QRect>
#include <QSize>

namespace kest {

// Window geometry is written in twips, as the forms were drawn; 15 twips make one pixel.
inline constexpr int twips(int t) {
    return t / 15;
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

enum class EditorLayout {
    Panels,   // three panels opened one at a time by buttons, over the text lines
    AllShown, // every panel side by side, always shown
};

// What differs between the two editor builds; everything else is the same window.
struct EditorBuild {
    EditorLayout layout = EditorLayout::Panels;
    QSize window;        // client area
    QRect settingsFrame; // Frame(1)
    QRect saveLoadFrame; // Frame(0)
    QRect branchFrame;   // Frame(2)

    bool panelButtons() const { return layout == EditorLayout::Panels; }

    static EditorBuild kestedit() {
        return {EditorLayout::Panels, QSize(twips(9405), twips(6780)),
                twipsRect(3480, 480, 5895, 6255), twipsRect(3600, 480, 5775, 3495),
                twipsRect(1560, 480, 7815, 6255)};
    }
    static EditorBuild kestedit_dx() {
        return {EditorLayout::AllShown, QSize(twips(15240), twips(11115)),
                twipsRect(9480, 0, 5655, 4935), twipsRect(9480, 5040, 5655, 2055),
                twipsRect(0, 7200, 15135, 3855)};
    }
};

} // namespace kest
