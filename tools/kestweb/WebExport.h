#pragma once

#include <QString>

namespace kest::webexport {

// Where a web folder's parts come from besides the game folder: the reader's files are built into
// the program; the fonts and the soundfont are Debian's.
struct Sources {
    QString reader = QStringLiteral(":/reader");
    QString mincho = QStringLiteral("/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf");
    QString gothic = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf");
    QString fontLicense = QStringLiteral("/usr/share/doc/fonts-ipafont-gothic/copyright");
    QString soundfont = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");
    QString subsetter = QStringLiteral("pyftsubset"); // Debian's fonttools
    QString zip = QStringLiteral("zip");
};

struct Outcome {
    enum Status { Done = 0, Failed = 1, BadInput = 2 };
    Status status = Done;
    QString error; // names the file and what was wrong
};

// Lays out the web folder of a game folder at out: the reader, the story files, gra/ and bgm/, the
// fonts subset to the story's characters, the soundfont and story.json. With zip, out is one zip
// file of that folder. Nothing is left at out unless all of it was written; a folder at out that
// kestweb made before is replaced, anything else there is kept and refused.
Outcome exportWeb(const QString& game, const QString& out, bool zip, const Sources& sources = {});

} // namespace kest::webexport
