// The form's first control in tab order, the pages a control sits on, and
// the output window while the form is not active.
#include <utility>
#include <vector>

#include "class/basedat/drawing_lock.h"
#include "class/basedat/jform.h"
#include "platform/runtime/error.h"
#include "platform/ui/main_window.h"
#include "platform/ui/page_frame.h"
#include "proclib/safe_set_focus.h"

namespace basedat {

namespace {

constexpr int kNoTabIndex = 99999;

// The page's number in its page frame, 0 when it is none of its pages.
int page_number(const ui::Object& page) {
    auto* frame = dynamic_cast<const ui::PageFrame*>(page.parent());
    if (!frame) return 0;
    std::vector<ui::Object*> pages = frame->pages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == &page) return int(i) + 1;
    return 0;
}

void show_page(ui::Object& frame, int number) {
    if (int(frame.number(ui::Prop::ActivePage)) != number)
        frame.set(ui::Prop::ActivePage, rt::Value(number));
}

// A page frame shows its first page, which is then the one to search.
ui::Object* first_page(ui::Object& frame) {
    show_page(frame, 1);
    std::vector<ui::Object*> pages = dynamic_cast<ui::PageFrame&>(frame).pages();
    return pages.empty() ? nullptr : pages.front();
}

bool hidden_or_disabled(const ui::Object& o) {
    return (o.has(ui::Prop::Enabled) && !o.enabled()) || (o.has(ui::Prop::Visible) && !o.visible());
}

}  // namespace

bool jform::SetFocusToFirstObject(ui::Object* container) {
    ui::Object* within = container ? container : this;
    if (within->traits().focus == ui::FocusSearch::FirstPage) within = first_page(*within);
    if (!within) return false;
    ui::Object* candidate = nullptr;
    int lowest = kNoTabIndex;
    for (const auto& m : within->objects()) {
        if (hidden_or_disabled(*m)) continue;
        bool takes = m->focusable() || m->traits().focus == ui::FocusSearch::FirstPage;
        if (takes && m->tab_index() < lowest) {
            candidate = m.get();
            lowest = m->tab_index();
        }
    }
    if (!candidate) return false;
    if (candidate->traits().focus != ui::FocusSearch::Self && SetFocusToFirstObject(candidate))
        return true;
    ui::Object* holder = candidate->parent();
    if (int page = holder ? page_number(*holder) : 0) show_page(*holder->parent(), page);
    if (!candidate->focusable()) return false;
    return !rt::error_of([candidate] { proclib::SafeSetFocus(candidate); });
}

bool jform::ActivateObjectPage(ui::Object* object, bool tlsetfocus) {
    if (!object || !object->parent()) {
        run_method("ActivateObjectPage", [] {
            rt::raise(rt::Fault(rt::kErrUserDefined, "Parameter is not a contained object."));
        });
        return false;
    }
    std::vector<std::pair<ui::Object*, int>> shown;  // innermost first
    int page = 0;
    for (ui::Object* p = object->parent(); p && p != this; p = p->parent()) {
        if (int number = page_number(*p)) page = number;
        if (dynamic_cast<ui::PageFrame*>(p) && page > 0) shown.emplace_back(p, page);
    }
    bool locked = lock_drawing(*this);
    for (auto at = shown.rbegin(); at != shown.rend(); ++at) show_page(*at->first, at->second);
    if (locked) set(ui::Prop::LockScreen, rt::Value(false));
    if (tlsetfocus && object->focusable()) proclib::SafeSetFocus(object);
    return true;
}

// Output meant for the active window goes to the main window meanwhile.
void jform::on_deactivate() {
    ui::MainWindow& main = ui::main_window();
    if (main.visible()) main.set_output_window(main);
}

}  // namespace basedat
