// The day cell: its painting from the month table and the press on a day.
#include "class/calendar/calday.h"

#include "class/calendar/calengine.h"
#include "class/calendar/calmonth.h"
#include "platform/runtime/leading_number.h"
#include "platform/ui/binding.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/shapes.h"

namespace calendar {
namespace {

// The cell's button: it takes the focus only on a day, and a press there
// selects the day.
class calday_button : public calbutton {
public:
    explicit calday_button(calday& cell) : cell_(cell) {
        set_caption("");
        declare_code({"When", "MouseDown"});
    }

protected:
    // A cell without a day has day number 0 and refuses the focus.
    bool on_when() override { return cell_.day_number() > 0; }
    void on_mouse_down(int, int, double, double) override {
        const int day = cell_.day_number();
        calmonth* month = cell_.month_display();
        if (day <= 0 || !month) return;
        // The cell knows only its day number; year and month come from the date the engine is
        // showing. If the three make no valid date, the press is ignored.
        const rt::Date shown = month->Calengine1()->currentdate();
        const auto picked = rt::Date::from_ymd(shown.year(), shown.month(), day);
        if (!picked) return;
        month->set_property("dateselected", rt::Value(*picked));
        month->Calgrid1()->refresh();
    }

private:
    calday& cell_;
};

void set_if_different(ui::Object& control, ui::PropName p, const rt::Value& v) {
    // Values that are not numeric are ignored, and an equal value is not written again, since this
    // runs each time the cell is painted.
    if (v.is_numeric() && control.number(p) != v.as_number()) control.set(p, v);
}

}  // namespace

calday::calday() {
    add_class("calday");
    set(ui::Prop::BorderWidth, rt::Value(0));
    move(0, 0, 25, 25);
    add_property(ui::Prop::BackStyle.name(), rt::Value(1));
    txt_day_ = add_object<caltextbox>("txtDay");
    txt_day_->move(0, 0, 25, 25);
    txt_day_->set(ui::Prop::Alignment, rt::Value(2));
    txt_overlay_ = add_object<caltextbox>("txtOverlay");
    txt_overlay_->move(17, 0, 8, 10);
    txt_overlay_->set(ui::Prop::MousePointer, rt::Value(ui::kPointerArrow));
    button_ = add_object<calday_button>("CALBUTTON1", *this);
    button_->move(0, 0, 25, 25);
    on_access(ui::Prop::BackStyle.name(), [this] { return backstyle_access(); });
    // Reading BackStyle runs the painting in backstyle_access; its result is dropped here. Without
    // that read the colour returned could still belong to the day the cell showed before.
    on_access(ui::Prop::ForeColor.name(), [this] {
        get_property(ui::Prop::BackStyle.name());
        return txt_day_->get(ui::Prop::ForeColor);
    });
    on_access(ui::Prop::BackColor.name(), [this] {
        get_property(ui::Prop::BackStyle.name());
        return txt_day_->get(ui::Prop::BackColor);
    });
    declare_code({"MouseDown"});
}

// Searches upwards through the parents, since the cell may sit several levels below the month
// display. The result is null outside of one, and callers must test for it.
calmonth* calday::month_display() const {
    for (ui::Object* up = parent(); up; up = up->parent())
        if (auto* month = dynamic_cast<calmonth*>(up)) return month;
    return nullptr;
}

std::optional<rt::Value> calday::cell_field(std::string_view prefix) const {
    const std::string source = txt_day_->text(ui::Prop::ControlSource);
    if (source.empty()) return std::nullopt;
    const size_t dot = source.rfind('.');
    const std::string alias = dot == std::string::npos ? std::string() : source.substr(0, dot + 1);
    // The cell's column is known only by the last character of the day text's control source. With
    // the source "cal.daynum3" the prefix "backcolor" reads "cal.backcolor3"; without a dot no
    // alias is put in front. Only one character is carried over, so column suffixes must be a
    // single digit.
    return ui::read_source(*txt_day_, alias + std::string(prefix) + source.back());
}

// Returns 0 for a cell without a source or whose field is not text; callers take 0 or less as "no
// day".
int calday::day_number() const {
    const auto text = cell_field("daynum");
    if (!text || !text->is_text()) return 0;
    return int(rt::leading_number(text->as_text(), std::nullopt).value);
}

// Painting happens as a side effect of reading BackStyle, whose own value is returned unchanged.
// The colours come from the month table's fields for this cell, so they follow whatever record is
// current when the read takes place.
rt::Value calday::backstyle_access() {
    const rt::Value style = get_property(ui::Prop::BackStyle.name());
    const auto daycolor = cell_field("daycolor");
    // Without a day colour the cell is not bound to readable data, and nothing is painted.
    if (!daycolor) return style;
    const auto backcolor = cell_field("backcolor");
    const auto overcolor = cell_field("overcolor");
    const int day = day_number();
    set_if_different(*txt_day_, ui::Prop::ForeColor, *daycolor);
    calmonth* month = month_display();
    bool highlighted = false;
    if (month && day > 0 && month->get_property("datesmatch").as_logical()) {
        const calengine& engine = *month->Calengine1();
        const rt::Date shown = engine.currentdate();
        const auto date = rt::Date::from_ymd(shown.year(), shown.month(), day);
        const rt::Value selected = month->get_property("dateselected");
        // The kind is tested before as_date, so a selection that is not a plain date never
        // highlights a day.
        highlighted = date && selected.kind() == rt::Kind::Date && selected.as_date() == *date;
        if (highlighted) txt_day_->set(ui::Prop::BackColor, engine.get_property("highlightcolor"));
    }
    // The table's back colour is applied only to a cell that is not highlighted, or it would
    // overwrite the highlight. It also removes the highlight from a cell once the selection has
    // moved on.
    if (!highlighted && backcolor) set_if_different(*txt_day_, ui::Prop::BackColor, *backcolor);
    if (overcolor) set_if_different(*txt_overlay_, ui::Prop::ForeColor, *overcolor);
    return style;
}

void calday::on_mouse_down(int button, int shift, double x, double y) {
    // The button covers the whole cell, so every press on the cell is its.
    button_->mouse_down(button, shift, x, y);
}

}  // namespace calendar
