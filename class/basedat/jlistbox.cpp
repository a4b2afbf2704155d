// The list box: Init's requery, the focus refusal and the change marking.
#include "class/basedat/jlistbox.h"

#include <memory>

#include "class/basedat/object_values.h"

namespace basedat {

namespace {

constexpr int kRowSourceArray = 5;

}  // namespace

jlistbox::jlistbox()
    : control(ControlTraits{
          .requery_guard = true, .right_click = RightClickMenu::Own, .destroy_clears_hook = true}) {
    add_class("jlistbox");
    add_property("aItems", rt::Value(std::make_shared<rt::Array>(1)));
    add_property("lmarkchange", rt::Value(false));
    add_property("cmarkchngvar", rt::Value(protocol::kFormsChangedFlag));
    add_property("linitrequery", rt::Value(true));
    set(ui::Prop::RowSourceType, rt::Value(kRowSourceArray));
    set(ui::Prop::RowSource, rt::Value("This.aItems"));
}

// The box is passed twice, as the control and as its ListOperations, which is how the helper
// reaches an AddListItem extended in a subclass.
void jlistbox::addlistrow(const std::vector<rt::Value>& items) {
    list_rows::addlistrow(*this, *this, items);
}

void jlistbox::removeallitems() {
    list_rows::removeallitems(*this);
}

rt::Value jlistbox::getcolumnvalue(int tnColumn) const {
    return list_rows::getcolumnvalue(*this, tnColumn);
}

void jlistbox::Requery() {
    requery();
}

void jlistbox::AddListItem(const std::string& text, int row, int column) {
    list_rows::add_list_item(*this, text, row, column);
}

// Every element of aItems is overwritten with empty text before the requery, so values put there
// earlier do not survive Init; a null or non-array aItems skips this step. The requery depends on
// linitrequery alone.
bool jlistbox::on_init() {
    rt::Value items = get_property("aItems");
    if (items.kind() == rt::Kind::Array && !items.is_null()) {
        rt::Array& a = *items.as_array();
        for (size_t i = 1; i <= a.count(); ++i) a.at(i) = rt::Value("");
    }
    if (flag_of(*this, "linitrequery")) list_rows::requery_guarded(*this, *this);
    return true;
}

bool jlistbox::on_when() {
    return !logical(ui::Prop::ReadOnly);
}

// The flag named by cmarkchngvar is set before AnyChange, so the hook runs after the marking. A
// change made by code goes through on_programmatic_change, which runs the hook but marks nothing.
void jlistbox::on_interactive_change() {
    if (flag_of(*this, "lmarkchange"))
        protocol::set_named_flag(*this, text_of(*this, "cmarkchngvar"));
    AnyChange();
}

void jlistbox::on_programmatic_change() {
    AnyChange();
}

}  // namespace basedat
