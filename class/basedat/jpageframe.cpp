// The page frames' settings and SetEnabled.
#include "class/basedat/jpageframe.h"

#include <algorithm>
#include <string>

#include "platform/runtime/error.h"

namespace basedat {

namespace {

constexpr int kPageCount = 2;
constexpr int kCaptionWide = 1;

// Goes down the whole tree: an object without Enabled is passed over, but its members are still
// visited.
void enable_tree(ui::Object& object, bool on) {
    if (object.has_property(ui::Prop::Enabled.name()))
        object.set_property(ui::Prop::Enabled.name(), rt::Value(on));
    for (auto members = object.objects(); auto& m : members) enable_tree(*m, on);
}

}  // namespace

page_frame::page_frame(std::string_view page_class)
    : control(ControlTraits{.right_click = RightClickMenu::Forms, .destroy_clears_hook = true}) {
    // Declared before PageCount is set, so that the class is in place when the count asks for
    // pages. An empty name leaves the toolkit's page class.
    if (!page_class.empty()) declare(ui::Prop::MemberClass, rt::Value(std::string(page_class)));
    set(ui::Prop::PageCount, rt::Value(kPageCount));
    set(ui::Prop::ActivePage, rt::Value(1));
    set(ui::Prop::TabStyle, rt::Value(kCaptionWide));
    set(ui::Prop::TabStop, rt::Value(false));
}

void page_frame::SetEnabled(int page, bool tlenabled) {
    run_method("SetEnabled", [&] {
        auto list = pages();
        // Pages count from 1 while the list counts from 0; with two pages, 0 and 3 raise the
        // invalid subscript fault and change nothing.
        if (page < 1 || page > int(list.size())) {
            rt::raise(rt::Fault(rt::kErrInvalidSubscript,
                                rt::standard_message(rt::kErrInvalidSubscript)));
            return;
        }
        enable_tree(*list[size_t(page) - 1], tlenabled);
    });
}

// A page of another frame has no number here.
void page_frame::SetEnabled(ui::Object& page, bool tlenabled) {
    auto list = pages();
    // Pages are compared by address. The second page is found at offset 1 and becomes 2; a page
    // not found becomes 0, which the numbered SetEnabled rejects.
    auto at = std::find(list.begin(), list.end(), &page);
    SetEnabled(at == list.end() ? 0 : int(at - list.begin()) + 1, tlenabled);
}

jpageframen::jpageframen() : page_frame("gPAGE") {
    add_class("jpageframen");
}

jpageframe::jpageframe() : page_frame({}) {
    add_class("jpageframe");
}

}  // namespace basedat
