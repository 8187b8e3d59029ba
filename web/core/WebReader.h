#pragma once

#include "core/reading/ReadingEngine.h"
#include "web/core/DecodedPictures.h"
#include "web/core/WebFiles.h"
#include "web/core/WebMci.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kest::web {

// The reading in the browser: the engine on the page's folder in memory, the pictures the page
// decoded and the page's music. The page fills the folder and decodes the pictures first, then
// starts the reading and sends it the reader's input.
class WebReader {
public:
    explicit WebReader(MusicOutput& music) : mci_(files, music) {}

    WebFiles files;
    DecodedPictures pictures;

    // Start-up on the folder: the title screen is up when it returns.
    void start();
    ReadingEngine& engine() { return *engine_; }
    // The program ended (the ending clicked, or the reader quit): no further input is handled.
    bool ended() const { return ended_; }

    // A key pressed. The keyboard's repeats of a held key act again only for the keys that the
    // desktop's window repeats (the arrows, the page keys, the volume): F1 held must not close
    // the help it opened.
    void keyPress(Key key, KeyModifiers modifiers, bool repeat);

    // A picture file the browser should decode: it exists, and its bytes are a whole BMP that has
    // not been decoded yet. Other files are no pictures, as on the desktop.
    bool pictureWanted(const Path& path) const;
    // What the browser decoded from the file at path; width 0 for a file it could not read.
    void addDecoded(const Path& path, int width, int height, std::string_view rgba);

    // The rows of the frame that the window shows, as RGBA bytes.
    const std::vector<std::uint8_t>& frame();

private:
    WebMci mci_;
    std::unique_ptr<ReadingEngine> engine_;
    bool ended_ = false;
    std::vector<std::uint8_t> frame_;
    std::uint64_t frameRevision_ = 0;
    bool frameMade_ = false;
};

// A picture's first rows as RGBA bytes, 4 a pixel, opaque.
void toRgba(const Image& picture, int rows, std::vector<std::uint8_t>& out);

} // namespace kest::web
