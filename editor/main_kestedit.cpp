/*
 * Starts the editor: picks the message language (status 2 on a bad --lang), installs font
 * substitutes and the icon, then shows the editor window and runs the event loop.
 */
#include "editor/EditorWindow.h"
#include "platform/AppIcon.h"
#include "platform/Fonts.h"
#include "platform/Language.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!kest::setUpLanguage(app))
        return 2;
    kest::installFontSubstitutions();
    QApplication::setWindowIcon(kest::appIcon());
    kest::EditorWindow window(kest::EditorBuild::kestedit(),
                              QCoreApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}
