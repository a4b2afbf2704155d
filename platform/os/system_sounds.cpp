// The system function that plays a sound, on the sound player in use.
#include "platform/os/sound.h"
#include "platform/os/system_arguments.h"
#include "platform/os/system_calls.h"

namespace os::calls {

namespace {

// Plays argument 0 as a file or, without the file flag, as a theme sound, and gives 1 when
// something played, else 0.
constexpr int32_t kAsync = 0x1;
constexpr int32_t kNoDefault = 0x2;
constexpr int32_t kFileName = 0x20000;

}  // namespace

rt::Value play_sound(rt::Arguments& a) {
    const std::string sound = text_argument(a, 0);
    const int32_t flags = integer_argument(a, 2);
    const bool wait = !(flags & kAsync);
    SoundPlayer& player = sound_player();
    bool played =
        !sound.empty() && ((flags & kFileName) ? player.play_file(sound, wait)
                                               : player.play_named(theme_sound(sound), wait));
    // When the sound is empty or its player gives false, the default sound is tried, with the same
    // waiting mode, unless kNoDefault is set.
    if (!played && !(flags & kNoDefault))
        played = player.play_named(std::string(kDefaultSound), wait);
    return rt::Value(played ? 1 : 0);
}

}  // namespace os::calls
