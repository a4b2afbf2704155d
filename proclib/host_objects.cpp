// The registry of the host application's objects and its log procedure.
#include "proclib/host_objects.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/case_blind.h"
#include "platform/ui/main_window.h"
#include "proclib/arguments.h"

namespace proclib {

// Keeps the host's named objects, class factories and log procedure in one process-wide registry,
// and gives each object a list of operations callable by name. Names are matched by one case-blind
// comparison throughout, and defining a name again replaces the earlier entry, so a name occurs at
// most once in each list. Lookups report something missing through nullptr, nullopt or false and
// raise no error themselves, which lets callers carry on without it.
void HostObject::define(std::string_view operation, Operation body) {
    for (auto& [name, op] : operations_) {
        if (rt::same_name(name, operation)) {
            op = std::move(body);
            return;
        }
    }
    operations_.emplace_back(std::string(operation), std::move(body));
}

bool HostObject::has_operation(std::string_view operation) const {
    return std::any_of(operations_.begin(), operations_.end(),
                       [&](const auto& op) { return rt::same_name(op.first, operation); });
}

std::optional<rt::Value> HostObject::call(std::string_view operation,
                                          const std::vector<rt::Value>& arguments) {
    for (auto& [name, op] : operations_)
        if (rt::same_name(name, operation)) return op(arguments);
    // Kept apart from an operation that ran and returned an empty value, which arrives as a filled
    // optional.
    return std::nullopt;
}

namespace host {
namespace {

struct Registry {
    std::vector<std::pair<std::string, std::shared_ptr<HostObject>>> objects;
    std::vector<std::pair<std::string, ClassFactory>> classes;
    LogProcedure log;
};

Registry& registry() {
    // Built on the first call and shared by all later ones, so registration does not depend on the
    // order in which static objects are initialised.
    static Registry r;
    return r;
}

}  // namespace

HostObject* object(std::string_view name) {
    for (auto& [n, o] : registry().objects)
        if (rt::same_name(n, name)) return o.get();
    return nullptr;
}

void install(std::string_view name, std::shared_ptr<HostObject> object) {
    auto& objects = registry().objects;
    // Erasing first prevents duplicates and also serves removal, since a null object is not added
    // again. A replaced object moves to the end of the list.
    std::erase_if(objects, [&](const auto& entry) { return rt::same_name(entry.first, name); });
    if (object) objects.emplace_back(std::string(name), std::move(object));
}

size_t release_like(std::string_view prefix) {
    return std::erase_if(registry().objects, [&](const auto& entry) {
        // The length test keeps shorter names from matching. With oapp, oappcnf and ouser
        // installed, the prefix "oapp" removes two.
        return entry.first.size() >= prefix.size() &&
               rt::same_name(std::string_view(entry.first).substr(0, prefix.size()), prefix);
    });
}

void remove_all() {
    // Assigning a fresh registry drops the log procedure along with both lists.
    registry() = Registry{};
}

void define_class(std::string_view name, ClassFactory factory) {
    auto& classes = registry().classes;
    std::erase_if(classes, [&](const auto& entry) { return rt::same_name(entry.first, name); });
    if (factory) classes.emplace_back(std::string(name), std::move(factory));
}

bool has_class(std::string_view name) {
    const auto& classes = registry().classes;
    return std::any_of(classes.begin(), classes.end(),
                       [&](const auto& entry) { return rt::same_name(entry.first, name); });
}

std::shared_ptr<HostObject> create_object(std::string_view class_name,
                                          const std::vector<rt::Value>& arguments) {
    for (auto& [name, factory] : registry().classes) {
        if (!rt::same_name(name, class_name)) continue;
        ClassFactory make = factory;  // the factory may change the registry
        // Returning straight away also means the loop never continues over a list the factory may
        // have altered.
        return make(arguments);
    }
    return nullptr;
}

std::optional<rt::Value> property(std::string_view object_name, std::string_view property) {
    HostObject* o = object(object_name);
    if (!o || !o->has_property(property)) return std::nullopt;
    return o->get_property(property);
}

bool flag(std::string_view object_name, std::string_view property) {
    // The qualifier is needed because the parameter of the same name hides the function.
    auto v = host::property(object_name, property);
    return v && is_true(*v);
}

rt::ObjectRef main_window_member(std::string_view name) {
    ui::MainWindow& screen = ui::main_window();
    if (!screen.has_property(name)) return nullptr;
    rt::Value v = screen.get_property(name);
    // A null value can still be of the object kind, so both tests are needed before the object is
    // taken out.
    return v.kind() == rt::Kind::Object && !v.is_null() ? v.as_object() : nullptr;
}

void set_log_procedure(LogProcedure procedure) {
    registry().log = std::move(procedure);
}

void setwrtlog(const std::string& text, int level) {
    // Works on a copy, so a procedure that replaces or removes the log while running does not
    // destroy itself.
    LogProcedure log = registry().log;
    // Calling an empty std::function would throw, so a host without a log is handled here.
    if (!log) return;
    try {
        log(text, level);
    } catch (const std::exception&) {
        // The log is a courtesy of the host; the caller goes on without it.
    }
}

}  // namespace host
}  // namespace proclib
