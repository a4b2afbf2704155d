// Entry program of the table repair tool.
#include "platform/ui/application.h"

int main(int argc, char** argv) {
    return ui::run_application(argc, argv, [] {});
}
