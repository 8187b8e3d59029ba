// kestcheck: explores every route of a story under the player's flag rules and reports what a
// reader can run into; draws the story map and lists routes for play-testing.

#include "platform/FileMessages.h"
#include "platform/Language.h"
#include "platform/QtText.h"
#include "tools/kestcheck/CoverageRoutes.h"
#include "tools/kestcheck/Report.h"
#include "tools/kestcheck/StoryMap.h"
#include "tools/kestcheck/Words.h"
#include "tools/kestconv/StoryJson.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

// Kestcheck only gives tr() a translation context for the tool's own messages; it is never
// instantiated.
class Kestcheck {
    Q_DECLARE_TR_FUNCTIONS(kestcheck)
};

constexpr int kClean = 0;
constexpr int kFound = 1;
// Returned for unusable options, unreadable stories, failed map writes and language set-up
// failure, which separates these cases from status 1, meaning the story itself has errors.
constexpr int kBadInput = 2;

// Prints to stderr with the tool's prefix and returns kBadInput, so each caller can end main with
// "return fail(...)".
int fail(const QString& message) {
    std::fprintf(stderr, "kestcheck: %s\n", message.toLocal8Bit().constData());
    return kBadInput;
}

// Writes the bytes unchanged to stdout; callers pass UTF-8 or JSON already encoded, so no locale
// conversion happens here.
void print(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestcheck"));
    if (!kest::setUpLanguage(app))
        return kBadInput;

    QCommandLineParser parser;
    parser.setApplicationDescription(Kestcheck::tr(
        "Checks a story: explores every state (page and flags 0..11) a reader can reach from "
        "\"始める\", by the forward arrow and every open choice, once in the first play (flag 11 "
        "at 0) and once after finishing (flag 11 at 1), and reports soft-locks, endless loops, "
        "unreachable pages and endings, choices that are never or always open, flag changes that "
        "are always cut, missing pictures and music, and damaged branch targets and flag numbers, "
        "each with the shortest route that shows it.\n"
        "STORY is a story folder (read as the player reads it) or a .json story file.\n"
        "Exit status: 0 no error found, 1 errors found, 2 bad input or output."));
    parser.addHelpOption();
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        Kestcheck::tr("Write the report (or the routes) as JSON."));
    const QCommandLineOption routesOption(
        QStringLiteral("routes"),
        Kestcheck::tr("Print choice sequences that together visit every reachable page and take "
                      "every open choice, instead of the findings."));
    const QCommandLineOption mapOption(
        QStringLiteral("map"),
        Kestcheck::tr("Also write the story map to FILE: .dot as Graphviz text, .svg drawn by "
                      "Graphviz's dot."),
        QStringLiteral("FILE"));
    const QCommandLineOption maxOption(
        QStringLiteral("max-states"),
        Kestcheck::tr("Bound on the states of each play (default %1); beyond it the findings "
                      "come from per-flag ranges.")
            .arg(kest::check::kDefaultMaxStates),
        QStringLiteral("N"));
    const QCommandLineOption plainOption(QStringLiteral("plain"),
                                         Kestcheck::tr("Read only the plain pair of the folder."));
    const QCommandLineOption assetsOption(
        QStringLiteral("assets"),
        Kestcheck::tr("Folder whose gra/ and bgm/ are checked (default: the story folder; none "
                      "for a .json story)."),
        QStringLiteral("FOLDER"));
    const QCommandLineOption langOption = kest::languageOption();
    parser.addOptions(
        {jsonOption, routesOption, mapOption, maxOption, plainOption, assetsOption, langOption});
    parser.addPositionalArgument(QStringLiteral("STORY"),
                                 Kestcheck::tr("A story folder or a .json story file."));

    // parse() rather than process() is used so a bad option ends through fail() with status 2
    // instead of Qt's own exit.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
    // showHelp prints the help and exits the process with status 0, so the code below never runs
    // with --help.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(kClean);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return fail(Kestcheck::tr("expected one STORY; see --help"));
    const QString source = args[0];

    kest::check::CheckOptions options;
    if (parser.isSet(maxOption)) {
        bool ok = false;
        const qulonglong n = parser.value(maxOption).toULongLong(&ok);
        // Zero, text that is not a whole number, and anything above the upper bound are all
        // rejected; for example "0" or "12k" each end with status 2.
        if (!ok || n == 0 || n > 0xF0000000ull)
            return fail(Kestcheck::tr("--max-states: %1 is not a number of states")
                            .arg(parser.value(maxOption)));
        options.maxStates = n;
    }
    const QString mapPath = parser.value(mapOption);
    // The map's extension is checked before the story is read or analysed, so a bad --map fails at
    // once.
    if (parser.isSet(mapOption) && !kest::check::mapFormatKnown(mapPath))
        return fail(Kestcheck::tr("--map: %1 must end in .svg or .dot").arg(mapPath));

    kest::Story story = kest::Story::empty();
    kest::FileResult read;
    // The suffix test ignores case, so "Story.JSON" is read as a JSON story, and any other path
    // must be an existing folder.
    const bool json = source.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
    if (json) {
        if (parser.isSet(plainOption))
            return fail(Kestcheck::tr("--plain needs a story folder, not %1").arg(source));
        read = kest::storyjson::readJsonFile(source, story);
    } else if (!QFileInfo(source).isDir()) {
        read = kest::FileResult::failure(
            kest::toText(Kestcheck::tr("%1: no such folder").arg(source)));
    } else {
        read = kest::storyjson::readFolder(source, parser.isSet(plainOption), story);
        // A folder story checks its own gra/ and bgm/ by default; a JSON story sets no asset
        // folder unless --assets gives one.
        options.assetFolder = source;
    }
    if (!read)
        return fail(kest::fileMessage(read));
    // --assets is applied after the story is read, so it replaces the folder default and also
    // works for a JSON story.
    if (parser.isSet(assetsOption)) {
        options.assetFolder = parser.value(assetsOption);
        if (!QFileInfo(options.assetFolder).isDir())
            return fail(Kestcheck::tr("--assets: %1: no such folder").arg(options.assetFolder));
    }

    // What people read is in their language; the JSON that machines read is English in every
    // language, the findings' messages included.
    const bool jsonOutput = parser.isSet(jsonOption);
    // The scope stays open until main returns, so the analysis and the report or routes printed
    // below share one language choice.
    const kest::check::Words words(!jsonOutput);
    const kest::check::Analysis analysis = kest::check::analyse(story, options);

    if (parser.isSet(mapOption)) {
        // The map is read by people even when --json is set, so this inner scope turns translation
        // on and restores the outer choice when the block ends.
        const kest::check::Words forPeople(true);
        const kest::FileResult written = kest::check::writeMap(analysis, mapPath);
        // A map that cannot be written ends the run with status 2 before any report is printed.
        if (!written)
            return fail(kest::toQString(written.error));
    }
    // --routes replaces the findings on stdout; the findings still decide the exit status below.
    if (parser.isSet(routesOption)) {
        const kest::check::CoverageRoutes routes = kest::check::coverageRoutes(analysis);
        print(jsonOutput ? kest::check::routesJson(analysis, routes)
                         : kest::check::routesText(analysis, routes).toUtf8());
    } else {
        print(jsonOutput ? kest::check::jsonReport(analysis, source)
                         : kest::check::textReport(analysis, source).toUtf8());
    }
    // Only findings of Error severity give status 1; a story whose findings are all of other
    // severities exits with 0.
    return analysis.count(kest::check::Severity::Error) > 0 ? kFound : kClean;
}
