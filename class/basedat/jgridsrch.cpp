// The search grid: its settings and its double click.
#include "class/basedat/jgridsrch.h"

namespace basedat {

namespace {

constexpr double kHeaderColour = 13160660;  // red 212, green 208, blue 200
constexpr double kSearchColour = 11184810;  // red, green and blue 170

}  // namespace

jgridsrch::jgridsrch() {
    add_class("jgridsrch");
    declare_code({"DblClick"});
    set_property("lheaderindex", rt::Value(true));
    set_property("ljtxingridseek", rt::Value(true));
    set_property("nheaderbcolor", rt::Value(kHeaderColour));
    set_property("nheaderindexcol", rt::Value(kSearchColour));
    set(ui::Prop::DeleteMark, rt::Value(false));
    set(ui::Prop::Highlight, rt::Value(false));
    set(ui::Prop::ReadOnly, rt::Value(true));
}

void jgridsrch::on_dbl_click() {
    if (rundefaultproc(this)) no_default();
}

}  // namespace basedat
