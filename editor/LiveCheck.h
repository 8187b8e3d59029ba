#pragma once

#include "tools/kestcheck/Checker.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace kest {

// What one run of the checker found, with the story map drawn from it.
struct CheckResult {
    check::Analysis analysis;
    QByteArray mapSvg; // empty when the map could not be drawn
    QString mapError;  // why not
    std::uint64_t generation = 0;
};

// The story checker on the story as edited, run off the window's thread a moment after the last
// edit. A newer edit supersedes a run in progress: its result is dropped and the story checked
// again, so that what is shown is always the check of the story as it stands.
class LiveCheck : public QObject {
    Q_OBJECT

public:
    // story gives the story as edited; assetFolder is where its pictures and music lie.
    LiveCheck(std::function<Story()> story, QString assetFolder, QObject* parent = nullptr);
    ~LiveCheck() override;

    // Windows that show what the check found: while one is shown, edits start checks; otherwise
    // they only mark the last result out of date.
    void watch(const QObject* window, bool shown);
    bool active() const { return !watchers_.isEmpty(); }
    // The story changed: check again after the pause, or later.
    void storyEdited();
    // Check now (at once, or as soon as the run in progress ends).
    void checkNow();

    // The latest result for the story as it stands, or null while none is.
    std::shared_ptr<const CheckResult> current() const;
    // The latest result, possibly of an earlier state of the story.
    std::shared_ptr<const CheckResult> latest() const { return latest_; }
    bool running() const { return watcher_.isRunning(); }

    // The flags a reader has on the shortest route to a page in a play (0: first play, 1: after
    // finishing), from the latest result; nothing when no route reaches it.
    std::optional<FlagTable> routeFlags(int page, int play) const;

    QTimer pause; // from the last edit to the check

Q_SIGNALS:
    void started();
    void finished(); // current() holds the result

private:
    void start();
    void done();

    std::function<Story()> story_;
    QString assetFolder_;
    QSet<const QObject*> watchers_;
    bool again_ = false;
    std::uint64_t generation_ = 1; // of the story as it stands
    std::shared_ptr<const CheckResult> latest_;
    QFutureWatcher<std::shared_ptr<const CheckResult>> watcher_;
};

// One check of a story and its map, as the worker runs it.
std::shared_ptr<const CheckResult> runCheck(const Story& story, const QString& assetFolder,
                                            std::uint64_t generation);

} // namespace kest
