// The top-level form's placement.
#include "class/basedat/jformtoplevel.h"

namespace basedat {

namespace {

constexpr int kTopLevelForm = 2;

}  // namespace

jformtoplevel::jformtoplevel() {
    add_class("jformtoplevel");
    declare(ui::Prop::ShowWindow, rt::Value(kTopLevelForm));
}

}  // namespace basedat
