// The wizard's own kinds of control.
#include "tavolix/wizard_controls.h"

#include "platform/runtime/value.h"
#include "platform/ui/binding.h"
#include "proclib/folders.h"

namespace tavolix {

std::string picture(std::string_view name) {
    return proclib::jStartDir() + "..\\bmps\\" + std::string(name);
}

rt::Value PathBox::Validation() {
    if (!ischanged()) return rt::Value(true);
    // The source takes the new path first: the wizard's refresh reads it back.
    ui::write_source(*this, text(ui::Prop::ControlSource), value());
    changed_();
    return rt::Value(true);
}

StatusDisplay::StatusDisplay(const StatusEntry (&entries)[6], const std::string& status)
    : entries_(entries) {
    set(ui::Prop::ControlSource, rt::Value("Thisform." + status));
}

bool StatusDisplay::on_init() {
    set(ui::Prop::RowSourceType, rt::Value(0));
    set(ui::Prop::BoundTo, rt::Value(false));
    for (const StatusEntry& entry : entries_) {
        add_item(entry.text);
        set_picture(list_count(), picture(entry.picture));
    }
    return jcbingrid::on_init();
}

}  // namespace tavolix
