#pragma once

#include "core/story/MemoryFileSystem.h"

#include <functional>

namespace kest::web {

// The story folder of the browser's reader: what the page fetched and what the reader wrote, in
// memory. Every successful write is handed on, so that the page keeps it across visits.
class WebFiles final : public MemoryFileSystem {
public:
    std::function<void(const Path& path, std::string_view bytes)> persist;

    FileWrite writeAtomically(const Path& path, std::string_view bytes, bool makeFolder) override;
};

// The files of save/ that belong to the reader and travel with an export of the saves.
bool isReaderFile(const Path& path);

} // namespace kest::web
