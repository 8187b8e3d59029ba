/*
 * Checks cp932::decode on every one- and two-byte sequence, and cp932::encode on every BMP code
 * point outside the surrogate range, against iconv's CP932 converter. Mismatches are all counted,
 * but only the first five are reported. GeneratorTest gives each test a fresh temporary folder
 * from mkdtemp and removes it in TearDown; its run helper starts the generator through the shell.
 * One generator test compares freshly generated tables with the committed file and names the first
 * differing line. The other checks that a failed run leaves nothing behind.
 */
#include "core/text/Cp932.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iconv.h>
#include <iterator>
#include <sstream>
#include <string>

// The static tables against their source: glibc's converter, called on each sequence alone, and
// the generator that wrote them.
namespace kest {
namespace {

// Each byte becomes two lowercase hex digits. The unsigned char cast keeps a byte such as 0x8a
// from being sign-extended into a negative int.
std::string toHex(const Bytes& bytes) {
    std::string hex;
    for (const char c : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(c));
        hex += two;
    }
    return hex;
}

TEST(Cp932Iconv, DecodesEverySequenceAsTheSystemConverterDoes) {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // Converts one sequence with iconv into UTF-32 units, each narrowed to char16_t. A four-unit
    // buffer is reused after every call. A failing call adds U+FFFD and skips a single byte, so
    // "\x81\x20" reads as U+FFFD then a space.
    auto system = [&](Bytes bytes) {
        char* in = bytes.data();
        size_t inLeft = bytes.size();
        char32_t out[4] = {};
        char* dst = reinterpret_cast<char*>(out);
        size_t dstLeft = sizeof out;
        // Resets the converter's state so each sequence is read on its own, with nothing carried
        // over from the previous one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        Text text;
        while (inLeft > 0) {
            const size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
            for (char32_t* c = out; c < reinterpret_cast<char32_t*>(dst); ++c)
                text.push_back(static_cast<char16_t>(*c));
            dst = reinterpret_cast<char*>(out);
            dstLeft = sizeof out;
            // An invalid or incomplete sequence both return -1. Either way one byte is replaced
            // and conversion resumes at the next byte.
            if (r == static_cast<size_t>(-1)) {
                text.push_back(u'\uFFFD');
                ++in;
                --inLeft;
            }
        }
        return text;
    };
    int mismatches = 0;
    for (int first = 0; first < 256; ++first)
        for (int second = -1; second < 256; ++second) {
            // A second of -1 means the first byte alone, so all 256 single bytes and all 65536
            // pairs are tried.
            Bytes bytes(1, static_cast<char>(first));
            if (second >= 0)
                bytes.push_back(static_cast<char>(second));
            // The increment runs only on a mismatch, so every mismatch is counted while messages
            // stop after the fifth.
            if (cp932::decode(bytes) != system(bytes) && ++mismatches <= 5)
                ADD_FAILURE() << "bytes " << toHex(bytes);
        }
    EXPECT_EQ(mismatches, 0);
    iconv_close(cd);
}

TEST(Cp932Iconv, EncodesEveryCharacterAsTheSystemConverterDoes) {
    iconv_t cd = iconv_open("CP932", "UTF-32LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int mismatches = 0;
    // Surrogate code points are skipped, since they are not characters to convert.
    for (char32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000)
            continue;
        char32_t in = u;
        char* src = reinterpret_cast<char*>(&in);
        size_t srcLeft = sizeof in;
        char out[8];
        char* dst = out;
        size_t dstLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
        // When iconv cannot convert the character, the expected output is "?", the encoder's
        // replacement.
        const Bytes expected = ok ? Bytes(out, static_cast<size_t>(dst - out)) : Bytes("?");
        // The cast cannot lose bits, because u stays below 0x10000.
        const Bytes got = cp932::encode(Text(1, static_cast<char16_t>(u)));
        if (got != expected && ++mismatches <= 5)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(u);
    }
    EXPECT_EQ(mismatches, 0);
    iconv_close(cd);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so pattern ends up holding the created folder's
        // path.
        std::string pattern = (std::filesystem::temp_directory_path() / "gencp932-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // dir_ stays empty when mkdtemp failed, and then nothing is removed.
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }
    static int run(const std::string& arguments) {
        // Only the program path is quoted here. Callers quote their own paths and may append shell
        // redirections.
        const std::string command = std::string("\"") + KEST_GENCP932 + "\" " + arguments;
        return std::system(command.c_str());
    }
    std::filesystem::path dir_;
};

// A change of the generator, or of glibc, that would give other tables is caught here; rerun
// the generator over core/text/Cp932Tables.cpp when the change is meant.
TEST_F(GeneratorTest, WritesTheCommittedTables) {
    const std::filesystem::path output = dir_ / "Cp932Tables.cpp";
    ASSERT_EQ(run("\"" + output.string() + "\""), 0);
    const std::string generated = readFile(output);
    const std::string committed = readFile(KEST_CP932_TABLES);
    // readFile returns an empty string when the file cannot be opened. This check keeps a missing
    // committed file from passing quietly.
    ASSERT_FALSE(committed.empty());
    if (generated == committed)
        return;
    std::istringstream a(generated), b(committed);
    std::string lineA, lineB;
    int line = 1;
    while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB)
        ++line;
    ADD_FAILURE() << "the generator's output differs from " << KEST_CP932_TABLES << " at line "
                  << line << ":\n  generated: " << lineA << "\n  committed: " << lineB;
}

TEST_F(GeneratorTest, FailsWithoutLeavingAFile) {
    // The tables are written in full before the rename that fails on a folder.
    const std::filesystem::path taken = dir_ / "Cp932Tables.cpp";
    // A folder at the output path makes the generator's final rename fail.
    std::filesystem::create_directory(taken);
    EXPECT_NE(run("\"" + taken.string() + "\" 2>/dev/null"), 0);
    // A run with no output path must fail as well.
    EXPECT_NE(run("2>/dev/null"), 0) << "no output named";
    // Only the blocking folder may remain, so no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(std::filesystem::is_directory(taken));
}

} // namespace
} // namespace kest
