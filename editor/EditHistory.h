#pragma once

#include "core/story/Story.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace kest {

class EditorWindow;

// Where an edit was made: a text box, or a scroll bar with the label it writes.
struct EditPlace {
    enum class Kind { Line, Comment, Title, Bar } kind = Kind::Line;
    int index = 0; // the line 0..8, or the bar's number in EditHistory::bars()
    friend bool operator==(const EditPlace&, const EditPlace&) = default;
};

// What a place held: a text, or a bar's value and its label's text.
struct EditValue {
    QString text;
    int bar = 0;
};

// One change of a text of the story, as a replace makes it: on the shown page it goes into the
// text box, on any other page into the Story.
struct TextChange {
    int page = -1; // -1 for the title
    EditPlace place;
    QString before;
    QString after;
};

// Every edit of the story, undoable across page switches: typing into a text box, a move of a
// scroll bar, a replace and a load. The controls are the shown page's working copy, so an undo
// first goes to the page the edit was made on (through the page switch, which stores and shows
// pages by their rules) and then puts the earlier value back into the control. A save is no edit;
// the story counts as changed when it differs from the last save or load.
class EditHistory : public QObject {
    Q_OBJECT

public:
    explicit EditHistory(EditorWindow& editor);
    ~EditHistory() override;

    QUndoStack& stack() { return stack_; }
    bool changed() const { return !stack_.isClean(); }
    void markSaved() { stack_.setClean(); }

    // Replaces texts of the story in one undoable step.
    void replaceTexts(const QString& what, std::vector<TextChange> changes);

    // The bars whose moves are edits, in a fixed order, and the label each writes.
    const std::vector<std::pair<QScrollBar*, QLabel*>>& bars() const { return bars_; }

    // Puts a value into a place of the shown page (or the title) without recording it.
    void put(const EditPlace& place, const EditValue& value);
    // Shows a page through the editor's own page switch, without recording anything.
    void goToPage(int page);
    bool replaying() const { return replaying_ > 0; }

    // A typing burst ends here: the next keystroke starts an undo step of its own.
    void breakMerge() { ++mergeEpoch_; }
    int mergeEpoch() const { return mergeEpoch_; }

    EditorWindow& editor;

Q_SIGNALS:
    // The edited story changed: an edit, an undo or redo, a replace or a load.
    void edited();

private:
    friend class ReplayGuard;
    friend class LoadEdit;
    void watchText(QLineEdit* box, EditPlace place);
    void watchBar(QScrollBar* bar, QLabel* label, int index);
    void record(const EditPlace& place, const EditValue& before, const EditValue& after);
    void loading();
    void loaded();

    QUndoStack stack_;
    std::vector<std::pair<QScrollBar*, QLabel*>> bars_;
    QHash<QLineEdit*, QString> shownText_;       // each box's text before the latest edit
    QHash<QScrollBar*, EditValue> beforeAction_; // a bar's value and label as a move began
    int replaying_ = 0;
    int mergeEpoch_ = 0;
    struct Snapshot;
    std::unique_ptr<Snapshot> beforeLoad_;
};

// Marks the changes made inside it as replays of the history, not edits.
class ReplayGuard {
public:
    explicit ReplayGuard(EditHistory& history) : history_(history) { ++history_.replaying_; }
    ~ReplayGuard() { --history_.replaying_; }
    ReplayGuard(const ReplayGuard&) = delete;
    ReplayGuard& operator=(const ReplayGuard&) = delete;

private:
    EditHistory& history_;
};

} // namespace kest
