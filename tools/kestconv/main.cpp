// kestconv: converts a story between a folder's plain pair, its protected pair and JSON.

#include "platform/QtText.h"
#include "tools/kestconv/StoryJson.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

bool isJson(const QString& path) {
    return path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
}

int fail(const QString& message) {
    std::fprintf(stderr, "kestconv: %s\n", message.toLocal8Bit().constData());
    return 1;
}

void warn(const QString& message) {
    std::fprintf(stderr, "kestconv: warning: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestconv"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts a story between a story folder (the folder that holds date/) and a JSON file.\n"
        "A folder is read as the player reads it: for the tables GAME.DAT, else GAME.DAT2; for "
        "the text SINARIO.DAT, else SINARIO.DAT2.\n"
        "A folder is written as the plain pair GAME.DAT2 and SINARIO.DAT2, date/ created if "
        "missing."));
    parser.addHelpOption();
    const QCommandLineOption plainOption(
        QStringLiteral("plain"), QStringLiteral("Read only the plain pair of the FROM folder."));
    const QCommandLineOption protectedOption(
        QStringLiteral("protected"),
        QStringLiteral("Write the protected pair GAME.DAT and SINARIO.DAT into the TO folder."));
    parser.addOption(plainOption);
    parser.addOption(protectedOption);
    parser.addPositionalArgument(QStringLiteral("FROM"),
                                 QStringLiteral("A story folder or a .json file to read."));
    parser.addPositionalArgument(QStringLiteral("TO"),
                                 QStringLiteral("A story folder or a .json file to write."));

    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        return fail(QStringLiteral("expected FROM and TO; see --help"));
    const QString from = args[0];
    const QString to = args[1];
    const bool plainOnly = parser.isSet(plainOption);
    const bool protectedPair = parser.isSet(protectedOption);
    if (plainOnly && isJson(from))
        return fail(QStringLiteral("--plain needs a story folder to read from, not %1").arg(from));
    if (protectedPair && isJson(to))
        return fail(QStringLiteral("--protected needs a story folder to write to, not %1").arg(to));

    kest::Story story = kest::Story::empty();
    kest::FileResult read;
    if (isJson(from))
        read = kest::storyjson::readJsonFile(from, story);
    else if (!QFileInfo(from).isDir())
        read =
            kest::FileResult::failure(kest::toText(QStringLiteral("%1: no such folder").arg(from)));
    else
        read = kest::storyjson::readFolder(from, plainOnly, story);
    if (!read)
        return fail(kest::toQString(read.error));

    if (!isJson(to)) {
        const QStringList places = kest::storyjson::textsOutsideCodePage(story);
        for (const QString& place : places.mid(0, 10))
            warn(QStringLiteral("%1: %2: code page 932 cannot hold some characters of this text; "
                                "they are stored as '?'")
                     .arg(from, place));
        if (places.size() > 10)
            warn(QStringLiteral("%1: %2 more texts like these").arg(from).arg(places.size() - 10));
    }

    const kest::FileResult written = isJson(to)
                                         ? kest::storyjson::writeJsonFile(story, to)
                                         : kest::storyjson::writeFolder(story, to, protectedPair);
    if (!written)
        return fail(kest::toQString(written.error));
    return 0;
}
