// The search dialog's members, its captions by the full-search flag and the
// hand-over of its result to the caller.
#include "baseclasslib/jsgfrmsearch.h"

#include <functional>
#include <utility>

#include "baseclasslib/browser_grid.h"
#include "class/basedat/basedat.h"
#include "platform/runtime/variables.h"

namespace baseclasslib {

namespace {

// Builds the search dialog, fills it in Init and hands one value back to its caller. The outcome
// rests on p_searchval: on_init puts the cancel marker there, search() replaces it with the typed
// value, and on_unload copies what it then holds into the caller's variable. Both buttons
// therefore set p_searchval before they release the form. search() also keeps the value in the
// browser object, where the next dialog's on_init finds it.
constexpr int kModal = 1;
constexpr int kInTopLevelForm = 1;
constexpr int kRelativeToScreen = 2;
constexpr double kLightGrey = 14737632;  // red, green and blue 224
constexpr double kDarkGrey = 8421504;    // red, green and blue 128
constexpr std::string_view kLastSearch = "_cslastsrch";

// A command button that runs a stored function on a click, so the dialog's two buttons need no
// class of their own.
class ActionButton : public basedat::jcommandbutton {
public:
    ActionButton(std::string caption, std::function<void()> action) : action_(std::move(action)) {
        set_caption(caption);
        set(ui::Prop::FontBold, rt::Value(true));
    }

protected:
    void on_click() override { action_(); }

private:
    std::function<void()> action_;
};

// Moves a control and returns it with its own type, so creating, placing and storing it fit in one
// expression.
template <class T>
T* placed(T* control, double left, double top, double width, double height) {
    control->move(left, top, width, height);
    return control;
}

basedat::jlabel* bold_label(basedat::jform& form, std::string name, std::string_view caption,
                            double left, double top, double width) {
    auto* label = placed(form.add_object<basedat::jlabel>(std::move(name)), left, top, width, 17);
    label->set_caption(caption);
    label->set(ui::Prop::FontBold, rt::Value(true));
    return label;
}

// Runs from 8 to 492, the right edge that the text box (104 + 388) and the Cancel button (400 +
// 92) share.
void line(basedat::jform& form, std::string name, double top, double colour) {
    auto* l = placed(form.add_object<basedat::jline>(std::move(name)), 8, top, 484, 0);
    l->set(ui::Prop::BorderColor, rt::Value(colour));
}

std::string text_argument(const rt::Arguments& args, size_t i) {
    return args.passed(i) && args[i].is_text() ? args[i].as_text() : std::string();
}

}  // namespace

jsgfrmsearch::jsgfrmsearch(std::string field, bool tlvollstsuch)
    : field_(std::move(field)), full_search_(tlvollstsuch) {
    add_class(kClassName);
    set_name("jsgfrmsearch");
    set_caption("Search");
    set(ui::Prop::Icon, rt::Value("..\\bmps\\search.ico"));
    move(0, 0, 501, 125);
    set(ui::Prop::WindowType, rt::Value(kModal));
    set(ui::Prop::ShowWindow, rt::Value(kInTopLevelForm));
    set(ui::Prop::AlwaysOnTop, rt::Value(true));
    set(ui::Prop::ControlBox, rt::Value(false));
    set(ui::Prop::Closable, rt::Value(false));
    set(ui::Prop::MinButton, rt::Value(false));
    set(ui::Prop::MaxButton, rt::Value(false));
    set(ui::Prop::WindowState, rt::Value(0));
    set_property("nresizetype", rt::Value(kRelativeToScreen));
    add_property("p_searchval", rt::Value(""));

    txtsearchval_ = placed(add_object<basedat::jtextbox>("txtsearchval"), 104, 9, 388, 23);
    // The function captures this, which holds because the button is a member of the form it calls.
    cmdsearch_ = placed(add_object<ActionButton>("cmdsearch", "\\<Search", [this] { search(); }),
                        300, 88, 92, 27);
    cmdcancel_ = placed(add_object<ActionButton>("cmdcancel", "\\<Cancel", [this] { cancel(); }),
                        400, 88, 92, 27);
    chkignorecase_ = placed(add_object<basedat::jcheckbox>("chkignorecase"), 104, 44, 110, 20);
    chkignorecase_->set_caption("Ignore Case");
    chkignorecase_->set(ui::Prop::ControlSource, rt::Value("plnocasesens"));
    optlocfrom_ = placed(add_object<basedat::joptiongroup>("optlocfrom"), 290, 38, 202, 30);
    optlocfrom_->set(ui::Prop::BorderStyle, rt::Value(0));
    // The group must already hold two buttons here. The first spans 4 to 74 and the second 78 to
    // 198, inside the group's width of 202.
    const auto buttons = optlocfrom_->buttons();
    buttons.at(0)->set_caption("Beginn");
    buttons.at(0)->move(4, 6, 70, 18);
    buttons.at(1)->set_caption("Aktuellem Satz");
    buttons.at(1)->move(78, 6, 120, 18);
    optlocfrom_->set(ui::Prop::ControlSource, rt::Value("pnrest"));
    bold_label(*this, "label1", "Search Value:", 8, 12, 92);
    bold_label(*this, "label2", "Suche ab:", 220, 46, 66);
    // Counts up before each use, so the text box gets 1 and label2 gets 7. Each name must match a
    // control added above, since the member found is used unchecked.
    int tab = 0;
    for (const char* name : {"txtsearchval", "cmdsearch", "cmdcancel", "chkignorecase",
                             "optlocfrom", "label1", "label2"})
        member(name)->set(ui::Prop::TabIndex, rt::Value(++tab));
    line(*this, "line1", 77, kLightGrey);
    // The dark line at 76 lies directly above the light one at 77, so the pair looks like an
    // engraved groove.
    line(*this, "line2", 76, kDarkGrey);
}

// Only a logical true asks for the full search; a missing flag or one of another type, such as the
// number 1, counts as false.
jsgfrmsearch::jsgfrmsearch(rt::Arguments& args)
    : jsgfrmsearch(text_argument(args, 0),
                   args.passed(1) && args[1].kind() == rt::Kind::Logical && args[1].as_logical()) {}

bool jsgfrmsearch::on_init() {
    // Set before anything else, so a dialog that ends without search() still hands over the
    // marker.
    set_property("p_searchval", rt::Value(kCancelMarker));
    if (proclib::HostObject* browser = browser_object())
        txtsearchval_->set_value(browser->get_property(kLastSearch));
    // The caller's choices as they stand.
    chkignorecase_->refresh();
    // Like the check box before it, the group is refreshed to show the value its bound variable
    // has now.
    optlocfrom_->refresh();
    set_caption((full_search_ ? "Suche in " : "Partiale Suche in ") + field_);
    return jform::on_init();
}

void jsgfrmsearch::search() {
    const rt::Value searched = txtsearchval_->value();
    if (proclib::HostObject* browser = browser_object())
        browser->set_property(kLastSearch, searched);
    // Has to come before release(), because on_unload reads p_searchval. The value goes over as
    // typed, without a check for an empty one.
    set_property("p_searchval", searched);
    release();
}

void jsgfrmsearch::cancel() {
    set_property("p_searchval", rt::Value(kCancelMarker));
    release();
}

// A caller that declared no pretval gets nothing.
rt::Value jsgfrmsearch::on_unload() {
    // The result travels in this variable; the method's return value is still the base form's.
    rt::variables().set("pretval", get_property("p_searchval"));
    return jform::on_unload();
}

}  // namespace baseclasslib
