// The protocol every framework control carries, on top of its toolkit kind.
//
// control<Kind> routes the errors of the object's methods upward: the
// handler that FindErrorHandler of the framework form or toolbar holding the
// object names, else the host's oError, else the
// global error command, else the generic box; it builds the shortcut menu
// from its own ShortcutMenu and that of its hook object ohook, clears ohook
// on Destroy, and declares the settings the activation engine and the
// resizer read (nactivate, nresizeart). What a class carries of it, and its
// variants, it says in its ControlTraits.
//
// input_control<Kind> adds the share of the input controls: Valid with its
// cancel and field-rule tests, the Validation hook and the change marking
// through cmarkchngvar, ischanged against xoldvalue (kept on taking the
// focus) with the comparison the class chooses, AnyChange on every change,
// and the empty marking (setbackcolor) that a class may replace.
//
// A class calls the protocol's event code first when it overrides an event
// (control<Kind>::on_destroy(), ...), as the language's DODEFAULT does.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "class/basedat/object_values.h"
#include "platform/runtime/value.h"
#include "platform/ui/object.h"
#include "platform/ui/popup.h"

namespace basedat {

// Adds bars to a control's shortcut menu. Every framework control is one; a
// hook object (ohook) is one when it has a ShortcutMenu.
class ShortcutMenuHook {
public:
    virtual ~ShortcutMenuHook() = default;
    virtual void ShortcutMenu(ui::Popup& popup) = 0;
};

// What a right click does.
enum class RightClickMenu {
    None,   // nothing of the protocol
    Own,    // the control's ShowMenu
    Forms,  // the ShowMenu of the framework form that holds the control
};

struct ControlTraits {
    bool error_routing = true;
    // The generic error box goes through jMESSAGEBOX, silent in service mode.
    bool library_box = false;
    // While lrequery is true an error is ignored (list and combo boxes).
    bool requery_guard = false;
    RightClickMenu right_click = RightClickMenu::None;
    bool destroy_clears_hook = false;
    // ShowMenu does nothing while cshortcutmenuname is empty.
    bool menu_needs_name = false;
    // Settings a class declares, with their defaults; nullopt: not declared.
    std::optional<int> nactivate = 1;
    std::optional<int> nresizeart = 7;
    std::optional<std::string> cshortcutmenuname = std::string("shortcut");
    bool ohook = true;
};

// The protocol's steps, for any object; control<Kind> calls them.
namespace protocol {

// Declares the settings of the traits on the object.
void declare(ui::Object& self, const ControlTraits& traits);
// The resolution code of an error of the object's method tcMethod (a plain
// name), or of a member's (a name with a point, from the member's Error).
std::string route_error(ui::Object& self, const ControlTraits& traits, int tnError,
                        const std::string& tcMethod, int tnLine);
// The run time's error as the object's Error receives it.
rt::Resolution on_error(ui::Object& self, const ControlTraits& traits, const rt::Error& error);
void show_menu(ui::Object& self, const ControlTraits& traits, ShortcutMenuHook& own);
// The edit bars of a shortcut menu: cut, copy, paste, clear, a separator and
// select all, with these prompts, each running its edit command.
struct EditPrompts {
    const char *cut, *copy, *paste, *clear, *select_all;
};
void add_edit_bars(ui::Popup& popup, const EditPrompts& prompts);
// The framework form's ShowMenu, when the object lies on one.
void show_forms_menu(ui::Object& self);
void clear_hook(ui::Object& self);

}  // namespace protocol

template <class Kind>
class control : public Kind, public ShortcutMenuHook {
public:
    std::string Error(int tnError, const std::string& tcMethod, int tnLine) {
        return protocol::route_error(*this, traits_, tnError, tcMethod, tnLine);
    }
    void ShowMenu() { protocol::show_menu(*this, traits_, *this); }
    // Hook: the control's own bars.
    void ShortcutMenu(ui::Popup&) override {}
    void Release() { this->release(); }
    void SetEnabled(bool tlenabled) { this->set_enabled(tlenabled); }

protected:
    template <class... Args>
    explicit control(ControlTraits traits, Args&&... args)
        : Kind(std::forward<Args>(args)...), traits_(std::move(traits)) {
        protocol::declare(*this, traits_);
        if (traits_.error_routing) this->declare_code({"Error"});
    }

    rt::Resolution on_error(const rt::Error& error) override {
        if (!traits_.error_routing) return Kind::on_error(error);
        return protocol::on_error(*this, traits_, error);
    }
    void on_right_click() override {
        if (traits_.right_click == RightClickMenu::Own) ShowMenu();
        if (traits_.right_click == RightClickMenu::Forms) protocol::show_forms_menu(*this);
    }
    void on_destroy() override {
        if (traits_.destroy_clears_hook) protocol::clear_hook(*this);
    }

private:
    ControlTraits traits_;
};

// How ischanged compares the value with xoldvalue.
enum class ChangeComparison {
    Plain,        // the runtime's comparison
    Exact,        // texts of different length differ
    TrimmedText,  // texts without their trailing blanks
};

// What lets Valid pass at once, without validating.
enum class CancelTest {
    Escape,                // the last key was Escape
    EscapeOrCancelButton,  // or the object under the mouse has a true lCancel
};

// The flag a validated change sets.
enum class MarkTarget {
    NamedFlag,  // the one cmarkchngvar names
    FormsFlag,  // the owning form's lischanged
};

struct InputTraits {
    CancelTest cancel = CancelTest::Escape;
    ChangeComparison comparison = ChangeComparison::Plain;
    MarkTarget mark_target = MarkTarget::NamedFlag;
    // Declares lisvalueasign; ProgrammaticChange skips AnyChange while it is true.
    bool value_assign_flag = false;
    // Declares lmarkempty, nemptybackcolor and norigcolor (with this default).
    bool empty_marking = false;
    double norigcolor = 16777215;
    // Declares noldbackstyle; a marked control is opaque.
    bool keeps_backstyle = false;
    // Declares cunbekannt, cfehlwert and lmarkonlyblank.
    bool classified_empty = false;
};

namespace protocol {

inline constexpr double kEmptyBackColor = 12171775;  // red 255, green 185, blue 185
inline constexpr std::string_view kFormsChangedFlag = "thisform.lischanged";

void declare_input(ui::Object& self, const InputTraits& traits);
// Whether Valid passes at once.
bool cancelled(const InputTraits& traits);
// Clears a true lfieldrulefailed of the object's form; true when it did.
bool clear_failed_field_rule(ui::Object& self);
// Sets the flag that a validated change marks (when it exists and is logical).
void mark_change(ui::Object& self, const InputTraits& traits);
bool ischanged(const ui::Object& self, const InputTraits& traits);
// Whether Valid's result lets the focus leave: true, or a number other than 0.
bool passes(const rt::Value& result);
// The value judged by cunbekannt, cfehlwert and lmarkonlyblank: empty or not.
bool judged_empty(const ui::Object& self, const rt::Value& value);
// The marked colours (nemptybackcolor, opaque where the style is kept) or the
// resting ones (norigcolor, noldbackstyle).
void paint_empty_marking(ui::Object& self, const InputTraits& traits, bool marked);
// Keeps the resting back colour (and style) as the control has them now.
void capture_colours(ui::Object& self, const InputTraits& traits);
// Sets the logical flag a text names: "thisform.x", "this.x" a property of
// the object's form or of the object ("thisform.Container1.x" of a member),
// "name.x" one of the host object or of the object the variable holds, else
// the variable of that name. Anything missing or not logical is left alone.
void set_named_flag(ui::Object& self, const std::string& name);
// The object a dotted path leads to: its first part thisform, this, a host
// object or a variable that holds an object, the rest a member path; nullptr
// when nothing is there.
rt::Object* owner_named(ui::Object& self, const std::string& path);

}  // namespace protocol

template <class Kind>
class input_control : public control<Kind> {
public:
    rt::Value Valid() {
        if (protocol::cancelled(input_)) return rt::Value(true);
        if (protocol::clear_failed_field_rule(*this)) return rt::Value(0);
        rt::Value r = Validation();
        if (protocol::passes(r) && this->flag("lmarkchange") && ischanged())
            protocol::mark_change(*this, input_);
        return r;
    }
    // Hooks: the control's own check (its result is Valid's), and its
    // reaction to every change of the value.
    virtual rt::Value Validation() { return rt::Value(true); }
    virtual void AnyChange() {}
    bool ischanged() const { return protocol::ischanged(*this, input_); }
    // The empty marking: nothing before linitdone; the marked colours while
    // lmarkempty is true and the value is judged empty.
    virtual void setbackcolor() {
        if (!this->flag("linitdone")) return;
        bool marked = this->flag("lmarkempty") &&
                      (input_.classified_empty ? protocol::judged_empty(*this, this->value())
                                               : this->value().is_empty());
        protocol::paint_empty_marking(*this, input_, marked);
    }
    const InputTraits& input_traits() const { return input_; }

protected:
    template <class... Args>
    input_control(ControlTraits traits, InputTraits input, Args&&... args)
        : control<Kind>(std::move(traits), std::forward<Args>(args)...), input_(input) {
        protocol::declare_input(*this, input_);
    }

    bool flag(std::string_view name) const { return flag_of(*this, name); }

    rt::Value on_valid() override { return Valid(); }
    void on_got_focus() override { this->set_property("xoldvalue", this->value()); }
    void on_interactive_change() override { AnyChange(); }
    void on_programmatic_change() override {
        if (input_.value_assign_flag && flag("lisvalueasign")) return;
        AnyChange();
    }

private:
    InputTraits input_;
};

}  // namespace basedat
