// Sounds through libcanberra, which reaches the desktop's sound server; with
// no server a sound does not play and the player says so.
#include "platform/os/sound.h"

#include <canberra.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/runtime/case_blind.h"

namespace os {

namespace {

// Plays sounds over one libcanberra context, which the first play creates and the destructor
// frees. The two public play calls differ only in the property they set; both go through play,
// which holds mutex_ until it returns, so a waiting sound also holds up other callers. For a
// waiting play the library's callback fills a Finished record on the caller's stack and wakes it.
// sound_player chooses between this player and one put in place, while theme_sound only maps names
// and plays nothing.
class CanberraPlayer : public SoundPlayer {
public:
    ~CanberraPlayer() override {
        if (context_) ::ca_context_destroy(context_);
    }
    bool play_named(const std::string& name, bool wait) override {
        return play(CA_PROP_EVENT_ID, name, wait);
    }
    bool play_file(const std::string& path, bool wait) override {
        return play(CA_PROP_MEDIA_FILENAME, path, wait);
    }

private:
    struct Finished {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        int error = CA_SUCCESS;
    };

    // Notifying under the lock keeps the waiter, whose stack holds the record, from returning and
    // destroying the condition variable while notify_all still runs.
    static void on_finished(ca_context*, uint32_t, int error, void* data) {
        auto* f = static_cast<Finished*>(data);
        std::lock_guard lock(f->mutex);
        f->finished = true;
        f->error = error;
        f->done.notify_all();
    }

    bool play(const char* property, const std::string& value, bool wait) {
        std::lock_guard lock(mutex_);
        if (!context_ && ::ca_context_create(&context_) != CA_SUCCESS) {
            // Back to null, so that the next play tries to create the context again.
            context_ = nullptr;
            return false;
        }
        ca_proplist* props = nullptr;
        if (::ca_proplist_create(&props) != CA_SUCCESS) return false;
        ::ca_proplist_sets(props, property, value.c_str());
        Finished finished;
        const uint32_t id = next_id_++;
        // Only a waiting play passes the callback: without the wait, finished is gone once play
        // returns, and a late callback would write to dead stack memory.
        const int rc = wait ? ::ca_context_play_full(context_, id, props, on_finished, &finished)
                            : ::ca_context_play_full(context_, id, props, nullptr, nullptr);
        ::ca_proplist_destroy(props);
        if (rc != CA_SUCCESS) return false;
        if (!wait) return true;
        // A sound that could not be played, or was cut off, reports it here.
        std::unique_lock done(finished.mutex);
        // The predicate covers a callback that ran before the wait began, as well as spurious
        // wake-ups.
        finished.done.wait(done, [&] { return finished.finished; });
        return finished.error == CA_SUCCESS;
    }

    std::mutex mutex_;
    ca_context* context_ = nullptr;
    uint32_t next_id_ = 1;
};

std::atomic<SoundPlayer*> put_in_place{nullptr};

}  // namespace

SoundPlayer& sound_player() {
    static CanberraPlayer service;
    SoundPlayer* player = put_in_place.load();
    return player ? *player : service;
}

// The pointer is not owned: the player must outlive its use here and the references sound_player
// gave out.
void use_sound_player(SoundPlayer* player) {
    put_in_place.store(player);
}

std::string theme_sound(std::string_view system_sound) {
    struct Named {
        std::string_view system, theme;
    };
    static constexpr std::array<Named, 5> kSounds{{{"SystemHand", "dialog-error"},
                                                   {"SystemExclamation", "dialog-warning"},
                                                   {"SystemAsterisk", "dialog-information"},
                                                   {"SystemQuestion", "dialog-question"},
                                                   {"SystemDefault", kDefaultSound}}};
    for (const Named& n : kSounds)
        if (rt::same_name(n.system, system_sound)) return std::string(n.theme);
    return std::string(system_sound);
}

}  // namespace os
