// The reading as the page's script sees it (embind): the folder filled with bytes, pictures handed
// over as pixels, the reader's input as calls, and what the reader sees read back.
#include "core/reading/Layout.h"
#include "core/text/TextUtil.h"
#include "web/core/WebKeys.h"
#include "web/core/WebReader.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace kest::web {

namespace {

using emscripten::val;

Bytes bytesOf(const val& array) {
    // Sizes the buffer from the script array's length, then calls set() on a typed view of that
    // buffer, copying every byte into the module's memory in one call. The view is used only
    // before bytes is returned.
    Bytes bytes(array["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<unsigned char*>(bytes.data())))
        .call<void>("set", array);
    return bytes;
}

val copyOf(std::string_view bytes) {
    // A new Uint8Array built from a typed view copies the bytes into script memory, so the result
    // stays usable after the module's memory changes or bytes goes away.
    return val::global("Uint8Array")
        .new_(val(emscripten::typed_memory_view(
            bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data()))));
}

Path pathOf(const std::string& utf8) {
    // embind hands script strings over as UTF-8, and the path type is built from that.
    return fromUtf8(utf8);
}

// The page's music player behind the sequencer: a script object with open, play, stop, close and
// playing, each taking the piece's handle, and setVolume and volume for every piece.
class ScriptMusic final : public MusicOutput {
public:
    // Each call is passed on by name to the script object. The piece's SMF bytes are copied, so
    // the script may keep them after open returns.
    explicit ScriptMusic(val music) : music_(std::move(music)) {}
    void open(int handle, std::string_view smf) override {
        music_.call<void>("open", handle, copyOf(smf));
    }
    void play(int handle) override { music_.call<void>("play", handle); }
    void stop(int handle) override { music_.call<void>("stop", handle); }
    void close(int handle) override { music_.call<void>("close", handle); }
    // embind converts the script's return value, so playing and volume must answer with a boolean
    // and a number.
    bool playing(int handle) override { return music_.call<bool>("playing", handle); }
    void setVolume(int volume) override { music_.call<void>("setVolume", volume); }
    int volume() override { return music_.call<int>("volume"); }

private:
    val music_;
};

// 1, 2 and 4 are the bit values of the DOM's MouseEvent.buttons. Any other value, 0 or a
// combination such as 3, becomes Other.
MouseButton buttonOf(int button) {
    switch (button) {
    case 1:
        return MouseButton::Left;
    case 2:
        return MouseButton::Right;
    case 4:
        return MouseButton::Middle;
    default:
        return MouseButton::Other;
    }
}

// null when nothing is due; otherwise an object whose serial is passed as a double, so the script
// gets a plain number.
val timerDue(const std::optional<TimerDue>& due) {
    if (!due)
        return val::null();
    val v = val::object();
    v.set("delay", due->delay);
    v.set("serial", static_cast<double>(due->serial));
    return v;
}

// Owns the music bridge and the web reader, and gives the script one object through which it fills
// files, sends input and reads the view back.
class Reader {
public:
    // music: the page's music player; persist(path, bytes, written): keeps a file the reader
    // wrote, with its time in milliseconds since the epoch.
    Reader(val music, val persist) : music_(std::move(music)), reader_(music_) {
        // persist is captured by value; each write the reader makes goes to it with a UTF-8 path,
        // a copy of the bytes and the time as a number.
        reader_.files.persist = [persist](const Path& path, std::string_view bytes,
                                          WebFiles::Time written) {
            persist(toUtf8(path), copyOf(bytes), static_cast<double>(written));
        };
    }

    // written: when the reader wrote a file kept from an earlier visit; undefined for a file that
    // arrives now.
    void putFile(const std::string& path, const val& bytes, const val& written) {
        // Only a number counts as a time: undefined, null or anything else leaves time empty, as
        // for a file that arrives now.
        std::optional<WebFiles::Time> time;
        if (written.isNumber())
            time = static_cast<WebFiles::Time>(written.as<double>());
        reader_.files.put(pathOf(path), bytesOf(bytes), time);
    }
    // A file the reader brings back from an export: kept, and persisted like a write.
    bool importFile(const std::string& path, const val& bytes) {
        // A path outside the reader's files is refused with false and changes nothing; otherwise
        // the result says whether the atomic write succeeded.
        const Path p = pathOf(path);
        if (!isReaderFile(p))
            return false;
        return reader_.files.writeAtomically(p, bytesOf(bytes), true).ok;
    }
    // The reader's own files, path and bytes in turn.
    val readerFiles() {
        // The array is flat: path, bytes, path, bytes, and so on. Each file's bytes are a fresh
        // copy.
        val out = val::array();
        for (const auto& [path, bytes] : reader_.files.files)
            if (isReaderFile(path)) {
                out.call<void>("push", toUtf8(path));
                out.call<void>("push", copyOf(bytes));
            }
        return out;
    }

    bool pictureWanted(const std::string& path) { return reader_.pictureWanted(pathOf(path)); }
    void addDecoded(const std::string& path, int width, int height, const val& rgba) {
        // A width of 0 or less means the picture could not be decoded: rgba is not read and the
        // reader gets empty pixels with those sizes.
        const Bytes pixels = width > 0 ? bytesOf(rgba) : Bytes();
        reader_.addDecoded(pathOf(path), width, height, pixels);
    }

    void start() { reader_.start(); }
    bool ended() const { return reader_.ended(); }

    // --- Input ---------------------------------------------------------------------------------
    void linePress(int line, int button) { engine().LinePress(line, buttonOf(button)); }
    // The input calls go to the engine with the page's numbers turned into its types. keyPress
    // alone goes through the web reader, while keyRelease goes to the engine directly.
    void toggleMenu(int button) { engine().ToggleMenu(buttonOf(button)); }
    void forwardArrowPress() { engine().ForwardArrowPress(); }
    void forwardArrowRelease() { engine().ForwardArrowRelease(); }
    void backArrowPress() { engine().BackArrowPress(); }
    void backArrowRelease() { engine().BackArrowRelease(); }
    void finishStory() { engine().FinishStory(); }
    void startLabelClick() { engine().StartLabelClick(); }
    void continueLabelClick() { engine().ContinueLabelClick(); }
    void slotLabelClick(int i) { engine().SlotLabelClick(i); }
    void loopMusic() { engine().LoopMusic(); }
    void keyPress(const std::string& key, bool ctrl, bool alt, bool shift, bool repeat) {
        reader_.keyPress(keyNamed(key), {ctrl, alt, shift}, repeat);
    }
    void keyRelease(const std::string& key) { engine().KeyRelease(keyNamed(key)); }
    void wheelRoll(bool up) { engine().WheelRoll(up ? Wheel::Up : Wheel::Down); }
    void autoTurn() { engine().AutoTurn(); }
    void hideVolumeIndicator() { engine().HideVolumeIndicator(); }
    void closeHelp() { engine().CloseHelp(); }
    void fullScreenLeft() { engine().FullScreenLeft(); }

    bool transitionPending() { return engine().transitionPending(); }
    int nextPause() { return engine().nextPause(); }
    void nextFrame() { engine().nextFrame(); }

    // --- What the reader sees ------------------------------------------------------------------
    // The controls in front of the frame, as one object.
    val view() {
        // Built anew on each call. Both revisions are cast to double so that they reach the script
        // as plain numbers; menuState is the engine's m as an int.
        ReadingEngine& e = engine();
        val lines = val::array();
        for (const TextLine& line : e.mes) {
            val l = val::object();
            l.set("text", toUtf8(line.text));
            l.set("border", line.border);
            l.set("centred", line.centred);
            lines.call<void>("push", l);
        }
        auto arrow = [](const ArrowBox& box) {
            val a = val::object();
            a.set("shown", box.shown);
            a.set("picture", box.picture);
            return a;
        };
        val slots = val::array();
        for (const LabelShown& label : e.ls)
            slots.call<void>("push", label.shown);
        val v = val::object();
        v.set("lines", lines);
        v.set("forward", arrow(e.yazitusi1));
        v.set("back", arrow(e.yazitusi2));
        v.set("titleShown", e.titlepic.shown);
        v.set("titleRevision", static_cast<double>(e.titleRevision));
        v.set("screenRevision", static_cast<double>(e.screenRevision));
        v.set("startShown", e.startlabel.shown);
        v.set("continueShown", e.rl.shown);
        v.set("headingShown", e.Lll.shown);
        v.set("slotsShown", slots);
        v.set("menuState", static_cast<int>(e.m));
        v.set("bgmTimer", e.bgmTimer);
        return v;
    }
    // What the reader's comforts show and the waits the page times for the engine.
    val comforts() {
        // settings are copied as they stand. Both timers go through timerDue, so each is null or
        // {delay, serial}.
        ReadingEngine& e = engine();
        val settings = val::object();
        settings.set("scale", e.settings.scale);
        settings.set("fullScreen", e.settings.fullScreen);
        settings.set("volume", e.settings.volume);
        settings.set("muted", e.settings.muted);
        val v = val::object();
        v.set("focusedLine", e.focusedLine());
        v.set("focusedSlotLabel", e.focusedSlotLabel());
        v.set("help", e.helpShown);
        v.set("mode", toUtf8(e.modeIndicator()));
        v.set("volume", toUtf8(e.volumeIndicator()));
        v.set("autoTurnDue", timerDue(e.autoTurnDue()));
        v.set("volumeIndicatorDue", timerDue(e.volumeIndicatorDue()));
        v.set("settings", settings);
        return v;
    }
    int slotAtLine(int line) { return engine().slotAtLine(line); }
    // {page, comment, saved}: saved in milliseconds since the epoch, or null; null for a slot
    // that holds no page to load.
    val slotDetails(int n) {
        // saved is turned from nanoseconds into milliseconds by integer division, so 5'250'000 ns
        // becomes 5 ms.
        const std::optional<SlotDetails> details = engine().slotDetails(n);
        if (!details)
            return val::null();
        val v = val::object();
        v.set("page", static_cast<int>(details->page));
        v.set("comment", toUtf8(details->comment));
        v.set("saved", details->saved ? val(static_cast<double>(*details->saved / kNanoPerMilli))
                                      : val::null());
        return v;
    }

    // The reading's state, for the page's own checks: page, flags and history.
    val state() {
        // flags and history are copied element by element as ints; m, f and cleared are passed as
        // ints too.
        ReadingEngine& e = engine();
        val flags = val::array();
        for (const auto flag : e.flags)
            flags.call<void>("push", static_cast<int>(flag));
        val history = val::array();
        for (const auto page : e.history)
            history.call<void>("push", static_cast<int>(page));
        val s = val::object();
        s.set("currentPage", static_cast<int>(e.currentPage));
        s.set("flags", flags);
        s.set("history", history);
        s.set("m", static_cast<int>(e.m));
        s.set("f", static_cast<int>(e.f));
        s.set("cleared", static_cast<int>(e.cleared));
        s.set("skipMode", e.skipMode);
        s.set("skipHeld", e.skipHeld);
        s.set("autoMode", e.autoMode);
        return s;
    }
    // RGBA views into the module's memory: valid until the next call into it.
    val frame() {
        // Nothing is copied, so the script must draw or copy the pixels before it calls into the
        // module again.
        const auto& rgba = reader_.frame();
        return val(emscripten::typed_memory_view(rgba.size(), rgba.data()));
    }
    // titlePicture and arrowPicture share scratch_, so each call overwrites the pixels of the view
    // the previous one returned.
    val titlePicture() { return pictureView(engine().titlepic.surface.image()); }
    val arrowPicture(int i) {
        // Only indexes 0 to 3 are read; -1 or 4 gives null instead of touching arrowImg.
        return i >= 0 && i < 4 ? pictureView(engine().arrowImg[static_cast<std::size_t>(i)])
                               : val::null();
    }

private:
    // Nanoseconds in one millisecond, used by slotDetails.
    static constexpr std::int64_t kNanoPerMilli = 1'000'000;

    ReadingEngine& engine() { return reader_.engine(); }

    // {width, height, rgba}; a null picture has width and height 0.
    val pictureView(const Image& picture) {
        // Fills scratch_ with the picture's RGBA, and the returned view points into it.
        toRgba(picture, picture.height(), scratch_);
        val v = val::object();
        v.set("width", picture.width());
        v.set("height", picture.height());
        v.set("rgba", val(emscripten::typed_memory_view(scratch_.size(), scratch_.data())));
        return v;
    }

    // Declared before reader_, so it is built first and reader_ is constructed around an already
    // made music bridge.
    ScriptMusic music_;
    WebReader reader_;
    // Buffer for the last picture handed out by pictureView.
    std::vector<std::uint8_t> scratch_;
};

val rect(const layout::Rect& r) {
    // The same {x, y, width, height} shape is used for every rectangle the layout sends.
    val v = val::object();
    v.set("x", r.x);
    v.set("y", r.y);
    v.set("width", r.width);
    v.set("height", r.height);
    return v;
}

// What the comforts put in front of the page, where and how it looks; colours as 0xAARRGGBB.
val layoutOfComforts() {
    namespace c = layout::comfort;
    // Copies the comfort constants one by one under names the script reads; a constant added to
    // the comforts needs its own line here.
    val v = val::object();
    v.set("focusColour", c::kFocusColour);
    v.set("focusFill", c::kFocusFill);
    v.set("focusPen", c::kFocusPen);
    v.set("focusRadius", c::kFocusRadius);
    v.set("panel", c::kPanel);
    v.set("helpPanel", c::kHelpPanel);
    v.set("indicatorTop", c::kIndicatorTop);
    v.set("indicatorHeight", c::kIndicatorHeight);
    v.set("modeLeft", c::kModeLeft);
    v.set("volumeRight", c::kVolumeRight);
    v.set("indicatorPixels", c::kIndicatorPixels);
    v.set("indicatorPadding", c::kIndicatorPadding);
    v.set("indicatorRadius", c::kIndicatorRadius);
    v.set("helpBox", rect(c::kHelpBox));
    v.set("helpRadius", c::kHelpRadius);
    v.set("helpIndent", c::kHelpIndent);
    v.set("helpMeaning", c::kHelpMeaning);
    v.set("helpTop", c::kHelpTop);
    v.set("helpPixels", c::kHelpPixels);
    v.set("helpHeadingPixels", c::kHelpHeadingPixels);
    v.set("helpRow", c::kHelpRow);
    v.set("helpHeadingRow", c::kHelpHeadingRow);
    v.set("helpHeadingGap", c::kHelpHeadingGap);
    v.set("detailsPixels", c::kDetailsPixels);
    v.set("detailsPadding", c::kDetailsPadding);
    v.set("detailsGap", c::kDetailsGap);
    v.set("detailsRadius", c::kDetailsRadius);
    return v;
}

// Where the controls stand and how large their text is: the numbers every front end places its
// controls by. The page shows the release build's title screen.
val layoutOfControls() {
    // There are kLinesPerPage line rectangles and kSlotCount slot rectangles. The arrows carry
    // only a position, with width and height 0. The slot heading takes its place from the release
    // build and its size from layout. Text sizes are converted from points to pixels.
    const PlayerBuild build = PlayerBuild::release();
    val lines = val::array();
    for (int i = 0; i < kLinesPerPage; ++i)
        lines.call<void>("push", rect(layout::lineRect(i)));
    val slots = val::array();
    for (int i = 0; i < kSlotCount; ++i)
        slots.call<void>("push", rect(layout::slotLabelRect(i)));
    val v = val::object();
    v.set("width", layout::kWindowWidth);
    v.set("height", layout::kWindowHeight);
    v.set("lines", lines);
    v.set("forward", rect({layout::kForwardArrow.x, layout::kForwardArrow.y, 0, 0}));
    v.set("back", rect({layout::kBackArrow.x, layout::kBackArrow.y, 0, 0}));
    v.set("emptyArrowSide", layout::kEmptyArrowSide);
    v.set("start", rect(layout::kStartLabel));
    v.set("continue", rect(layout::kContinueLabel));
    v.set("heading", rect({build.slotHeadingPos.x, build.slotHeadingPos.y,
                           layout::kSlotHeadingWidth, layout::kSlotHeadingHeight}));
    v.set("slots", slots);
    v.set("linePixels", layout::pixelsOfPoints(layout::kLinePoints));
    v.set("titleLabelPixels", layout::pixelsOfPoints(layout::kTitleLabelPoints));
    v.set("comfort", layoutOfComforts());
    return v;
}

// The keys' help of the page, whose window the browser sizes: Ctrl+1..3 stay the browser's.
val helpOfKeys() {
    // Lines marked windowSize are left out, because in the page those keys stay with the browser.
    val lines = val::array();
    for (const HelpLine& line : helpLines()) {
        if (line.windowSize)
            continue;
        val l = val::object();
        l.set("keys", toUtf8(line.keys));
        l.set("meaning", toUtf8(line.meaning));
        lines.call<void>("push", l);
    }
    val v = val::object();
    v.set("heading", toUtf8(helpHeading()));
    v.set("lines", lines);
    return v;
}

} // namespace

// Registers the two layout functions and the Reader class under the names the script calls. Reader
// is built from (music, persist), and each public method is exposed under its own name. engine and
// pictureView stay out of reach.
EMSCRIPTEN_BINDINGS(kest_reader) {
    emscripten::function("layout", &layoutOfControls);
    emscripten::function("help", &helpOfKeys);
    emscripten::class_<Reader>("Reader")
        .constructor<val, val>()
        .function("putFile", &Reader::putFile)
        .function("importFile", &Reader::importFile)
        .function("readerFiles", &Reader::readerFiles)
        .function("pictureWanted", &Reader::pictureWanted)
        .function("addDecoded", &Reader::addDecoded)
        .function("start", &Reader::start)
        .function("ended", &Reader::ended)
        .function("linePress", &Reader::linePress)
        .function("toggleMenu", &Reader::toggleMenu)
        .function("forwardArrowPress", &Reader::forwardArrowPress)
        .function("forwardArrowRelease", &Reader::forwardArrowRelease)
        .function("backArrowPress", &Reader::backArrowPress)
        .function("backArrowRelease", &Reader::backArrowRelease)
        .function("finishStory", &Reader::finishStory)
        .function("startLabelClick", &Reader::startLabelClick)
        .function("continueLabelClick", &Reader::continueLabelClick)
        .function("slotLabelClick", &Reader::slotLabelClick)
        .function("loopMusic", &Reader::loopMusic)
        .function("keyPress", &Reader::keyPress)
        .function("keyRelease", &Reader::keyRelease)
        .function("wheelRoll", &Reader::wheelRoll)
        .function("autoTurn", &Reader::autoTurn)
        .function("hideVolumeIndicator", &Reader::hideVolumeIndicator)
        .function("closeHelp", &Reader::closeHelp)
        .function("fullScreenLeft", &Reader::fullScreenLeft)
        .function("comforts", &Reader::comforts)
        .function("slotAtLine", &Reader::slotAtLine)
        .function("slotDetails", &Reader::slotDetails)
        .function("transitionPending", &Reader::transitionPending)
        .function("nextPause", &Reader::nextPause)
        .function("nextFrame", &Reader::nextFrame)
        .function("view", &Reader::view)
        .function("state", &Reader::state)
        .function("frame", &Reader::frame)
        .function("titlePicture", &Reader::titlePicture)
        .function("arrowPicture", &Reader::arrowPicture);
}

} // namespace kest::web
