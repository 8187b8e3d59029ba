#pragma once

#include "core/text/Text.h"

#include <QByteArray>
#include <QString>

// The one boundary between the core's text and bytes and Qt's: both hold UTF-16 and raw bytes, so
// the conversions copy and change nothing.
namespace kest {

inline QString toQString(const Text& text) {
    return QString::fromStdU16String(text);
}
inline Text toText(const QString& text) {
    return text.toStdU16String();
}
inline QByteArray toQByteArray(const Bytes& bytes) {
    return QByteArray::fromStdString(bytes);
}
inline Bytes toBytes(const QByteArray& bytes) {
    return bytes.toStdString();
}

} // namespace kest
