#pragma once

#include <QByteArray>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QSvgRenderer;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kest {

class EditorWindow;
class LiveCheck;

// The story map as the checker draws it, one box per page; a click on a box names its page.
class StoryMapView : public QWidget {
    Q_OBJECT

public:
    explicit StoryMapView(QWidget* parent = nullptr);
    ~StoryMapView() override;
    // Shows an SVG written by dot; false when it is none.
    bool setSvg(const QByteArray& svg);
    // Where page's box stands in the view; empty when the map has no such box.
    QRect pageBox(int page) const;
    int pageAt(QPoint at) const; // -1 outside every box

Q_SIGNALS:
    void pageClicked(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF toView(const QRectF& inMap) const;

    std::unique_ptr<QSvgRenderer> renderer_;
    std::vector<std::pair<int, QRectF>> boxes_; // page and its box, in the map's coordinates
};

// The live check: the checker's findings for the story as edited, errors first, checked again a
// moment after each edit; a double click goes to the page and to the line or branch a finding
// names. The story map in the second tab.
class CheckWindow : public QWidget {
    Q_OBJECT

public:
    CheckWindow(EditorWindow& editor, LiveCheck& check, QWidget* parent);

    QTabWidget* tabs = nullptr;
    QTreeWidget* findings = nullptr;
    QLabel* status = nullptr;
    QScrollArea* mapArea = nullptr;
    StoryMapView* map = nullptr;

    // Goes to what the finding of a row names.
    void goToFinding(const QTreeWidgetItem* item);
    void goToPage(int page);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showResult();

    EditorWindow& editor_;
    LiveCheck& check_;
};

} // namespace kest
