#include "platform/FluidSynth.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

namespace kest {

namespace {

// The names the library goes by in the 2.x series, newest first.
constexpr const char* kLibraryNames[] = {"libfluidsynth.so.3", "libfluidsynth.so.2",
                                         "libfluidsynth.so"};

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// A machine without a sound card is normal here; the sequencer falls back to its clock. The
// sound library is the one the synthesiser brought in.
void silenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (alsa == nullptr)
        return;
    if (auto setHandler = reinterpret_cast<decltype(&snd_lib_error_set_handler)>(
            dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&ignoreAlsaMessage);
}

const FluidSynthLibrary* load() {
    void* handle = nullptr;
    for (const char* name : kLibraryNames)
        if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr)
            break;
    if (handle == nullptr)
        return nullptr;
    static FluidSynthLibrary library;
#define KEST_FLUID_RESOLVE(name)                                                                   \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                      \
    if (library.name == nullptr)                                                                   \
        return nullptr;
    KEST_FLUID_FUNCTIONS(KEST_FLUID_RESOLVE)
#undef KEST_FLUID_RESOLVE
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        library.fluid_set_log_function(level, nullptr, nullptr);
    silenceAlsa();
    return &library;
}

} // namespace

const FluidSynthLibrary* fluidSynth() {
    static const FluidSynthLibrary* const library = load();
    return library;
}

} // namespace kest
