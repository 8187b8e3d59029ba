#pragma once

// FluidSynth, loaded when music is first needed rather than when a program starts: the library
// brings some forty others with it, and a player's title screen is silent. Internal to the
// platform layer.

#include <fluidsynth.h>

namespace kest {

#define KEST_FLUID_FUNCTIONS(X)                                                                    \
    X(new_fluid_settings)                                                                          \
    X(delete_fluid_settings)                                                                       \
    X(fluid_settings_setnum)                                                                       \
    X(fluid_settings_setstr)                                                                       \
    X(new_fluid_synth)                                                                             \
    X(delete_fluid_synth)                                                                          \
    X(fluid_synth_sfload)                                                                          \
    X(fluid_synth_process)                                                                         \
    X(fluid_synth_write_float)                                                                     \
    X(fluid_synth_all_sounds_off)                                                                  \
    X(fluid_synth_system_reset)                                                                    \
    X(fluid_synth_set_gain)                                                                        \
    X(fluid_synth_get_gain)                                                                        \
    X(new_fluid_audio_driver2)                                                                     \
    X(delete_fluid_audio_driver)                                                                   \
    X(new_fluid_player)                                                                            \
    X(delete_fluid_player)                                                                         \
    X(fluid_player_add_mem)                                                                        \
    X(fluid_player_play)                                                                           \
    X(fluid_player_get_status)                                                                     \
    X(fluid_player_get_total_ticks)                                                                \
    X(fluid_player_get_current_tick)                                                               \
    X(fluid_set_log_function)

// The library's entry points, each resolved by name.
struct FluidSynthLibrary {
#define KEST_FLUID_MEMBER(name) decltype(&::name) name = nullptr;
    KEST_FLUID_FUNCTIONS(KEST_FLUID_MEMBER)
#undef KEST_FLUID_MEMBER
};

// The library, loaded on the first call; nullptr when it is not installed or lacks an entry
// point, and then there is no music. Its log and the sound system's complaints about absent
// sound cards are kept off the standard streams.
const FluidSynthLibrary* fluidSynth();

} // namespace kest
