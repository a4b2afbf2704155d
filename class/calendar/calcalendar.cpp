// The drop-down calendar form: its settings, the pick, cancel, today and the
// deactivation rule.
#include "class/calendar/calcalendar.h"

#include "class/basedat/calendar_trip.h"
#include "platform/runtime/clock.h"
#include "platform/ui/command_button.h"

namespace calendar {
namespace {

// The month display of the form: a pick by the user goes to the form.
class calcalendar_month : public calmonth {
public:
    explicit calcalendar_month(calcalendar& form) : form_(form) {
        set_property("delayedinitialization", rt::Value(true));
    }
    void dateselected_assign(const rt::Value& tdDate) override { form_.pick(tdDate); }

private:
    calcalendar& form_;
};

// Closes the form as cancelled. It keeps a reference to the form's own result_ member, so it must
// not outlive the form. The chosen date in the record is not touched, and without a record the
// click merely closes the form.
class cancel_button : public basedat::jcommandbutton {
public:
    explicit cancel_button(std::shared_ptr<rt::Object>& result) : result_(result) {
        declare_code({"Click"});
    }

protected:
    void on_click() override {
        if (result_) result_->set_property(basedat::kCalendarAction, rt::Value(1));
        form()->release();
    }

private:
    std::shared_ptr<rt::Object>& result_;
};

// Sets the month display up anew with the current date, through the same call that on_init makes
// with the start date. It writes nothing to the result record itself.
class today_button : public basedat::jcommandbutton {
public:
    explicit today_button(calmonth& month) : month_(month) { declare_code({"Click"}); }

protected:
    void on_click() override { month_.setup(rt::Value(rt::today())); }

private:
    calmonth& month_;
};

}  // namespace

// A second argument that is not an object leaves result_ null; pick and cancel then close the form
// without reporting anything. The shared pointer keeps the opener's record alive as long as the
// form.
calcalendar::calcalendar(rt::Arguments& args)
    : start_date_(args[0]),
      result_(args[1].kind() == rt::Kind::Object ? args[1].as_object() : nullptr) {
    add_class(basedat::kCalendarClass);
    set_name(basedat::kCalendarClass);
    set_caption("");
    set(ui::Prop::ShowWindow, rt::Value(2));
    set(ui::Prop::WindowType, rt::Value(1));
    set(ui::Prop::TitleBar, rt::Value(0));
    set(ui::Prop::ControlBox, rt::Value(false));
    set(ui::Prop::Closable, rt::Value(false));
    set(ui::Prop::MinButton, rt::Value(false));
    set(ui::Prop::MaxButton, rt::Value(false));
    set(ui::Prop::BorderStyle, rt::Value(2));
    set(ui::Prop::AlwaysOnTop, rt::Value(true));
    set(ui::Prop::ShowInTaskBar, rt::Value(false));
    add_property("ShowTips", rt::Value(true));
    add_property("positioning", rt::Value(false));

    // The month display comes first: the buttons and the form take their sizes from it, and the
    // today button holds a reference to it.
    month_ = add_object<calcalendar_month>("Calmonth1", *this);
    month_->move(2, 2, month_->width(), month_->height());
    const double buttons_top = month_->top() + month_->height() + 4;
    // The two buttons share the month's width with a gap of 4. For a month 204 wide half is 100:
    // cancel spans 2 to 102, today 106 to 206, and the form is 208 wide, leaving a margin of 2.
    const double half = (month_->width() - 4) / 2;
    cancel_ = add_object<cancel_button>("cmd_cancel", result_);
    cancel_->move(2, buttons_top, half, 25);
    cancel_->set_caption("\\<Abbruch");
    cancel_->set(ui::Prop::Cancel, rt::Value(true));
    today_ = add_object<today_button>("Jcommandbutton1", *month_);
    today_->move(6 + half, buttons_top, half, 25);
    today_->set(ui::Prop::Picture, rt::Value("..\\bmps\\today16.bmp"));
    today_->set_caption("\\<Heute");
    move(left(), top(), month_->width() + 4, buttons_top + 25 + 3);
    declare_code({"Init", "Deactivate"});
}

void calcalendar::pick(const rt::Value& tdDate) {
    // A date that arrives while initisrunning is true goes back to the month display and the form
    // stays open. Any other date is taken as the final choice, stored in the record if there is
    // one, and closes the form.
    if (month_->get_property("initisrunning").as_logical()) {
        month_->set_property("dateselected", tdDate);
        return;
    }
    if (result_) result_->set_property(basedat::kCalendarSelected, tdDate);
    release();
}

bool calcalendar::on_init() {
    month_->setup(start_date_);
    return true;
}

void calcalendar::on_deactivate() {
    // positioning excuses a single deactivation: the form is shown again and the flag cleared, so
    // the next one closes it. Closing here leaves the record as it was.
    if (!get_property("positioning").as_logical()) {
        release();
        return;
    }
    set_visible(true);
    set_property("positioning", rt::Value(false));
}

}  // namespace calendar
