// The wizard's own kinds of control.
#include "tavolix/wizard_controls.h"

#include "platform/runtime/value.h"
#include "platform/ui/binding.h"

namespace tavolix {

std::string picture(std::string_view name) {
    return "..\\bmps\\" + std::string(name);
}

namespace {

std::string without_trailing_blanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

void PathBox::on_got_focus() {
    old_value_ = without_trailing_blanks(text(ui::Prop::Value));
}

rt::Value PathBox::on_valid() {
    if (without_trailing_blanks(text(ui::Prop::Value)) == old_value_) return rt::Value(true);
    // The source takes the new path first: the wizard's refresh reads it back.
    ui::write_source(*this, text(ui::Prop::ControlSource), value());
    changed_();
    return rt::Value(true);
}

StatusDisplay::StatusDisplay(const StatusEntry (&entries)[6]) {
    set(ui::Prop::Style, rt::Value(2));
    for (const StatusEntry& entry : entries) {
        add_item(entry.text);
        set_picture(list_count(), picture(entry.picture));
    }
}

}  // namespace tavolix
