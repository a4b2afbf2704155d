// Raising a run-time error: building the Error from a fault and the call
// stack, asking the handlers innermost first and carrying out the answer; the
// try and event-loop scopes that change where an error goes.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>

#include "platform/runtime/call_stack.h"
#include "platform/runtime/error.h"
#include "platform/runtime/event_loop_scope.h"
#include "platform/runtime/flag_scope.h"

namespace rt {
namespace {

// Builds an Error from a fault and the call stack, keeps it as the thread's last error and offers
// it to one destination after another: an open try scope, the error code of the innermost method's
// target, the error command, the default box and finally stderr. The answer travels back to raise,
// which returns Continue or Retry to its caller and throws CancelUnwind for the other two. The
// handlers are one set for the process, while the try depth, the marks of running handlers and the
// last error are kept per thread.
struct Handlers {
    std::string command;
    ErrorCommandRunner command_runner;
    std::function<Resolution(const Error&)> default_box;
};

Handlers& handlers() {
    static Handlers h;
    return h;
}

// Counts the TryScopes open on this thread since the innermost EventLoopScope; above 0,
// ask_handlers throws instead of asking.
thread_local int try_depth = 0;
// Handlers that are running now; an error raised inside one skips past it.
thread_local std::vector<const ErrorTarget*> targets_handling;
// Set while the command runner works, so that an error raised inside it goes on to the box instead
// of running the command again without end.
thread_local bool command_running = false;
thread_local bool box_running = false;
thread_local std::optional<Error> last;

class TargetHandling {
public:
    explicit TargetHandling(const ErrorTarget* t) { targets_handling.push_back(t); }
    ~TargetHandling() { targets_handling.pop_back(); }
    TargetHandling(const TargetHandling&) = delete;
    TargetHandling& operator=(const TargetHandling&) = delete;
};

// Searches the whole stack, not just its top: when A's error code leads into B's and that fails in
// a method of A, A is skipped as well.
bool is_handling(const ErrorTarget* t) {
    return std::find(targets_handling.begin(), targets_handling.end(), t) != targets_handling.end();
}

Value or_null(bool present, Value v) {
    return present ? std::move(v) : Value();
}

DateTime now() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // tm counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes 2025 and
    // 1.
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    return DateTime::from_parts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                tm.tm_sec)
        .value_or(DateTime{});
}

std::string message_of(const Fault& f) {
    return f.message.empty() ? standard_message(f.number, f.parameter) : f.message;
}

void add_detail_rows(const Fault& f, std::vector<std::vector<Value>>& rows) {
    rows.push_back({Value(static_cast<double>(f.number), 0), Value(message_of(f)),
                    or_null(!f.parameter.empty(), Value(f.parameter)),
                    or_null(f.work_area != 0, Value(static_cast<double>(f.work_area), 0)),
                    or_null(f.trigger != 0, Value(static_cast<double>(f.trigger), 0)), Value(),
                    Value()});
    // The fault's own row comes before those of its further faults, depth first, so a fault with
    // two plain further ones gives three rows.
    for (const Fault& g : f.further) add_detail_rows(g, rows);
}

Error make_error(const Fault& fault, std::source_location where) {
    Error e;
    e.number = fault.number;
    e.message = message_of(fault);
    e.fault = fault;
    e.line = static_cast<int>(where.line());
    if (const Frame* f = call_stack::innermost()) {
        e.method = f->name;
        e.source = f->source;
        // The line passed in wins; the frame's line serves only when that one is 0.
        if (e.line == 0) e.line = f->line;
    }
    e.when = now();
    return e;
}

bool ignores_all(const std::string& command) {
    size_t first = command.find_first_not_of(' ');
    return first != std::string::npos && command[first] == '*';
}

void report_unhandled(const Error& e) {
    std::cerr << "Error " << e.number << ": " << e.message;
    if (!e.method.empty()) std::cerr << " in " << e.method;
    if (e.line != 0) std::cerr << " line " << e.line;
    std::cerr << '\n';
}

Resolution ask_handlers(const Error& e) {
    // Comes before every handler, so inside a try no error code, command or box sees the error.
    if (try_depth > 0) throw RuntimeError(e);
    const Frame* method = call_stack::innermost_method();
    // Only the innermost method is considered; when its target is already handling an error, the
    // search moves on to the command, not to an outer method.
    if (method && method->target && method->target->has_error_code() &&
        !is_handling(method->target)) {
        TargetHandling running(method->target);
        return method->target->on_error(e);
    }
    Handlers& h = handlers();
    if (!h.command.empty() && !command_running) {
        if (ignores_all(h.command)) return Resolution::Continue;
        if (h.command_runner) {
            FlagScope running(command_running);
            // An empty answer from the runner means the command did not settle the error, and the
            // box is asked next.
            if (std::optional<Resolution> r = h.command_runner(h.command, e)) return *r;
        }
    }
    if (h.default_box && !box_running) {
        FlagScope running(box_running);
        return h.default_box(e);
    }
    report_unhandled(e);
    return Resolution::Continue;
}

}  // namespace

std::vector<std::vector<Value>> Error::details() const {
    std::vector<std::vector<Value>> rows;
    if (fault.number != 0) add_detail_rows(fault, rows);
    return rows;
}

RuntimeError::RuntimeError(Error e) : std::runtime_error(e.message), error_(std::move(e)) {}

TryScope::TryScope() {
    ++try_depth;
}
TryScope::~TryScope() {
    --try_depth;
}

// With a depth of 2 outside, the loop starts at 0 and the destructor puts 2 back, so nested loops
// must close in reverse order.
EventLoopScope::EventLoopScope() : saved_try_depth_(try_depth) {
    try_depth = 0;
}
EventLoopScope::~EventLoopScope() {
    try_depth = saved_try_depth_;
}

std::optional<CancelUnwind> run_catching_cancel(const std::function<void()>& fn) noexcept {
    try {
        fn();
        return std::nullopt;
    } catch (const CancelUnwind& c) {
        return c;
    } catch (const std::exception& ex) {
        // A RuntimeError arrives here too, as it derives from std::runtime_error.
        std::cerr << "Unhandled exception in an event: " << ex.what() << '\n';
    } catch (...) {
        std::cerr << "Unhandled exception in an event\n";
    }
    return CancelUnwind{};
}

void set_error_command(std::string text) {
    handlers().command = std::move(text);
}
const std::string& error_command() {
    return handlers().command;
}

void set_error_command_runner(ErrorCommandRunner runner) {
    handlers().command_runner = std::move(runner);
}

void set_default_error_handler(std::function<Resolution(const Error&)> handler) {
    handlers().default_box = std::move(handler);
}

bool has_default_error_handler() {
    return bool(handlers().default_box);
}

std::optional<Error> last_error() {
    return last;
}

int max_retries() {
    return 100;
}

Resolution raise(const Fault& fault, std::source_location where) {
    Error e = make_error(fault, where);
    // Stored before the handlers run, so they can already read it through last_error; an error
    // raised inside a handler replaces it.
    last = e;
    switch (ask_handlers(e)) {
        case Resolution::Continue:
            return Resolution::Continue;
        case Resolution::Retry:
            return Resolution::Retry;
        case Resolution::Cancel:
        case Resolution::CloseForm:
            break;
    }
    throw CancelUnwind{};
}

}  // namespace rt
