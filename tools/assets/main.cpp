// kestassets: writes the demo story's pictures and music into a story folder.
#include "tools/assets/AssetFolder.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

const char kUsage[] = "Usage: kestassets OUTFOLDER\n"
                      "Writes the demo pictures into OUTFOLDER/gra and the demo music into\n"
                      "OUTFOLDER/bgm, replacing files of the same names.\n";

// A tool run from a shell without a desktop session: the note about the missing runtime folder
// says nothing to the author.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith(QLatin1StringView("QStandardPaths:")))
        std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "",
                     qUtf8Printable(message));
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() != 1 || args[0].startsWith(u'-')) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const kest::assets::AssetWriteResult result = kest::assets::writeDemoAssets(args[0]);
    if (!result.ok) {
        std::fprintf(stderr, "kestassets: %s\n", qUtf8Printable(result.error));
        return 1;
    }
    std::printf("kestassets: wrote %lld files into %s\n", qlonglong(result.written.size()),
                qUtf8Printable(args[0]));
    return 0;
}
