// Entry program of the table repair tool: it ends when the wizard is closed.
#include "class/basedat/application_start.h"
#include "platform/ui/application.h"
#include "platform/ui/translations.h"
#include "tavolix/entry_program.h"

int main(int argc, char** argv) {
    return basedat::run_application(argc, argv, [] {
        ui::use_system_language();
        tavolix::entry_program();
        ui::quit(0);
    });
}
