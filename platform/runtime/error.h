// Run-time errors and how they are resolved.
//
// A platform call that fails raises its numbered error through raise(). The
// handlers are asked innermost first: an open TryScope makes raise() throw
// RuntimeError for the code's own try/catch to classify; else the error handler
// of the object whose method is running (the innermost MethodScope's target,
// when it has error code and is not already handling an error); else the global
// error command; else the default box (a hook the UI layer fills); else the
// error is written to stderr. The answer is carried out at the failing call:
// Continue returns to it so it gives its neutral result and the next statement
// runs; Retry runs it again (bounded, see guarded); Cancel throws CancelUnwind,
// caught by the innermost event loop or the level it names; CloseForm is a
// Cancel after the handler has asked its form to release.
//
// An Error's detail rows have the 7 columns of AERROR():
//   1 error number, 2 message text,
//   3 parameter: the name the message is about (file, field, alias, variable) or .NULL.,
//   4 work area in which the error occurred or .NULL.,
//   5 failed trigger (1 insert, 2 update, 3 delete) or .NULL.,
//   6 and 7 .NULL. (given by no engine error).
// Errors that travel together (a trigger failing over an engine error) give
// one row each, the first row is the raised error.
#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/value.h"

namespace rt {

// The error numbers the platform raises.
inline constexpr int kErrFileNotFound = 1;
inline constexpr int kErrFileInUse = 3;
inline constexpr int kErrFileExists = 7;
inline constexpr int kErrDataTypeMismatch = 9;
inline constexpr int kErrSyntax = 10;
inline constexpr int kErrInvalidArgument = 11;
inline constexpr int kErrVariableNotFound = 12;
inline constexpr int kErrAliasNotFound = 13;
inline constexpr int kErrNotATable = 15;
inline constexpr int kErrIndexMismatch = 19;
inline constexpr int kErrRecordNotInIndex = 20;
inline constexpr int kErrNoIndexOrder = 26;
inline constexpr int kErrInvalidSubscript = 31;
inline constexpr int kErrUnrecognizedPhrase = 36;
inline constexpr int kErrNumericOverflow = 39;
inline constexpr int kErrMemoFileInvalid = 41;
inline constexpr int kErrNoTableOpen = 52;
inline constexpr int kErrDiskFull = 56;
inline constexpr int kErrOperandMismatch = 107;
inline constexpr int kErrFileInUseByOther = 108;
inline constexpr int kErrIndexOutdated = 114;
inline constexpr int kErrNotAnArray = 232;
inline constexpr int kErrUserDefined = 1098;
inline constexpr int kErrReadingFile = 1104;
inline constexpr int kErrWritingFile = 1105;
inline constexpr int kErrDivisionByZero = 1307;
inline constexpr int kErrUniqueIndexViolated = 1141;
inline constexpr int kErrObjectAssignment = 1426;
inline constexpr int kErrNullNotAllowed = 1581;
inline constexpr int kErrTagNotFound = 1683;
inline constexpr int kErrAccessDenied = 1705;
inline constexpr int kErrStructuralIndexMissing = 1707;
inline constexpr int kErrClassNotFound = 1733;
inline constexpr int kErrPropertyNotFound = 1734;
inline constexpr int kErrStringTooLong = 1903;
inline constexpr int kErrNotAnObject = 1924;
inline constexpr int kErrCantSetFocus = 2012;  // focus set while a validation handler runs
inline constexpr int kErrTableCorrupted = 2091;
// The project's own number: a C++ exception no code expected, raised with its text.
inline constexpr int kErrInternal = 1999;

// A failure as a platform call reports it, before it is raised.
struct Fault {
    Fault(int number = 0, std::string message = {}, std::string parameter = {})
        : number(number), message(std::move(message)), parameter(std::move(parameter)) {}
    int number;
    std::string message;         // empty: the engine's standard text for the number
    std::string parameter;       // the detail the message names (a file, a field), if any
    int work_area = 0;           // 0: none
    int trigger = 0;             // 1 insert, 2 update, 3 delete; 0: none
    std::vector<Fault> further;  // errors reported together with this one, one detail row each
};

// What a platform call gives: its value, or the fault it met.
template <class T>
using Result = std::variant<T, Fault>;
struct Ok {};

template <class T>
bool failed(const Result<T>& r) {
    return std::holds_alternative<Fault>(r);
}

enum class Resolution { Continue, Retry, Cancel, CloseForm };

// One raised error with the details the error list records. Raising keeps
// the fault as reported; its detail rows are made only for a reader that
// asks for them, so a failure that the code's own catch classifies by its
// number costs little.
struct Error {
    int number = 0;
    std::string message;
    Fault fault;  // as the failing call reported it; number 0 for an error made by hand
    // Rows of 7 columns, see above; none for an error made by hand.
    std::vector<std::vector<Value>> details() const;
    std::string method;  // name of the innermost frame ("form.control.method"), empty outside any
    int line = 0;        // line of the failing call, 0 when unknown
    std::string source;  // source text of the failing statement, empty when not recorded
    DateTime when;       // empty when the clock could not be read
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

// Thrown to abandon running code; caught by the event loop or the level it
// names. A handler that wants another level than the innermost loop throws it
// itself with that level's name.
struct CancelUnwind {
    std::string target;  // empty: the innermost event loop; else a program's name
};

// While alive, raise() throws RuntimeError instead of asking handlers. An event
// loop opened inside (EventLoopScope) hides it from the code its events run.
class TryScope {
public:
    TryScope();
    ~TryScope();
    TryScope(const TryScope&) = delete;
    TryScope& operator=(const TryScope&) = delete;
};

// What an object implements to receive the errors raised while its methods
// run. A control relays to its containers inside on_error.
class ErrorTarget {
public:
    virtual ~ErrorTarget() = default;
    virtual bool has_error_code() const = 0;
    virtual Resolution on_error(const Error& error) = 0;
};

// The global error command. A text beginning with "*" ignores every error that
// no object handles; an empty text clears the command.
void set_error_command(std::string text);
const std::string& error_command();
// Runs the (non-ignoring) error command for an error, filled by the layer
// that knows the command's rules; nullopt when the command could not run.
// Without a runner, or when it could not run, the box is asked.
using ErrorCommandRunner =
    std::function<std::optional<Resolution>(const std::string&, const Error&)>;
void set_error_command_runner(ErrorCommandRunner runner);
// The default box, filled by the UI layer.
void set_default_error_handler(std::function<Resolution(const Error&)> handler);
bool has_default_error_handler();

// The engine's standard message for a number ("File is in use."); with a
// parameter, the message names it ("File \"a.dbf\" is in use.") where the text
// has a place for it.
std::string standard_message(int number, std::string_view parameter = {});

// The details of the last raised error, as AERROR() reads them. Code that
// handles a failure gets its error from the call that failed, not from here.
std::optional<Error> last_error();

// Runs call inside a TryScope and gives the error it raised, nullopt when it
// raised none: the number and the reasons of a failed call without a try
// scope of the caller's own.
std::optional<Error> error_of(const std::function<void()>& call);

// Runs a close that a destructor makes on the way out (an area, a lock, a
// file); nothing it raises leaves. While an exception unwinds, the close runs
// in a try scope and its error is kept for the code that catches the
// unwinding one (error_of adds it to that error's reasons); otherwise it is
// raised through the routing as usual, and an answer that would unwind
// (cancel) is kept the same way instead of thrown. Code that can should close
// before its scope ends, so that a cancel unwinds from there.
void close_on_the_way_out(const std::function<void()>& close) noexcept;
// The errors kept so and not yet taken, oldest first; the list is emptied.
std::vector<Error> take_errors_on_the_way_out();

// Raises at the failing call. Returns Continue or Retry; throws otherwise. A
// platform function that raises takes its own `where` defaulted to its
// caller's location and passes it on, so the error names the caller's line.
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
