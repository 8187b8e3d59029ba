#pragma once

// A small set of routes that together visit every reachable page and take every open choice,
// for play-testing by hand.

#include "tools/kestcheck/Checker.h"

#include <QByteArray>
#include <QString>

namespace kest::check {

struct CoverageRoute {
    int play = 0; // 0 first play, 1 after finishing
    Route route;
};

struct CoverageRoutes {
    bool available = true; // false when the exact search stopped at the bound
    std::vector<CoverageRoute> routes;
};

CoverageRoutes coverageRoutes(const Analysis& analysis);
QString routesText(const Analysis& analysis, const CoverageRoutes& routes);
QByteArray routesJson(const Analysis& analysis, const CoverageRoutes& routes);

} // namespace kest::check
