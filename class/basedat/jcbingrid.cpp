// The status combo box: its settings, Init's rows and Valid.
#include "class/basedat/jcbingrid.h"

#include "class/basedat/jgrid.h"

namespace basedat {

namespace {

// Sets up a two-column list that shows the first column and takes its value from the second, which
// has width 0. The base class does the row work for Init and Valid.
constexpr int kStyleDropDownList = 2;

}  // namespace

jcbingrid::jcbingrid()
    : jcombobox_base(ControlTraits{.requery_guard = true,
                                   .right_click = RightClickMenu::Own,
                                   .destroy_clears_hook = true,
                                   .menu_needs_name = true,
                                   .nresizeart = std::nullopt,
                                   .cshortcutmenuname = std::string()},
                     InputTraits{.comparison = ChangeComparison::Exact}) {
    add_class("jcbingrid");
    add_property("lreadonly", rt::Value(true));
    // The base's enabled_assign combines this with the read-only state, so assigning 1 to Enabled
    // leaves the box disabled until a logical true has been assigned.
    add_property("lorgenabled", rt::Value(false));
    set(ui::Prop::ColumnCount, rt::Value(2));
    set(ui::Prop::ColumnWidths, rt::Value("500,0"));
    set(ui::Prop::BoundColumn, rt::Value(2));
    set(ui::Prop::RowSource, rt::Value("THis.aitems"));
    set(ui::Prop::Style, rt::Value(kStyleDropDownList));
}

rt::Value jcbingrid::Valid() {
    add_shown_text();
    return rt::Value(true);
}

bool jcbingrid::on_init() {
    // Passing false lifts the demand for a text control source that jcombobox makes.
    init_rows(false);
    return true;
}

rt::Value jcbingrid::on_valid() {
    return Valid();
}

void jcbingrid::on_dbl_click() {
    // The list's own handling is held back only if a default command is reported as run.
    if (rundefaultproc(parent() ? parent()->parent() : nullptr)) no_default();
}

}  // namespace basedat
