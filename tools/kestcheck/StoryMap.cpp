/*
 * Draws the story as a Graphviz graph. There is one box per reached or used page, plus every page
 * an arrow or choice points at, and one edge per forward arrow or active choice, with shared nodes
 * for the ending and for each target that is no page. Node fills mark soft-locks, loops, unreached
 * pages and pages reached only after finishing, while dotted edges mark choices that are never
 * open. mapDot builds the DOT text, mapSvg pipes it through the dot program, and writeMap picks
 * one of them by file extension and saves the result.
 */
#include "tools/kestcheck/StoryMap.h"

#include "platform/QtText.h"
#include "tools/kestcheck/RuleText.h"
#include "tools/kestcheck/Words.h"

#include <QProcess>
#include <QSaveFile>
#include <set>

namespace kest::check {

namespace {

// Backslashes are escaped first, so the ones added for quotes and newlines are not doubled; the \n
// left in the result breaks the label into lines.
QString quoted(QString text) {
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'"', QStringLiteral("\\\""));
    text.replace(u'\n', QStringLiteral("\\n"));
    return u'"' + text + u'"';
}

// Takes the first non-blank line of the page, cut to 18 characters plus an ellipsis, for the node
// label.
QString firstLine(const Story& story, int page) {
    for (const Text& line : story.lines[page]) {
        const QString t = toQString(line).trimmed();
        if (!t.isEmpty())
            return t.size() > 18 ? t.left(18) + QStringLiteral("…") : t;
    }
    return QString();
}

// Judges the end of the story the way movesFrom does: either an active choice targets the ending,
// or no choice is active on the kBranchEnding page, so the arrow shows the ending.
bool endsHere(const Story& story, int page) {
    bool anyActive = false;
    for (int k = 0; k < kChoices; ++k) {
        anyActive = anyActive || choiceActive(story, page, k);
        if (choiceActive(story, page, k) && story.branches[page][k] == kBranchEnding)
            return true;
    }
    return !anyActive && page == kBranchEnding;
}

// Without an exact search the over-approximation decides, so a solid edge may still never truly be
// open.
bool choiceEverOpen(const Analysis& a, int page, int k) {
    if (!a.exact)
        return a.approx[0]->mayOpen[page][k] || a.approx[1]->mayOpen[page][k];
    return a.runs[0].choices[page][k].firstOpen != kNone ||
           a.runs[1].choices[page][k].firstOpen != kNone;
}

} // namespace

bool mapFormatKnown(const QString& path) {
    return path.endsWith(QStringLiteral(".dot"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

QByteArray mapDot(const Analysis& a) {
    const Story& story = a.story;
    std::set<int> pages;
    // Pages neither reached nor used are left out to keep the map small.
    for (int p = 0; p < kPages; ++p)
        if (a.reachedAtAll(p) || pageUsed(story, p))
            pages.insert(p);

    QString edges;
    std::set<int> targets;
    std::set<int> broken;
    bool ending = false;
    for (int p : pages) {
        bool anyActive = false;
        for (int k = 0; k < kChoices; ++k)
            anyActive = anyActive || choiceActive(story, p, k);
        // A page without active choices gets a single arrow edge; its next page goes into targets
        // so that it gets a box.
        if (!anyActive) {
            if (p == kBranchEnding) {
                ending = true;
                edges += QStringLiteral("  p%1 -> ending;\n").arg(p);
            } else {
                targets.insert(p + 1);
                edges += QStringLiteral("  p%1 -> p%2;\n").arg(p).arg(p + 1);
            }
            continue;
        }
        for (int k = 0; k < kChoices; ++k) {
            if (!choiceActive(story, p, k))
                continue;
            const int target = story.branches[p][k];
            const ChoiceRule r = story.rule(p, k);
            QString label = QStringLiteral("%1: %2").arg(k).arg(
                toQString(story.lines[p][kFirstChoiceLine + k]).trimmed());
            if (!conditionText(r).isEmpty())
                label += say(QT_TRANSLATE_NOOP("Checker", "\nif %1")).arg(conditionText(r));
            if (!effectText(r).isEmpty())
                label += QStringLiteral("\n%1").arg(effectText(r));
            QString to;
            // Each target that is no page gets its own node. A negative target is named with "m"
            // so that the node name stays a plain identifier; for example, target -3 becomes
            // badm3.
            if (!isBranchTarget(target)) {
                broken.insert(target);
                to = QStringLiteral("bad%1").arg(target < 0 ? QStringLiteral("m%1").arg(-target)
                                                            : QString::number(target));
            } else if (target == kBranchEnding) {
                ending = true;
                to = QStringLiteral("ending");
            } else {
                const int page = target == kBranchPageZero ? 0 : target;
                targets.insert(page);
                to = QStringLiteral("p%1").arg(page);
            }
            const QString style =
                choiceEverOpen(a, p, k) ? QStringLiteral("solid") : QStringLiteral("dotted");
            edges += QStringLiteral("  p%1 -> %2 [label=%3, style=%4, color=\"#3060a0\"];\n")
                         .arg(p)
                         .arg(to, quoted(label), style);
        }
    }
    // Pages are added here, after the edges, so that pages which are only pointed at still get a
    // box.
    pages.insert(targets.begin(), targets.end());

    QString dot = QStringLiteral("digraph story {\n"
                                 "  graph [rankdir=TB, label=%1, labelloc=t];\n"
                                 "  node [shape=box, style=filled, fillcolor=white, fontsize=10];\n"
                                 "  edge [fontsize=9];\n")
                      .arg(quoted(toQString(story.title)));
    for (int p : pages) {
        QString fill = QStringLiteral("white");
        QString extra;
        // The first matching case wins: a soft-lock outranks a loop, a loop outranks being
        // unreached, and being unreached outranks being reached only after finishing.
        if (a.softLock(p))
            fill = QStringLiteral("#f4a6a6");
        else if (a.loop(p))
            fill = QStringLiteral("#f7c98b");
        else if (!a.reachedAtAll(p))
            fill = QStringLiteral("#d0d0d0"), extra = QStringLiteral(", style=\"filled,dashed\"");
        else if (!a.reached(p, 0))
            fill = QStringLiteral("#bcd7f5");
        if (endsHere(story, p))
            extra += QStringLiteral(", peripheries=2");
        const QString line = firstLine(story, p);
        dot += QStringLiteral("  p%1 [label=%2, fillcolor=\"%3\"%4];\n")
                   .arg(p)
                   .arg(quoted(line.isEmpty() ? QStringLiteral("p%1").arg(p)
                                              : QStringLiteral("p%1\n%2").arg(p).arg(line)),
                        fill, extra);
    }
    if (ending)
        dot += QStringLiteral(
            "  ending [label=\"エンディング\", shape=doubleoctagon, fillcolor=\"#c8e6c9\"];\n");
    for (int b : broken)
        dot += QStringLiteral("  bad%1 [label=%2, shape=octagon, fillcolor=\"#f4a6a6\"];\n")
                   .arg(b < 0 ? QStringLiteral("m%1").arg(-b) : QString::number(b),
                        quoted(say(QT_TRANSLATE_NOOP("Checker", "no page %1")).arg(b)));
    dot += edges;
    dot += QStringLiteral("}\n");
    return dot.toUtf8();
}

QByteArray mapSvg(const Analysis& a, QString* error) {
    QProcess dot;
    dot.start(QStringLiteral("dot"), {QStringLiteral("-Tsvg")});
    // waitForStarted fails when the dot program cannot be launched, for example when Graphviz is
    // not installed.
    if (!dot.waitForStarted()) {
        *error = say(QT_TRANSLATE_NOOP("Checker",
                                       "cannot run dot to draw the map (is Graphviz installed?)"));
        return {};
    }
    dot.write(mapDot(a));
    // Closing the input lets dot see the end of the graph and finish.
    dot.closeWriteChannel();
    // Allows up to two minutes for large maps. A crash or a nonzero exit is reported with dot's
    // own error output.
    if (!dot.waitForFinished(120000) || dot.exitStatus() != QProcess::NormalExit ||
        dot.exitCode() != 0) {
        *error = say(QT_TRANSLATE_NOOP("Checker", "dot failed to draw the map: %1"))
                     .arg(QString::fromLocal8Bit(dot.readAllStandardError()).trimmed());
        return {};
    }
    return dot.readAllStandardOutput();
}

FileResult writeMap(const Analysis& a, const QString& path) {
    QByteArray bytes;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QString error;
        bytes = mapSvg(a, &error);
        if (bytes.isEmpty())
            return FileResult::failure(toText(QStringLiteral("%1: %2").arg(path, error)));
    } else {
        bytes = mapDot(a);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any older map in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(toText(say(QT_TRANSLATE_NOOP("Checker", "%1: cannot write: %2"))
                                              .arg(path, file.errorString())));
    if (file.write(bytes) != bytes.size() || !file.commit())
        return FileResult::failure(toText(say(QT_TRANSLATE_NOOP("Checker", "%1: cannot write: %2"))
                                              .arg(path, file.errorString())));
    return FileResult::success();
}

} // namespace kest::check
