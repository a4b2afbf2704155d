// The console output is the run time's text output, which goes to standard
// error: there is no output area in the main window.
#include "proclib/make_updatable.h"

#include <iostream>
#include <sstream>

#include "platform/runtime/codepage.h"
#include "platform/table/cursor_update.h"
#include "platform/table/table.h"
#include "proclib/arguments.h"

namespace proclib {

namespace {

// Turns loosely typed arguments into one table::UpdateSettings value and hands it to
// table::set_update_settings for a cursor of the current session. The work area is resolved first
// and the backend name is checked next; either failure prints one line and returns false before a
// setting is applied. Comma lists pass through items, and a list left blank is filled with the key
// name iid or from the cursor's own fields.
void console_line(const std::string& text) {
    std::cerr << text << '\n';
}

// "a, b,c" as its trimmed, non-empty items.
std::vector<std::string> items(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    // Trimming comes before the test for empty, so "a, ,b" gives a and b, and a blank list gives
    // no items.
    for (std::string item; std::getline(in, item, ',');)
        if (std::string t = trimmed(item); !t.empty()) out.push_back(t);
    return out;
}

}  // namespace

bool makeupdatable(const rt::Value& cbackendtablename, const rt::Value& calias,
                   const rt::Value& nbuffering, const rt::Value& ckeyfieldlist,
                   const rt::Value& cupdatenamelist, const rt::Value& cupdatablefieldlist) {
    table::Session& session = table::Session::current();
    const std::string given = trimmed(text_or_empty(calias));
    // An alias that area_of answers with 0 falls back to the current area, so the message below
    // means that the area finally chosen holds no table.
    const int area =
        !given.empty() && session.area_of(given) ? session.area_of(given) : session.current_area();
    table::Table* cursor = session.table(area);
    if (!cursor) {
        console_line("Invalid alias.");
        return false;
    }
    const std::string backend = trimmed(text_or_empty(cbackendtablename));
    if (backend.empty()) {
        console_line("You need to send the name of the backend table.");
        return false;
    }
    table::UpdateSettings settings;
    settings.table = backend;
    const double buffering = number_or(nbuffering, -1);
    // The -1 makes an absent value take the same way as a negative one, to 5; 0 is kept, and a
    // fraction is cut off.
    settings.buffering = buffering < 0 ? 5 : static_cast<int>(buffering);
    const std::string keys = trimmed(text_or_empty(ckeyfieldlist));
    settings.key_fields = items(keys.empty() ? "iid" : keys);
    const std::string names = trimmed(text_or_empty(cupdatenamelist));
    if (!names.empty()) {
        for (const std::string& item : items(names)) {
            // The first blank splits the pair: "name customer.name" gives name and customer.name.
            // An item without a blank serves as both halves.
            const size_t blank = item.find(' ');
            settings.update_names.emplace_back(
                item.substr(0, blank),
                blank == std::string::npos ? item : trimmed(item.substr(blank + 1)));
        }
    }
    std::vector<std::string> fields;
    for (const table::Field* f : cursor->fields()) fields.push_back(rt::lower(f->name));
    // With the backend orders, a field id is paired with orders.id.
    if (names.empty())
        for (const std::string& f : fields)
            settings.update_names.emplace_back(f, backend + "." + f);
    const std::string updatable = trimmed(text_or_empty(cupdatablefieldlist));
    settings.updatable_fields = updatable.empty() ? fields : items(updatable);
    settings.send_updates = true;
    return table::set_update_settings(session, area, std::move(settings));
}

}  // namespace proclib
