// DisplayPath_fit: a first guess from the average character width, then a
// search up and down by measured widths.
#include "proclib/display_path.h"

#include <algorithm>
#include <string_view>

#include "platform/runtime/codepage.h"
#include "platform/runtime/settings.h"
#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"
#include "proclib/arguments.h"
#include "proclib/compact_path.h"

namespace proclib {

namespace {

// Shortens a path until its drawn width fits a control. The control's own font gives an average
// character width, which turns the inner width into a first character limit. The path is then
// compacted at that limit, measured in a second font that takes its italic flag from the main
// window, and compacted again with the limit moved one step at a time. Arguments are checked
// first, and a failed check ends in the empty text.
constexpr size_t kFewestCharacters = 10;
constexpr const char* kBadPath = "tcString parameter has been passed incorrectly";
constexpr const char* kNoFontName = "toControl does not have a FontName property";

// A development run shows the message of a failed argument check.
std::string wrong_argument(const char* message) {
    // The box appears only outside a compiled run; the empty text comes back either way.
    if (!rt::run_modes().compiled) ui::message_box(message);
    return {};
}

double number_of(const rt::Object& control, std::string_view property) {
    // A value that is not a number counts as 0, so such a margin takes nothing off the width.
    return number_or(control.get_property(property), 0);
}

}  // namespace

ui::FontDesc guess_font(const rt::Object& control) {
    return {text_or_empty(control.get_property("FontName")),
            number_or(control.get_property("FontSize"), ui::FontDesc{}.size),
            is_true(control.get_property("FontBold")), is_true(control.get_property("FontItalic"))};
}

ui::FontDesc measuring_font(const rt::Object& control) {
    ui::FontDesc font = guess_font(control);
    font.italic = ui::main_window().logical(ui::Prop::FontItalic);
    return font;
}

std::string DisplayPath_fit(const rt::Value& tcstring, const rt::Value& tocontrol) {
    if (!is_text(tcstring) || tcstring.is_empty()) return wrong_argument(kBadPath);
    const rt::ObjectRef control =
        tocontrol.kind() == rt::Kind::Object ? tocontrol.as_object() : nullptr;
    if (!control || !control->has_property("FontName")) return wrong_argument(kNoFontName);

    const std::string& path = tcstring.as_text();
    const size_t length = rt::char_length(path);
    const double available = number_of(*control, "Width") - 2 * number_of(*control, "Margin");
    const double average = ui::average_char_width(guess_font(*control));
    const ui::FontDesc font = measuring_font(*control);

    size_t characters = kFewestCharacters;
    // The test of the average prevents a division by zero, and the comparison keeps the floor of
    // 10. With 200 available and an average of 6 the limit starts at 33; with 48 available it
    // stays at 10.
    if (average > 0 && available / average > double(characters))
        characters = size_t(available / average);
    std::string shown = compact_path(path, characters);
    // The bound on length ends the search for a path that is narrower than the control even when
    // whole; the limit can reach length + 1.
    while (ui::text_width(shown, font) < available && characters <= length)
        shown = compact_path(path, ++characters);
    // Also takes back the last growth step when that made the text too wide. At the floor the text
    // is returned even if it is still too wide.
    while (ui::text_width(shown, font) > available && characters > kFewestCharacters)
        shown = compact_path(path, --characters);
    return shown;
}

}  // namespace proclib
