#include "platform/Cp932.h"

#include <QList>
#include <array>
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

namespace {

// Decoding runs through tables that iconv fills once: a story text file is a few hundred kilobytes
// and the player and the editor read it whole, where converting every byte through iconv costs
// milliseconds. iconv stays the authority on what each sequence means.
constexpr char16_t kNone = 0xFFFF; // not a character the code page produces

struct DecodeTables {
    bool valid = false;
    std::array<char16_t, 256> single{}; // a byte that is a character by itself
    std::array<bool, 256> lead{};       // a byte that needs a second one
    std::vector<char16_t> pair;         // lead << 8 | second byte
};

// The one character that iconv makes of bytes, or kNone when they are not exactly one
// character; incomplete is set when the bytes are the start of a longer sequence.
char16_t decodeOne(iconv_t cd, const char* bytes, size_t size, bool* incomplete = nullptr) {
    char in[2] = {bytes[0], size > 1 ? bytes[1] : char(0)};
    char* src = in;
    size_t srcLeft = size;
    char32_t out[2] = {};
    char* dst = reinterpret_cast<char*>(out);
    size_t dstLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (incomplete)
        *incomplete = r == static_cast<size_t>(-1) && errno == EINVAL;
    if (r == static_cast<size_t>(-1) || srcLeft != 0 || dstLeft != sizeof out - sizeof(char32_t) ||
        out[0] > 0xFFFF)
        return kNone;
    return static_cast<char16_t>(out[0]);
}

DecodeTables buildDecodeTables() {
    DecodeTables t;
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return t;
    t.valid = true;
    t.pair.assign(65536, kNone);
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        bool incomplete = false;
        t.single[b] = decodeOne(cd, &byte, 1, &incomplete);
        t.lead[b] = incomplete;
        if (!incomplete)
            continue;
        for (int second = 0; second < 256; ++second) {
            const char two[2] = {byte, static_cast<char>(second)};
            t.pair[static_cast<size_t>(b << 8 | second)] = decodeOne(cd, two, 2);
        }
    }
    iconv_close(cd);
    return t;
}

const DecodeTables& decodeTables() {
    static const DecodeTables tables = buildDecodeTables();
    return tables;
}

} // namespace

QString decode(QByteArrayView bytes) {
    const DecodeTables& t = decodeTables();
    if (!t.valid)
        return {};
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype n = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = in[i];
        char16_t c = t.single[b];
        if (c == kNone && t.lead[b] && i + 1 < size) {
            c = t.pair[static_cast<size_t>(b << 8 | in[i + 1])];
            if (c != kNone)
                ++i;
        }
        // A broken or cut-off sequence: one replacement character, then go on at the next byte.
        out[n++] = c == kNone ? char16_t(0xFFFD) : c;
    }
    text.truncate(n);
    return text;
}

} // namespace kest::cp932
