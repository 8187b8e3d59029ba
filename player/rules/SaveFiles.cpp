/*
 * Keeps the save slots and the cleared-game byte as small fixed-layout files under save/, packed
 * by hand in little-endian order. Reads turn a missing, short or unshowable file into nothing or
 * 0. Writes go through writeFileAtomically, which creates the folder and commits only a complete
 * write.
 */
#include "player/rules/SaveFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace kest {

namespace {

// The cast keeps a negative page's two's-complement bits, low byte first, so -1 is written as FF
// FF and getInt16 reads it back as -1.
void putInt16(QByteArray& out, PageNo value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out.append(static_cast<char>(bits & 0xFF));
    out.append(static_cast<char>(bits >> 8));
}

// The offset is not checked, so callers must have at least two bytes at it; decodeSlot checks the
// whole size first.
PageNo getInt16(const QByteArray& in, qsizetype at) {
    return qFromLittleEndian<qint16>(in.constData() + at);
}

// A failed open gives an empty array, so callers see a missing file the same as an empty one.
QByteArray readAtMost(const QString& path, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(size);
}

} // namespace

QString slotFilePath(const QString& folder, int n) {
    return QDir(folder).filePath(QStringLiteral("save/flag%1.DAT").arg(n));
}

QString clearedFilePath(const QString& folder) {
    return slotFilePath(folder, 0);
}

// Fields are written in the order decodeSlot reads them: 2 bytes of page, 2 per history entry, 1
// per flag; with 21 entries and 12 flags that is 2 + 42 + 12 = 56.
QByteArray encodeSlot(const SlotData& slot) {
    QByteArray out;
    out.reserve(kSlotFileSize);
    putInt16(out, slot.currentPage);
    for (PageNo entry : slot.history)
        putInt16(out, entry);
    for (std::uint8_t flag : slot.flags)
        out.append(static_cast<char>(flag));
    return out;
}

std::optional<SlotData> decodeSlot(const QByteArray& bytes) {
    // A longer buffer is accepted, and its bytes after the slot are ignored.
    if (bytes.size() < kSlotFileSize)
        return std::nullopt;
    SlotData slot;
    slot.currentPage = getInt16(bytes, 0);
    for (int i = 0; i < kHistoryLength; ++i)
        slot.history[i] = getInt16(bytes, 2 + 2 * i);
    for (int i = 0; i < kFlagCount; ++i)
        slot.flags[i] = static_cast<std::uint8_t>(bytes[2 + 2 * kHistoryLength + i]);
    return slot;
}

std::optional<SlotData> readSlotFile(const QString& folder, int n) {
    auto slot = decodeSlot(readAtMost(slotFilePath(folder, n), kSlotFileSize));
    // A slot that decodes but holds a page rejected by isBranchTarget is dropped too.
    if (!slot || !isBranchTarget(slot->currentPage))
        return std::nullopt;
    return slot;
}

bool writeSlotFile(const QString& folder, int n, const SlotData& slot) {
    return writeFileAtomically(slotFilePath(folder, n), encodeSlot(slot));
}

std::uint8_t readClearedFile(const QString& folder) {
    // Slot 0's file doubles as the cleared file, and only its first byte counts.
    const QByteArray bytes = readAtMost(clearedFilePath(folder), 1);
    return bytes.isEmpty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
}

bool writeClearedFile(const QString& folder, std::uint8_t cleared) {
    return writeFileAtomically(clearedFilePath(folder), QByteArray(1, static_cast<char>(cleared)));
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile whose flush fails on a full disk still commits, putting an
    // empty file in place of the old one; written directly, the failed write shows here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // cancelWriting drops the temporary file, so the old file stays in place.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kest
