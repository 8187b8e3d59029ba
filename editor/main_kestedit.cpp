#include "editor/EditorWindow.h"
#include "platform/Fonts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kest::installFontSubstitutions();
    kest::EditorWindow window(kest::EditorBuild::kestedit(),
                              QCoreApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}
