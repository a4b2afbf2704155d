// The entry program.
#include "tavolix/entry_program.h"

#include "baseclasslib/gcolumn.h"
#include "baseclasslib/quitapp.h"
#include "class/calendar/calendar.h"
#include "platform/runtime/procedures.h"
#include "platform/ui/main_window.h"
#include "proclib/procedure_registry.h"
#include "tavolix/wizard_controls.h"
#include "tavolix/wizard_form.h"

namespace tavolix {

rt::Value REDUCE(rt::Arguments&) {
    return rt::Value(true);
}

rt::Value ENCRYPT(rt::Arguments&) {
    return rt::Value(true);
}

rt::Value DECRYPT(rt::Arguments&) {
    return rt::Value(true);
}

// Everything called by name or built from a class has to be registered before the wizard exists,
// since show returns only when the wizard is closed. A registration placed after it would come too
// late.
void entry_program() {
    ui::MainWindow& screen = ui::main_window();
    screen.set_visible(true);
    screen.set(ui::Prop::Icon, rt::Value(picture("Repair.ico")));
    // The procedure library is linked in; what it calls by name is registered.
    proclib::register_procedures(rt::procedures());
    baseclasslib::register_shutdown_procedures();
    baseclasslib::define_grid_classes();
    calendar::define_library();
    // The name in quotes is what a caller looks up, so it has to stay as the library spells it,
    // whatever the C++ function is called.
    rt::procedures().add("REDUCE", &REDUCE);
    rt::procedures().add("ENCRYPT", &ENCRYPT);
    rt::procedures().add("DECRYPT", &DECRYPT);
    // When no form can be created, nothing is shown and the function returns at once, which ends
    // the application.
    if (auto wizard = ui::create_form<Jform1>()) wizard->show(1);
}

}  // namespace tavolix
