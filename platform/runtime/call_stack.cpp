// The call stack: the frames of the running programs and methods of this
// thread, pushed and popped by the scopes that own them.
#include "platform/runtime/call_stack.h"

#include <algorithm>

namespace rt {
namespace {

// Tracks the running programs and methods in a vector of pointers, one vector per thread. The
// frames live inside the scope objects: a constructor pushes its own frame and a destructor pops
// the last one, so scopes must end in the reverse order of their opening, as local objects do.
// Lookups read the vector, and note_statement and note_line write into its last frame.
thread_local std::vector<Frame*> stack;  // outermost first; frames owned by their scopes

}  // namespace

// A name without a point comes back whole. The view points into name, so it must not outlive the
// frame.
std::string_view Frame::method() const {
    std::string_view n = name;
    size_t dot = n.rfind('.');
    return dot == std::string_view::npos ? n : n.substr(dot + 1);
}

ProgramScope::ProgramScope(std::string name, std::source_location where) {
    frame_.kind = Frame::Kind::Program;
    frame_.name = std::move(name);
    frame_.file = where.file_name();
    stack.push_back(&frame_);
}

ProgramScope::~ProgramScope() {
    stack.pop_back();
}

MethodScope::MethodScope(ErrorTarget* object, std::string qualified_name,
                         std::source_location where) {
    frame_.kind = Frame::Kind::Method;
    frame_.name = std::move(qualified_name);
    frame_.file = where.file_name();
    frame_.target = object;
    stack.push_back(&frame_);
}

MethodScope::~MethodScope() {
    stack.pop_back();
}

namespace call_stack {

int count() {
    return static_cast<int>(stack.size());
}

const Frame* frame(int level) {
    if (level < 1 || level > count()) return nullptr;
    return stack[static_cast<size_t>(level - 1)];
}

const Frame* outermost() {
    return stack.empty() ? nullptr : stack.front();
}

const Frame* innermost() {
    return stack.empty() ? nullptr : stack.back();
}

const Frame* innermost_method() {
    // Searching from the innermost end passes over programs that the method has called.
    auto it = std::find_if(stack.rbegin(), stack.rend(),
                           [](const Frame* f) { return f->kind == Frame::Kind::Method; });
    return it == stack.rend() ? nullptr : *it;
}

std::vector<const Frame*> frames() {
    return {stack.begin(), stack.end()};
}

bool outermost_is_method_of(const ErrorTarget* object) {
    const Frame* f = outermost();
    // The test of object matters: a null one gives false even when the outermost method frame has
    // a null target.
    return f && object && f->kind == Frame::Kind::Method && f->target == object;
}

bool has_method(std::string_view method) {
    return std::any_of(stack.begin(), stack.end(), [method](const Frame* f) {
        return f->kind == Frame::Kind::Method && same_name(f->method(), method);
    });
}

void note_statement(std::string source, std::source_location where) {
    note_line(static_cast<int>(where.line()), std::move(source));
    // note_line leaves the file alone, so it is set here.
    if (!stack.empty()) stack.back()->file = where.file_name();
}

void note_line(int line, std::string source) {
    if (stack.empty()) return;
    stack.back()->line = line;
    stack.back()->source = std::move(source);
}

}  // namespace call_stack
}  // namespace rt
