// Run-time errors and how they are resolved.
//
// A platform call that fails raises its numbered error through raise(). The
// handlers are asked innermost first: an open TryScope makes raise() throw
// RuntimeError for the code's own try/catch to classify; else the error handler
// of the object whose method is running (the innermost MethodScope); else the
// global error command; else the default box (a hook the UI layer fills). The
// answer is carried out at the failing call: Continue returns to it so it gives
// its neutral result and the next statement runs; Retry runs it again (bounded);
// Cancel throws CancelUnwind, caught by the innermost event loop or the named
// level; CloseForm asks the form to release after unwinding, then cancels.
#pragma once

#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/value.h"

namespace rt {

// A failure as a platform call reports it, before it is raised.
struct Fault {
    int number = 0;
    std::string message;  // empty: the engine's standard text for the number
    std::string parameter;  // the detail the message names (a file, a field), if any
};

enum class Resolution { Continue, Retry, Cancel, CloseForm };

// One raised error with the details the error list records.
struct Error {
    int number = 0;
    std::string message;
    std::vector<std::vector<Value>> details;  // rows of 7 columns, the first two number and message
    std::string method;                        // qualified name of the running method or program
    int line = 0;
    std::string source;                        // source text of the failing statement
    DateTime when;
};

// Thrown by raise() inside a TryScope.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(Error e);
    const Error& error() const { return error_; }
    int number() const { return error_.number; }

private:
    Error error_;
};

// Thrown to abandon running code; caught by the event loop or the level it names.
struct CancelUnwind {
    std::string target;  // empty: the innermost event loop
};

// While alive, raise() throws RuntimeError instead of asking handlers.
class TryScope {
public:
    TryScope();
    ~TryScope();
    TryScope(const TryScope&) = delete;
    TryScope& operator=(const TryScope&) = delete;
};

// The engine's standard message for a number ("File is in use.", ...).
std::string standard_message(int number);

// Raises at the failing call. Returns Continue or Retry; throws otherwise.
Resolution raise(const Fault& fault, std::source_location where = std::source_location::current());

// Runs body (returning std::variant<T, Fault>) and raises each fault: Retry runs
// body again, at most max_retries() times before the error counts as Cancel;
// Continue gives nullopt, the call's neutral result.
int max_retries();
template <class T, class F>
std::optional<T> guarded(F&& body, std::source_location where = std::source_location::current()) {
    for (int tries = 0;; ++tries) {
        std::variant<T, Fault> r = body();
        if (auto* ok = std::get_if<T>(&r)) return std::move(*ok);
        Resolution res = raise(std::get<Fault>(r), where);
        if (res == Resolution::Continue) return std::nullopt;
        if (tries >= max_retries()) throw CancelUnwind{};
    }
}

}  // namespace rt
