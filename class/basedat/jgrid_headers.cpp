// The grid's header sorting and header display.
#include <algorithm>

#include "class/basedat/drawing_lock.h"
#include "class/basedat/jgrid.h"
#include "class/basedat/object_values.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/debug_output.h"
#include "platform/runtime/error.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "platform/ui/table_source.h"

namespace basedat {

namespace {

constexpr int kStopBox = 16 + 4096;
constexpr int kBoxTimeoutMs = 10000;
// The engine lists no more tags than this to the direction test.
constexpr size_t kTagsLookedAt = 254;

// The column's order tag; empty when it has none.
std::string order_tag(const ui::Object& column) {
    const rt::Value tag = column.get_property("cordertag");
    return tag.is_text() && !tag.is_empty() ? tag.as_text() : std::string();
}

// Whether the tag, looked up by name, runs descending now: the current order
// runs as it was created or as it was set.
bool runs_descending(const table::Table& t, const std::string& tag) {
    const auto tags = t.tags();
    const auto end = tags.begin() + std::ptrdiff_t(std::min(tags.size(), kTagsLookedAt));
    const bool listed = std::any_of(tags.begin(), end, [&](const table::TagInfo& info) {
        return rt::same_name(info.name, tag);
    });
    return listed && rt::same_name(t.order(), tag) && t.order_descending();
}

// Sets the order; false when the engine refused it.
bool set_order(table::Table& t, const std::string& tag, bool descending) {
    bool done = false;
    const bool raised = rt::error_of([&] { done = t.set_order(tag, descending); }).has_value();
    return done && !raised;
}

void drop_order(table::Table& t) {
    rt::error_of([&] { t.set_order(""); });
}

}  // namespace

void jgrid::sethindex(ui::Object* toheader) {
    if (!toheader) {
        rt::debug_output("jgrid.sethindex: no header object");
        return;
    }
    if (!flag_of(*this, "lheaderindex")) return;
    ui::Object* column = toheader->parent();
    table::Table* t = record_source();
    if (!column || !t) return;
    const uint32_t noted = t->recno();
    const std::string tag = order_tag(*column);
    if (tag.empty()) return;

    if (rt::same_name(t->order(), tag)) {
        if (runs_descending(*t, tag)) {
            drop_order(*t);
        } else if (!set_order(*t, tag, true)) {
            ui::message_box("Kann descendierenden Index nicht setzen", kStopBox, "", kBoxTimeoutMs);
            set_order(*t, tag, false);  // the engine dropped it on the way
        }
    } else if (!set_order(*t, tag, false)) {
        ui::message_box("Kann Index nicht setzen", kStopBox, "", kBoxTimeoutMs);
        drop_order(*t);
    }
    set_property("cindextag", rt::Value(t->order()));

    DrawingPause pause(*this);
    sethcolor();
    refresh();
    // Past the last record, or on a record gone, the first record.
    const bool back =
        !rt::error_of([&] { t->go_to(noted); }).has_value() && t->recno() == noted && !t->eof();
    if (!back) rt::error_of([&] { t->go_top(); });
}

void jgrid::sethcolor() {
    if (!flag_of(*this, "lheaderindex")) return;
    table::Table* t = record_source();
    const std::string order = t ? t->order() : std::string();
    const rt::ObjectRef search = object_in(get_property("osearchcol"));
    const double resting = number_of(*this, "nheaderbcolor").value_or(0);
    for (ui::Column* column : columns()) {
        ui::Header* header = column->header();
        if (!header) continue;
        const std::string tag = order_tag(*column);
        std::string picture;
        if (!tag.empty() && rt::same_name(order, tag))
            picture = runs_descending(*t, tag) ? "uparrow.bmp" : "dnarrow.bmp";
        else if (!tag.empty())
            picture = "point.bmp";
        header->set(ui::Prop::Picture, rt::Value(picture.empty() ? "" : "..\\bmps\\" + picture));
        double colour = number_of(*header, "nBackcolororg").value_or(0);
        if (search.get() == column)
            colour = number_of(*this, "nheaderindexcol").value_or(0);
        else if (colour == 0)
            colour = resting;
        if (header->has_property("BackColor")) header->set_property("BackColor", rt::Value(colour));
    }
}

}  // namespace basedat
