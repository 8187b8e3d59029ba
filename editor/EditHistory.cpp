/*
 * Keeps the editor window's undo history. It watches every text box and bar that holds part of the
 * story and turns each edit by the author into a command on the undo stack. Commands replay
 * themselves through put and goToPage under a ReplayGuard, which the watchers check through
 * replaying() so that a replay is not recorded as a new edit. After every replay, breakMerge makes
 * the next edit start a new step, and edited is emitted. A load takes a Snapshot on storyLoading
 * and pushes the before/after pair as one step on storyLoaded.
 */
#include "editor/EditHistory.h"

#include "editor/EditorWindow.h"
#include "platform/QtText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUndoCommand>

namespace kest {

namespace {

// The names of the undo steps, as an undo view would list them.
namespace texts {
// The names of the undo steps, marked for translation and looked up through said.
const char* const kTyping = QT_TRANSLATE_NOOP("EditHistory", "Typing");
const char* const kBar = QT_TRANSLATE_NOOP("EditHistory", "Setting change");
const char* const kLoad = QT_TRANSLATE_NOOP("EditHistory", "Load");
} // namespace texts

// A text of this window in the editor's language.
QString said(const char* text) {
    return QCoreApplication::translate("EditHistory", text);
}

// Only ControlEdit reports this id; the other commands keep the default, so the stack tries
// mergeWith only between two ControlEdits.
enum CommandId { kControlEdit = 1 };

} // namespace

// Every control of the window that holds part of the story or of the page being shown: what a
// load replaces at once, and what its undo puts back.
struct EditHistory::Snapshot {
    Story story;
    PageNo page = 0;
    std::vector<QString> boxes;
    std::vector<QString> labels;
    std::vector<int> bars;

    // Visits the controls in one fixed order. take and restore both depend on this order for their
    // index counters to line up, so a control added here is captured and restored together.
    static void visit(EditorWindow& w, const std::function<void(QLineEdit*)>& box,
                      const std::function<void(QLabel*)>& label,
                      const std::function<void(QScrollBar*)>& bar) {
        for (QLineEdit* b : w.mes)
            box(b);
        box(w.comment);
        box(w.titletext);
        for (QLabel* l : {w.sinno, w.sinnok, w.bgmno})
            label(l);
        for (QScrollBar* b : {w.sinnos, w.bgmnos})
            bar(b);
        // Four character bars, each paired with its label.
        for (int i = 0; i < 4; ++i)
            label(w.chr[i]), bar(w.chrs[i]);
        for (int c = 0; c < kChoices; ++c)
            label(w.bungil[c]), bar(w.bungis[c]);
        for (int j = 0; j < EditorWindow::kRulePairs; ++j) {
            label(w.flag_z[j]), bar(w.flag_zs[j]);
            label(w.flag_z2[j]), bar(w.flag_z2s[j]);
            label(w.flag_k[j]), bar(w.flag_ks[j]);
            label(w.flag_k2[j]), bar(w.flag_k2s[j]);
        }
    }

    static Snapshot take(EditorWindow& w) {
        Snapshot s;
        // A full copy of the story, so later edits do not reach the snapshot.
        s.story = w.story;
        s.page = w.currentPage;
        visit(
            w, [&](QLineEdit* b) { s.boxes.push_back(b->text()); },
            [&](QLabel* l) { s.labels.push_back(l->text()); },
            [&](QScrollBar* b) { s.bars.push_back(b->value()); });
        return s;
    }

    void restore(EditorWindow& w) const {
        w.story = story;
        w.currentPage = page;
        std::size_t box = 0, label = 0, bar = 0;
        // Bars without their mirrors: each label gets its own text back afterwards.
        visit(
            w, [&](QLineEdit* b) { b->setText(boxes[box++]); },
            [&](QLabel* l) { l->setText(labels[label++]); },
            [&](QScrollBar* b) {
                // Blocked signals keep the window's handlers and this history's watchers from
                // reacting. The labels get their saved texts from the same visit instead.
                const QSignalBlocker quiet(b);
                b->setValue(bars[bar++]);
            });
    }
};

namespace {

// A typing burst in one text box, or a run of moves of one bar, on one page.
class ControlEdit final : public QUndoCommand {
public:
    // The merge epoch is captured at construction. Only commands with the same page, the same
    // place and the same epoch are merged.
    ControlEdit(EditHistory& history, int page, EditPlace place, EditValue before, EditValue after)
        : QUndoCommand(place.kind == EditPlace::Kind::Bar ? said(texts::kBar)
                                                          : said(texts::kTyping)),
          history_(history), page_(page), place_(place), before_(std::move(before)),
          after_(std::move(after)), epoch_(history.mergeEpoch()) {}

    int id() const override { return kControlEdit; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const ControlEdit*>(other);
        if (next->page_ != page_ || !(next->place_ == place_) || next->epoch_ != epoch_)
            return false;
        // The merged command keeps its own before value and takes the newer after value. For
        // example, typing "a", "ab" and "abc" gives one step from the old text to "abc".
        after_ = next->after_;
        return true;
    }
    void redo() override {
        // Pushed after the author made it: the first redo finds it done.
        if (std::exchange(done_, false))
            return;
        apply(after_);
    }
    void undo() override { apply(before_); }

private:
    void apply(const EditValue& value) {
        {
            const ReplayGuard guard(history_);
            // A page of -1, used for the title, replays without changing page.
            if (page_ >= 0)
                history_.goToPage(page_);
            history_.put(place_, value);
        }
        history_.breakMerge();
        Q_EMIT history_.edited();
    }

    EditHistory& history_;
    int page_;
    EditPlace place_;
    EditValue before_;
    EditValue after_;
    int epoch_;
    bool done_ = true;
};

class ReplaceEdit final : public QUndoCommand {
public:
    ReplaceEdit(EditHistory& history, const QString& what, std::vector<TextChange> changes)
        : QUndoCommand(what), history_(history), changes_(std::move(changes)) {}

    // The first redo applies the replacement where it stands without changing page, so pushing the
    // command performs it. Later redos and every undo first move to the first page the changes
    // name.
    void redo() override { apply(false, !std::exchange(first_, false)); }
    void undo() override { apply(true, true); }

private:
    void apply(bool back, bool travel) {
        {
            const ReplayGuard guard(history_);
            if (travel)
                for (const TextChange& change : changes_)
                    if (change.page >= 0) {
                        history_.goToPage(change.page);
                        break;
                    }
            EditorWindow& w = history_.editor;
            for (const TextChange& change : changes_) {
                const QString& text = back ? change.before : change.after;
                // Page-less changes and changes on the page shown go through the controls. Changes
                // on any other page are written straight into the story.
                if (change.page < 0 || change.page == w.currentPage) {
                    history_.put(change.place, {text, 0});
                } else if (change.place.kind == EditPlace::Kind::Comment) {
                    w.story.comments[change.page] = toText(text);
                } else {
                    w.story.lines[change.page][change.place.index] = toText(text);
                }
            }
        }
        history_.breakMerge();
        Q_EMIT history_.edited();
    }

    EditHistory& history_;
    std::vector<TextChange> changes_;
    bool first_ = true;
};

} // namespace

class LoadEdit final : public QUndoCommand {
public:
    LoadEdit(EditHistory& history, EditHistory::Snapshot before, EditHistory::Snapshot after)
        : QUndoCommand(said(texts::kLoad)), history_(history), before_(std::move(before)),
          after_(std::move(after)) {}
    void redo() override {
        // The load has already happened when this is pushed; only later redos restore the snapshot
        // taken after it.
        if (!std::exchange(first_, false))
            apply(after_);
    }
    void undo() override { apply(before_); }

private:
    void apply(const EditHistory::Snapshot& snapshot) {
        {
            const ReplayGuard guard(history_);
            snapshot.restore(history_.editor);
        }
        history_.breakMerge();
        Q_EMIT history_.edited();
    }

    EditHistory& history_;
    EditHistory::Snapshot before_;
    EditHistory::Snapshot after_;
    bool first_ = true;
};

EditHistory::EditHistory(EditorWindow& w) : editor(w) {
    // Each Bar place is an index into bars_, so recorded steps depend on this order staying fixed.
    // The page bar sinnos is not watched, so turning the page is not an undo step.
    for (int line = 0; line < kLinesPerPage; ++line)
        watchText(w.mes[line], {EditPlace::Kind::Line, line});
    watchText(w.comment, {EditPlace::Kind::Comment, 0});
    watchText(w.titletext, {EditPlace::Kind::Title, 0});

    bars_.emplace_back(w.bgmnos, w.bgmno);
    for (int i = 0; i < 4; ++i)
        bars_.emplace_back(w.chrs[i], w.chr[i]);
    for (int c = 0; c < kChoices; ++c)
        bars_.emplace_back(w.bungis[c], w.bungil[c]);
    for (int j = 0; j < EditorWindow::kRulePairs; ++j) {
        bars_.emplace_back(w.flag_zs[j], w.flag_z[j]);
        bars_.emplace_back(w.flag_z2s[j], w.flag_z2[j]);
        bars_.emplace_back(w.flag_ks[j], w.flag_k[j]);
        bars_.emplace_back(w.flag_k2s[j], w.flag_k2[j]);
    }
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i)
        watchBar(bars_[i].first, bars_[i].second, i);

    // A change of page ends the current merge run.
    connect(&w, &EditorWindow::pageShown, this, [this] { breakMerge(); });
    connect(&w, &EditorWindow::storyLoading, this, [this] { loading(); });
    connect(&w, &EditorWindow::storyLoaded, this, [this] { loaded(); });
    connect(&w, &EditorWindow::storySaved, this, [this] { markSaved(); });
}

EditHistory::~EditHistory() = default;

void EditHistory::watchText(QLineEdit* box, EditPlace place) {
    // Holds the last text seen in each box, which gives the before value of the next edit.
    shownText_[box] = box->text();
    // A text box tells an edit of the author (textEdited) before it tells any change of its text.
    connect(box, &QLineEdit::textEdited, this, [this, box, place](const QString& text) {
        const QString before = shownText_.value(box);
        shownText_[box] = text;
        if (!replaying())
            record(place, {before, 0}, {text, 0});
    });
    // Changes the editor makes itself keep the stored text current without recording anything.
    connect(box, &QLineEdit::textChanged, this,
            [this, box](const QString& text) { shownText_[box] = text; });
    // Leaving a box ends its typing burst.
    connect(box, &QLineEdit::editingFinished, this, [this] { breakMerge(); });
}

void EditHistory::watchBar(QScrollBar* bar, QLabel* label, int index) {
    // A move by the author is announced before the value changes; a value set by the editor
    // itself (a page shown) is not.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, label] {
        // Saves the label text and value as they were just before an author's move.
        beforeAction_[bar] = {label->text(), bar->value()};
    });
    connect(bar, &QAbstractSlider::valueChanged, this, [this, bar, label, index](int value) {
        const auto it = beforeAction_.find(bar);
        // With no pending action the change came from the editor itself, such as a page being
        // shown, and is not recorded.
        if (it == beforeAction_.end())
            return;
        const EditValue before = *it;
        // Dropped at once, so each action records at most one step.
        beforeAction_.erase(it);
        if (replaying() || editor.showingPage())
            return;
        // The label has its new text already: the window's own handler ran first.
        record({EditPlace::Kind::Bar, index}, before, {label->text(), value});
    });
}

void EditHistory::record(const EditPlace& place, const EditValue& before, const EditValue& after) {
    // The title belongs to no page and replays without turning the page.
    const int page = place.kind == EditPlace::Kind::Title ? -1 : editor.currentPage;
    stack_.push(new ControlEdit(*this, page, place, before, after));
    Q_EMIT edited();
}

void EditHistory::put(const EditPlace& place, const EditValue& value) {
    switch (place.kind) {
    case EditPlace::Kind::Line:
        editor.mes[place.index]->setText(value.text);
        break;
    case EditPlace::Kind::Comment:
        editor.comment->setText(value.text);
        break;
    case EditPlace::Kind::Title:
        editor.titletext->setText(value.text);
        break;
    case EditPlace::Kind::Bar: {
        const auto& [bar, label] = bars_[place.index];
        bar->setValue(value.bar);
        label->setText(value.text);
        break;
    }
    }
}

void EditHistory::goToPage(int page) {
    // Only a valid page other than the current one moves the bar, and that runs the editor's page
    // switch.
    if (page != editor.currentPage && page >= 0 && page < kPages)
        editor.sinnos->setValue(page);
}

void EditHistory::replaceTexts(const QString& what, std::vector<TextChange> changes) {
    // An empty set of changes pushes no step.
    if (changes.empty())
        return;
    stack_.push(new ReplaceEdit(*this, what, std::move(changes)));
}

void EditHistory::loading() {
    // The state as it stands just before the load replaces it.
    beforeLoad_ = std::make_unique<Snapshot>(Snapshot::take(editor));
}

void EditHistory::loaded() {
    // A load reported without a preceding loading signal leaves the history unchanged.
    if (!beforeLoad_)
        return;
    Snapshot before = std::move(*beforeLoad_);
    beforeLoad_.reset();
    // Drops any bar move still pending from before the load, so it cannot be recorded against the
    // new story.
    beforeAction_.clear();
    stack_.push(new LoadEdit(*this, std::move(before), Snapshot::take(editor)));
    // The story just loaded counts as saved.
    markSaved();
    Q_EMIT edited();
}

} // namespace kest
