#pragma once

#include "story/Story.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kest::test {

// A story in which every entry of every table holds a value of its own, so that a table written
// to or read from the wrong place shows. Branches include negative values and row 301.
inline Story distinctStory() {
    Story story = Story::editorDefaults();
    story.title = QStringLiteral("ひとつの物語 ～試し～");
    for (int p = 0; p < kPages; ++p) {
        story.bgm[p] = static_cast<std::uint8_t>(p * 5 + 1);
        story.background[p] = static_cast<std::uint8_t>(p * 7 + 3);
        for (int s = 0; s < kChoices; ++s)
            story.characters[p][s] = static_cast<std::uint8_t>(p * 3 + s + 11);
        for (int l = 0; l < kLinesPerPage; ++l)
            story.lines[p][l] = QStringLiteral("頁%1の%2行目").arg(p).arg(l);
        story.comments[p] = QStringLiteral("注%1").arg(p);
        for (int k = 0; k < kRuleBytes; ++k)
            for (int c = 0; c < kChoices; ++c)
                story.rules[k][p][c] = static_cast<std::uint8_t>(k * 37 + p * 3 + c + 1);
    }
    for (int r = 0; r < kBranchRows; ++r)
        for (int c = 0; c < kChoices; ++c)
            story.branches[r][c] = static_cast<PageNo>((r * 3 + c) * 97 - 20000);
    return story;
}

// A story whose every line is 40 full-width characters: the largest the protected text holds.
inline Story fullStory() {
    Story story = distinctStory();
    const QString line = QString(40, QChar(u'あ'));
    for (auto& page : story.lines)
        for (QString& l : page)
            l = line;
    return story;
}

// The lines of a text file whose every line ends with CR LF, without their line ends. Bytes after
// the last line end, which a well-formed file does not have, come last as one more line.
inline QList<QByteArray> crlfLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype pos = 0;
    for (qsizetype end; (end = bytes.indexOf("\r\n", pos)) >= 0; pos = end + 2)
        lines.append(bytes.mid(pos, end - pos));
    if (pos < bytes.size())
        lines.append(bytes.mid(pos));
    return lines;
}

} // namespace kest::test
