// The browser header's settings and its column menu.
#include "baseclasslib/sgridhdr.h"

#include <array>
#include <memory>
#include <string>

#include "baseclasslib/browser_grid.h"
#include "platform/runtime/variables.h"
#include "platform/ui/form.h"
#include "platform/ui/popup.h"

namespace baseclasslib {

namespace {

// Builds the header's right-click menu and turns the choice into work. The field the column shows
// and the form's p_indexexpr decide which entries are enabled. A chosen bar hands field and action
// to the browser, and afterwards the private variable lcselection decides whether DblClick
// reorders the table or the grid is just refreshed.
enum class Order { None, ThisColumn, Other };

Order order_state(const SGridHdr& header) {
    const ui::Form* form = header.form();
    const rt::Value expression = form ? form->get_property("p_indexexpr") : rt::Value();
    const std::string key = expression.is_text() ? key_text(expression.as_text()) : std::string();
    if (key.empty()) return Order::None;
    // The whole key is compared, not its parts: with p_indexexpr NAME+CITY the header NAME gets
    // Other, so adding to the index stays possible.
    return key == key_text(header.caption()) ? Order::ThisColumn : Order::Other;
}

struct Entry {
    const char* prompt;
    const char* action;
};

// The order of the entries must match the flags of disabled_entries, as on_right_click pairs the
// two by position.
constexpr std::array<Entry, 5> kEntries{{
    {"\\<Spalte indizieren", "INDEX"},
    {"\\<Spalte zum Index hinzufügen", "ADD_TO_INDEX"},
    {"\\<Wert suchen (Wertanfang)", "LOCATE"},
    {"\\<Wert Suchen (beliebige Position)", "SEARCH"},
    {"\\<Gehe zu Satz Nr.", "GOTO"},
}};

// Whether each entry is disabled, for a field of that type.
std::array<bool, 5> disabled_entries(char type, Order order) {
    const bool memo_or_general = type == 'M' || type == 'G';
    // A character field with no order gives false, true, false, false, false: only adding to the
    // index is disabled.
    return {memo_or_general, memo_or_general || order != Order::Other, type == 'G', type == 'G',
            false};
}

}  // namespace

SGridHdr::SGridHdr() {
    add_class(kClassName);
    add_property("nactivate", rt::Value(1));
}

void SGridHdr::define() {
    ui::define_header_class(kClassName, [] { return std::make_shared<SGridHdr>(); });
}

void SGridHdr::on_right_click() {
    rt::PrivateFrame frame;
    // Declared before the menu opens so that a routine called from a bar can assign it; left
    // empty, it leads to the plain refresh below.
    frame.declare("lcselection", rt::Value(""));
    const std::string field = parent() ? shown_source(*parent()) : std::string();
    const auto disabled = disabled_entries(field_type(field), order_state(*this));
    ui::Popup popup;
    popup.set_font("Arial", 8);
    for (size_t i = 0; i < kEntries.size(); ++i) {
        const std::string action = kEntries[i].action;
        popup.add_bar(
            kEntries[i].prompt,
            [field, action] {
                if (proclib::HostObject* browser = browser_object())
                    browser->call("G_POPHEADER", {rt::Value(field), rt::Value(action)});
            },
            !disabled[i]);
    }
    popup.show_at_mouse();
    const rt::Value chosen = rt::variables().get("lcselection").value_or(rt::Value(""));
    const std::string selection = chosen.is_text() ? chosen.as_text() : std::string();
    if (selection == "INDEX")
        DblClick(rt::Value("SGL"));
    else if (selection == "ADD_TO_INDEX")
        DblClick(rt::Value("ADD_TO_INDEX"));
    else if (ui::Object* grid = parent() ? parent()->parent() : nullptr)
        grid->refresh();
}

}  // namespace baseclasslib
