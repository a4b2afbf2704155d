// The month mover: caption, month names and the move buttons' steps.
#include "class/calendar/calmonthmover.h"

#include <array>

#include "class/calendar/calengine.h"
#include "platform/runtime/clock.h"
#include "platform/ui/mouse_pointer.h"

namespace calendar {
namespace {

// Moves the engine's date and shows the result. A click on a button calls move_by, which writes
// the engine's currentdate; the engine refills its month table, and setcaption then writes the
// caption and refreshes the grid. The mover holds references to the engine and the grid in its
// properties, set by its owner and let go in on_destroy. Writes to calengine and showmovers go
// through handlers that also update what is on screen.
constexpr int kDay = 1, kMonth = 2, kYear = 3;

// A move button: its click moves by its step, in units of movertype for the
// first two, by a year for the others.
class mover_button : public calxpbutton {
public:
    mover_button(calmonthmover& mover, int direction, bool by_unit)
        : mover_(mover), direction_(direction), by_unit_(by_unit) {
        declare_code({"Click"});
    }

protected:
    void on_click() override {
        // With movertype 2 the first button moves by -1 * 1 months, with 3 by -1 * 12, and with 1
        // by one day back. The last two buttons pass kYear whatever movertype says, so the fourth
        // moves 12 months on.
        const int unit = by_unit_ ? int(mover_.get_property("movertype").as_number()) : kYear;
        if (unit == kDay) return mover_.move_by(direction_, true);
        mover_.move_by(direction_ * (unit == kMonth ? 1 : 12), false);
    }

private:
    calmonthmover& mover_;
    int direction_;
    bool by_unit_;
};

}  // namespace

calmonthmover::calmonthmover() {
    add_class("calmonthmover");
    set(ui::Prop::BorderWidth, rt::Value(0));
    move(0, 0, 175, 22);
    add_property("calengine", rt::Value(rt::ObjectRef()));
    add_property("movertype", rt::Value(kMonth));
    add_property("grid", rt::Value(rt::ObjectRef()));
    add_property("highlightcolor", rt::Value(kOrange));
    add_property("showmovers", rt::Value(true));
    caption_ = add_object<caltextbox>("txtDateCaption");
    caption_->move(42, 1, 91, 20);
    caption_->set(ui::Prop::Alignment, rt::Value(2));
    caption_->set(ui::Prop::BorderStyle, rt::Value(0));
    caption_->set(ui::Prop::MousePointer, rt::Value(ui::kPointerArrow));
    struct Button {
        const char* picture;
        int direction;
        bool by_unit;
        double left;
    };
    // The index gives the name, so the first entry is Calxpbutton1. On screen the year buttons
    // stand outside, at 0 and 155, and the unit buttons at 21 and 134, on either side of the
    // caption from 42 to 133.
    const std::array<Button, 4> made{{{"previous", -1, true, 21},
                                      {"next", 1, true, 134},
                                      {"top", -1, false, 0},
                                      {"bottom", 1, false, 155}}};
    for (size_t i = 0; i < made.size(); ++i) {
        auto* button = add_object<mover_button>("Calxpbutton" + std::to_string(i + 1), *this,
                                                made[i].direction, made[i].by_unit);
        button->move(made[i].left, 1, 20, 20);
        button->Calimage1()->set(ui::Prop::Picture,
                                 rt::Value("..\\bmps\\" + std::string(made[i].picture) + ".bmp"));
        // Hidden until on_init runs showmovers through its handler.
        button->set_visible(false);
        buttons_[i] = button;
    }
    // Both handlers use parts made above, the caption and buttons_, so they are registered after
    // them.
    on_assign("calengine", [this](const rt::Value& v) { calengine_assign(v); });
    on_assign("showmovers", [this](const rt::Value& v) { showmovers_assign(v); });
    declare_code({"Init", "Destroy"});
}

calengine* calmonthmover::engine() const {
    const rt::Value v = get_property("calengine");
    return v.kind() == rt::Kind::Object ? dynamic_cast<calengine*>(v.as_object().get()) : nullptr;
}

void calmonthmover::calengine_assign(const rt::Value& toEngine) {
    // Stored first, because setcaption finds the engine through this property.
    set_property("calengine", toEngine);
    setcaption();
}

void calmonthmover::setcaption() {
    const calengine* shown = engine();
    const rt::Date date = shown ? shown->currentdate() : rt::today();
    std::string caption;
    switch (int(get_property("movertype").as_number())) {
        case kDay:
            caption = date.to_dtos();
            break;
        case kMonth:
            caption = getmonth(date) + " " + std::to_string(date.year());
            break;
        case kYear:
            caption = std::to_string(date.year());
            break;
        // Any other movertype leaves the caption empty.
        default:
            break;
    }
    caption_->set_value(rt::Value(caption));
    caption_->refresh();
    const rt::Value grid = get_property("grid");
    // Without a grid only the caption changes; on_destroy relies on this.
    if (grid.kind() != rt::Kind::Object) return;
    if (auto* bound = dynamic_cast<ui::Object*>(grid.as_object().get())) {
        bound->refresh();
        // Writing the source back unchanged hands the grid its table again after the engine has
        // refilled it.
        bound->set(ui::Prop::RecordSource, bound->get(ui::Prop::RecordSource));
    }
}

void calmonthmover::showmovers_assign(const rt::Value& tlShow) {
    // A value that is not logical hides the buttons, but is still stored as given.
    const bool show = tlShow.kind() == rt::Kind::Logical && tlShow.as_logical();
    for (calxpbutton* button : buttons_) button->set_visible(show);
    set_property("showmovers", tlShow);
}

std::string calmonthmover::getmonth(rt::Date tdDate) {
    static constexpr std::array<const char*, 12> kNames{
        "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    if (tdDate.is_empty()) return {};
    const int month = tdDate.month();
    return month >= 1 && month <= 12 ? kNames[size_t(month - 1)] : "?";
}

void calmonthmover::move_by(int count, bool in_days) {
    ui::Object* owner = parent();
    // The engine beside the mover in its container comes before the one in calengine. setcaption
    // reads only calengine, so both must be the same engine for the caption to follow the move, as
    // calmonth::setup arranges.
    auto* moved = owner ? dynamic_cast<calengine*>(owner->member("Calengine1")) : nullptr;
    if (!moved) moved = engine();
    if (!moved) return;
    const rt::Date from = moved->currentdate();
    // Written as a property so that the engine's handler refills the month table before setcaption
    // refreshes the grid.
    moved->set_property("currentdate",
                        rt::Value(in_days ? from.add_days(count) : from.add_months(count)));
    setcaption();
}

bool calmonthmover::on_init() {
    // Assigning the property to itself runs showmovers_assign, which gives the hidden buttons
    // their first visibility.
    set_property("showmovers", get_property("showmovers"));
    return true;
}

void calmonthmover::on_destroy() {
    // The grid goes first: clearing calengine runs setcaption once more, and with no grid set it
    // stops before touching one.
    set_property("grid", rt::Value(rt::ObjectRef()));
    set_property("calengine", rt::Value(rt::ObjectRef()));
}

}  // namespace calendar
