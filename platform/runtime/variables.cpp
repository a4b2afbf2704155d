// The variable store: publics in one scope, privates in a stack of frames.
#include "platform/runtime/variables.h"

#include <cassert>

#include "platform/runtime/case_blind.h"

namespace rt {

namespace {

// Keeps variables in maps under a folded key: one map for publics and one inside each
// PrivateFrame, which the store only points to. Every access by name passes through key_of() and
// then scope_of(), which settles which of several variables with the same name is meant. Frames
// enter the stack in their constructor and leave it in their destructor, so they have to be nested
// strictly.
std::string key_of(std::string_view name) {
    if (name.size() > 2 && (name[0] == 'm' || name[0] == 'M') && name[1] == '.')
        name.remove_prefix(2);
    return fold_case(name);
}

}  // namespace

Value& VariableStore::declare_in(Scope& scope, std::string_view name, Value initial) {
    auto [it, added] = scope.try_emplace(key_of(name));
    // Filled in only when the key is new, so a second declaration drops its initial value and
    // keeps the first spelling of the name. Map entries don't move, so the returned reference
    // survives later insertions.
    if (added) it->second = {std::string(name), std::move(initial)};
    return it->second.value;
}

VariableStore& variables() {
    static VariableStore store;
    return store;
}

Value& VariableStore::declare_public(std::string_view name, Value initial) {
    return declare_in(publics_, name, std::move(initial));
}

bool VariableStore::declare_private(std::string_view name, Value initial) {
    if (frames_.empty()) return false;
    declare_in(*frames_.back(), name, std::move(initial));
    return true;
}

VariableStore::Scope* VariableStore::scope_of(const std::string& key) {
    for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
        if ((*it)->contains(key)) return *it;
    return publics_.contains(key) ? &publics_ : nullptr;
}

const VariableStore::Scope* VariableStore::scope_of(const std::string& key) const {
    // The cast only reuses the search above, which changes nothing.
    return const_cast<VariableStore*>(this)->scope_of(key);
}

bool VariableStore::exists(std::string_view name) const {
    return scope_of(key_of(name)) != nullptr;
}

bool VariableStore::is_public(std::string_view name) const {
    // When nothing is visible scope_of() gives nullptr, which differs from the address of
    // publics_, so the answer is false.
    return scope_of(key_of(name)) == &publics_;
}

bool VariableStore::is_private(std::string_view name) const {
    const Scope* scope = scope_of(key_of(name));
    return scope != nullptr && scope != &publics_;
}

Value* VariableStore::find(std::string_view name) {
    const std::string key = key_of(name);
    Scope* scope = scope_of(key);
    return scope ? &scope->at(key).value : nullptr;
}

std::optional<Value> VariableStore::get(std::string_view name) const {
    const std::string key = key_of(name);
    const Scope* scope = scope_of(key);
    if (!scope) return std::nullopt;
    return scope->at(key).value;
}

bool VariableStore::set(std::string_view name, Value v) {
    Value* target = find(name);
    if (!target) return false;
    *target = std::move(v);
    return true;
}

bool VariableStore::release(std::string_view name) {
    const std::string key = key_of(name);
    Scope* scope = scope_of(key);
    // Erases from one scope only. If a private x hid a public x, the public is visible again
    // afterwards.
    return scope && scope->erase(key) > 0;
}

// Unlike release(), this also reaches variables that are hidden. An empty prefix matches every key
// and so clears all scopes.
size_t VariableStore::release_like(std::string_view prefix) {
    const std::string p = key_of(prefix);
    size_t released = 0;
    const auto sweep = [&](Scope& scope) {
        released +=
            std::erase_if(scope, [&](const auto& entry) { return entry.first.starts_with(p); });
    };
    sweep(publics_);
    for (Scope* frame : frames_) sweep(*frame);
    return released;
}

std::vector<std::string> VariableStore::visible_names() const {
    std::vector<std::string> names;
    std::map<std::string, bool> seen;
    const auto take = [&](const Scope& scope) {
        // Scopes are visited innermost first, so the first holder of a key is the visible one and
        // later holders are skipped.
        for (const auto& [key, var] : scope)
            if (seen.try_emplace(key, true).second) names.push_back(var.name);
    };
    for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) take(**it);
    take(publics_);
    return names;
}

PrivateFrame::PrivateFrame(VariableStore& store) : store_(store) {
    // The store keeps the address of scope_, so the frame must stay where it is and the store must
    // outlive it.
    store_.frames_.push_back(&scope_);
}

PrivateFrame::~PrivateFrame() {
    assert(!store_.frames_.empty() && store_.frames_.back() == &scope_);
    store_.frames_.pop_back();
}

Value& PrivateFrame::declare(std::string_view name, Value initial) {
    return VariableStore::declare_in(scope_, name, std::move(initial));
}

}  // namespace rt
