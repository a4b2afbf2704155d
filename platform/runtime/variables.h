// Memory variables of the language: publics and the privates of running routines.
//
// Names are case-blind and may carry the "m." prefix. A public lives until it
// is released. A private belongs to a PrivateFrame, the frame of a running
// routine: it is seen by everything called while the frame lives, hides a
// public or an outer private of the same name, and goes when the frame ends.
// Lookups take the innermost frame's private first, then the outer frames',
// then the public; so a modal callee that assigns by name writes straight into
// its caller's variable.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace rt {

class PrivateFrame;

class VariableStore {
public:
    // Declares a public; one that exists keeps its value. The reference stays
    // valid until the variable is released.
    Value& declare_public(std::string_view name, Value initial = Value(false));
    // Declares a private in the innermost frame; false when no frame is open.
    bool declare_private(std::string_view name, Value initial = Value(false));

    bool exists(std::string_view name) const;     // visible as a private or a public
    bool is_public(std::string_view name) const;  // the visible variable is the public
    bool is_private(std::string_view name) const;

    Value* find(std::string_view name);  // the visible variable, or nullptr
    std::optional<Value> get(std::string_view name) const;
    bool set(std::string_view name, Value v);  // false when nothing of that name is visible

    bool release(std::string_view name);  // the visible one; false when none was
    // Every public and private whose name begins with the prefix; the number released.
    size_t release_like(std::string_view prefix);

    std::vector<std::string> visible_names() const;  // as declared, publics last

private:
    friend class PrivateFrame;
    struct Variable {
        std::string name;  // as declared
        Value value;
    };
    using Scope = std::map<std::string, Variable>;  // by folded name

    static Value& declare_in(Scope& scope, std::string_view name, Value initial);
    Scope* scope_of(const std::string& key);  // where the visible variable lives
    const Scope* scope_of(const std::string& key) const;

    Scope publics_;
    std::vector<Scope*> frames_;  // innermost last
};

VariableStore& variables();

// The private frame of a running routine; frames end in the reverse order they begin.
class PrivateFrame {
public:
    explicit PrivateFrame(VariableStore& store = variables());
    ~PrivateFrame();
    PrivateFrame(const PrivateFrame&) = delete;
    PrivateFrame& operator=(const PrivateFrame&) = delete;

    // A private of this frame; one declared here before keeps its value.
    Value& declare(std::string_view name, Value initial = Value(false));

private:
    VariableStore& store_;
    VariableStore::Scope scope_;
};

}  // namespace rt
