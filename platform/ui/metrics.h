// Screen size, system metrics and text widths in pixels.
#pragma once

#include <string>

namespace ui {

struct ScreenMetrics {
    int screen_width = 0, screen_height = 0;  // the whole primary screen
    int usable_width = 0, usable_height = 0;  // without task bars and panels
    int frame_width = 0, frame_height = 0;    // sizable window frame, one side
    // A dialog's fixed (double) frame, one side: no sizing border.
    int dialog_frame_width = 0, dialog_frame_height = 0;
    int title_height = 0;
    int menu_bar_height = 0;  // the main window's menu bar; 0 when it has none
    int scroll_bar_width = 0;
    int dpi = 96;
};

ScreenMetrics screen_metrics();

struct FontDesc {
    std::string name;
    double size = 9;
    bool bold = false;
    bool italic = false;
};

double text_width(const std::string& text, const FontDesc& font);
double average_char_width(const FontDesc& font);
double text_height(const FontDesc& font);
double text_descent(const FontDesc& font);
// A list box row: the character height plus the descent (whole pixels each),
// plus one pixel.
double list_row_height(const FontDesc& font);

class Object;
// The font an object's properties name.
FontDesc font_of(const Object& object);

}  // namespace ui
