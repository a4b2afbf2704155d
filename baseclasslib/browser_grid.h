// What the host's table browser offers the classes of its grid: the grid
// names new temporary index files (g_tempfl), the global object ojautogrid
// carries the shortcut menu's actions and the last search text, and the type
// of the field a column or a cell control shows. The browser itself is the
// host's; its grid derives from BrowserGrid.
#pragma once

#include <string>
#include <string_view>

#include "proclib/host_objects.h"

namespace ui {
class Object;
}

namespace baseclasslib {

class BrowserGrid {
public:
    virtual ~BrowserGrid() = default;
    // Called with "CREATE" and ".idx": the name of a new temporary index file.
    virtual std::string g_tempfl(const std::string& tcaction, const std::string& tcext) = 0;
};

inline constexpr std::string_view kBrowserObject = "ojautogrid";

// The host's browser object; raises 12 naming it when it is missing.
proclib::HostObject* browser_object();

// The type letter of the table field that a control source names ("alias.field"
// or a field of the current area); 0 when it names none.
char field_type(std::string_view controlsource);

// A caption, field name or key as the browser compares them: without its
// surrounding blanks, in upper case.
std::string key_text(std::string_view text);

// The control source of a cell control, else that of its column.
std::string shown_source(const ui::Object& control);

}  // namespace baseclasslib
