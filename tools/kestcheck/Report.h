#pragma once

// The checker's findings as text for authors and as JSON for machines.

#include "tools/kestcheck/Checker.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace kest::check {

QString textReport(const Analysis& analysis, const QString& source);
QByteArray jsonReport(const Analysis& analysis, const QString& source);

QJsonArray routeJson(const Route& route);

} // namespace kest::check
