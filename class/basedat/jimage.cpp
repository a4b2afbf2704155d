// The image's settings.
#include "class/basedat/jimage.h"

namespace basedat {

namespace {
// When the box has other proportions than the picture, part of the box stays uncovered.
constexpr int kScaledKeepingProportions = 1;
}  // namespace

jimage::jimage() : control(ControlTraits{.right_click = RightClickMenu::Own}) {
    add_class("jimage");
    set(ui::Prop::Stretch, rt::Value(kScaledKeepingProportions));
}

}  // namespace basedat
