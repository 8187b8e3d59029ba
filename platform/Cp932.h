#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The one door between text and bytes: code page 932 as Windows defines it (NEC and IBM
// extensions, 0x8160 = U+FF5E). Neither direction fails: a character the code page cannot hold is
// written as '?', and a byte sequence that is not valid code page 932 reads as U+FFFD.
namespace kest::cp932 {

QByteArray encode(const QString& text);
QString decode(QByteArrayView bytes);

} // namespace kest::cp932
