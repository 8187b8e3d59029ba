#pragma once

// The story map: one node per page with its first line, an edge for the forward arrow and for
// each choice with its conditions and effects, endings marked, unreachable pages and soft-locks
// coloured. Written as Graphviz text, or drawn to SVG by Graphviz's dot program.

#include "core/story/StoryFiles.h"
#include "tools/kestcheck/Checker.h"

#include <QByteArray>
#include <QString>

namespace kest::check {

bool mapFormatKnown(const QString& path); // ends in .dot or .svg
QByteArray mapDot(const Analysis& analysis);
// The map drawn by dot as SVG; empty, with the reason in error, when dot cannot draw it.
QByteArray mapSvg(const Analysis& analysis, QString* error);
// Writes the whole file or nothing; an SVG needs dot on the PATH.
FileResult writeMap(const Analysis& analysis, const QString& path);

} // namespace kest::check
