// The resizer's face: the size grip in the form's corner, its colours, and
// the preset-size menu with the sizing it offers.
#include <string>
#include <vector>

#include "class/basedat/drawing_lock.h"
#include "class/basedat/object_values.h"
#include "class/basedat/resizer.h"
#include "platform/runtime/error.h"
#include "platform/runtime/leading_number.h"
#include "platform/ui/popup.h"
#include "platform/ui/size_grip.h"
#include "platform/ui/system_colors.h"

namespace basedat {

namespace {

// The resizer reaches 2 pixels right of the form's corner and 8 below it, so
// its size puts the grip's corner there.
constexpr double kPastRight = 2;
constexpr double kPastBottom = 8;
constexpr double kWidth = ui::kGripSize + kPastRight;
constexpr double kHeight = ui::kGripSize + kPastBottom;

// The menu opens 15 rows above and 28 columns left of the mouse.
constexpr double kMenuRows = -15;
constexpr double kMenuColumns = -28;

constexpr const char* kLight = "lblHighLight";
constexpr const char* kDark = "lblShading";

// A grip layer hands its right click to the resizer.
class GripLayer : public ui::GripLabel {
protected:
    void on_right_click() override {
        if (auto* resizer = dynamic_cast<jresizer*>(parent())) resizer->RightClick();
    }
};

std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> r;
    size_t from = 0;
    for (size_t at; (at = text.find(';', from)) != std::string::npos; from = at + 1)
        r.push_back(text.substr(from, at - from));
    r.push_back(text.substr(from));
    return r;
}

}  // namespace

void jresizer::add_grip() {
    set_width(kWidth);
    set_height(kHeight);
    for (auto [name, glyph] : {std::pair{kLight, "o"}, std::pair{kDark, "p"}}) {
        ui::Object* label = add_object<GripLayer>(name);
        label->set_caption(glyph);
        label->move(0, 0, kWidth, kHeight);
    }
}

void jresizer::show_grip(bool shown) {
    for (const char* grip : {kLight, kDark})
        if (ui::Object* label = member(grip)) label->set_visible(shown);
}

void jresizer::position() {
    ui::Object& f = holder();
    if (&f == this) return;
    move(f.width() - width() + kPastRight, f.height() - height() + kPastBottom, width(), height());
}

void jresizer::setcolor() {
    if (ui::Object* light = member(kLight))
        light->set(ui::Prop::ForeColor, rt::Value(ui::system_color(ui::kColorButtonHighlight)));
    if (ui::Object* dark = member(kDark))
        dark->set(ui::Prop::ForeColor, rt::Value(ui::system_color(ui::kColorButtonShadow)));
}

void jresizer::RightClick() {
    ui::Popup menu("ResizeMenu");
    for (const std::string& piece : pieces(text_of(*this, "cmenupads"))) {
        size_t equals = piece.find('=');
        std::string prompt = equals == std::string::npos ? piece : piece.substr(equals + 1);
        double percentage = rt::leading_value(piece).as_number();
        menu.add_bar(prompt, [this, percentage] { resetsize(percentage); });
    }
    menu.show_near_mouse(kMenuRows, kMenuColumns);
}

void jresizer::resetsize(double percentage) {
    if (percentage == 0) percentage = 100;
    doinit();
    ui::Object& f = holder();
    if (&f == this) return;
    double w = number_of(f, "_nOriginalWidth").value_or(f.width());
    double h = number_of(f, "_nOriginalHeight").value_or(f.height());
    bool locked = lock_drawing(f);
    rt::error_of([&] { f.move(f.left(), f.top(), w * percentage / 100, h * percentage / 100); });
    if (locked) f.set(ui::Prop::LockScreen, rt::Value(false));
}

}  // namespace basedat
