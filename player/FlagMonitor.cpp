// The debug build's live view of flags 1..11.
#include "platform/QtText.h"
#include "player/PlayerWindow.h"

#include <QLineEdit>

namespace kest {

void PlayerWindow::ShowFlags() {
    if (!build_.flagMonitor)
        return;
    for (int i = 1; i < static_cast<int>(Text1.size()); ++i) {
        if (Text1[i])
            Text1[i]->setText(toQString(engine().flagText(i)));
    }
}

} // namespace kest
