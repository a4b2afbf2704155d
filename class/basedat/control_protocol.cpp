// The common control protocol: error routing, the shortcut menu, the hook
// object and the settings; the share of the input controls.
#include "class/basedat/control_protocol.h"

#include "class/basedat/error_codes.h"
#include "class/basedat/error_command.h"
#include "class/basedat/error_details.h"
#include "class/basedat/jform.h"
#include "class/basedat/jtoolbar.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/leading_number.h"
#include "platform/runtime/variables.h"
#include "platform/ui/edit_commands.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/mouse_object.h"
#include "platform/ui/shapes.h"
#include "proclib/host_objects.h"
#include "proclib/message_box.h"

namespace basedat {

namespace protocol {

namespace {

// Gives controls of different classes one shared behaviour through free functions that take the
// control and a set of traits. The state lives in properties of the control itself, so declare and
// declare_input have to run before the functions that read them. An error passes from on_error
// through route_error to resolve, and the answer comes back as a resolution code. The input part
// compares the value with xoldvalue, judges emptiness, paints the marking and sets the flag that
// records a change.
constexpr int kBoxType = 4096;  // OK only, system-modal, no icon
constexpr int kBoxTimeoutMs = 10000;
constexpr int kKeyEscape = 27;
constexpr double kOpaque = 1;

// The generic box; it has no answer, so the control goes on.
void show_generic_box(const ui::Object& self, const ControlTraits& traits, int number,
                      const std::string& method, int line) {
    std::string text = "Error #" + std::to_string(number) + " occurred in line " +
                       std::to_string(line) + " of " + method + " in object " + self.name();
    if (traits.library_box)
        proclib::jMESSAGEBOX(rt::Value(text), rt::Value(kBoxType),
                             rt::Value(ui::main_window().caption()), rt::Value(kBoxTimeoutMs));
    else
        ui::message_box(text, kBoxType, ui::main_window().caption(), kBoxTimeoutMs);
}

// The handler that the framework form or toolbar holding the object names.
ui::Object* find_handler(const ui::Object& self) {
    // A control without a window, or in one that is neither a jform nor a jtoolbar, gets no
    // handler, and resolve goes on to its next stage.
    ui::Form* window = self.form();
    if (auto* form = dynamic_cast<jform*>(window)) return form->FindErrorHandler(self);
    if (auto* toolbar = dynamic_cast<jtoolbar*>(window)) return toolbar->FindErrorHandler(self);
    return nullptr;
}

// The resolution of the first handler that applies, as its value.
rt::Value resolve(ui::Object& self, const ControlTraits& traits, int number,
                  const std::string& method, const std::string& qualified, int line) {
    // The stages are tried in order and the first that applies is final: the window's handler, the
    // host's error object, the error command, the generic box. Anything the handler answers other
    // than retry or cancel becomes continue.
    if (ui::Object* handler = find_handler(self)) {
        rt::Resolution r = handler->error(number, qualified, line);
        if (r == rt::Resolution::Retry) return rt::Value(std::string(ccMSG_RETRY));
        if (r == rt::Resolution::Cancel) return rt::Value(std::string(ccMSG_CANCEL));
        return rt::Value(std::string(ccMSG_CONTINUE));
    }
    if (proclib::HostObject* error_object = proclib::host::object(proclib::host::kError))
        return error_object
            ->call("ErrorHandler", {rt::Value(number), rt::Value(qualified), rt::Value(line)})
            .value_or(rt::Value());
    // Reached only without an error object; once that object exists its answer stands, even when
    // the call gives no value.
    if (std::optional<rt::Value> answer = run_error_command(qualified, number, line))
        return *answer;
    show_generic_box(self, traits, number, method, line);
    return rt::Value();
}

}  // namespace

// The object a dotted name leads to: its first part is thisform, this, a
// host object or a variable that holds an object; the rest a member path.
rt::Object* owner_named(ui::Object& self, const std::string& path) {
    // "thisform.pages.first" splits into the head "thisform" and the members "pages.first", which
    // are then looked up from the form. The two keywords win over a host object or variable of the
    // same name, and a host object over a variable.
    size_t dot = path.find('.');
    std::string head = path.substr(0, dot);
    std::string members = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    rt::Object* base = nullptr;
    if (rt::same_name(head, "thisform"))
        base = self.form();
    else if (rt::same_name(head, "this"))
        base = &self;
    else if (proclib::HostObject* host = proclib::host::object(head))
        base = host;
    else if (std::optional<rt::Value> v = rt::variables().get(head))
        base = object_in(*v).get();  // the variable keeps it alive
    // A name of one part is the owner itself.
    if (!base || members.empty()) return base;
    // Only a user interface object can be searched for members; for other objects a longer path
    // gives nullptr.
    auto* object = dynamic_cast<ui::Object*>(base);
    return object ? object->find(members) : nullptr;
}

void declare(ui::Object& self, const ControlTraits& traits) {
    // A property exists only where its trait asks for it, which is why show_menu tests for ohook
    // before reading it.
    if (traits.cshortcutmenuname)
        self.add_property("cshortcutmenuname", rt::Value(*traits.cshortcutmenuname));
    if (traits.ohook) self.add_property("ohook", rt::Value(rt::ObjectRef()));
    if (traits.nactivate) self.add_property("nactivate", rt::Value(*traits.nactivate));
    if (traits.nresizeart) self.add_property("nresizeart", rt::Value(*traits.nresizeart));
    if (traits.requery_guard) self.add_property("lrequery", rt::Value(false));
}

std::string route_error(ui::Object& self, const ControlTraits& traits, int tnError,
                        const std::string& tcMethod, int tnLine) {
    // While the control's lrequery flag is set an error ends here as continue: no handler is asked
    // and the stored error details stay untouched.
    if (traits.requery_guard && flag_of(self, "lrequery")) return std::string(ccMSG_CONTINUE);
    // The details are stored before resolve runs, because the same object's ErrorHandler may be
    // called there.
    if (proclib::HostObject* error_object = proclib::host::object(proclib::host::kError)) {
        std::string source;
        put(*error_object, "aerrors", rt::Value(details_array(detail_rows(tnError, &source))));
    }
    // The handlers get the name with the object in front; the generic box gets the bare method,
    // since its text names the object separately.
    std::string qualified = self.name() + "." + tcMethod;
    rt::Value answer = resolve(self, traits, tnError, tcMethod, qualified, tnLine);
    std::string_view code = resolution_code(answer);
    // Close-form is acted on by the form alone.
    if (code == ccMSG_CLOSEFORM) code = ccMSG_CONTINUE;
    return std::string(code);
}

rt::Resolution on_error(ui::Object& self, const ControlTraits& traits, const rt::Error& error) {
    // The run time names the object's own frame "form.object.method"; a
    // member's Error passes "member.method".
    std::string method = error.method;
    // For the object "form1.txtday" the method "form1.txtday.valid" is cut to "valid", and
    // route_error then makes "txtday.valid" of it. A name that does not start with the object's
    // own, or has nothing after it, is passed on whole.
    std::string own = self.qualified_name() + ".";
    if (method.size() > own.size() &&
        rt::same_name(std::string_view(method).substr(0, own.size()), own))
        method = method.substr(own.size());
    return to_resolution(route_error(self, traits, error.number, method, error.line));
}

void show_menu(ui::Object& self, const ControlTraits& traits, ShortcutMenuHook& own) {
    std::string name = text_of(self, "cshortcutmenuname");
    if (traits.menu_needs_name && name.empty()) return;
    rt::PrivateFrame frame;
    // Declared before the menu code runs so that code can find the control under this name; it
    // goes with the frame when the function ends. The reference is empty for a control that no
    // shared pointer owns.
    frame.declare("loObject", rt::Value(self.weak_from_this().lock()));
    ui::Popup popup(name);
    // The control fills the popup first and the hook object then works on the same popup, so it
    // can add to what is there; the menu is shown only after both.
    own.ShortcutMenu(popup);
    // Holds a reference of its own, so the hook object lives through its call even if the property
    // is cleared meanwhile.
    rt::ObjectRef hook =
        self.has_property("ohook") ? object_in(self.get_property("ohook")) : nullptr;
    if (auto* hook_menu = dynamic_cast<ShortcutMenuHook*>(hook.get()))
        hook_menu->ShortcutMenu(popup);
    popup.show_at_mouse();
}

void add_edit_bars(ui::Popup& popup, const EditPrompts& prompts) {
    // The actions capture nothing, so they depend neither on the prompts nor on a control staying
    // alive.
    popup.add_bar(prompts.cut, [] { ui::run_edit_command(ui::EditCommand::Cut); });
    popup.add_bar(prompts.copy, [] { ui::run_edit_command(ui::EditCommand::Copy); });
    popup.add_bar(prompts.paste, [] { ui::run_edit_command(ui::EditCommand::Paste); });
    popup.add_bar(prompts.clear, [] { ui::run_edit_command(ui::EditCommand::Clear); });
    popup.add_bar("\\-");
    popup.add_bar(prompts.select_all, [] { ui::run_edit_command(ui::EditCommand::SelectAll); });
}

void show_forms_menu(ui::Object& self) {
    // Does nothing for a control outside a jform.
    if (auto* form = dynamic_cast<jform*>(self.form())) form->ShowMenu();
}

void clear_hook(ui::Object& self) {
    // Lets go of the hook object but keeps the property, so show_menu finds an empty reference and
    // shows the control's own menu.
    self.set_property("ohook", rt::Value(rt::ObjectRef()));
}

void declare_input(ui::Object& self, const InputTraits& traits) {
    self.add_property("xoldvalue", rt::Value(false));
    self.add_property("lmarkchange", rt::Value(false));
    // The default name of the flag to set; mark_change reads it unless the traits fix the target
    // to the forms flag.
    self.add_property("cmarkchngvar", rt::Value(std::string(kFormsChangedFlag)));
    self.add_property("linitdone", rt::Value(false));
    if (traits.value_assign_flag) self.add_property("lisvalueasign", rt::Value(false));
    if (traits.empty_marking) {
        self.add_property("lmarkempty", rt::Value(false));
        self.add_property("nemptybackcolor", rt::Value(kEmptyBackColor));
        self.add_property("norigcolor", rt::Value(traits.norigcolor));
    }
    // Controls without a BackStyle get one as a plain property, because capture_colours and
    // paint_empty_marking read and write it by name.
    if (traits.keeps_backstyle) {
        self.add_property("noldbackstyle", rt::Value(0));
        if (!self.has_property(ui::Prop::BackStyle.name()))
            self.add_property(ui::Prop::BackStyle.name(), rt::Value(0));
    }
    if (traits.classified_empty) {
        self.add_property("cunbekannt", rt::Value(""));
        self.add_property("cfehlwert", rt::Value(""));
        self.add_property("lmarkonlyblank", rt::Value(false));
    }
}

bool cancelled(const InputTraits& traits) {
    // Escape counts under each setting of the cancel test; the object under the mouse is looked at
    // only where the traits ask for it.
    if (ui::last_key() == kKeyEscape) return true;
    if (traits.cancel != CancelTest::EscapeOrCancelButton) return false;
    ui::Object* under = ui::object_under_mouse();
    return under && flag_of(*under, "lCancel");
}

bool clear_failed_field_rule(ui::Object& self) {
    ui::Form* form = self.form();
    if (!form || !flag_of(*form, "lfieldrulefailed")) return false;
    // Reading the flag uses it up: the first call answers true, the next one false until a rule
    // fails again.
    form->set_property("lfieldrulefailed", rt::Value(false));
    return true;
}

void mark_change(ui::Object& self, const InputTraits& traits) {
    set_named_flag(self, traits.mark_target == MarkTarget::FormsFlag
                             ? std::string(kFormsChangedFlag)
                             : text_of(self, "cmarkchngvar"));
}

bool ischanged(const ui::Object& self, const InputTraits& traits) {
    // The traits choose the comparison: with trimmed text "abc" and "abc  " are the same value.
    rt::Value old = self.get_property("xoldvalue");
    rt::Value now = self.value();
    switch (traits.comparison) {
        case ChangeComparison::TrimmedText:
            return !rt::equal_ignoring_trailing_blanks(old, now);
        case ChangeComparison::Exact: {
            // A null against a value is a change, two nulls are not.
            if (old.is_null() || now.is_null()) return old.is_null() != now.is_null();
            // Values that cannot be compared give no order and count as changed.
            std::optional<int> order = rt::compare(old, now, rt::TextCompare::Strict);
            return !order || *order != 0;
        }
        case ChangeComparison::Plain:
            break;
    }
    // A null compares as .NULL., which is not true.
    if (old.is_null() || now.is_null()) return false;
    // As in the exact case, values that cannot be compared count as changed.
    std::optional<bool> same = rt::equals(old, now);
    return !same || !*same;
}

bool passes(const rt::Value& result) {
    // A null, a zero and any value that is neither logical nor numeric, such as a text, fail.
    if (result.is_null()) return false;
    if (result.kind() == rt::Kind::Logical) return result.as_logical();
    return result.is_numeric() && result.as_number() != 0;
}

bool judged_empty(const ui::Object& self, const rt::Value& value) {
    // A blank cunbekannt or cfehlwert counts for nothing.
    rt::Value unknown(text_of(self, "cunbekannt"));
    // The order of the tests matters: cunbekannt makes a value count as filled, cfehlwert as
    // empty, and only then does ordinary emptiness decide. With cunbekannt "0" and cfehlwert "99"
    // the number 0 is not empty while 99 is.
    rt::Value missing(text_of(self, "cfehlwert"));
    if (value.is_null()) return false;
    if (value.is_text()) {
        if (!unknown.is_empty() && rt::equals(value, unknown).value_or(false)) return false;
        if (!missing.is_empty() && rt::equals(value, missing).value_or(false)) return true;
        return value.is_empty();
    }
    if (value.is_numeric()) {
        double n = value.as_number();
        if (!unknown.is_empty() && n == rt::leading_value(unknown.as_text()).as_number())
            return false;
        if (!missing.is_empty() && n == rt::leading_value(missing.as_text()).as_number())
            return true;
        // With lmarkonlyblank set a zero is a real entry and is not marked.
        return n == 0 && !flag_of(self, "lmarkonlyblank");
    }
    return value.is_empty();
}

void paint_empty_marking(ui::Object& self, const InputTraits& traits, bool marked) {
    // Unmarking restores what capture_colours stored, so that has to run before the first marking;
    // otherwise the declared defaults are painted.
    self.set_property(ui::Prop::BackColor.name(),
                      self.get_property(marked ? "nemptybackcolor" : "norigcolor"));
    if (!traits.keeps_backstyle) return;
    // The style turns opaque along with the colour, since a transparent background would not show
    // it.
    self.set_property(ui::Prop::BackStyle.name(),
                      marked ? rt::Value(kOpaque) : self.get_property("noldbackstyle"));
}

void capture_colours(ui::Object& self, const InputTraits& traits) {
    // Call this only while the control is unmarked. Taken during a marking, the marking's colour
    // would be kept as the original and unmarking could no longer remove it.
    if (traits.keeps_backstyle)
        self.set_property("noldbackstyle", self.get_property(ui::Prop::BackStyle.name()));
    self.set_property("norigcolor", self.get_property(ui::Prop::BackColor.name()));
}

void set_named_flag(ui::Object& self, const std::string& name) {
    // A name without a dot, or with only the prefix "m.", is a variable. Otherwise the last dot
    // divides owner and property: "thisform.pages.lflag" sets lflag on the object
    // "thisform.pages".
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || (dot == 1 && rt::same_name(name.substr(0, 2), "m."))) {
        std::optional<rt::Value> v = rt::variables().get(name);
        // Only a variable that exists and is logical is set; none is created and no other kind is
        // overwritten.
        if (v && v->kind() == rt::Kind::Logical) rt::variables().set(name, rt::Value(true));
        return;
    }
    rt::Object* owner = owner_named(self, name.substr(0, dot));
    std::string property = name.substr(dot + 1);
    // The same rule for properties: an unknown owner or property is passed over without an error.
    if (!owner || !owner->has_property(property)) return;
    if (owner->get_property(property).kind() == rt::Kind::Logical)
        owner->set_property(property, rt::Value(true));
}

}  // namespace protocol

}  // namespace basedat
