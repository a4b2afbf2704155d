// The form's add-on menus in the main window's menu bar, and its context menu.
#include "class/basedat/jform.h"
#include "class/basedat/object_values.h"
#include "platform/runtime/arguments.h"
#include "platform/runtime/error.h"
#include "platform/runtime/procedures.h"
#include "platform/ui/main_window.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"
#include "proclib/list_strings.h"

namespace basedat {

namespace {

// Picks menu program names from properties and runs them through the procedure registry. A right
// click on the form leads to ShowMenu without a list.
constexpr const char* kMenuExtension = ".mpr";

// Runs a menu program as its file would be run: nothing registered under the
// name is a missing file.
void run_menu_program(const std::string& file, rt::Arguments args) {
    if (!rt::procedures().call(file, args)) rt::raise(rt::Fault(rt::kErrFileNotFound, "", file));
}

}  // namespace

void jform::ShowMenu(std::optional<std::string> list) {
    run_method("ShowMenu", [&] {
        // A list passed in is final, even an empty one. Only without one do the form's caddmenu
        // and then the application configuration's apply.
        std::string menus = list.value_or(text_of(*this, "caddmenu"));
        if (!list && menus.empty()) {
            if (proclib::HostObject* config = proclib::host::object(proclib::host::kAppConfig))
                menus = text_of(*config, "caddmenu");
            if (menus.empty()) return;
        }
        ui::MenuBar& bar = ui::main_window().menu_bar();
        // Comes before the test for an empty list, so passing "" still resets the bar and then
        // runs no program.
        bar.set_automatic();
        if (menus.empty()) return;
        // Clearing has to precede the programs, or it would remove what they add.
        if (logical_of(*this, "LmenuReplace").value_or(false)) bar.clear();
        rt::Value texts(menus);
        int count = proclib::countlistvalue(texts);
        for (int n = 1; n <= count; ++n)
            run_menu_program(proclib::trimmed(proclib::ListValue(texts, rt::Value(n))) +
                                 kMenuExtension,
                             {});
    });
}

void jform::ShortcutMenu() {
    run_method("ShortcutMenu", [&] {
        std::string file = text_of(*this, "ccontextmenu");
        if (file.empty()) return;
        // "ctx" becomes "ctx.mpr"; a name that already holds a dot is kept.
        if (file.find('.') == std::string::npos) file += kMenuExtension;
        // An unregistered context menu is passed over quietly, whereas an unregistered add-on menu
        // raises file not found.
        if (!rt::procedures().has(file)) return;
        run_menu_program(file, rt::Arguments({rt::Value(rt::ObjectRef(shared_from_this()))}));
    });
}

void jform::on_right_click() {
    ShowMenu();
}

}  // namespace basedat
