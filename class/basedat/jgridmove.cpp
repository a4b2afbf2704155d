// The ordered grid: its settings and members, the renumbering, the drop of a
// dragged row and the number box's move.
#include "class/basedat/jgridmove.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "class/basedat/drawing_lock.h"
#include "class/basedat/object_values.h"
#include "platform/expr/expr.h"
#include "platform/runtime/error.h"
#include "platform/table/tally.h"
#include "platform/ui/drag.h"
#include "platform/ui/message_box.h"
#include "platform/ui/table_source.h"
#include "platform/ui/wait_window.h"

namespace basedat {

namespace {

// Moves a row by giving it a new number and then closing the gaps in the whole sequence. A drag
// carries the old number in ndragnr from the button to on_drag_drop, while an edit in NumberBox
// supplies the old and new numbers itself. Both paths write the new number to the record first and
// then call resort, which relies on that. resort lets make_room separate the moved record from the
// one that already holds its number, and renumber then counts from 1. It sets the order aside
// meanwhile and positions the table again at the end.
constexpr const char* kDragPicture = "..\\bmps\\dragmove.cur";
// Far above every running number: seeking it leaves the dragged record.
constexpr double kPastEveryNumber = 999999999;
constexpr int kFailedMoveBox = 4096 + 48;
constexpr int kFailedMoveTimeoutMs = 60000;

// Null and non-numeric values read as 0, which is how resort accepts empty arguments.
double number_or_zero(const rt::Value& v) {
    return v.is_numeric() && !v.is_null() ? v.as_number() : 0;
}

// Climbs from the cell control over its column to the grid; a missing parent or another kind of
// grid gives nullptr.
jgridmove* grid_of(const ui::Object& member) {
    ui::Object* column = member.parent();
    return dynamic_cast<jgridmove*>(column ? column->parent() : nullptr);
}

// The walk of one renumbering pass: the records that meet the condition in
// the order as it stands when the pass begins, taken before any is written,
// so a rewritten key neither skips nor revisits a record.
template <class Write>
bool write_each(table::Table& t, const expr::Expression& condition, Write write) {
    const std::optional<std::vector<uint32_t>> records = table::records_meeting(t, &condition);
    if (!records) return false;
    for (uint32_t n : *records) write(n);
    return true;
}

// Step 6: the records below the new number keep theirs, the moved one takes
// offset, and the ones at or above the new number move up by offset.
bool make_room(table::Table& t, const std::string& field, const expr::Expression& condition,
               double new_number, uint32_t moved) {
    const std::optional<table::Tally> counted = table::tally(t, field, &condition);
    if (!counted) return false;
    const double top = counted->highest.value_or(0);
    // With rows A1, B2, C3 and C moved to 1, the fields hold 1, 2, 1 on entry. The offset is
    // max(3, 2, 1) + 1 = 4, so C gets 4, A 5 and B 6, and the order C, A, B is free of duplicates.
    const double offset = std::max({double(counted->count), top, new_number}) + 1;
    // Nothing is written when the highest number would not fit the field.
    if (!table::field_holds(t, field, top + offset)) {
        // top + offset is the largest number the loop below can write, so checking it once covers
        // each record.
        rt::raise(rt::Fault(rt::kErrNumericOverflow, {}, field));
        return false;
    }
    return write_each(t, condition, [&](uint32_t n) {
        if (!t.go_to(n)) return;
        const double v = number_or_zero(t.field(field));
        if (v < new_number) return;
        t.replace(field, rt::Value(v == new_number && n == moved ? offset : v + offset));
    });
}

// Steps 7 and 8: numbers from the top downwards, each at least the record's
// own, then 1 ... n upwards, each at most the record's own, so that no write
// meets a number another record holds.
bool renumber(table::Table& t, const std::string& field, const std::string& index,
              const expr::Expression& condition) {
    const std::optional<table::Tally> counted = table::tally(t, field, &condition);
    if (!counted) return false;
    // Numbers 2, 5, 9 start at max(3, 9) = 9 and become 7, 8, 9 on the way down, then 1, 2, 3 on
    // the way up.
    double n = std::max(double(counted->count), counted->highest.value_or(0));
    // The order must be set before write_each, which collects its records in the order then in
    // force.
    if (!t.go_top() || !t.set_order(index, true)) return false;
    const bool descended = write_each(t, condition, [&](uint32_t r) {
        // An error on one record is dropped here so the pass goes on; the upward pass lets errors
        // through.
        rt::error_of([&] {
            if (t.go_to(r)) t.replace(field, rt::Value(n));
        });
        // Counting outside the guarded call uses up the number even when the write failed, so the
        // records after it keep their places.
        --n;
    });
    if (!descended || !t.set_order(index)) return false;
    n = 1;
    return write_each(t, condition, [&](uint32_t r) {
        if (t.go_to(r)) t.replace(field, rt::Value(n));
        ++n;
    });
}

// ndragnr goes back to 0 however the drop ends.
class DragEnd {
public:
    explicit DragEnd(ui::Object& grid) : grid_(grid) {}
    ~DragEnd() { grid_.set_property("ndragnr", rt::Value(0)); }
    DragEnd(const DragEnd&) = delete;
    DragEnd& operator=(const DragEnd&) = delete;

private:
    // Only a reference is held, so the grid must outlive this guard.
    ui::Object& grid_;
};

}  // namespace

jgridmove::jgridmove() {
    add_class("jgridmove");
    declare_code({"DragDrop", "Init"});
    add_property("corderfield", rt::Value("nOrder"));
    add_property("corderindex", rt::Value("nOrder"));
    add_property("ndragnr", rt::Value(0));
    set(ui::Prop::DragIcon, rt::Value(kDragPicture));
    set(ui::Prop::DeleteMark, rt::Value(false));
    set(ui::Prop::HighlightRowLineWidth, rt::Value(4));
    set(ui::Prop::RowHeight, rt::Value(20.0));
    set(ui::Prop::ColumnCount, rt::Value(3));
    // The three list entries used below exist only because ColumnCount was set to 3 first.
    const std::vector<ui::Column*> list = columns();
    for (ui::Column* column : {list[0], list[1]}) column->set(ui::Prop::Sparse, rt::Value(false));
    list[0]->header()->set_caption("");
    list[1]->header()->set_caption("Nr");
    Jcommandbutton1 = list[0]->add_object<DragButton>("Jcommandbutton1");
    Jtxingrid1 = list[1]->add_object<NumberBox>("Jtxingrid1");
    Text1 = list[2]->add_object<ui::TextBox>("Text1");
}

double jgridmove::current_number() const {
    table::Table* t = record_source();
    if (!t || t->eof()) return 0;
    return number_or_zero(t->field(text_of(*this, "corderfield")));
}

void jgridmove::resort(const rt::Value& tcexpr, const rt::Value& tnnewnr, const rt::Value& tnrecno,
                       const rt::Value& tnoldnr) {
    const std::string index = text_of(*this, "corderindex");
    // Without an index tag there is no order to number by, so nothing is touched.
    if (index.empty()) return;
    const std::string condition_text =
        tcexpr.is_text() && !tcexpr.is_empty() ? tcexpr.as_text() : std::string(".T.");
    const double new_number = number_or_zero(tnnewnr);
    const double record = number_or_zero(tnrecno);
    const double old_number = number_or_zero(tnoldnr);
    const DrawingPause pause(*this);
    const std::string alias = text(ui::Prop::RecordSource);
    const std::string field = text_of(*this, "corderfield");
    table::Table* t = record_source();
    const table::Field* f = t ? t->find_field(field) : nullptr;
    // A missing table also ends here, since f is then null; the code below can use t without a
    // check.
    if (!f || !table::holds_numbers(*f)) {
        ui::wait_window("Ordnungsfeld " + alias + "." + field + " ist nicht numerische",
                        {.seconds = 0});
        return;
    }
    {
        const ui::AreaSelection selected(alias);
        const std::string order = t->order();
        const bool descending = t->order_descending();
        // Turning the order off keeps rewritten keys from moving records during make_room. Going
        // to the top, on by one and back moves the record pointer even if it stood on the first
        // record, and leaving a row is what writes it under row buffering.
        t->set_order("");
        t->go_top();
        rt::error_of([&] { t->skip(1); });
        t->go_top();
        const std::optional<expr::Expression> condition = expr::Expression::parse(condition_text);
        // Equal numbers, as in a call without arguments where both are 0, skip the gap and only
        // renumber. A condition that does not parse writes nothing, but the order and position
        // below are still restored.
        const bool made_room =
            condition && (new_number == old_number || make_room(*t, field, *condition, new_number,
                                                                record > 0 ? uint32_t(record) : 0));
        if (made_room) renumber(*t, field, index, *condition);
        // The direction is restored with the order. If no order was set before, the one renumber
        // leaves behind stays.
        if (!order.empty()) t->set_order(order, descending);
        // The range is checked before the conversion to an unsigned record number; a record that
        // cannot be reached falls back to the first one.
        const bool reachable = record > 0 && record <= t->record_count();
        if (!reachable || rt::error_of([&] { t->go_to(uint32_t(record)); })) t->go_top();
    }
    refresh();
    scroll_page(false);
}

bool jgridmove::on_init() {
    // Renumbering comes first so that the base Init refreshes and notes the current record on
    // finished numbers.
    resort();
    return jgrid::on_init();
}

void jgridmove::on_drag_drop(ui::Object&, double nXCoord, double nYCoord) {
    // Declared before the checks, so ndragnr is also reset when the drop is ignored.
    const DragEnd end(*this);
    const double dragged = number_of(*this, "ndragnr").value_or(0);
    const ui::GridHit hit = hit_test(nXCoord, nYCoord);
    // A dragged number of 0 means that no numbered row was picked up.
    if (hit.part != ui::GridPart::Outside && hit.row > 0 && dragged != 0 && record_source())
        drop_on_row(hit, dragged);
}

void jgridmove::drop_on_row(const ui::GridHit& hit, double dragged) {
    table::Table* t = record_source();
    const std::string alias = text(ui::Prop::RecordSource);
    const std::string field = text_of(*this, "corderfield");
    const std::string index = text_of(*this, "corderindex");
    double target = 0;
    if (hit.part == ui::GridPart::Cell) {
        // Activating the cell makes its row's record current, which current_number then reads.
        activate_cell(hit.row, 1);
        target = current_number();
        // Downwards the row goes behind its target: 1 dropped on 3 becomes 4, so 2 and 3 stay
        // ahead of it and the result counts 1, 2, 3. Upwards it takes the target's own number and
        // goes in front.
        if (target > dragged) ++target;
    } else {
        const std::optional<table::Tally> counted = table::tally(*t, field, nullptr);
        // A hit outside the cells puts the row last, one above the highest number.
        target = (counted ? counted->highest.value_or(0) : 0) + 1;
    }
    table::Session::current().select(alias);
    uint32_t noted = 0;
    const bool failed = rt::error_of([&] {
                            // A number that is not found is no failure: noted stays 0, no record
                            // is written here, and resort below still renumbers.
                            if (!t->seek_in(index, rt::Value(dragged))) return;
                            noted = t->recno();
                            t->replace(field, rt::Value(target));
                            // Leaving the record inside the guarded call makes a refused buffered
                            // write show up as a failure here.
                            t->seek_in(index, rt::Value(kPastEveryNumber));
                        }).has_value();
    if (failed) {
        // A buffered row that could not be written keeps its old number.
        if (noted && t->row_buffering() && t->recno() == noted)
            rt::error_of([&] { t->replace(field, rt::Value(dragged)); });
        ui::message_box(
            "Verschieben misslungen!\rVersuchen Sie es noch einmal oder\rändern Sie die "
            "Reihenfolge durch manuelle Änderung der Ordnungszahl",
            kFailedMoveBox, "Verschieben", kFailedMoveTimeoutMs);
    }
    t->go_top();
    // Runs after a failed move too. A row dropped on itself has equal numbers and is only
    // renumbered.
    resort(rt::Value(""), rt::Value(target), rt::Value(double(noted)), rt::Value(dragged));
    table::Session::current().select(alias);
    refresh();
    scroll_page(false);
}

jgridmove::DragButton::DragButton() {
    declare_code({"MouseDown", "Drag"});
    set_caption("ô");
    set(ui::Prop::DragIcon, rt::Value(kDragPicture));
}

void jgridmove::DragButton::on_mouse_down(int, int, double, double) {
    jgridmove* grid = grid_of(*this);
    if (!grid) return;
    // The number is noted before the drag begins because on_drag_drop has no other source for it.
    grid->set_property("ndragnr", rt::Value(grid->current_number()));
    grid->drag(int(ui::DragAction::Begin));
}

void jgridmove::DragButton::on_drag(int nAction) {
    jgridmove* grid = grid_of(*this);
    // Covers a drag begun through the button's own Drag, which does not pass through
    // on_mouse_down.
    if (grid && nAction == int(ui::DragAction::Begin))
        grid->set_property("ndragnr", rt::Value(grid->current_number()));
    jcommandbutton::on_drag(nAction);
}

jgridmove::NumberBox::NumberBox() {
    declare_code({"RangeLow", "Valid"});
}

// The edited number is written to the record before the move, and the box
// then shows the number the move gave it, which leaving the box writes.
rt::Value jgridmove::NumberBox::on_valid() {
    jgridmove* grid = grid_of(*this);
    table::Table* t = grid ? grid->record_source() : nullptr;
    const rt::Value typed = value();
    const rt::Value old = get_property("xoldvalue");
    // Values that cannot be compared count as different, so the move is made.
    if (t && !rt::equals(typed, old).value_or(false)) {
        const std::string field = text_of(*grid, "corderfield");
        const std::string alias = grid->text(ui::Prop::RecordSource);
        t->replace(field, typed);
        grid->resort(rt::Value(""), typed, rt::Value(double(t->recno())), old);
        table::Session::current().select(alias);
        // The final number can differ from the typed one: 9 typed in a table of three rows ends as
        // 3. Without this the base Valid would see the typed value.
        if (!t->eof()) set_value(t->field(field));
    }
    return jtxingrid::on_valid();
}

}  // namespace basedat
