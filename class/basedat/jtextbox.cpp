// The text box: object modes, focus and empty colouring, entry selection,
// the edit menu and the keys.
#include "class/basedat/jtextbox.h"

#include <QString>
#include <string_view>

#include "class/basedat/jgrid.h"
#include "platform/ui/binding.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/table_source.h"

namespace basedat {

namespace {

// Controls how a text box looks and reacts over its life: Init and Refresh apply the object mode
// first and then the empty marking. BackColor is what the user sees, while nbackcolor keeps the
// resting colour, so that leaving the box can undo the focus colour. The assign handlers repaint
// after a change of state, but hold back inside a grid. No painting of the empty marking happens
// until Init has set linitdone.
constexpr int kKeyBackspace = 127;
constexpr double kFocusColor = 11599871;  // red 255, green 255, blue 176
constexpr double kWhite = 16777215;
constexpr double kBlack = 0;
constexpr double kYellow = 65535;
constexpr double kDarkGrey = 8421504;    // red, green and blue 128
constexpr double kLightGrey = 12632256;  // red, green and blue 192
constexpr int kAlignLeft = 0;
constexpr int kCapsLockBoxType = 16 + 4096;  // stop icon, OK, system-modal
constexpr int kCapsLockBoxTimeoutMs = 10000;

const ui::PropName kSelectOnEntry{"SelectOnEntry"};

// One row of settings per mode letter; a field without a value leaves that property of the box as
// it is.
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
// Resets the pointer and nothing else, so a box that leaves mode H for an empty cobjmode stays
// invisible until something else shows it.
const ObjMode kDefaultMode{'\0',         std::nullopt, std::nullopt, ui::kPointerDefault,
                           std::nullopt, std::nullopt, std::nullopt};

// Only the first character counts, and case matters: "Rx" gives mode R, "r" the default.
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
    // A source that names no known table field falls through to the value read below.
    if (std::optional<ui::FieldSource> f = ui::field_source(source); f && f->table)
        if (const table::Field* field = f->table->find_field(f->field)) return field->type;
    std::optional<rt::Value> v = ui::read_source(box, source);
    return v ? v->type_letter() : 'U';
}

// The 'U' of a box without a source is not in the list, so such a box gets no Caps Lock warning.
bool takes_digits(char type) {
    return std::string_view("NFIDT").find(type) != std::string_view::npos;
}

}  // namespace

jtextbox::jtextbox()
    : input_control(ControlTraits{.right_click = RightClickMenu::Own, .destroy_clears_hook = true},
                    InputTraits{.cancel = CancelTest::EscapeOrCancelButton,
                                .comparison = ChangeComparison::TrimmedText,
                                .value_assign_flag = true,
                                .empty_marking = true,
                                .classified_empty = true}) {
    add_class("jtextbox");
    add_property("cobjmode", rt::Value(""));
    add_property("lmarkfocus", rt::Value(true));
    add_property("nfocuscolor", rt::Value(kFocusColor));
    add_property("nbackcolor", rt::Value(0));
    add_property("lmarkall", rt::Value(false));
    add_property("lcontainedingrid", rt::Value(false));
    add_property("cexclchar", rt::Value(""));
    add_property(kSelectOnEntry.name(), rt::Value(true));
    on_assign(ui::Prop::ReadOnly.name(), [this](const rt::Value& v) { readonly_assign(v); });
    on_assign(ui::Prop::Visible.name(), [this](const rt::Value& v) { visible_assign(v); });
    on_assign(ui::Prop::FontSize.name(), [this](const rt::Value& v) { fontsize_assign(v); });
    on_assign(ui::Prop::Height.name(), [this](const rt::Value& v) { height_assign(v); });
}

bool jtextbox::on_init() {
    // The order matters: setbackcolor does nothing before linitdone is set, and capture_colours
    // must come after setobjmode to find the colours of the mode.
    set_property("linitdone", rt::Value(true));
    setobjmode();
    protocol::capture_colours(*this, input_traits());
    setbackcolor();
    set_property("xoldvalue", value());
    return true;
}

void jtextbox::setobjmode() {
    const ObjMode& m = objmode_of(text_of(*this, "cobjmode"));
    // Tells readonly_assign not to repaint while the mode is only partly applied; Done clears the
    // flag even if a property assignment throws.
    in_objmode_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{in_objmode_};
    if (m.back) set_property(ui::Prop::BackColor.name(), rt::Value(*m.back));
    if (m.fore) set_property(ui::Prop::ForeColor.name(), rt::Value(*m.fore));
    if (m.pointer) set_property(ui::Prop::MousePointer.name(), rt::Value(*m.pointer));
    if (m.tab_stop) set_property(ui::Prop::TabStop.name(), rt::Value(*m.tab_stop));
    if (m.read_only) set_property(ui::Prop::ReadOnly.name(), rt::Value(*m.read_only));
    if (m.visible) set_property(ui::Prop::Visible.name(), rt::Value(*m.visible));
}

// A text is judged by what the box displays, without the characters of
// cexclchar; other kinds as the protocol judges them.
bool jtextbox::marked_empty() const {
    const rt::Value v = value();
    if (!v.is_text() || v.is_null()) return protocol::judged_empty(*this, v);
    const rt::Value unknown(text_of(*this, "cunbekannt"));
    const rt::Value missing(text_of(*this, "cfehlwert"));
    // The value in cunbekannt counts as filled and the one in cfehlwert as empty, whatever the box
    // displays; cunbekannt wins if both match. Values that cannot be compared count as different.
    if (!unknown.is_empty() && rt::equals(v, unknown).value_or(false)) return false;
    if (!missing.is_empty() && rt::equals(v, missing).value_or(false)) return true;
    const std::string excluded = text_of(*this, "cexclchar");
    // With cexclchar "/-" a displayed " / - " is empty, while " /5- " is not because of the 5.
    for (char c : shown_text())
        if (c != ' ' && excluded.find(c) == std::string::npos) return false;
    return true;
}

void jtextbox::setbackcolor() {
    if (!flag_of(*this, "linitdone")) return;
    const bool marked = flag_of(*this, "lmarkempty") && marked_empty();
    protocol::paint_empty_marking(*this, input_traits(), marked);
    // Keeps the colour just painted, marked or not, as the one on_lost_focus restores.
    set_property("nbackcolor", get_property(ui::Prop::BackColor.name()));
}

// Also inside a grid; nothing before linitdone.
void jtextbox::AnyChange() {
    setbackcolor();
}

void jtextbox::ShortcutMenu(ui::Popup& popup) {
    protocol::add_edit_bars(
        popup, {"\\<Ausschneiden", "\\<Kopieren", "\\<Einfügen", "\\<Löschen", "\\<Markieren"});
}

void jtextbox::fontsize_assign(const rt::Value& vNewVal) {
    set_property(ui::Prop::FontSize.name(), vNewVal);
}

void jtextbox::height_assign(const rt::Value& vNewVal) {
    set_property(ui::Prop::Height.name(), vNewVal);
}

void jtextbox::readonly_assign(const rt::Value& tReadOnly) {
    set_property(ui::Prop::ReadOnly.name(), tReadOnly);
    // Inside setobjmode the repaint is left to the caller, as on_init and on_refresh both call
    // setbackcolor afterwards.
    if (!flag_of(*this, "lcontainedingrid") && !in_objmode_) setbackcolor();
}

void jtextbox::visible_assign(const rt::Value& tVisible) {
    // Assigning the present state again changes nothing and so causes no repaint; a value that is
    // not logical goes on to set_property.
    if (tVisible.kind() == rt::Kind::Logical && tVisible.as_logical() == visible()) return;
    set_property(ui::Prop::Visible.name(), tVisible);
    if (visible() && !flag_of(*this, "lcontainedingrid")) setbackcolor();
}

void jtextbox::on_got_focus() {
    select_on_entry();
    if (flag_of(*this, "lcontainedingrid")) tell_grid();
    input_control::on_got_focus();
    // BackColor must be saved before the focus colour replaces it, or on_lost_focus would restore
    // the focus colour.
    set_property("nbackcolor", get_property(ui::Prop::BackColor.name()));
    if (flag_of(*this, "lmarkfocus"))
        set_property(ui::Prop::BackColor.name(), get_property("nfocuscolor"));
}

// The box's grid (its column's parent) learns that a cell got the focus.
void jtextbox::tell_grid() {
    // A box without a parent, or whose column does not sit in a jgrid, ends in the error below.
    ui::Object* column = parent();
    auto* grid = dynamic_cast<jgrid*>(column ? column->parent() : nullptr);
    if (grid)
        grid->columngotfocus();
    else
        rt::raise(rt::Fault(rt::kErrPropertyNotFound, {}, "COLUMNGOTFOCUS"));
}

// From the start: the whole displayed text for a number or a box aligned
// right or centred, else the text without its trailing blanks.
void jtextbox::select_on_entry() {
    set_property(ui::Prop::SelStart.name(), rt::Value(0));
    const std::string format = text(ui::Prop::Format);
    // Any one of lmarkall, SelectOnEntry or a K in Format is enough to select; otherwise the
    // cursor just goes to the start.
    if (!flag_of(*this, "lmarkall") && !flag_of(*this, kSelectOnEntry.name()) &&
        format.find_first_of("Kk") == std::string::npos)
        return;
    std::string shown = shown_text();
    // "Abc   " shrinks to three characters. For blanks only, the search returns npos, and npos + 1
    // is 0, so the whole text is erased and nothing is selected.
    if (!value().is_numeric() && int(number(ui::Prop::Alignment)) == kAlignLeft)
        shown.erase(shown.find_last_not_of(' ') + 1);
    // The length is counted in QString units instead of bytes: "Grün" has 5 bytes in UTF-8 but
    // gives 4.
    set_property(ui::Prop::SelLength.name(), rt::Value(int(QString::fromStdString(shown).size())));
}

void jtextbox::on_lost_focus() {
    set_property(ui::Prop::BackColor.name(), get_property("nbackcolor"));
}

void jtextbox::on_key_press(int nKeyCode, int) {
    // With nothing left to delete, the key's default action is suppressed.
    if (nKeyCode == kKeyBackspace && value().is_empty()) no_default();
    if (ui::caps_lock() && takes_digits(source_type(*this)))
        ui::message_box(
            "Sie haben  die Großschreibung eingeschaltet!\rZifferneingabe so nicht möglich!",
            kCapsLockBoxType, "Eingabe", kCapsLockBoxTimeoutMs);
}

void jtextbox::on_refresh() {
    // Reapplying the mode picks up a changed cobjmode, and also overwrites colours or states set
    // directly since; the empty marking must follow, as it paints over the mode's back colour.
    setobjmode();
    setbackcolor();
}

}  // namespace basedat
