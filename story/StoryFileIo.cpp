#include "story/StoryFileIo.h"

#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace kest::storyio {
namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Each table as a flat run of entries in memory order, last index fastest.
// S is Story or const Story, so the writer and the reader share one walk.
template <typename S, typename Fn> void forEachByte(S& story, Block block, Fn&& fn) {
    switch (block) {
    case Block::Bgm:
        for (auto& b : story.bgm)
            fn(b);
        break;
    case Block::Background:
        for (auto& b : story.background)
            fn(b);
        break;
    case Block::Characters:
        for (auto& page : story.characters)
            for (auto& b : page)
                fn(b);
        break;
    case Block::Rules:
        for (auto& plane : story.rules)
            for (auto& page : plane)
                for (auto& b : page)
                    fn(b);
        break;
    case Block::Branches:
        break;
    }
}

void appendBlock(QByteArray& out, const Story& story, Block block) {
    if (block == Block::Branches) {
        for (const auto& row : story.branches)
            for (PageNo target : row) {
                const auto u = static_cast<std::uint16_t>(target);
                out.append(static_cast<char>(u & 0xFF));
                out.append(static_cast<char>(u >> 8));
            }
        return;
    }
    forEachByte(story, block, [&](std::uint8_t b) { out.append(static_cast<char>(b)); });
}

// Fills one block from bytes as far as they go; returns the bytes used.
qsizetype fillBlock(Story& story, Block block, QByteArrayView bytes) {
    qsizetype pos = 0;
    if (block == Block::Branches) {
        for (auto& row : story.branches)
            for (PageNo& target : row) {
                if (pos + 2 > bytes.size())
                    return pos;
                const auto lo = static_cast<std::uint8_t>(bytes[pos]);
                const auto hi = static_cast<std::uint8_t>(bytes[pos + 1]);
                target = static_cast<PageNo>(static_cast<std::uint16_t>(lo | (hi << 8)));
                pos += 2;
            }
        return pos;
    }
    forEachByte(story, block, [&](std::uint8_t& b) {
        if (pos < bytes.size())
            b = static_cast<std::uint8_t>(bytes[pos++]);
    });
    return pos;
}

FileResult openForReading(QFile& file) {
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(QStringLiteral("%1: cannot open for reading: %2")
                                       .arg(shown(file.fileName()), file.errorString()));
    return FileResult::success();
}

} // namespace

qsizetype blockSize(Block block) {
    switch (block) {
    case Block::Bgm:
    case Block::Background:
        return kPages;
    case Block::Characters:
        return kPages * kChoices;
    case Block::Branches:
        return kBranchRows * kChoices * 2;
    case Block::Rules:
        return kRuleBytes * kPages * kChoices;
    }
    return 0;
}

QByteArray tablesToBytes(const Story& story, const BlockOrder& order) {
    QByteArray out;
    out.reserve(kTableFileSize);
    for (Block block : order)
        appendBlock(out, story, block);
    return out;
}

qsizetype tablesFromBytes(Story& story, QByteArrayView bytes, const BlockOrder& order) {
    qsizetype pos = 0;
    for (Block block : order) {
        const qsizetype used = fillBlock(story, block, bytes.sliced(pos));
        pos += used;
        if (used < blockSize(block))
            break;
    }
    return pos;
}

FileResult writeTables(const Story& story, const QString& path, const BlockOrder& order) {
    return writeFileAtomically(path, tablesToBytes(story, order));
}

FileResult readTables(Story& story, const QString& path, const BlockOrder& order) {
    QFile file(path);
    if (FileResult opened = openForReading(file); !opened)
        return opened;
    // One byte more than a table file holds tells an over-long file without reading all of it.
    const QByteArray bytes = file.read(kTableFileSize + 1);
    const qsizetype used = tablesFromBytes(story, bytes, order);
    if (bytes.size() < kTableFileSize)
        return FileResult::failure(QStringLiteral("%1: file is %2 bytes, expected %3; read the "
                                                  "first %4 bytes, the rest of the tables is "
                                                  "unchanged")
                                       .arg(shown(path))
                                       .arg(bytes.size())
                                       .arg(kTableFileSize)
                                       .arg(used));
    if (bytes.size() > kTableFileSize)
        return FileResult::failure(
            QStringLiteral("%1: file is %2 bytes, expected %3; read the first %3, the rest is "
                           "ignored")
                .arg(shown(path))
                .arg(std::max<qint64>(file.size(), bytes.size()))
                .arg(kTableFileSize));
    return FileResult::success();
}

QByteArray linesToBytes(const QStringList& lines) {
    // One conversion for the whole file: CR and LF are the same bytes in the code page.
    return cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

DecodedLines linesFromBytes(QByteArrayView bytes, int wanted) {
    // Decoding the whole file at once and splitting the text at CR gives the same lines as
    // splitting the bytes: 0x0D is never the second byte of a double-byte character, and a broken
    // sequence is replaced byte by byte, so every CR byte comes out as one U+000D.
    const QString text = cp932::decode(bytes);
    DecodedLines result;
    qsizetype pos = 0;
    const qsizetype end = text.size();
    while (pos < end && result.lines.size() < wanted) {
        qsizetype cr = text.indexOf(QChar(u'\r'), pos);
        if (cr < 0)
            cr = end;
        QString line = text.sliced(pos, cr - pos);
        if (result.firstUndecodable == 0 && line.contains(QChar::ReplacementCharacter))
            result.firstUndecodable = static_cast<int>(result.lines.size()) + 1;
        result.lines.append(std::move(line));
        pos = cr;
        if (pos < end)
            ++pos; // the CR
        if (pos < end && text[pos] == u'\n')
            ++pos;
    }
    result.moreAfter = pos < end;
    return result;
}

FileResult readTextFile(const QString& path, int expected, QStringList& lines) {
    lines.clear();
    QFile file(path);
    if (FileResult opened = openForReading(file); !opened)
        return opened;
    DecodedLines decoded = linesFromBytes(file.readAll(), expected);
    lines = std::move(decoded.lines);
    const auto got = static_cast<int>(lines.size());
    QStringList faults;
    if (got < expected)
        faults.append(QStringLiteral("file has %1 lines, expected %2; read the first %1, the rest "
                                     "is unchanged")
                          .arg(got)
                          .arg(expected));
    if (decoded.moreAfter)
        faults.append(
            QStringLiteral("file has more than %1 lines; read the first %1, the rest is ignored")
                .arg(expected));
    if (decoded.firstUndecodable > 0)
        faults.append(QStringLiteral("line %1 holds bytes that are not code page 932, read as "
                                     "U+FFFD")
                          .arg(decoded.firstUndecodable));
    if (faults.isEmpty())
        return FileResult::success();
    return FileResult::failure(shown(path) + QStringLiteral(": ") +
                               faults.join(QStringLiteral("; ")));
}

FileResult writeTextFile(const QString& path, const QStringList& lines) {
    return writeFileAtomically(path, linesToBytes(lines));
}

FileResult writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile can commit a file cut short by a partial write (a full
    // disk, a size limit) as if it were whole; written directly, the short count shows here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileResult::failure(
            QStringLiteral("%1: cannot open for writing: %2").arg(shown(path), file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileResult::failure(QStringLiteral("%1: cannot write: %2").arg(shown(path), reason));
    }
    if (!file.commit())
        return FileResult::failure(
            QStringLiteral("%1: cannot replace the file: %2").arg(shown(path), file.errorString()));
    return FileResult::success();
}

qsizetype characterCount(const QString& text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    return count;
}

} // namespace kest::storyio
