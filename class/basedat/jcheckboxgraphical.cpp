// The graphical check box's settings.
#include "class/basedat/jcheckboxgraphical.h"

namespace basedat {

namespace {
// Replaces the caption and automatic sizing that the jcheckbox constructor sets, and fixes the box
// to one square size.
constexpr int kGraphical = 1;
constexpr double kSide = 23;
}  // namespace

jcheckboxgraphical::jcheckboxgraphical() {
    add_class("jcheckboxgraphical");
    set(ui::Prop::Style, rt::Value(kGraphical));
    set(ui::Prop::AutoSize, rt::Value(false));
    set_caption("");
    set_width(kSide);
    set_height(kSide);
}

}  // namespace basedat
