// The background music: the commands of a page change and the loop.
#include "core/reading/AssetNames.h"
#include "core/reading/ReadingEngine.h"
#include "core/text/Cp932.h"

namespace kest {

void ReadingEngine::send(std::u16string_view command) {
    if (services_.mci)
        services_.mci->mciSend(cp932::encode(command), nullptr, 0);
}

void ReadingEngine::UpdateMusic() {
    const std::uint8_t n = story.bgm[currentPage];
    // A piece that a silent page stopped is started again by the next page that names it.
    if (n != 0 && (n != current[1] || musicStopped)) {
        send(u"stop midifile ");
        send(u"close midifile");
        const Path path = programPath(musicFile(n));
        if (services_.files->exists(path)) {
            send(u"open " + path + u" type sequencer alias midifile");
            // A new piece plays at the reader's volume once they have changed it.
            if (settings.muted || settings.volume != ReaderSettings::kVolumeSteps)
                sendVolume();
            send(u"play midifile from 0");
        }
        current[1] = n;
        musicStopped = false;
    }
    if (n == 0) {
        send(u"stop midifile ");
        send(u"close midifile");
        musicStopped = true;
    }
}

void ReadingEngine::LoopMusic() {
    finishTransition();
    if (!services_.mci)
        return;
    // The reply buffer keeps its 16 characters and is not cleared before the query.
    if (bgmStatus.size() < 16)
        bgmStatus.append(16 - bgmStatus.size(), ' ');
    services_.mci->mciSend(cp932::encode(u"status midifile mode"), bgmStatus.data(), 15);
    Bytes head = bgmStatus.substr(0, 7);
    for (char& c : head)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (head == "STOPPED")
        send(u"play midifile from 0");
}

} // namespace kest
