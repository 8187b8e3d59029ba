#pragma once

#include "core/reading/Keys.h"

#include <string_view>

namespace kest::web {

// The engine's key of the name the page gives it (web/src/keys.ts names the browser's keys as
// the engine names its keys: "Enter", "Digit1", "A", "Plus", ...); Key::Other for any other name.
Key keyNamed(std::string_view name);

} // namespace kest::web
