#pragma once

// The story checker: explores both plays (flag 11 at 0, then at 1) and turns what it found into
// findings, each with the shortest route that reproduces it.

#include "tools/kestcheck/Approximation.h"
#include "tools/kestcheck/Exploration.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kest::check {

enum class Severity { Error, Warning, Note };

inline constexpr int kFirstPlay = 1;      // flag 11 at 0
inline constexpr int kAfterFinishing = 2; // flag 11 at 1

struct Finding {
    Severity severity = Severity::Error;
    QString kind; // a stable word for machines, e.g. "soft-lock"
    int page = -1;
    int choice = -2; // kArrow for the forward arrow, -2 for none
    QString message;
    QString detail; // e.g. the flags of the state found first; not part of what is reported twice
    int plays = 0;  // kFirstPlay | kAfterFinishing; 0 when it does not depend on the play
    bool approximate = false; // from the over-approximation: may not truly happen
    std::optional<Route> route;
};

struct CheckOptions {
    std::size_t maxStates = kDefaultMaxStates;
    // The story folder whose gra/ and bgm/ are looked at; empty: pictures and music not checked.
    QString assetFolder;
};

struct Analysis {
    Story story;
    CheckOptions options;
    bool exact = true;                                  // both plays explored completely
    std::array<Exploration, 2> runs;                    // first play, after finishing
    std::array<std::optional<Approximation>, 2> approx; // only when not exact
    std::vector<Finding> findings;

    bool reached(int page, int play) const; // play 0 or 1
    bool reachedAtAll(int page) const { return reached(page, 0) || reached(page, 1); }
    bool softLock(int page) const;
    bool loop(int page) const;
    int count(Severity severity) const;
    int emptyUnreached() const;
};

// Whether a page holds anything: text, pictures, music or a choice.
bool pageUsed(const Story& story, int page);

Analysis analyse(const Story& story, const CheckOptions& options);

QString severityName(Severity severity);
QString playName(int play); // "first play" for 0, "after finishing" for 1
QString playsName(int plays);
QString choiceLabel(const Story& story, int page, int choice);
QString routeText(const Story& story, const Route& route);

} // namespace kest::check
