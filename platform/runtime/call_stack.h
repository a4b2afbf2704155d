// The call stack of running programs and methods.
//
// Each procedure opens a ProgramScope and each event or method body a
// MethodScope naming its object; the scopes push a frame on entry and pop it on
// exit. Frames are named as given, by the rule "object path and method joined
// by points" for methods ("frmRepair.cmdStart.Click") and the procedure's own
// name for programs; every lookup by name is case-blind, as the language's
// names are. Level 1 is the outermost frame, as PROGRAM(1) counts. The stack
// belongs to the thread that runs the code (the UI thread).
#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/case_blind.h"
#include "platform/runtime/error.h"

namespace rt {

struct Frame {
    enum class Kind { Program, Method };
    Kind kind = Kind::Program;
    std::string name;               // "form.control.method" or the procedure's name
    ErrorTarget* target = nullptr;  // the object whose method runs; null for a program
    int line = 0;                   // current line, 0 while unknown
    std::string source;             // text of the current statement, empty while unknown
    std::string_view file;          // the source file that holds the running code

    // The last point-separated part: the method's own name ("Click").
    std::string_view method() const;
};

// Opens a program (procedure) frame for its lifetime.
class ProgramScope {
public:
    explicit ProgramScope(std::string name,
                          std::source_location where = std::source_location::current());
    ~ProgramScope();
    ProgramScope(const ProgramScope&) = delete;
    ProgramScope& operator=(const ProgramScope&) = delete;
    const Frame& frame() const { return frame_; }

private:
    Frame frame_;
};

// Opens a method frame for an event or method body of object (may be null).
class MethodScope {
public:
    MethodScope(ErrorTarget* object, std::string qualified_name,
                std::source_location where = std::source_location::current());
    ~MethodScope();
    MethodScope(const MethodScope&) = delete;
    MethodScope& operator=(const MethodScope&) = delete;
    const Frame& frame() const { return frame_; }

private:
    Frame frame_;
};

namespace call_stack {

int count();
// Frames stay valid while their scope lives; null when the level is out of range.
const Frame* frame(int level);  // 1 outermost .. count() innermost
const Frame* outermost();
const Frame* innermost();
const Frame* innermost_method();  // the innermost Method frame
// Outermost first.
std::vector<const Frame*> frames();

// Whether the outermost running code is a method of object.
bool outermost_is_method_of(const ErrorTarget* object);
// Whether any running frame is the method of that name ("VALID", "When").
bool has_method(std::string_view method);

// Records the statement about to run in the innermost frame: its line and
// file from where, and its source text when the caller knows it. An error raised in that
// frame reports this text.
void note_statement(std::string source = {},
                    std::source_location where = std::source_location::current());
// The same for code whose lines are not C++ lines (a script's own, from 1);
// the frame keeps its file.
void note_line(int line, std::string source);

}  // namespace call_stack

// Runs body as the program name. A CancelUnwind that targets this name (any
// case) ends the program here and gives false; other unwinds pass on. True when
// body finished.
template <class F>
bool run_program(std::string name, F&& body,
                 std::source_location where = std::source_location::current()) {
    ProgramScope scope(name, where);
    try {
        body();
        return true;
    } catch (const CancelUnwind& c) {
        if (!same_name(c.target, scope.frame().name)) throw;
        return false;
    }
}

}  // namespace rt
