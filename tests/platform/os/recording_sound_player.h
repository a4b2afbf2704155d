// A sound player that records what it is asked to play, in place of the
// desktop's sound service while it lives. Sounds named in `missing` are not
// found.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/os/sound.h"

namespace os_test {

struct PlayedSound {
    std::string kind;  // "named" or "file"
    std::string sound;
    bool waited = false;
    bool operator==(const PlayedSound&) const = default;
};

inline void PrintTo(const PlayedSound& p, std::ostream* os) {
    *os << "{" << p.kind << " \"" << p.sound << "\"" << (p.waited ? " waited" : "") << "}";
}

class RecordingSoundPlayer : public os::SoundPlayer {
public:
    RecordingSoundPlayer() { os::use_sound_player(this); }
    ~RecordingSoundPlayer() override { os::use_sound_player(nullptr); }
    RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
    RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

    bool play_named(const std::string& name, bool wait) override {
        return play({"named", name, wait});
    }
    bool play_file(const std::string& path, bool wait) override {
        return play({"file", path, wait});
    }

    std::vector<PlayedSound> played;
    std::set<std::string> missing;

private:
    bool play(PlayedSound sound) {
        if (missing.contains(sound.sound)) return false;
        played.push_back(std::move(sound));
        return true;
    }
};

}  // namespace os_test
