// jcblist: the drop-down list style on jcombobox.
#include "class/basedat/jcblist.h"

namespace basedat {

namespace {
constexpr int kStyleDropDownList = 2;
}

jcblist::jcblist() {
    add_class("jcblist");
    set(ui::Prop::Style, rt::Value(kStyleDropDownList));
}

}  // namespace basedat
