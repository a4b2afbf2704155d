// xmenu over the platform's popups; the chosen item travels in the call's
// private nselect, as the selection handler writes it.
#include "proclib/xmenu.h"

#include <string>
#include <vector>

#include "platform/runtime/unique_name.h"
#include "platform/runtime/variables.h"
#include "platform/ui/main_window.h"
#include "platform/ui/popup.h"
#include "proclib/arguments.h"

namespace proclib {

namespace {

constexpr std::string_view kChosen = "nselect";
constexpr std::string_view kPopupName = "cpopmenu";
constexpr std::string_view kSeparator = "\\-";

std::vector<std::string> items_of(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        std::string item = text.substr(start, end == std::string::npos ? end : end - start);
        items.push_back(item.starts_with(kSeparator) ? std::move(item) : trimmed(item));
        if (end == std::string::npos) return items;
        start = end + 1;
    }
}

// Where a menu of `count` items opens beside the mouse.
ui::Cell place(int count) {
    const ui::Cell mouse = ui::mouse_cell();
    const ui::Cell window = ui::main_window_cells();
    return {mouse.row + count < window.row ? mouse.row - 1 : window.row - count,
            mouse.column + 10 < window.column ? mouse.column - 3 : mouse.column - 13};
}

}  // namespace

int xmenu(const rt::Value& tcitems, const rt::Value& tnbar) {
    ui::MainWindow& main = ui::main_window();
    main.set_output_window(main);
    const std::vector<std::string> items = items_of(text_or_empty(tcitems));
    const ui::Cell at = place(int(items.size()));

    rt::PrivateFrame frame;
    ui::Popup popup("M" + rt::unique_name() + "_");
    frame.declare(kPopupName, rt::Value(popup.name()));
    frame.declare(kChosen, rt::Value(0));
    for (const std::string& item : items) popup.add_bar(item, XMenuGetCh);
    const int first = int(whole_or(tnbar, 1));
    popup.highlight(first > 0 ? first : 1);
    // Escape leaves the popup without running a bar, so nselect stays 0.
    popup.show_at_cell(at.row, at.column);
    return int(number_or(rt::variables().get(kChosen).value_or(rt::Value(0)), 0));
}

void XMenuGetCh() {
    rt::variables().set(kChosen, rt::Value(ui::chosen_bar()));
}

}  // namespace proclib
