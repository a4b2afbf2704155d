// The text boxes' shared object modes, entry selection, edit menu and Caps
// Lock warning.
#include "class/basedat/text_box_helpers.h"

#include <QString>
#include <optional>
#include <string_view>

#include "class/basedat/control_protocol.h"
#include "class/basedat/object_values.h"
#include "platform/ui/binding.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/table_source.h"

namespace basedat::text_box {

namespace {

constexpr double kWhite = 16777215;
constexpr double kBlack = 0;
// Colours are red + 256 * green + 65536 * blue, so yellow is 255 + 65280 = 65535.
constexpr double kYellow = 65535;
constexpr double kDarkGrey = 8421504;    // red, green and blue 128
constexpr double kLightGrey = 12632256;  // red, green and blue 192
constexpr int kAlignLeft = 0;
constexpr int kCapsLockBoxType = 16 + 4096;  // stop icon, OK, system-modal
constexpr int kCapsLockBoxTimeoutMs = 10000;

// One mode's settings for a box. An empty optional means that the property is left as it is, which
// differs from setting it to false or 0.
struct ObjMode {
    char letter;
    std::optional<double> back, fore;
    std::optional<int> pointer;
    std::optional<bool> tab_stop, read_only, visible;
};

// In the order the letters are tried.
const ObjMode kObjModes[] = {
    {'O', kWhite, kBlack, ui::kPointerDefault, true, false, true},
    {'M', kYellow, kBlack, ui::kPointerDefault, true, false, true},
    {'S', kDarkGrey, kWhite, ui::kPointerArrow, false, false, true},
    {'R', kLightGrey, kBlack, ui::kPointerArrow, false, true, true},
    {'H', std::nullopt, std::nullopt, std::nullopt, false, true, false},
};
// Used when no letter matches: it sets the pointer and nothing else.
const ObjMode kDefaultMode{'\0',         std::nullopt, std::nullopt, ui::kPointerDefault,
                           std::nullopt, std::nullopt, std::nullopt};

// Only the first character counts, and case matters: "Read" finds 'R', while "read" and an empty
// text get the default mode. The returned reference points into the constant tables and stays
// valid.
const ObjMode& objmode_of(std::string_view cobjmode) {
    for (const ObjMode& m : kObjModes)
        if (!cobjmode.empty() && cobjmode.front() == m.letter) return m;
    return kDefaultMode;
}

// The type of the data source: a field's own type, else the type of the value
// the source holds; 'U' without one.
char source_type(const ui::Object& box) {
    const std::string source = box.text(ui::Prop::ControlSource);
    if (source.empty()) return 'U';
    // A source that names no open table, or a field the table does not have, falls through to the
    // value read below.
    if (std::optional<ui::FieldSource> f = ui::field_source(source); f && f->table)
        if (const table::Field* field = f->table->find_field(f->field)) return field->type;
    std::optional<rt::Value> v = ui::read_source(box, source);
    return v ? v->type_letter() : 'U';
}

}  // namespace

// A mode does not undo the one before it. After 'H' an empty cobjmode resets only the pointer, and
// the box stays hidden and read-only; it takes a mode such as 'O' to bring it back.
void apply_objmode(ui::Object& box) {
    const ObjMode& m = objmode_of(text_of(box, "cobjmode"));
    if (m.back) box.set_property(ui::Prop::BackColor.name(), rt::Value(*m.back));
    if (m.fore) box.set_property(ui::Prop::ForeColor.name(), rt::Value(*m.fore));
    if (m.pointer) box.set_property(ui::Prop::MousePointer.name(), rt::Value(*m.pointer));
    if (m.tab_stop) box.set_property(ui::Prop::TabStop.name(), rt::Value(*m.tab_stop));
    if (m.read_only) box.set_property(ui::Prop::ReadOnly.name(), rt::Value(*m.read_only));
    if (m.visible) box.set_property(ui::Prop::Visible.name(), rt::Value(*m.visible));
}

void select_on_entry(ui::TextBox& box) {
    // The cursor goes to the start in every case, even when the test below ends the call without a
    // selection.
    box.set_property(ui::Prop::SelStart.name(), rt::Value(0));
    const std::string format = box.text(ui::Prop::Format);
    if (!flag_of(box, "lmarkall") && !flag_of(box, kSelectOnEntry.name()) &&
        format.find_first_of("Kk") == std::string::npos)
        return;
    std::string shown = box.shown_text();
    // A left-aligned text "abc  " gives a selection of 3. When the text is all blanks,
    // find_last_not_of returns npos, npos + 1 wraps to 0, and the whole text is erased, so nothing
    // is selected.
    if (!box.value().is_numeric() && int(box.number(ui::Prop::Alignment)) == kAlignLeft)
        shown.erase(shown.find_last_not_of(' ') + 1);
    // The length is counted in QString's UTF-16 units, not in the bytes of the UTF-8 string:
    // "Größe" has 7 bytes but must select 5.
    box.set_property(ui::Prop::SelLength.name(),
                     rt::Value(int(QString::fromStdString(shown).size())));
}

void add_edit_bars(ui::Popup& popup) {
    protocol::add_edit_bars(
        popup, {"\\<Ausschneiden", "\\<Kopieren", "\\<Einfügen", "\\<Löschen", "\\<Markieren"});
}

void warn_caps_lock(const ui::Object& box, std::string_view types) {
    // Caps Lock is tested first, so the data source is read only while it is on. A box without a
    // source has type 'U' and is warned only if types contains that letter.
    if (ui::caps_lock() && types.find(source_type(box)) != std::string_view::npos)
        ui::message_box(
            "Sie haben  die Großschreibung eingeschaltet!\rZifferneingabe so nicht möglich!",
            kCapsLockBoxType, "Eingabe", kCapsLockBoxTimeoutMs);
}

}  // namespace basedat::text_box
