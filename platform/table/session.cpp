// Data sessions and work areas.
#include "platform/table/session.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "platform/files/files.h"
#include "platform/os/temp_folder.h"
#include "platform/runtime/case_blind.h"
#include "platform/table/companion_names.h"
#include "platform/table/names.h"
#include "platform/table/session_numbers.h"

namespace table {

namespace {

std::atomic<int> next_id{2};  // 1 is the default session's
Session* current_session = nullptr;

// Takes 1 to 254 letters, digits and underscores, with no digit in front.
bool valid_alias(std::string_view a) {
    if (a.empty() || a.size() > 254 || std::isdigit(uint8_t(a[0]))) return false;
    return std::all_of(a.begin(), a.end(),
                       [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; });
}

}  // namespace

Session::Session() : Session(false) {}

// Other sessions start with a copy of the current session's settings. The default one must not
// call current(), which could ask for the default session while it is still being constructed.
Session::Session(bool is_default) : id_(is_default ? 1 : next_id++), settings_in_use_(&settings_) {
    enlist_session(*this);
    if (!is_default) {
        settings_ = current().settings();
        return;
    }
    // With null set, rt::settings() gives the settings in force when no session has put in its
    // own, and the default session works on those instead of settings_. A session that is already
    // current then gets its settings back.
    rt::use_settings(nullptr);
    settings_in_use_ = &rt::settings();
    if (current_session) rt::use_settings(&current_session->settings_);
}

Session::~Session() {
    unlist_session(*this);
    areas_.clear();
    // The runtime and current() must not keep pointers into a destroyed session; with null,
    // current() falls back to the default session.
    if (current_session == this) {
        current_session = nullptr;
        rt::use_settings(nullptr);
    }
}

Session& Session::default_session() {
    static Session s(true);
    return s;
}

std::unique_ptr<Session> Session::create_private() {
    auto s = std::make_unique<Session>();
    s->settings_.exclusive = false;  // private sessions open shared unless told otherwise
    return s;
}

Session& Session::current() {
    return current_session ? *current_session : default_session();
}

void Session::make_current() {
    current_session = this;
    // Null is passed for a session that does not work on its own settings_, as with the default
    // one.
    rt::use_settings(settings_in_use_ == &settings_ ? &settings_ : nullptr);
}

// The map is ordered by number, so the first gap shows as a mismatch: with 1, 2 and 4 in use, a
// reaches 3. 0 means that no area is free, which use, create and select turn into an invalid
// argument.
int Session::lowest_free_area() const {
    int a = 1;
    for (const auto& [n, area] : areas_) {
        if (n != a) break;
        ++a;
    }
    return a <= kMaxWorkArea ? a : 0;
}

int Session::area_of(std::string_view alias) const {
    for (const auto& [n, area] : areas_)
        if (rt::same_name(area.alias, alias)) return n;
    return 0;
}

bool Session::alias_used(std::string_view alias) const {
    return area_of(alias) != 0;
}

std::string Session::alias(int area) const {
    auto it = areas_.find(area ? area : current_);
    return it == areas_.end() ? std::string() : it->second.alias;
}

// Area 0 means the current one. The session keeps ownership, so the pointer is good only until
// that area is closed.
Table* Session::table(int area) const {
    auto it = areas_.find(area ? area : current_);
    return it == areas_.end() ? nullptr : it->second.table.get();
}

Table* Session::require(int area, Where where) const {
    // Each Retry looks the area up again, so a table opened in the meantime is found; another
    // resolution gives null.
    for (;;) {
        if (Table* t = table(area)) return t;
        if (rt::raise(fault(err::kNoTableOpen, {}, "No table is open in the current work area"),
                      where) != rt::Resolution::Retry)
            return nullptr;
    }
}

bool Session::select(int area, Where where) {
    return rt::guarded<Ok>(
               [&]() -> Result<Ok> {
                   // Area 0 picks the lowest free area, not the current one as in table and alias.
                   // The area need not hold a table.
                   int a = area == 0 ? lowest_free_area() : area;
                   if (a < 1 || a > kMaxWorkArea)
                       return fault(err::kInvalidArgument, std::to_string(area));
                   current_ = a;
                   return Ok{};
               },
               where)
        .has_value();
}

bool Session::select(std::string_view alias, Where where) {
    return rt::guarded<Ok>(
               [&]() -> Result<Ok> {
                   int a = area_of(alias);
                   if (!a)
                       return fault(err::kAliasNotFound, std::string(alias),
                                    "Alias " + std::string(alias) + " is not found");
                   current_ = a;
                   return Ok{};
               },
               where)
        .has_value();
}

std::string Session::default_alias(const std::string& path, int area) const {
    std::string stem = upper_name(files::stem(path));
    auto holder = area_of(stem);
    // A stem that is no valid alias, or is held by another area, is replaced: "1st.dbf" in area 3
    // becomes W3.
    if (valid_alias(stem) && (holder == 0 || holder == area)) return stem;
    return "W" + std::to_string(area);
}

// The callers close the area first; an entry still there would be overwritten.
int Session::place(std::unique_ptr<Table> t, std::string alias, int area) {
    t->set_work_area(area);
    areas_[area] = Area{std::move(t), std::move(alias)};
    return area;
}

int Session::use(const UseRequest& request, Where where) {
    return rt::guarded<int>(
               [&]() -> Result<int> {
                   // A negative area is the current one and 0 the lowest free. current_ is not
                   // changed, so a caller that wants the new table current must select it.
                   int area = request.area < 0    ? current_
                              : request.area == 0 ? lowest_free_area()
                                                  : request.area;
                   if (area < 1 || area > kMaxWorkArea)
                       return fault(err::kInvalidArgument, std::to_string(request.area));
                   if (!request.alias.empty()) {
                       if (!valid_alias(request.alias))
                           return fault(err::kInvalidArgument, request.alias);
                       int holder = area_of(request.alias);
                       if (holder && holder != area)
                           return fault(err::kAliasInUse, request.alias,
                                        "Alias name " + request.alias + " is already in use");
                   }
                   // Area and alias are checked before this, so a bad request leaves the open
                   // table alone. An open that fails afterwards leaves the area empty.
                   close(area);
                   OpenOptions o;
                   o.exclusive = request.exclusive.value_or(rt::settings().exclusive);
                   o.validation = rt::settings().table_validate;
                   o.read_only = request.read_only;
                   auto t = Table::open(request.path, o);
                   if (auto* e = std::get_if<rt::Fault>(&t)) {
                       e->work_area = area;
                       return *e;
                   }
                   std::string alias = request.alias.empty() ? default_alias(request.path, area)
                                                             : upper_name(request.alias);
                   return place(std::move(std::get<std::unique_ptr<Table>>(t)), std::move(alias),
                                area);
               },
               where)
        .value_or(0);
}

int Session::create(const std::string& path, std::string alias,
                    const std::vector<FieldSpec>& fields, int area_arg, uint8_t codepage_mark,
                    Where where) {
    return rt::guarded<int>(
               [&]() -> Result<int> {
                   int area = area_arg < 0    ? current_
                              : area_arg == 0 ? lowest_free_area()
                                              : area_arg;
                   if (area < 1 || area > kMaxWorkArea)
                       return fault(err::kInvalidArgument, std::to_string(area_arg));
                   const bool cursor = path.empty();
                   if (cursor && !valid_alias(alias)) return fault(err::kInvalidArgument, alias);
                   if (!alias.empty()) {
                       // An alias held by the target area itself is allowed, since that table is
                       // closed below. select relies on this to replace a cursor of the same name.
                       int holder = area_of(alias);
                       if (holder && holder != area) return fault(err::kAliasInUse, alias);
                   }
                   std::string file = path;
                   if (cursor) {
                       // The folder is asked for before the area is closed, so a failure here
                       // costs no open table.
                       auto folder = os::temp_folder();
                       if (auto* e = std::get_if<rt::Fault>(&folder)) return *e;
                       file = fresh_table_path(std::get<std::string>(folder));
                   }
                   close(area);
                   // The last argument is true for a cursor whatever the safety setting says.
                   auto t = Table::create(file, fields, codepage_mark, cursor,
                                          !rt::settings().safety || cursor);
                   if (auto* e = std::get_if<rt::Fault>(&t)) return *e;
                   std::string name = alias.empty() ? default_alias(file, area) : upper_name(alias);
                   return place(std::move(std::get<std::unique_ptr<Table>>(t)), std::move(name),
                                area);
               },
               where)
        .value_or(0);
}

bool Session::close(int area, Where where) {
    auto it = areas_.find(area ? area : current_);
    if (it == areas_.end()) return true;
    // The area is free before the close can raise; a failed write of held
    // appends is reported by the table's close.
    std::unique_ptr<Table> t = std::move(it->second.table);
    // The table was moved out first, as erase destroys the entry and would take the table with it.
    areas_.erase(it);
    return t->close(where);
}

bool Session::close_all_tables(Where where) {
    std::map<int, Area> closing;
    // The areas are emptied before the first close, so code that runs during a close finds them
    // free.
    closing.swap(areas_);
    current_ = 1;
    bool ok = true;
    // close stands to the left of &&, so each table is closed even after one has failed, and one
    // failure makes the result false.
    for (auto& [number, a] : closing) ok = a.table->close(where) && ok;
    return ok;
}

bool Session::close_all_databases(Where where) {
    return close_all_tables(where);
}

}  // namespace table
