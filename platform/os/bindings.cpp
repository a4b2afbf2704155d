// The binding table, one for the process.
#include "platform/os/bindings.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/os/system_library.h"
#include "platform/runtime/case_blind.h"

namespace os {

namespace {

// Keeps a process-wide table from case-folded names to functions and calls through it. The
// functions that touch the table hold its one mutex while they do. Binding by library looks the
// function up first and then hands over to the overload that stores it. The callable sits behind a
// shared pointer, so a call can run outside the lock even if its entry is replaced or released
// meanwhile.
struct Entry {
    Binding binding;
    std::shared_ptr<const SystemFunction> call;
};

struct Table {
    std::mutex mutex;
    std::map<std::string, Entry> entries;  // by folded name
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

rt::Result<rt::Ok> bind(std::string_view name, std::string_view library,
                        std::string_view function) {
    // The lookup comes before the table is touched, so a fault leaves an earlier binding of the
    // same name in place.
    auto found = find_system_function(library, function);
    if (auto* e = std::get_if<rt::Fault>(&found)) return *e;
    auto& [real_name, call] = std::get<NamedFunction>(found);
    os::bind(name, library, real_name, std::move(call));
    return rt::Ok{};
}

void bind(std::string_view name, std::string_view library, std::string_view function,
          SystemFunction call) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    t.entries[rt::fold_case(name)] = {
        {std::string(name), std::string(library), std::string(function)},
        std::make_shared<const SystemFunction>(std::move(call))};
}

bool release(std::string_view name) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    return t.entries.erase(rt::fold_case(name)) > 0;
}

bool is_bound(std::string_view name) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    return t.entries.contains(rt::fold_case(name));
}

std::vector<Binding> bindings() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::vector<Binding> all;
    all.reserve(t.entries.size());
    for (const auto& [key, entry] : t.entries) all.push_back(entry.binding);
    return all;
}

std::optional<rt::Value> call(std::string_view name, rt::Arguments& args) {
    // This copy keeps the function alive once the lock is gone. Calling under the lock would
    // deadlock a function that itself binds or releases, since the mutex is not recursive.
    std::shared_ptr<const SystemFunction> function;
    {
        Table& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.entries.find(rt::fold_case(name));
        if (it == t.entries.end()) return std::nullopt;
        function = it->second.call;
    }
    return (*function)(args);
}

}  // namespace os
