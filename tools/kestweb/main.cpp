// kestweb: turns a game folder into a web folder that plays the story in a browser.

#include "tools/kestweb/WebExport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestweb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a web folder that plays the story of GAMEFOLDER in a browser: index.html, the "
        "reader and its engine, the story files, gra/ and bgm/, the fonts subset to the story's "
        "characters and the soundfont. Any static web server serves it; try it with\n"
        "  python3 -m http.server -d OUT\n"
        "Exit status: 0 written, 1 could not be written, 2 bad command line or game folder."));
    parser.addHelpOption();
    const QCommandLineOption zipOption(QStringLiteral("zip"),
                                       QStringLiteral("Write the web folder as one zip file OUT."));
    parser.addOption(zipOption);
    parser.addPositionalArgument(QStringLiteral("GAMEFOLDER"),
                                 QStringLiteral("The game folder: date/, gra/ and bgm/."));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("The web folder (or zip file) to write."));

    auto fail = [](const QString& message, int status) {
        std::fprintf(stderr, "kestweb: %s\n", message.toLocal8Bit().constData());
        return status;
    };
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        return fail(QStringLiteral("give GAMEFOLDER and OUT (see --help)"), 2);

    const auto outcome = kest::webexport::exportWeb(args[0], args[1], parser.isSet(zipOption));
    if (outcome.status != kest::webexport::Outcome::Done)
        return fail(outcome.error, outcome.status);
    return 0;
}
