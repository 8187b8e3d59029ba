// kestconv: converts a story between a folder's plain pair, its protected pair and JSON.

#include "platform/FileMessages.h"
#include "platform/Language.h"
#include "platform/QtText.h"
#include "tools/kestconv/StoryJson.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

// Holds only the tr() declared by the macro, so every message in this file is looked up under the
// translation context "kestconv".
class Kestconv {
    Q_DECLARE_TR_FUNCTIONS(kestconv)
};

// The choice rests on the name's ending alone, in any case: "story.JSON" is read as JSON, and a
// folder whose name ends in ".json" is treated as a JSON file.
bool isJson(const QString& path) {
    return path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
}

// Returns 1 so that main can end with "return fail(...)"; every failure after the language set-up
// exits with status 1.
int fail(const QString& message) {
    std::fprintf(stderr, "kestconv: %s\n", message.toLocal8Bit().constData());
    return 1;
}

// Uses the same prefix as fail, but wraps the message in a translated "warning:" and returns
// nothing, so the conversion goes on.
void warn(const QString& message) {
    std::fprintf(stderr, "kestconv: %s\n",
                 Kestconv::tr("warning: %1").arg(message).toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestconv"));
    // A failed language set-up ends at once with status 2, before any option is parsed.
    if (!kest::setUpLanguage(app))
        return 2;

    QCommandLineParser parser;
    parser.setApplicationDescription(Kestconv::tr(
        "Converts a story between a story folder (the folder that holds date/) and a JSON file.\n"
        "A folder is read as the player reads it: for the tables GAME.DAT, else GAME.DAT2; for "
        "the text SINARIO.DAT, else SINARIO.DAT2.\n"
        "A folder is written as the plain pair GAME.DAT2 and SINARIO.DAT2, date/ created if "
        "missing."));
    parser.addHelpOption();
    const QCommandLineOption plainOption(
        QStringLiteral("plain"), Kestconv::tr("Read only the plain pair of the FROM folder."));
    const QCommandLineOption protectedOption(
        QStringLiteral("protected"),
        Kestconv::tr("Write the protected pair GAME.DAT and SINARIO.DAT into the TO folder."));
    const QCommandLineOption langOption = kest::languageOption();
    parser.addOptions({plainOption, protectedOption, langOption});
    parser.addPositionalArgument(QStringLiteral("FROM"),
                                 Kestconv::tr("A story folder or a .json file to read."));
    parser.addPositionalArgument(QStringLiteral("TO"),
                                 Kestconv::tr("A story folder or a .json file to write."));

    // parse() rather than process(), so a bad command line goes through fail with status 1. --help
    // is handled by hand, and showHelp(0) exits with status 0.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        return fail(Kestconv::tr("expected FROM and TO; see --help"));
    const QString from = args[0];
    const QString to = args[1];
    const bool plainOnly = parser.isSet(plainOption);
    const bool protectedPair = parser.isSet(protectedOption);
    // --plain only affects reading a folder and --protected only affects writing one, so each is
    // refused where it could have no effect.
    if (plainOnly && isJson(from))
        return fail(Kestconv::tr("--plain needs a story folder to read from, not %1").arg(from));
    if (protectedPair && isJson(to))
        return fail(Kestconv::tr("--protected needs a story folder to write to, not %1").arg(to));

    kest::Story story = kest::Story::empty();
    kest::FileResult read;
    if (isJson(from))
        read = kest::storyjson::readJsonFile(from, story);
    else if (!QFileInfo(from).isDir())
        read =
            kest::FileResult::failure(kest::toText(Kestconv::tr("%1: no such folder").arg(from)));
    else
        read = kest::storyjson::readFolder(from, plainOnly, story);
    if (!read)
        return fail(kest::fileMessage(read));

    if (!isJson(to)) {
        // Only a folder target stores text in code page 932, so a JSON target gets no warnings. At
        // most ten places are named: with 13 places, ten lines follow and then "3 more texts like
        // these". The warnings never stop the write.
        const QStringList places = kest::storyjson::textsOutsideCodePage(story);
        for (const QString& place : places.mid(0, 10))
            warn(Kestconv::tr("%1: %2: code page 932 cannot hold some characters of this text; "
                              "they are stored as '?'")
                     .arg(from, place));
        if (places.size() > 10)
            warn(Kestconv::tr("%1: %2 more texts like these").arg(from).arg(places.size() - 10));
    }

    // The target's kind follows its ending alone; protectedPair only reaches writeFolder.
    const kest::FileResult written = isJson(to)
                                         ? kest::storyjson::writeJsonFile(story, to)
                                         : kest::storyjson::writeFolder(story, to, protectedPair);
    if (!written)
        return fail(kest::fileMessage(written));
    return 0;
}
