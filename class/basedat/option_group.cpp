// The option groups' setters, cdisabled, empty marking and lifecycle.
#include "class/basedat/option_group.h"

#include <cmath>

#include "platform/runtime/error.h"
#include "platform/runtime/leading_number.h"
#include "platform/ui/shapes.h"

namespace basedat {

namespace {

// Takes over assignments to the group's state, stores the value and repaints through setbackcolor,
// which chooses between the resting and the marked colours. Painting waits for linitdone, which
// on_init sets after the colours have been captured. Enabling works on the buttons first and on
// the cdisabled list second. A reduced group hooks only the enabled state and readonly.
constexpr int kActivate = 3;  // takes part, passes the setting to the buttons
constexpr std::string_view kReadOnly = ui::Prop::ReadOnly.name();

// .NULL., texts and other kinds count as false; a number counts as true unless it is 0.
bool truth(const rt::Value& v) {
    if (v.is_null()) return false;
    if (v.kind() == rt::Kind::Logical) return v.as_logical();
    return v.is_numeric() && v.as_number() != 0;
}

// lisvalueasign is true just while a value is being assigned; the destructor resets it even when
// the assignment leaves by an exception.
struct ValueAssigning {
    ui::Object& group;
    explicit ValueAssigning(ui::Object& g) : group(g) {
        group.set_property("lisvalueasign", rt::Value(true));
    }
    ~ValueAssigning() { group.set_property("lisvalueasign", rt::Value(false)); }
};

}  // namespace

option_group::option_group(OptionGroupTraits traits)
    : input_control(ControlTraits{.right_click = RightClickMenu::Own, .nactivate = kActivate},
                    InputTraits{.cancel = CancelTest::EscapeOrCancelButton,
                                .value_assign_flag = true,
                                .empty_marking = true,
                                .norigcolor = traits.norigcolor,
                                .keeps_backstyle = true,
                                .classified_empty = true}),
      group_(traits) {
    add_property(kReadOnly, rt::Value(false));
    add_property("cdisabled", rt::Value(""));
    add_property("lenabled", rt::Value(true));
    set(ui::Prop::ButtonCount, rt::Value(2));
    on_assign(ui::Prop::Enabled.name(), [this](const rt::Value& v) { enabled_assign(v); });
    on_assign(kReadOnly, [this](const rt::Value& v) { readonly_assign(v); });
    if (group_.reduced) return;
    on_assign(ui::Prop::Value.name(), [this](const rt::Value& v) { value_assign(v); });
    on_assign("lenabled", [this](const rt::Value& v) { lenabled_assign(v); });
    on_assign(ui::Prop::Visible.name(), [this](const rt::Value& v) { visible_assign(v); });
}

void option_group::SetEnabled(bool tlEnabled) {
    run_method("SetEnabled", [&] { set_enabled(tlEnabled); });
}

void option_group::enabled_assign(const rt::Value& vNewVal) {
    run_method("enabled_assign", [&] {
        const bool on = truth(vNewVal);
        set_property(ui::Prop::Enabled.name(), rt::Value(on));
        // Every button takes the group's state first and the listed ones are switched off
        // afterwards; the other way round, enabling the group would undo cdisabled.
        for (ui::Object* button : buttons()) button->set_enabled(on);
        if (on) disable_listed();
        set_property("lenabled", rt::Value(on));
    });
}

void option_group::apply_cdisabled() {
    run_method("apply_cdisabled", [this] { disable_listed(); });
}

void option_group::disable_listed() {
    const std::string list = text_of(*this, "cdisabled");
    size_t from = 0;
    // The list "1;;3" gives the entries "1", "" and "3", and the empty one is skipped. After the
    // last entry from is one past the size, which ends the loop; an empty list gives a single
    // empty entry and disables nothing.
    while (from <= list.size()) {
        size_t to = list.find(';', from);
        if (to == std::string::npos) to = list.size();
        std::string_view entry(list.data() + from, to - from);
        from = to + 1;
        if (entry.empty()) continue;
        const double n = std::trunc(rt::leading_value(entry).as_number());
        // An entry whose number truncates to 0, such as 0.5, is passed over without an error.
        if (n == 0) continue;
        auto all = buttons();
        // With two buttons, 3 and -1 both raise. The continue keeps such a number from reaching
        // the index below, and the remaining entries still get their turn.
        if (n < 1 || n > double(all.size())) {
            rt::raise(rt::Fault(rt::kErrInvalidSubscript,
                                rt::standard_message(rt::kErrInvalidSubscript)));
            continue;
        }
        all[size_t(n) - 1]->set_enabled(false);
    }
}

void option_group::value_assign(const rt::Value& tValue) {
    ValueAssigning assigning(*this);
    set_property(ui::Prop::Value.name(), tValue);
    setbackcolor();
}

void option_group::readonly_assign(const rt::Value& tReadOnly) {
    set_property(kReadOnly, tReadOnly);
    if (!group_.reduced) setbackcolor();
}

void option_group::lenabled_assign(const rt::Value& tlenabled) {
    set_property("lenabled", tlenabled);
    setbackcolor();
}

void option_group::visible_assign(const rt::Value& tVisible) {
    // Assigning the state the group already has neither stores nor repaints anything.
    if (truth(tVisible) == visible()) return;
    set_property(ui::Prop::Visible.name(), rt::Value(truth(tVisible)));
    // Hiding needs no colours, so only a group that has become visible is repainted.
    if (visible()) setbackcolor();
}

bool option_group::counts_empty() const {
    return flag("lenabled") && protocol::judged_empty(*this, value());
}

void option_group::setbackcolor() {
    // Setters can run before on_init has captured the colours; until then there is nothing
    // reliable to paint back.
    if (!flag("linitdone")) return;
    if (!flag("lmarkempty")) {
        if (group_.restores_unmarked) paint_resting();
        return;
    }
    if (counts_empty())
        paint_marked();
    else
        paint_resting();
}

void option_group::paint_colour(const rt::Value& colour) {
    set_property(ui::Prop::BackColor.name(), colour);
    set_property(ui::Prop::BackStyle.name(), rt::Value(1));
}

bool option_group::on_init() {
    if (!group_.reduced) {
        // The colours are captured before linitdone allows painting, so that a marked colour is
        // never taken for the resting one.
        protocol::capture_colours(*this, input_traits());
        // Assigning the present state to itself brings the buttons and cdisabled into line with
        // it.
        set_enabled(enabled());
    }
    set_property("linitdone", rt::Value(true));
    if (!group_.reduced) setbackcolor();
    return true;
}

bool option_group::on_when() {
    // The value is recorded even when readonly then refuses the focus.
    set_property("xoldvalue", value());
    return !flag(kReadOnly);
}

void option_group::on_programmatic_change() {
    if (group_.reduced)
        AnyChange();
    else
        input_control::on_programmatic_change();
}

void option_group::on_refresh() {
    setbackcolor();
}

}  // namespace basedat
