// The error a call raised, caught in a try scope of its own.
#include "platform/runtime/error.h"

namespace rt {

std::optional<Error> error_of(const std::function<void()>& call) {
    TryScope scope;
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.error();
    }
    return std::nullopt;
}

}  // namespace rt
