#include "platform/Cp932.h"

#include <QList>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace kest::cp932 {
namespace {

// One iconv conversion descriptor for a direction, opened once per call: iconv keeps shift state,
// and the calls are cheap next to the file work around them.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of [in, in + inLeft) as it can into out; returns false on a sequence it
    // cannot convert (errno tells which), leaving in/inLeft at that sequence.
    bool run(char*& in, size_t& inLeft, std::vector<char>& out) {
        char buffer[4096];
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(cd_, &in, &inLeft, &dst, &dstLeft);
            out.insert(out.end(), buffer, dst);
            if (r == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

} // namespace

QByteArray encode(const QString& text) {
    // UTF-32 input lets an unconvertible character be skipped as exactly one code point.
    std::vector<char32_t> units;
    units.reserve(static_cast<size_t>(text.size()));
    for (char32_t c : text.toUcs4())
        units.push_back(c);
    Converter conv("CP932", "UTF-32LE");
    QByteArray result;
    if (!conv.valid())
        return result;
    char* in = reinterpret_cast<char*>(units.data());
    size_t inLeft = units.size() * sizeof(char32_t);
    std::vector<char> out;
    out.reserve(units.size() * 2);
    while (!conv.run(in, inLeft, out)) {
        out.push_back('?');
        in += sizeof(char32_t);
        inLeft -= sizeof(char32_t);
    }
    result.append(out.data(), static_cast<qsizetype>(out.size()));
    return result;
}

QString decode(QByteArrayView bytes) {
    Converter conv("UTF-32LE", "CP932");
    if (!conv.valid())
        return {};
    std::vector<char> copy(bytes.begin(), bytes.end());
    char* in = copy.data();
    size_t inLeft = copy.size();
    std::vector<char> out;
    out.reserve(copy.size() * 4);
    const char replacement[4] = {'\xFD', '\xFF', 0, 0}; // U+FFFD in UTF-32LE
    while (!conv.run(in, inLeft, out)) {
        // A broken or cut-off sequence: one replacement character, then go on at the next byte.
        out.insert(out.end(), replacement, replacement + 4);
        ++in;
        --inLeft;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.data()),
                             static_cast<qsizetype>(out.size() / 4));
}

} // namespace kest::cp932
