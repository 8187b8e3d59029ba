// kestassets: writes the demo story's pictures and music into a story folder.
#include "platform/AppIcon.h"
#include "tools/assets/AssetFolder.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace {

const char kUsage[] = "Usage: kestassets OUTFOLDER\n"
                      "       kestassets --icon FILE.png\n"
                      "Writes the demo pictures into OUTFOLDER/gra and the demo music into\n"
                      "OUTFOLDER/bgm, replacing files of the same names; or the kit's icon, 256\n"
                      "pixels square, into FILE.png.\n";

// The icon for desktop menus, written whole or not at all.
int writeIcon(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !kest::appIconImage(256).save(&file, "PNG") ||
        !file.commit()) {
        std::fprintf(stderr, "kestassets: %s: %s\n", qUtf8Printable(path),
                     qUtf8Printable(file.errorString()));
        return 1;
    }
    return 0;
}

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
    if (args.size() == 2 && args[0] == u"--icon")
        return writeIcon(args[1]);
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
