/*
 * Turns the player's arguments into a ParsedOptions, checking them in order: parse errors, help,
 * stray positional arguments, then folder, page and flags. The result is Run with the options,
 * Help with the parser's help text, or Error with a message that starts "kestrun: " and names the
 * option. Page is parsed before flags because flags are only accepted with a page. Options not
 * given keep PlayerOptions' defaults.
 */
#include "player/PlayerOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace kest {

namespace {

ParsedOptions failure(const QString& text) {
    ParsedOptions parsed;
    parsed.outcome = ParsedOptions::Outcome::Error;
    parsed.text = QStringLiteral("kestrun: ") + text;
    return parsed;
}

// The text is trimmed and read in base 10, and the range is inclusive at both ends. For example, "
// 7" gives 7, while "7a" or a value past `highest` gives nullopt.
std::optional<int> number(const QString& text, int lowest, int highest) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace

ParsedOptions parsePlayerOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays the story of the folder the program lies in, from its title screen.\n"
        "The options below are for play-testing: a story folder of its own, a start at any page "
        "with chosen flags."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        QStringLiteral("Play the story folder DIR (its date/, gra/, bgm/ and save/) instead of the "
                       "program's own folder."),
        QStringLiteral("DIR"));
    const QCommandLineOption page(
        QStringLiteral("page"),
        QStringLiteral("Start at page N (0 to 300) instead of the title screen."),
        QStringLiteral("N"));
    const QCommandLineOption flags(
        QStringLiteral("flags"),
        QStringLiteral("With --page: the flags 1 to 11 at that start, eleven numbers 0 to 255 "
                       "separated by commas (default: all 0, flag 11 from save/flag0.DAT)."),
        QStringLiteral("F1,...,F11"));
    const QCommandLineOption printLines(
        QStringLiteral("print-lines"),
        QStringLiteral("Once the start is shown, print its nine lines as the window shows them "
                       "(a closed choice as an empty line), one per line, and quit."));
    parser.addOptions({help, folder, page, flags, printLines});

    // QCommandLineParser expects the program name first, so one is put in front of the arguments.
    if (!parser.parse(QStringList{QStringLiteral("kestrun")} + arguments))
        return failure(parser.errorText());
    // Help wins over every other check, so "--help --page x" prints help rather than an error.
    if (parser.isSet(help)) {
        ParsedOptions parsed;
        parsed.outcome = ParsedOptions::Outcome::Help;
        parsed.text = parser.helpText();
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("unexpected argument '%1' (see --help)")
                           .arg(parser.positionalArguments().first()));

    ParsedOptions parsed;
    PlayerOptions& options = parsed.options;
    if (parser.isSet(folder)) {
        const QString dir = parser.value(folder);
        // An empty value or a path that is not a directory is refused. The folder is stored as an
        // absolute path so that it no longer depends on the working directory.
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            return failure(QStringLiteral("--folder %1: no such folder").arg(dir));
        options.folder = QDir(dir).absolutePath();
    }
    if (parser.isSet(page)) {
        // Pages run from 0 to kPages - 1 inclusive; anything else, or text that is not a number,
        // is an error that states the range.
        const std::optional<int> n = number(parser.value(page), 0, kPages - 1);
        if (!n)
            return failure(QStringLiteral("--page %1: a page is a number from 0 to %2")
                               .arg(parser.value(page))
                               .arg(kPages - 1));
        options.page = static_cast<PageNo>(*n);
    }
    if (parser.isSet(flags)) {
        // The page was parsed above, so a missing `options.page` here means --page was not given.
        if (!options.page)
            return failure(QStringLiteral("--flags needs --page"));
        const QStringList values = parser.value(flags).split(QLatin1Char(','));
        // Flag 0 is not given on the command line, so the list holds kFlagCount - 1 values. For
        // example, "1,2,3" has three values and fails here before any value is read.
        if (values.size() != kFlagCount - 1)
            return failure(QStringLiteral("--flags %1: give flags 1 to 11, eleven numbers")
                               .arg(parser.value(flags)));
        // The table starts at zero, so flag 0 stays 0; value i goes to flag i + 1.
        FlagTable table{};
        for (int i = 0; i < values.size(); ++i) {
            const std::optional<int> value = number(values[i], 0, 255);
            // The error names the 1-based flag: "0,x,..." reports flag 2 as 'x'.
            if (!value)
                return failure(QStringLiteral("--flags %1: flag %2 is '%3'; a flag is a number "
                                              "from 0 to 255")
                                   .arg(parser.value(flags))
                                   .arg(i + 1)
                                   .arg(values[i]));
            table[i + 1] = static_cast<std::uint8_t>(*value);
        }
        options.flags = table;
    }
    options.printLines = parser.isSet(printLines);
    return parsed;
}

} // namespace kest
