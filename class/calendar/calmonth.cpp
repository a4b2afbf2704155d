// The month display: its grid's look, its colours and showing a date.
#include "class/calendar/calmonth.h"

#include <string>

#include "class/calendar/calday.h"
#include "platform/runtime/clock.h"
#include "proclib/date_values.h"

namespace calendar {
namespace {

// Builds the month display from its parts and keeps their dates and colours in step. The
// constructor only makes and places the parts; setup brings them to life in a fixed order:
// colours, the engine's date, the selection, the mover's references and last the grid's binding.
// The order matters because the engine copies the colours into the month table when its date is
// set, and the grid can be bound only once that table has an alias.
constexpr int kColumns = 7;
constexpr double kCell = 25;
constexpr double kCaptionHeight = 22;

// Gives nullptr when the column has no Calday1 or it is of another class; setupgrid then binds the
// column alone.
calday* day_cell(const ui::Column& column) {
    return dynamic_cast<calday*>(column.member("Calday1"));
}

}  // namespace

calmonth::calmonth(rt::Value tdDate) : created_with_(std::move(tdDate)) {
    add_class("calmonth");
    set(ui::Prop::BorderWidth, rt::Value(0));
    add_property("dateselected", rt::Value(rt::Date()));
    add_property("datesmatch", rt::Value(false));
    add_property("captionforecolor", rt::Value(kLightBlue));
    add_property("calendarbackcolor", rt::Value(kWhite));
    add_property("daysoftheweekforecolor", rt::Value(kLightBlue));
    add_property("daysforecolor", rt::Value(kBlack));
    add_property("highlightcolor", rt::Value(kOrange));
    add_property("overlayforecolor", rt::Value(kLightBlue));
    add_property("initisrunning", rt::Value(false));
    add_property("delayedinitialization", rt::Value(false));
    const double width = kColumns * kCell;
    // One row of initials and seven week rows, 8 * 25 = 200; with the caption and a gap of 2 the
    // display is 224 high.
    const double grid_height = 8 * kCell;
    move(0, 0, width, kCaptionHeight + 2 + grid_height);

    grid_ = add_object<calgrid>("Calgrid1");
    grid_->move(0, kCaptionHeight + 2, width, grid_height);
    // Must come before the loop over columns(), which puts a day cell into each column the grid
    // has by then.
    grid_->set(ui::Prop::ColumnCount, rt::Value(kColumns));
    grid_->set(ui::Prop::HeaderHeight, rt::Value(0.0));
    grid_->set(ui::Prop::RowHeight, rt::Value(kCell));
    grid_->set(ui::Prop::DeleteMark, rt::Value(false));
    grid_->set(ui::Prop::GridLines, rt::Value(0));
    grid_->set(ui::Prop::Highlight, rt::Value(false));
    grid_->set(ui::Prop::RecordMark, rt::Value(false));
    grid_->set(ui::Prop::ScrollBars, rt::Value(0));
    grid_->set(ui::Prop::SplitBar, rt::Value(false));
    for (ui::Column* column : grid_->columns()) {
        column->set(ui::Prop::Width, rt::Value(kCell));
        column->add_object<calday>("Calday1");
        column->set(ui::Prop::CurrentControl, rt::Value("Calday1"));
        column->set(ui::Prop::Sparse, rt::Value(false));
    }
    engine_ = add_object<calengine>("Calengine1");
    mover_ = add_object<calmonthmover>("Calmonthmover1");
    mover_->move(0, 0, width, kCaptionHeight);
    line_ = add_object<ui::Line>("Line1");
    line_->move(0, kCaptionHeight, width, 1);
    // Registered once engine_ is set, because the handler reads the engine's date.
    on_assign("dateselected", [this](const rt::Value& v) { dateselected_assign(v); });
    declare_code({"Init"});
}

void calmonth::setupgrid() {
    const std::string alias = engine_->monthcursor();
    // The source is set before the columns, so whatever the grid does to them on a new source
    // cannot undo the bindings that follow.
    grid_->set(ui::Prop::RecordSource, rt::Value(alias));
    const auto columns = grid_->columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        columns[i]->set(ui::Prop::Sparse, rt::Value(false));
        columns[i]->set(ui::Prop::ControlSource, rt::Value(alias + ".daynum" + n));
        if (calday* cell = day_cell(*columns[i])) {
            cell->txtDay()->set(ui::Prop::ControlSource, rt::Value(alias + ".daynum" + n));
            cell->txtOverlay()->set(ui::Prop::ControlSource, rt::Value(alias + ".overlay" + n));
        }
    }
}

void calmonth::dateselected_assign(const rt::Value& tdDate) {
    const rt::Date date = proclib::date_of(tdDate);
    const rt::Date shown = engine_->currentdate();
    // Only year and month count: with the engine on 20 May 2024, 3 May 2024 matches and 3 May 2023
    // does not. An empty date never matches.
    set_property("datesmatch", rt::Value(!date.is_empty() && date.year() == shown.year() &&
                                         date.month() == shown.month()));
    set_property("dateselected", tdDate);
}

void calmonth::setcolors() {
    const rt::Value back = get_property("calendarbackcolor");
    // The engine uses these at its next fill; rows already in the month table keep their colours
    // until currentdate is written again.
    engine_->set_property("backcolor", back);
    engine_->set_property("overlaycolor", get_property("overlayforecolor"));
    engine_->set_property("weekdayscolor", get_property("daysoftheweekforecolor"));
    engine_->set_property("daycolor", get_property("daysforecolor"));
    engine_->set_property("highlightcolor", get_property("highlightcolor"));
    for (ui::Object* part :
         std::initializer_list<ui::Object*>{this, grid_, mover_, mover_->txtDateCaption(),
                                            mover_->Calxpbutton(1), mover_->Calxpbutton(2)})
        part->set(ui::Prop::BackColor, back);
    // The move buttons read this property from the mover, their container, when the mouse enters
    // them.
    mover_->set_property("highlightcolor", get_property("highlightcolor"));
    const rt::Value caption = get_property("captionforecolor");
    mover_->txtDateCaption()->set(ui::Prop::ForeColor, caption);
    line_->set(ui::Prop::ForeColor, caption);
}

void calmonth::setup(const rt::Value& tdDate) {
    set_property("initisrunning", rt::Value(true));
    // Clears initisrunning on every way out of setup, an exception included.
    struct Done {
        calmonth& month;
        ~Done() { month.set_property("initisrunning", rt::Value(false)); }
    } done{*this};
    const rt::Date date = proclib::date_of(tdDate);
    setcolors();
    // An empty date shows today's month, while dateselected below stays empty, so no day is
    // selected.
    engine_->set_property("currentdate", rt::Value(date.is_empty() ? rt::today() : date));
    set_property("dateselected", rt::Value(date));
    // Set after dateselected, whose handler has just stored false if the date is empty.
    set_property("datesmatch", rt::Value(true));
    // The grid goes in before the engine, because assigning calengine runs setcaption, which
    // refreshes the grid it finds here.
    mover_->set_property("grid", rt::Value(grid_->shared_from_this()));
    mover_->set_property("calengine", rt::Value(engine_->shared_from_this()));
    setupgrid();
    refresh();
}

bool calmonth::on_init() {
    // With the delay on, the display has no month table and no bindings until the owner calls
    // setup.
    if (!get_property("delayedinitialization").as_logical()) setup(created_with_);
    return true;
}

}  // namespace calendar
