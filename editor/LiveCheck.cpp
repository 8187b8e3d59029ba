/*
 * Runs the story checker on a copy of the edited story on a worker thread and keeps the result.
 * Each edit raises a generation number. While any watching window is shown, an edit restarts a 300
 * ms single-shot pause before the check. start holds back a new run while one is going and only
 * reports when the current result still fits; otherwise it starts a run on a fresh copy. done
 * keeps a result whose generation matches as current. A result that is out of date replaces an
 * older one and starts a new run when needed.
 */
#include "editor/LiveCheck.h"

#include "tools/kestcheck/StoryMap.h"
#include "tools/kestcheck/Words.h"

#include <QtConcurrent/QtConcurrentRun>

namespace kest {

namespace {
constexpr int kPauseAfterEdit = 300; // milliseconds
} // namespace

std::shared_ptr<const CheckResult> runCheck(const Story& story, const QString& assetFolder,
                                            std::uint64_t generation) {
    const check::Words words(true); // findings and map labels in the editor's language
    auto result = std::make_shared<CheckResult>();
    check::CheckOptions options;
    options.assetFolder = assetFolder;
    result->analysis = check::analyse(story, options);
    result->generation = generation;
    QString error;
    result->mapSvg = check::mapSvg(result->analysis, &error);
    result->mapError = error;
    return result;
}

LiveCheck::LiveCheck(std::function<Story()> story, QString assetFolder, QObject* parent)
    : QObject(parent), story_(std::move(story)), assetFolder_(std::move(assetFolder)) {
    pause.setSingleShot(true);
    pause.setInterval(kPauseAfterEdit);
    connect(&pause, &QTimer::timeout, this, [this] { start(); });
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] { done(); });
}

// A run still going holds only its own copy of the story: it may end after the editor.
LiveCheck::~LiveCheck() {
    watcher_.disconnect(this);
}

void LiveCheck::watch(const QObject* window, bool shown) {
    if (shown)
        watchers_.insert(window);
    else
        watchers_.remove(window);
    // A window shown while the last result is out of date starts a check at once, without the
    // pause.
    if (active() && !current())
        checkNow();
}

void LiveCheck::storyEdited() {
    ++generation_;
    if (active())
        pause.start();
}

void LiveCheck::checkNow() {
    pause.stop();
    start();
}

std::shared_ptr<const CheckResult> LiveCheck::current() const {
    // A result of generation 5 while the story is at generation 6 gives null, although latest()
    // still returns it.
    return latest_ && latest_->generation == generation_ ? latest_ : nullptr;
}

void LiveCheck::start() {
    if (watcher_.isRunning()) {
        // The run in progress is not stopped; again_ makes done start another run once it ends.
        again_ = true;
        return;
    }
    // Nothing changed since the last run, so the result is only reported again.
    if (current()) {
        Q_EMIT finished();
        return;
    }
    again_ = false;
    // The story is taken here, on the window's thread; the worker has its own copy.
    watcher_.setFuture(QtConcurrent::run(runCheck, story_(), assetFolder_, generation_));
    Q_EMIT started();
}

void LiveCheck::done() {
    std::shared_ptr<const CheckResult> result = watcher_.result();
    if (result->generation == generation_) {
        latest_ = std::move(result);
        Q_EMIT finished();
        return;
    }
    // The story changed while it was checked.
    if (!latest_ || latest_->generation < result->generation)
        latest_ = std::move(result);
    // A new run starts when an edit arrived mid-run or when any watching window is shown.
    if (again_ || active())
        start();
}

std::optional<FlagTable> LiveCheck::routeFlags(int page, int play) const {
    // Route flags come only from an exact analysis and for page numbers inside the story.
    if (!latest_ || !latest_->analysis.exact || page < 0 || page >= kPages)
        return std::nullopt;
    const check::Exploration& run = latest_->analysis.runs[play];
    const std::uint32_t state = run.firstOnPage[page];
    if (state == check::kNone)
        return std::nullopt;
    return run.states[state].flags;
}

} // namespace kest
