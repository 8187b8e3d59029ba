#include "platform/Cp932.h"

#include "core/text/Cp932.h"

#include <string_view>

namespace kest::cp932 {

// The core's codec for Qt strings. QString holds the same UTF-16 units as the core's text, so
// both sides copy them as they are (QString::fromUtf16 would drop a leading byte order mark).
QByteArray encode(const QString& text) {
    const QStringView view(text);
    const Bytes bytes =
        encode(std::u16string_view(view.utf16(), static_cast<std::size_t>(view.size())));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString decode(QByteArrayView bytes) {
    const Text text =
        decode(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

} // namespace kest::cp932
