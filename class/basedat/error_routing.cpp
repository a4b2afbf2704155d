// The shared error routing of framework forms and toolbars.
#include "class/basedat/error_routing.h"

#include <memory>

#include "class/basedat/error_codes.h"
#include "class/basedat/error_command.h"
#include "class/basedat/error_details.h"
#include "class/basedat/object_values.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/variables.h"
#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"
#include "proclib/host_objects.h"

namespace basedat::routing {

namespace {

// Records errors on a form or toolbar, gets a resolution for them and carries it out. The shared
// state is the object's aErrorInfo list and nlasterror, the row to report. declare has to come
// first, as set_error writes into the list it creates; handle_error then reads the row set_error
// marked. error takes the answer from the callback it is given and either returns a code or throws
// CancelUnwind to leave the running code.
constexpr int kBoxType = 1 + 48 + 4096;  // OK and Cancel, exclamation, system-modal
constexpr int kBoxTimeoutMs = 10000;
constexpr int kBoxCancel = 2;

// The handler's own error object, else the host's global one.
rt::ObjectRef error_object(const ui::Object& self) {
    if (rt::ObjectRef own = object_in(self.get_property("oerror"))) return own;
    proclib::HostObject* global = proclib::host::object(proclib::host::kError);
    return global ? global->shared_from_this() : nullptr;
}

// The error object's answer; an object without the operation gives none.
std::optional<rt::Value> ask_error_object(rt::Object& handler, int n, const std::string& m, int l) {
    auto* host_object = dynamic_cast<proclib::HostObject*>(&handler);
    if (!host_object) return std::nullopt;
    return host_object->call("ErrorHandler", {rt::Value(n), rt::Value(m), rt::Value(l)});
}

double cell_number(const rt::Value& v) {
    return v.is_numeric() && !v.is_null() ? v.as_number() : 0;
}

// The property when the object exists and the property holds text.
std::optional<std::string> text_in(const rt::Object* o, std::string_view name) {
    if (!o || !o->has_property(name)) return std::nullopt;
    rt::Value v = o->get_property(name);
    if (!v.is_text() || v.is_null()) return std::nullopt;
    return v.as_text();
}

// The level a cancel returns to: the global error object's, else the
// handler's own error object's, each taken when it holds text; empty for the
// outermost.
std::string cancel_target(const ui::Object& self) {
    constexpr std::string_view kProperty = "cReturnToOnCancel";
    // An empty text on the global object counts as held, so the object's own error object is then
    // not asked.
    std::optional<std::string> target =
        text_in(proclib::host::object(proclib::host::kError), kProperty);
    if (!target) target = text_in(object_in(self.get_property("oerror")).get(), kProperty);
    return target.value_or(std::string());
}

bool application_ending() {
    std::optional<rt::Value> stop = rt::variables().get("gnabbruch");
    if (stop && stop->is_numeric() && !stop->is_null() && stop->as_number() == 1) return true;
    return proclib::host::flag(proclib::host::kApp, "lprogende");
}

std::string value_text(const rt::Value& v) {
    if (v.is_text()) return v.as_text();
    // The fraction is cut off: 12.7 becomes "12".
    if (v.is_numeric() && !v.is_null()) return std::to_string(int64_t(v.as_number()));
    return {};
}

bool begins_with(const std::string& text, const std::string& prefix) {
    // An empty prefix never matches, so an error without a message text keeps its source.
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// Whether the error came from a member, whose resolution goes back to it.
bool members_error(const ui::Object& self, const Variant& variant, const std::string& method) {
    // A name without a dot is the object's own. With own_name_is_own, "f.Load" on an object f is
    // its own too, while "txt.Valid" belongs to a member; a dotted name containing dataenvironment
    // also counts as own.
    size_t dot = method.find('.');
    if (dot == std::string::npos) return false;
    if (variant.own_name_is_own && rt::same_name(method.substr(0, dot), self.name())) return false;
    return rt::fold_case(method).find("dataenvironment") == std::string::npos;
}

}  // namespace

void declare(ui::Object& self) {
    self.add_property("oerror", rt::Value(rt::ObjectRef()));
    self.add_property("nlasterror", rt::Value(0));
    self.add_property("aErrorInfo", rt::Value(rt::ArrayRef()));
    self.add_property("lerroroccurred", rt::Value(false));
    reset_error(self);
    // reset_error has just set 1, the blank row. 0 points at no row, so handle_error answers
    // continue until an error is recorded.
    self.set_property("nlasterror", rt::Value(0));
}

// Strips the object's own name, ignoring case: "Frm.Load" on frm gives "Load". Other names come
// back whole, and so does a bare "frm." with nothing after it.
std::string own_method(const ui::Object& self, const std::string& frame_name) {
    std::string prefix = self.name() + ".";
    if (frame_name.size() > prefix.size() &&
        rt::same_name(std::string_view(frame_name).substr(0, prefix.size()), prefix))
        return frame_name.substr(prefix.size());
    return frame_name;
}

std::string error(ui::Object& self, const Variant& variant, int tnError,
                  const std::string& tcMethod,
                  const std::function<std::string()>& record_and_handle) {
    if (variant.ignored_while_ending && application_ending()) {
        // run_error_command takes a text beginning with "*" as no command, so the global command
        // stays quiet for later errors as well.
        rt::set_error_command("*");
        return {};
    }
    // Filled before the callback runs, so a handler called from there finds the details of this
    // error.
    if (proclib::HostObject* global = proclib::host::object(proclib::host::kError)) {
        std::string source;
        put(*global, "aerrors", rt::Value(details_array(detail_rows(tnError, &source))));
    }
    std::string r(resolution_code(rt::Value(record_and_handle())));

    // Read after the callback, so a level set by the handler counts, and before the release below.
    std::string target = cancel_target(self);

    // Tested before the member case: closing applies to a member's error too, whereas its cancel
    // is only returned.
    if (r == ccMSG_CLOSEFORM) {
        self.release();  // waits until the running code has unwound
        throw rt::CancelUnwind{target};
    }
    // Hands back the code unchanged, cancel included; nothing is unwound here for a member.
    if (members_error(self, variant, tcMethod)) return r;
    if (r == ccMSG_RETRY) return r;
    if (r == ccMSG_CANCEL) {
        // When the outermost running method belongs to this object, the empty target unwinds
        // everything and the configured level is passed over.
        if (variant.stop_all_on_own_cancel && rt::call_stack::outermost_is_method_of(&self))
            throw rt::CancelUnwind{};
        throw rt::CancelUnwind{target};
    }
    return std::string(ccMSG_CONTINUE);
}

bool set_error(ui::Object& self, const Variant& variant, int tnError, const std::string& tcMethod,
               int tnLine) {
    self.set_property("lerroroccurred", rt::Value(true));
    std::string source;
    std::vector<std::vector<rt::Value>> rows = detail_rows(tnError, &source);
    if (variant.one_row) rows.resize(1);
    // An empty text in the first cell marks the blank list left by reset_error; a recorded row
    // holds the error number there.
    rt::ArrayRef list = self.get_property("aErrorInfo").as_array();
    size_t existing =
        list->at(1, 1).is_text() && list->at(1, 1).as_text().empty() ? 0 : list->rows();
    // One row is overwritten in place, else the rows go after the existing ones.
    size_t first = variant.one_row ? std::max<size_t>(existing, 1) : existing + 1;
    // With a blank list and two detail rows, first is 1 and the list gets 2 rows; one more row
    // then makes first 3 and the list 3 rows. With one_row, a list of one row stays at one.
    list->redimension(first - 1 + rows.size(), cnAERR_MAX);
    // Taken once, so all rows of one error carry the same time.
    rt::DateTime now = rt::now();
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t row = first + i;
        // Columns 1 to 7 come from the run time's details, the later ones from this call.
        for (int c = 0; c < kDetailColumns; ++c)
            list->at(row, c + 1) = size_t(c) < rows[i].size() ? rows[i][c] : rt::Value();
        list->at(row, cnAERR_METHOD) = rt::Value(tcMethod);
        list->at(row, cnAERR_LINE) = rt::Value(tnLine);
        // A source that merely starts with the message is stored as empty text, which makes
        // handle_error leave out the code line.
        std::string message = value_text(rows[i][cnAERR_MESSAGE - 1]);
        list->at(row, cnAERR_SOURCE) = rt::Value(begins_with(source, message) ? "" : source);
        list->at(row, cnAERR_DATETIME) = rt::Value(now);
        list->at(row, cnAERR_MAX) = rt::Value("");
    }
    // Points at the last row, so of several detail rows handle_error reports the final one.
    self.set_property("nlasterror", rt::Value(int(list->rows())));
    return true;
}

std::string handle_error(ui::Object& self, const Variant& variant) {
    rt::ArrayRef list = self.get_property("aErrorInfo").as_array();
    size_t row = size_t(number_of(self, "nlasterror").value_or(0));
    // Without a list or a valid row there is nothing to report, and the error counts as continue.
    if (!list || row < 1 || row > list->rows()) return std::string(ccMSG_CONTINUE);
    int n = int(cell_number(list->at(row, cnAERR_NUMBER)));
    std::string m = self.name() + "." + value_text(list->at(row, cnAERR_METHOD));
    int l = int(cell_number(list->at(row, cnAERR_LINE)));
    std::string source = value_text(list->at(row, cnAERR_SOURCE));

    const std::string gap(variant.tab_after_caption ? ccTAB : "");
    auto line = [&](std::string_view caption, const std::string& value) {
        return std::string(caption) + gap + value;
    };
    std::string text = line(ccMSG_ERROR_NUM, std::to_string(n));
    text += std::string(ccCR) + line(ccMSG_MESSAGE, value_text(list->at(row, cnAERR_MESSAGE)));
    if (source.find_first_not_of(' ') != std::string::npos)
        text += std::string(ccCR) + line(ccMSG_CODE, source);
    if (l != 0) text += std::string(ccCR) + line(ccMSG_LINE_NUM, std::to_string(l));
    text += std::string(ccCR) + line(ccMSG_METHOD, m);

    // Has to stand before the handlers: a focus error is passed over without asking the error
    // object, the command or the user.
    if (variant.focus_error_passes && n == cnERR_CANT_SET_FOCUS) return std::string(ccMSG_CONTINUE);
    // The first responder found decides. An error object that gives no answer still ends the
    // search, and its missing answer counts as continue.
    if (rt::ObjectRef handler = error_object(self)) {
        std::optional<rt::Value> answer = ask_error_object(*handler, n, m, l);
        return std::string(resolution_code(answer.value_or(rt::Value())));
    }
    // No command and a failed command both give nullopt, and the message box is then the last
    // resort.
    if (auto answer = run_error_command(m, n, l)) return std::string(resolution_code(*answer));
    // The platform's box, which service mode does not silence.
    int pressed = ui::message_box(text, kBoxType, ui::main_window().caption(), kBoxTimeoutMs);
    // Only Cancel cancels; OK and any other result of the box, such as one after its timeout,
    // continue.
    return std::string(pressed == kBoxCancel ? ccMSG_CANCEL : ccMSG_CONTINUE);
}

// Installs one row of empty texts, the state set_error recognises as a list without errors, and
// points nlasterror at it.
bool reset_error(ui::Object& self) {
    self.set_property("lerroroccurred", rt::Value(false));
    auto list = std::make_shared<rt::Array>(1, cnAERR_MAX);
    for (int c = 1; c <= cnAERR_MAX; ++c) list->at(1, c) = rt::Value("");
    self.set_property("aErrorInfo", rt::Value(list));
    self.set_property("nlasterror", rt::Value(1));
    return true;
}

}  // namespace basedat::routing
