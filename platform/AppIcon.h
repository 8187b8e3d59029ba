#pragma once

#include <QIcon>
#include <QImage>

namespace kest {

// The kit's icon, drawn in code so that every program carries it without files beside it: a
// small bird on a round green field.
QImage appIconImage(int size);
QIcon appIcon();

} // namespace kest
