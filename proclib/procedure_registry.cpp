// The registry filling: each procedure takes its arguments by position; one
// the caller left out arrives as .F., as the language passes it.
#include "proclib/procedure_registry.h"

#include <algorithm>
#include <cstddef>
#include <source_location>
#include <type_traits>
#include <utility>
#include <vector>

#include "proclib/date_compare.h"
#include "proclib/date_names.h"
#include "proclib/date_stamps.h"
#include "proclib/date_time.h"
#include "proclib/form_launchers.h"
#include "proclib/list_strings.h"
#include "proclib/message_box.h"
#include "proclib/month_bounds.h"
#include "proclib/number_texts.h"
#include "proclib/record_helpers.h"
#include "proclib/rounding.h"
#include "proclib/script_procedures.h"
#include "proclib/text_helpers.h"
#include "proclib/value_conversions.h"
#include "proclib/wait_window.h"

namespace proclib {

namespace {

const rt::Value& at(const rt::Arguments& args, size_t i) {
    static const rt::Value omitted(false);
    return args.passed(i) ? args[i] : omitted;
}

template <class R>
rt::Value result(R&& r) {
    return rt::Value(std::forward<R>(r));
}

// The i-th argument as parameter P; a trailing source location is the
// script's line (an empty location), not this file's.
template <class P>
decltype(auto) argument(const rt::Arguments& args, size_t i) {
    if constexpr (std::is_same_v<std::decay_t<P>, std::source_location>)
        return std::source_location{};
    else
        return at(args, i);
}

template <class R, class... P, size_t... I>
rt::Value call(R (*f)(P...), const rt::Arguments& args, std::index_sequence<I...>) {
    return result(f(argument<P>(args, I)...));
}

// A launcher: its first argument names the class or file, the rest go on to
// the form as they were passed, by reference too.
rt::Procedure launcher(rt::Value (*f)(std::string_view, rt::Arguments&)) {
    return [f](rt::Arguments& args) {
        const rt::Value& name = at(args, 0);
        rt::Arguments rest = args.from(1);
        rt::Value result = f(name.is_text() ? name.as_text() : std::string_view(), rest);
        rest.write_back();
        return result;
    };
}

// A procedure of value parameters.
template <class R, class... P>
rt::Procedure by_position(R (*f)(P...)) {
    return [f](rt::Arguments& args) { return call(f, args, std::index_sequence_for<P...>{}); };
}

// The arguments from the first-th on, at most max of them.
std::vector<rt::Value> rest(const rt::Arguments& args, size_t first, size_t max) {
    std::vector<rt::Value> out;
    for (size_t i = first; i < args.count() && out.size() < max; ++i) out.push_back(args[i]);
    return out;
}

}  // namespace

void register_procedures(rt::Procedures& registry) {
    // Values and lists.
    registry.add("TYPE2STR", by_position(&TYPE2STR));
    registry.add("STR2TYPE", by_position(&STR2TYPE));
    registry.add("GetOrgVal", by_position(&GetOrgVal));
    registry.add("countlistvalue", by_position(&countlistvalue));
    registry.add("ListValueType", by_position(&ListValueType));
    // Dates.
    registry.add("DATETIME_COMP", by_position(&DATETIME_COMP));
    registry.add("DT_COMP", by_position(&DT_COMP));
    registry.add("Wochentag", by_position(&Wochentag));
    registry.add("jCMonth", by_position(&jCMonth));
    registry.add("jDTOC", by_position(&jDTOC));
    registry.add("jTTOC", by_position(&jTTOC));
    registry.add("DATE2DT", by_position(&DATE2DT));
    registry.add("jFirstDayOfMonth", by_position(&jFirstDayOfMonth));
    registry.add("jLastDayOfMonth", by_position(&jLastDayOfMonth));
    // Texts and numbers.
    registry.add("DropLastChar", by_position(&DropLastChar));
    registry.add("str_0", by_position(&str_0));
    registry.add("jRunden", by_position(&jRunden));
    // Messages and waits.
    registry.add("jMESSAGEBOX", by_position(&jMESSAGEBOX));
    registry.add("mbox", by_position(&mbox));
    registry.add("jWAIT", by_position(&jWAIT));
    registry.add("WAITCENTER", by_position(&WAITCENTER));
    // Forms.
    registry.add("DoModalForm", launcher(&DoModalForm));
    registry.add("DoForm", launcher(&DoForm));
    registry.add("RunForm", launcher(&RunForm));
    registry.add("DoSingelForm", [](rt::Arguments& a) {
        const rt::Value& name = at(a, 0);
        DoSingelForm(name.is_text() ? name.as_text() : std::string_view());
        return rt::Value(true);
    });
    registry.add("aktivform", [](rt::Arguments&) { return aktivform(); });
    registry.add("dummy", [](rt::Arguments&) { return rt::Value(dummy()); });
    // Open tables.
    registry.add("setalias", by_position(&setalias));
    registry.add("showchangedField", by_position(&showchangedField));
    registry.add("sreplace", by_position(&sreplace));
    // Expressions and scripts.
    registry.add("var_str", by_position(&var_str));
    registry.add("exec2str", [](rt::Arguments& a) {
        return rt::Value(exec2str(at(a, 0), at(a, 1), at(a, 2), rest(a, 3, 5)));
    });
    registry.add("jEXECSCRIPT",
                 [](rt::Arguments& a) { return jEXECSCRIPT(at(a, 0), at(a, 1), rest(a, 2, 8)); });
    registry.add("jREXECSCRIPT",
                 [](rt::Arguments& a) { return jREXECSCRIPT(at(a, 0), at(a, 1), rest(a, 2, 8)); });
}

}  // namespace proclib
