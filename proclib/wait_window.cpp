// jWAIT, WAITCENTER and Im_bau over the platform's wait window; the centred
// place in character cells of the main window.
#include "proclib/wait_window.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/runtime/settings.h"
#include "platform/ui/main_window.h"
#include "platform/ui/metrics.h"
#include "platform/ui/wait_window.h"
#include "proclib/arguments.h"
#include "proclib/service_mode.h"

namespace proclib {

namespace {

constexpr size_t kLineWidth = 8192;

size_t characters(std::string_view utf8) {
    return size_t(std::count_if(utf8.begin(), utf8.end(),
                                [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

struct LineMeasure {
    size_t lines = 0;
    size_t longest = 0;  // in characters, without blanks at both ends
};

// The text's lines at the line width; a break at the very end opens no line.
LineMeasure measure(std::string_view text) {
    LineMeasure m;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const size_t length = characters(line);
        m.lines += std::max<size_t>(1, (length + kLineWidth - 1) / kLineWidth);
        m.longest = std::max(m.longest, std::min(characters(trimmed(line)), kLineWidth));
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return m;
}

// Row and column, in character cells of the main window, that centre the text.
void centre(std::string_view text, ui::WaitOptions& options) {
    ui::MainWindow& main = ui::main_window();
    const ui::FontDesc font{main.text(ui::Prop::FontName), main.number(ui::Prop::FontSize),
                            main.logical(ui::Prop::FontBold), main.logical(ui::Prop::FontItalic)};
    const double rows = main.height() / ui::text_height(font);
    const double columns = main.width() / ui::average_char_width(font);
    const LineMeasure m = measure(text);
    options.row = rows / 2 - (double(m.lines) + 1) / 2;
    options.column = columns / 2 - double(m.longest) / 2 - 5;
}

}  // namespace

bool jWAIT(const rt::Value& tctext, const rt::Value& tntimeout, const rt::Value& tlcenter) {
    if (in_service_mode() || !is_text(tctext)) return true;
    std::string text = tctext.as_text();
    std::replace(text.begin(), text.end(), '|', '\r');
    ui::WaitOptions options;
    if (is_number(tntimeout)) options.seconds = std::max(0.0, tntimeout.as_number());
    if (is_true(tlcenter)) {
        rt::settings().memowidth = int(kLineWidth);
        centre(text, options);
    }
    ui::wait_window(text, options);
    return true;
}

bool WAITCENTER(const rt::Value& tctext, const rt::Value& tntimeout) {
    return jWAIT(tctext, tntimeout, true);
}

void Im_bau() {
    ui::WaitOptions options;
    if (!in_service_mode()) options.seconds = 0;
    ui::wait_window(" Under construction! (IM_BAU)", options);
}

}  // namespace proclib
