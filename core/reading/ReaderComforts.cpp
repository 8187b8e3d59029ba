// Skip and auto, the pages seen, the volume, the reader's settings and the slots' details.
#include "core/reading/FlagRules.h"
#include "core/reading/ReadingEngine.h"
#include "core/text/TextUtil.h"

#include <algorithm>

namespace kest {

namespace {

constexpr int kSkipDelay = 60;
// Ctrl is also pressed for the window's keys: skipping starts once it is held on its own.
constexpr int kHoldDelay = 250;
constexpr int kAutoBaseDelay = 1500;
constexpr int kAutoDelayPerCharacter = 80;
constexpr int kVolumeShownFor = 1000;

} // namespace

bool ReadingEngine::canTurnByItself() const {
    return m == 0 && !titlepic.shown && !helpShown && !transitionPending() && yazitusi1.shown &&
           currentPage != kBranchEnding;
}

std::optional<TimerDue> ReadingEngine::autoTurnDue() const {
    if (!canTurnByItself())
        return std::nullopt;
    if ((skipMode || skipHeld) && seenBefore) {
        const bool waitingForHold = skipHeld && holdStarting_ && !skipMode;
        return TimerDue{waitingForHold ? kHoldDelay : kSkipDelay, turnSerial_};
    }
    if (autoMode)
        return TimerDue{autoTurnDelay(), turnSerial_};
    return std::nullopt;
}

int ReadingEngine::autoTurnDelay() const {
    // Story files pad their lines with blanks, which take no time to read.
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\u3000'; };
    std::size_t characters = 0;
    for (const TextLine& line : mes)
        characters +=
            characterCount(line.text) -
            static_cast<std::size_t>(std::count_if(line.text.begin(), line.text.end(), blank));
    return kAutoBaseDelay + kAutoDelayPerCharacter * static_cast<int>(characters);
}

void ReadingEngine::AutoTurn() {
    finishTransition();
    if (!autoTurnDue())
        return;
    const bool skipping = (skipMode || skipHeld) && seenBefore;
    holdStarting_ = false;
    clickForwardArrow();
    // A skipped page is drawn at once, without the pauses of its change.
    if (skipping)
        finishTransition();
}

// The last frame of a page change: the page's text is on screen.
void ReadingEngine::pageTextShown() {
    ++turnSerial_;
    if (!isPage(currentPage))
        return;
    seenBefore = seen.test(static_cast<std::size_t>(currentPage));
    if (!seenBefore) {
        seen.set(static_cast<std::size_t>(currentPage));
        // A failed write only forgets that the page was read.
        writeSeenPagesFile(*services_.files, folder_, seen);
    }
    settleModes();
}

// Skip ends at a page with choices, at a page not seen before and at the last page; auto at the
// first and the last. Elsewhere than on a page being read they only wait.
void ReadingEngine::settleModes() {
    if (m != 0 || titlepic.shown)
        return;
    const bool turnable = yazitusi1.shown && currentPage != kBranchEnding;
    if (skipMode && !(turnable && seenBefore))
        skipMode = false;
    if (autoMode && !turnable)
        autoMode = false;
}

void ReadingEngine::holdSkip(bool held) {
    if (skipHeld == held)
        return;
    skipHeld = held;
    holdStarting_ = held;
    ++turnSerial_;
}

Text ReadingEngine::modeIndicator() const {
    if (skipMode || skipHeld)
        return u"スキップ";
    return autoMode ? u"オート" : Text();
}

void ReadingEngine::changeVolume(int step, bool toggleMute) {
    if (toggleMute) {
        settings.muted = !settings.muted;
    } else {
        settings.muted = false;
        settings.volume = std::clamp(settings.volume + step, 0, ReaderSettings::kVolumeSteps);
    }
    sendVolume();
    volumeShown = true;
    ++volumeSerial_;
    saveSettings();
}

void ReadingEngine::sendVolume() {
    send(u"setaudio midifile volume to " + number(sequencerVolume(settings)));
}

std::optional<TimerDue> ReadingEngine::volumeIndicatorDue() const {
    if (!volumeShown)
        return std::nullopt;
    return TimerDue{kVolumeShownFor, volumeSerial_};
}

void ReadingEngine::HideVolumeIndicator() {
    finishTransition();
    volumeShown = false;
}

Text ReadingEngine::volumeIndicator() const {
    if (!volumeShown)
        return {};
    if (settings.muted)
        return u"ミュート";
    return u"音量 " + number(settings.volume) + u"/" + number(ReaderSettings::kVolumeSteps);
}

void ReadingEngine::FullScreenLeft() {
    finishTransition();
    if (!settings.fullScreen)
        return;
    settings.fullScreen = false;
    saveSettings();
}

void ReadingEngine::saveSettings() {
    // A setting that cannot be kept still holds for this run.
    writeSettingsFile(*services_.files, folder_, settings);
}

int ReadingEngine::slotAtLine(int line) const {
    const FocusList shown = focusList();
    const bool list = shown == FocusList::LoadList || shown == FocusList::SaveList;
    return list && line >= 1 && line <= kSlotCount ? line : 0;
}

std::optional<SlotDetails> ReadingEngine::slotDetails(int n) {
    const std::optional<SlotData> slot = readSlotFile(*services_.files, folder_, n);
    if (!slot)
        return std::nullopt;
    SlotDetails details;
    details.page = slot->currentPage == kBranchPageZero ? PageNo(0) : slot->currentPage;
    details.comment = story.comments[details.page];
    if (const std::optional<FileStamp> stamp = services_.files->stamp(slotFilePath(folder_, n)))
        details.saved = stamp->modified;
    return details;
}

} // namespace kest
