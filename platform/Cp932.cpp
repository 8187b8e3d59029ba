#include "platform/Cp932.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace kest::cp932 {
namespace {

// Both directions run through tables that iconv fills once: a story text file is a few hundred
// kilobytes, and converting it through iconv costs milliseconds. iconv stays the authority on
// what each sequence and each character means; the code page keeps no shift state.
constexpr char16_t kNone = 0xFFFF; // not a character the code page produces

struct DecodeTables {
    bool valid = false;
    std::array<char16_t, 256> single{}; // a byte that is a character by itself
    std::array<bool, 256> lead{};       // a byte that needs a second one
    std::vector<char16_t> pair;         // lead << 8 | second byte
};

// For every UTF-16 unit: one byte (below 0x100), two bytes (high byte first) or kNone.
struct EncodeTable {
    bool valid = false;
    std::vector<char16_t> bytesOf;
};

// An iconv descriptor for one direction, closed with the object.
class Descriptor {
public:
    Descriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Descriptor() {
        if (valid())
            iconv_close(cd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// Runs one conversion of a few bytes alone; returns the output size, or -1 when iconv refused
// them (incomplete tells whether they were the start of a longer sequence).
int convertAlone(iconv_t cd, const char* in, size_t inSize, char* out, size_t outSize,
                 bool* incomplete = nullptr) {
    char buffer[8] = {};
    for (size_t i = 0; i < inSize; ++i)
        buffer[i] = in[i];
    char* src = buffer;
    size_t srcLeft = inSize;
    char* dst = out;
    size_t dstLeft = outSize;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (incomplete)
        *incomplete = r == static_cast<size_t>(-1) && errno == EINVAL;
    if (r == static_cast<size_t>(-1) || srcLeft != 0)
        return -1;
    return static_cast<int>(outSize - dstLeft);
}

// The one character that iconv makes of bytes, or kNone when they are not exactly one.
char16_t decodeAlone(iconv_t cd, const char* bytes, size_t size, bool* incomplete = nullptr) {
    char32_t out[2] = {};
    const int n =
        convertAlone(cd, bytes, size, reinterpret_cast<char*>(out), sizeof out, incomplete);
    if (n != static_cast<int>(sizeof(char32_t)) || out[0] > 0xFFFF)
        return kNone;
    return static_cast<char16_t>(out[0]);
}

// The two directions are filled apart: the player decodes its story at start-up and encodes only
// the odd command, so neither pays for the other's table.
DecodeTables buildDecodeTables() {
    DecodeTables t;
    const Descriptor toUnicode("UTF-32LE", "CP932");
    if (!toUnicode.valid())
        return t;
    t.valid = true;
    t.pair.assign(65536, kNone);
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        bool incomplete = false;
        t.single[b] = decodeAlone(toUnicode.get(), &byte, 1, &incomplete);
        t.lead[b] = incomplete;
        if (!incomplete)
            continue;
        for (int second = 0; second < 256; ++second) {
            const char two[2] = {byte, static_cast<char>(second)};
            t.pair[static_cast<size_t>(b << 8 | second)] = decodeAlone(toUnicode.get(), two, 2);
        }
    }
    return t;
}

EncodeTable buildEncodeTable() {
    EncodeTable t;
    const Descriptor fromUnicode("CP932", "UTF-32LE");
    if (!fromUnicode.valid())
        return t;
    t.valid = true;
    t.bytesOf.assign(65536, kNone);
    for (char32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000)
            continue; // surrogates are no characters of their own
        char out[4];
        const int n = convertAlone(fromUnicode.get(), reinterpret_cast<const char*>(&u), sizeof u,
                                   out, sizeof out);
        const auto b0 = static_cast<unsigned char>(out[0]);
        const auto b1 = static_cast<unsigned char>(out[1]);
        if (n == 1)
            t.bytesOf[u] = b0;
        else if (n == 2 && b0 != 0)
            t.bytesOf[u] = static_cast<char16_t>(b0 << 8 | b1);
    }
    return t;
}

const DecodeTables& decodeTables() {
    static const DecodeTables t = buildDecodeTables();
    return t;
}

const EncodeTable& encodeTable() {
    static const EncodeTable t = buildEncodeTable();
    return t;
}

} // namespace

QByteArray encode(const QString& text) {
    const EncodeTable& t = encodeTable();
    if (!t.valid)
        return {};
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype n = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text[i];
        // A character beyond the 16-bit range (a surrogate pair, or a surrogate alone) is not in
        // the code page and becomes one '?'.
        if (ch.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate())
            ++i;
        const char16_t code = ch.isSurrogate() ? kNone : t.bytesOf[ch.unicode()];
        if (code == kNone) {
            out[n++] = '?';
        } else if (code < 0x100) {
            out[n++] = static_cast<char>(code);
        } else {
            out[n++] = static_cast<char>(code >> 8);
            out[n++] = static_cast<char>(code & 0xFF);
        }
    }
    bytes.truncate(n);
    return bytes;
}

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
