// The error a call raised, caught in a try scope of its own, and the errors
// of closes made on the way out, kept for the code that catches.
#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

#include "platform/runtime/error.h"

namespace rt {

namespace {

std::mutex kept_mutex;
std::vector<Error> kept;

void keep(Error e) {
    std::lock_guard lock(kept_mutex);
    kept.push_back(std::move(e));
}

size_t kept_count() {
    std::lock_guard lock(kept_mutex);
    return kept.size();
}

}  // namespace

std::optional<Error> error_of(const std::function<void()>& call) {
    const size_t before = kept_count();
    TryScope scope;
    try {
        call();
    } catch (const RuntimeError& e) {
        Error out = e.error();
        std::lock_guard lock(kept_mutex);
        for (size_t i = std::min(before, kept.size()); i < kept.size(); ++i)
            out.fault.further.push_back(kept[i].fault);
        kept.resize(std::min(before, kept.size()));
        return out;
    }
    return std::nullopt;
}

void close_on_the_way_out(const std::function<void()>& close) noexcept {
    try {
        if (std::uncaught_exceptions() > 0) {
            if (std::optional<Error> e = error_of(close)) keep(std::move(*e));
            return;
        }
        close();
    } catch (const RuntimeError& e) {
        keep(e.error());
    } catch (...) {
        // A cancel answer: the error it answered is the last raised.
        if (std::optional<Error> e = last_error()) keep(std::move(*e));
    }
}

std::vector<Error> take_errors_on_the_way_out() {
    std::lock_guard lock(kept_mutex);
    return std::exchange(kept, {});
}

}  // namespace rt
