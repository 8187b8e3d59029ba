// The frames the desktop's engine composes for a game folder, reached by the reader's events, for
// the web reader's tests to compare with what the browser shows: the engine on the desktop's file
// system and Qt's picture decoder, as kestrun runs it.
//   kest_engine_frames GAMEFOLDER OUTDIR STEP...
// Each STEP is an event, played to the end of the page change it starts, after which the window's
// rows of the frame are written to OUTDIR/<n>.rgba (640 x 456, 4 bytes a pixel) and the nine
// lines to OUTDIR/<n>.txt. Steps: start, forward, back, line:N (a left press), menu (a right press
// on the window), continue, slot:N.
#include "core/reading/Layout.h"
#include "core/reading/ReadingEngine.h"
#include "core/text/TextUtil.h"
#include "platform/DesktopFiles.h"
#include "platform/Picture.h"
#include "platform/QtText.h"
#include "web/core/WebReader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

using kest::MouseButton;
using kest::ReadingEngine;

bool step(ReadingEngine& e, const QString& name) {
    const QStringList parts = name.split(u':');
    const int n = parts.size() > 1 ? parts[1].toInt() : 0;
    if (parts[0] == u"start")
        e.StartLabelClick();
    else if (parts[0] == u"forward") {
        e.ForwardArrowPress();
        e.ForwardArrowRelease();
    } else if (parts[0] == u"back") {
        e.BackArrowPress();
        e.BackArrowRelease();
    } else if (parts[0] == u"line")
        e.LinePress(n, MouseButton::Left);
    else if (parts[0] == u"menu")
        e.ToggleMenu(MouseButton::Right);
    else if (parts[0] == u"continue")
        e.ContinueLabelClick();
    else if (parts[0] == u"slot")
        e.SlotLabelClick(n);
    else
        return false;
    e.finishTransition();
    return true;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: kest_engine_frames GAMEFOLDER OUTDIR STEP...\n");
        return 2;
    }
    kest::ReadingServices services;
    services.files = &kest::desktopFiles();
    services.pictures = &kest::desktopPictures();
    ReadingEngine engine(kest::toText(args[1]), services);
    const QDir out(args[2]);
    for (int i = 3; i < args.size(); ++i) {
        if (!step(engine, args[i])) {
            std::fprintf(stderr, "kest_engine_frames: unknown step %s\n", qPrintable(args[i]));
            return 2;
        }
        std::vector<std::uint8_t> rgba;
        kest::web::toRgba(engine.screen.image(), kest::layout::kWindowHeight, rgba);
        QByteArray lines;
        for (const kest::TextLine& line : engine.mes)
            lines += QByteArray::fromStdString(kest::toUtf8(line.text)) + '\n';
        const QString base = out.filePath(QString::number(i - 3));
        if (!write(
                base + QStringLiteral(".rgba"),
                QByteArray(reinterpret_cast<const char*>(rgba.data()), qsizetype(rgba.size()))) ||
            !write(base + QStringLiteral(".txt"), lines)) {
            std::fprintf(stderr, "kest_engine_frames: cannot write %s\n", qPrintable(base));
            return 1;
        }
    }
    return 0;
}
