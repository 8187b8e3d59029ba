#include "platform/Cp932.h"
#include "platform/FileProbe.h"
#include "player/PlayerWindow.h"
#include "player/rules/AssetNames.h"

namespace kest {

namespace {

void send(Mci* mci, const QString& command) {
    if (mci)
        mci->mciSend(cp932::encode(command), nullptr, 0);
}

} // namespace

void PlayerWindow::UpdateMusic() {
    const std::uint8_t n = story.bgm[currentPage];
    Mci* mci = env_.mci;
    // A piece that a silent page stopped is started again by the next page that names it.
    if (n != 0 && (n != current[1] || musicStopped)) {
        send(mci, QStringLiteral("stop midifile "));
        send(mci, QStringLiteral("close midifile"));
        const QString path = programPath(musicFile(n));
        if (FileExists(path)) {
            send(mci,
                 QStringLiteral("open ") + path + QStringLiteral(" type sequencer alias midifile"));
            send(mci, QStringLiteral("play midifile from 0"));
        }
        current[1] = n;
        musicStopped = false;
    }
    if (n == 0) {
        send(mci, QStringLiteral("stop midifile "));
        send(mci, QStringLiteral("close midifile"));
        musicStopped = true;
    }
}

void PlayerWindow::LoopMusic() {
    if (!env_.mci)
        return;
    // The reply buffer keeps its 16 characters and is not cleared before the query.
    if (bgmStatus.size() < 16)
        bgmStatus.append(QByteArray(16 - bgmStatus.size(), ' '));
    env_.mci->mciSend(cp932::encode(QStringLiteral("status midifile mode")), bgmStatus.data(), 15);
    if (bgmStatus.left(7).toUpper() == QByteArrayLiteral("STOPPED"))
        send(env_.mci, QStringLiteral("play midifile from 0"));
}

} // namespace kest
