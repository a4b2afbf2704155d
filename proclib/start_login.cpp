// The login loop and the lock check over the host's objects; the boxes are
// the platform's own, so they show in service mode too.
#include "proclib/start_login.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "platform/ui/input_wait.h"
#include "platform/ui/message_box.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"

namespace proclib {

namespace {

constexpr int kAttempts = 3;

// The host object, or nullptr after the error for a missing one was continued.
HostObject* required(std::string_view name) {
    return rt::guarded<HostObject*>([&]() -> rt::Result<HostObject*> {
               if (HostObject* o = host::object(name)) return o;
               return rt::Fault(rt::kErrVariableNotFound, {}, std::string(name));
           })
        .value_or(nullptr);
}

// The operation's answer; .F. after the error for a missing one was continued.
rt::Value ask(HostObject& o, std::string_view operation, const std::vector<rt::Value>& arguments) {
    return rt::guarded<rt::Value>([&]() -> rt::Result<rt::Value> {
               if (auto answer = o.call(operation, arguments)) return *answer;
               return rt::Fault(rt::kErrPropertyNotFound, {}, std::string(operation));
           })
        .value_or(rt::Value(false));
}

// A logical answer counts as 1 or 0.
double as_count(const rt::Value& answer) {
    if (answer.kind() == rt::Kind::Logical && !answer.is_null()) return answer.as_logical() ? 1 : 0;
    return number_or(answer, 0);
}

void set_flag(std::string_view object_name, std::string_view property) {
    if (HostObject* o = required(object_name))
        if (!o->set_property(property, rt::Value(true))) o->add_property(property, rt::Value(true));
}

// The login loop: true once a login succeeded.
bool logged_in(const rt::Value& rights, const std::string& title) {
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        HostObject* user = required(host::kUser);
        if (!user) return false;
        const double answer =
            as_count(ask(*user, "login", {rights, rt::Value(true), rt::Value(true)}));
        if (answer >= 1) return true;
        ui::message_box("Loginfehler!\rProgrammstart nicht möglich!", 4112, title, 5000);
        if (answer == -1) break;
    }
    set_flag(host::kApp, "lprogende");
    return false;
}

// True when the user may start the locked system.
bool passes_lock(const std::string& title) {
    HostObject* user = required(host::kUser);
    if (!user) return false;
    const rt::Value right =
        ask(*user, "is_right",
            {rt::Value("ADMSTART"), rt::Value(""), rt::Value(true), rt::Value(true)});
    if (as_count(right) == 0) {
        ui::message_box(
            "Achtung! System vom Systemadministrator gesperrt!\rSie haben nicht die Rechte das "
            "Programm trotzdem zu starten!",
            48, title, 30000);
        set_flag(host::kApp, "lprogende");
        return false;
    }
    set_flag(host::kApp, "ladminstop");
    return true;
}

}  // namespace

std::vector<rt::Value>& unattended_user() {
    static std::vector<rt::Value> user{
        rt::Value("SYS"),      rt::Value("Sysadmin"), rt::Value(""),      rt::Value("Sysadmin"),
        rt::Value(true),       rt::Value(""),         rt::Value("ADMIN"), rt::Value(1),
        rt::Value("Sysadmin"), rt::Value(""),         rt::Value("")};
    return user;
}

bool applogin(const rt::Value& tcrights) {
    HostObject* config = required(host::kAppConfig);
    if (!config) return false;
    const rt::Value rights(text_or_empty(tcrights));
    const std::string title = text_or_empty(config->get_property("cappnamelong"));
    bool go_on = true;
    if (host::flag(host::kAppConfig, "ldologin")) {
        go_on = logged_in(rights, title);
    } else if (HostObject* user = required(host::kUser)) {
        ask(*user, "set_user", unattended_user());
    } else {
        go_on = false;
    }
    ui::take_input(1);
    rt::VariableStore& vars = rt::variables();
    if (!vars.exists("gnstartoption")) vars.declare_public("gnstartoption", rt::Value(0));
    const std::optional<rt::Value> start_option = vars.get("gnstartoption");
    if (go_on && start_option && number_or(*start_option, 0) == 1) go_on = passes_lock(title);
    return go_on;
}

}  // namespace proclib
