// kestassets: writes the demo story's pictures and music into a story folder.
#include "platform/AppIcon.h"
#include "platform/Language.h"
#include "tools/assets/AssetFolder.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace {

// The class exists only to give tr() the "kestassets" translation context.
class Kestassets {
    Q_DECLARE_TR_FUNCTIONS(kestassets)
};

// Prints the message on stderr and hands back the status. Usage errors use status 2 and write
// failures use status 1.
int fail(const QString& message, int status) {
    std::fprintf(stderr, "kestassets: %s\n", qUtf8Printable(message));
    return status;
}

// The icon for desktop menus, written whole or not at all.
int writeIcon(const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target only on commit(). A failed
    // open, save or commit therefore leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !kest::appIconImage(256).save(&file, "PNG") ||
        !file.commit())
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()), 1);
    return 0;
}

// A tool run from a shell without a desktop session: the note about the missing runtime folder
// says nothing to the author.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Messages are passed on to stderr, except those starting with the QStandardPaths prefix.
    if (!message.startsWith(QLatin1StringView("QStandardPaths:")))
        std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "",
                     qUtf8Printable(message));
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The handler is installed before QGuiApplication exists so that messages raised during its
    // startup are filtered too.
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestassets"));
    // Language setup failing ends the run with status 2.
    if (!kest::setUpLanguage(app))
        return 2;

    QCommandLineParser parser;
    parser.setApplicationDescription(
        Kestassets::tr("Writes the demo pictures into OUTFOLDER/gra and the demo music into "
                       "OUTFOLDER/bgm, replacing files of the same names; or, with --icon, the "
                       "kit's icon, 256 pixels square, into FILE.png."));
    parser.addHelpOption();
    const QCommandLineOption iconOption(QStringLiteral("icon"),
                                        Kestassets::tr("Write the kit's icon into FILE.png."),
                                        QStringLiteral("FILE.png"));
    const QCommandLineOption langOption = kest::languageOption();
    parser.addOptions({iconOption, langOption});
    parser.addPositionalArgument(QStringLiteral("OUTFOLDER"),
                                 Kestassets::tr("The story folder to write into."));
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText(), 2);
    // showHelp prints the help and exits the process with the given status.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    const QStringList args = parser.positionalArguments();
    // --icon is a mode of its own. It writes only the icon and refuses an OUTFOLDER.
    if (parser.isSet(iconOption)) {
        if (!args.isEmpty())
            return fail(Kestassets::tr("--icon takes no OUTFOLDER; see --help"), 2);
        return writeIcon(parser.value(iconOption));
    }
    if (args.size() != 1)
        return fail(Kestassets::tr("expected one OUTFOLDER; see --help"), 2);
    // A single OUTFOLDER is required. Failing to write the demo assets gives status 1 with the
    // result's error text.
    const kest::assets::AssetWriteResult result = kest::assets::writeDemoAssets(args[0]);
    if (!result.ok)
        return fail(result.error, 1);
    std::printf(
        "kestassets: %s\n",
        qUtf8Printable(
            Kestassets::tr("wrote %1 files into %2").arg(result.written.size()).arg(args[0])));
    return 0;
}
