// kestweb: turns a game folder into a web folder that plays the story in a browser.

#include "platform/Language.h"
#include "tools/kestweb/WebExport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

// Holds only the tr() of the macro, so the texts below are translated under the context "kestweb".
class Kestweb {
    Q_DECLARE_TR_FUNCTIONS(kestweb)
};

} // namespace

// The exit status follows the help text. It is 0 when written, 1 from Outcome::Failed, and 2 from
// Outcome::BadInput, a bad command line or a failed language set-up.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestweb"));
    if (!kest::setUpLanguage(app))
        return 2;

    QCommandLineParser parser;
    parser.setApplicationDescription(Kestweb::tr(
        "Writes a web folder that plays the story of GAMEFOLDER in a browser: index.html, the "
        "reader and its engine, the story files, gra/ and bgm/, the fonts subset to the story's "
        "characters and the soundfont. Any static web server serves it; try it with\n"
        "  python3 -m http.server -d OUT\n"
        "Exit status: 0 written, 1 could not be written, 2 bad command line or game folder."));
    parser.addHelpOption();
    const QCommandLineOption zipOption(QStringLiteral("zip"),
                                       Kestweb::tr("Write the web folder as one zip file OUT."));
    const QCommandLineOption langOption = kest::languageOption();
    parser.addOptions({zipOption, langOption});
    parser.addPositionalArgument(QStringLiteral("GAMEFOLDER"),
                                 Kestweb::tr("The game folder: date/, gra/ and bgm/."));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 Kestweb::tr("The web folder (or zip file) to write."));

    // Prints the message to stderr with the program's prefix and hands back the status, so each
    // failure is one return.
    auto fail = [](const QString& message, int status) {
        std::fprintf(stderr, "kestweb: %s\n", message.toLocal8Bit().constData());
        return status;
    };
    // parse() instead of process(), which would exit with its own status, so parse errors end with
    // 2 as the help promises.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        return fail(Kestweb::tr("give GAMEFOLDER and OUT (see --help)"), 2);

    // Sources keep their defaults: the reader built into the program and Debian's fonts,
    // soundfont, pyftsubset and zip.
    const auto outcome = kest::webexport::exportWeb(args[0], args[1], parser.isSet(zipOption));
    if (outcome.status != kest::webexport::Outcome::Done)
        return fail(outcome.error, outcome.status);
    return 0;
}
