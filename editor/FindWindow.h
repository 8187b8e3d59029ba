#pragma once

#include "editor/EditHistory.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kest {

class EditorWindow;

// A text of the story that holds what is looked for.
struct FindHit {
    int page = -1; // -1 for the title
    EditPlace place;
    QString text;
    qsizetype at = 0; // where the first match starts
};

// Every line, comment and the title of the story that holds text, in page order.
std::vector<FindHit> findInStory(const Story& story, const QString& text, Qt::CaseSensitivity cs);

// Find (and, in its replace form, replace) across the whole story as edited. The results list
// page and line; Enter or a double click goes there. Replacing shows each change before it is
// made, and makes the checked ones in one undoable step.
class FindWindow : public QWidget {
    Q_OBJECT

public:
    FindWindow(EditorWindow& editor, EditHistory& history, QWidget* parent);

    // Opens the window for finding, or for replacing as well.
    void open(bool replacing);
    void search();
    void goTo(const QTreeWidgetItem* item);
    void replaceChecked();

    QLineEdit* findBox = nullptr;
    QLineEdit* replaceBox = nullptr;
    QLabel* replaceLabel = nullptr;
    QCheckBox* caseBox = nullptr;
    QTreeWidget* results = nullptr;
    QPushButton* replaceButton = nullptr;
    QLabel* status = nullptr;

private:
    EditorWindow& editor_;
    EditHistory& history_;
    std::vector<FindHit> hits_;
};

} // namespace kest
