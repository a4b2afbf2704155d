// Sounds: a player of the desktop's named sounds and of sound files, and the
// system sounds' names in the desktop's sound theme. Tests put a recording
// player in place of the real one.
#pragma once

#include <string>
#include <string_view>

namespace os {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // True when the sound played (wait) or started (no wait).
    virtual bool play_named(const std::string& name, bool wait) = 0;
    virtual bool play_file(const std::string& path, bool wait) = 0;
};

// The player in use: the desktop's sound service unless one was put in place.
SoundPlayer& sound_player();
void use_sound_player(SoundPlayer* player);  // nullptr: the sound service again

// The theme's name of a system sound ("SystemHand": "dialog-error"); any
// other name as it is.
std::string theme_sound(std::string_view system_sound);

// What a system sound plays when the one asked for cannot be found.
inline constexpr std::string_view kDefaultSound = "bell";

}  // namespace os
