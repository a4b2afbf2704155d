// The resizer's work on the objects of a form: recording each object's
// designed geometry once, and scaling each one from it by the form's present
// size as its resize kind allows. Every scaling starts from the recorded
// values, so repeated resizes do not drift.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "class/basedat/object_values.h"
#include "class/basedat/resizer.h"
#include "platform/runtime/error.h"
#include "platform/ui/metrics.h"

namespace basedat {

namespace {

using ui::Scaling;

Scaling scaling(const ui::Object& o) {
    return o.traits().scaling;
}

bool is_resizer(const ui::Object& o) {
    return dynamic_cast<const jresizer*>(&o) != nullptr;
}

// A member with resize kind 0 is left out together with everything inside it, because the walks do
// not descend into what they skip. Pages, columns and group buttons are reached through their
// owner and are not put to this test.
bool skipped(const ui::Object& o) {
    return is_resizer(o) || resize_kind(o) == 0 || scaling(o) == Scaling::None;
}

// An object without a numeric Alignment compares as an empty optional against 1.0 and so counts as
// not right aligned.
bool is_right_aligned(const ui::Object& o) {
    return o.traits().right_aligns && number_of(o, "Alignment") == 1.0;
}

std::vector<std::shared_ptr<ui::Object>> members_of(const ui::Object& o) {
    return o.objects();  // a copy: a nested resize may add or drop members
}

// Switches automatic sizing off for the scope and back on after it.
class NoAutoSize {
public:
    // Remembers whether automatic sizing was on, so an object that lacks the property, or had it
    // off, is left untouched at both ends of the scope.
    explicit NoAutoSize(ui::Object& o)
        : o_(o), was_on_(o.has(ui::Prop::AutoSize) && o.logical(ui::Prop::AutoSize)) {
        if (was_on_) o_.set(ui::Prop::AutoSize, rt::Value(false));
    }
    ~NoAutoSize() {
        if (was_on_) rt::close_on_the_way_out([&] { o_.set(ui::Prop::AutoSize, rt::Value(true)); });
    }
    // A copy would switch automatic sizing back on at its own end, while the original scope still
    // relies on it being off.
    NoAutoSize(const NoAutoSize&) = delete;
    NoAutoSize& operator=(const NoAutoSize&) = delete;

private:
    ui::Object& o_;
    bool was_on_;
};

// Scales a comma-separated list part by part, rounding to whole numbers: "50,100" at 1.5 gives
// "75,150".
std::string scaled_column_widths(const std::string& widths, double ratio) {
    std::istringstream in(widths);
    std::string part, out;
    while (std::getline(in, part, ',')) {
        if (!out.empty()) out += ',';
        double w = 0;
        try {
            w = std::stod(part);
        } catch (const std::exception&) {
            // A part that is no number becomes 0 instead of being dropped, so the widths after it
            // keep their column positions.
            w = 0;
        }
        out += std::to_string(std::lround(w * ratio));
    }
    return out;
}

// Ratio of a text area: (scaled outer - fixed parts) / (designed outer - fixed
// parts). A designed area of no size has no ratio of its own: the size ratio
// stands in.
double text_area_ratio(double ratio, double outer, double scaled_fixed, double fixed) {
    // With ratio 2, outer size 100 and 10 fixed on both sides, the result is (200 - 10) / 90,
    // about 2.11: the text area grows faster than the control because its borders do not grow.
    double designed = outer - fixed;
    if (designed <= 0) return ratio;
    return (ratio * outer - scaled_fixed) / designed;
}

}  // namespace

// Each call overwrites the recorded values, so it must run while the object still has its designed
// size. Called after a scaling, it would make the scaled size the new base.
void jresizer::saveoriginalsize(ui::Object& o) {
    if (is_resizer(o)) return;
    Scaling k = scaling(o);
    // A page gets no geometry and a column only its width. Later steps read the absence of these
    // properties as a sign of what can be scaled: without a recorded height, resizecontrol sets
    // the width alone.
    if (k != Scaling::Page) put(o, "_nOriginalWidth", rt::Value(o.width()));
    if (k != Scaling::Page && k != Scaling::Column) {
        put(o, "_nOriginalHeight", rt::Value(o.height()));
        put(o, "_nOriginalLeft", rt::Value(o.left()));
        put(o, "_nOriginalTop", rt::Value(o.top()));
    }
    if (o.has(ui::Prop::FontSize))
        put(o, "_nOriginalFontsize", rt::Value(o.number(ui::Prop::FontSize)));
    if (auto row = number_of(o, "RowHeight")) {
        put(o, "_nOriginalRowheight", rt::Value(*row));
        put(o, "_nOriginalHeaderheight", rt::Value(number_of(o, "HeaderHeight").value_or(0)));
    }
    if (auto page = number_of(o, "PageHeight")) {
        put(o, "_nOriginalPageheight", rt::Value(*page));
        put(o, "_nOriginalPagewidth", rt::Value(number_of(o, "PageWidth").value_or(0)));
    }
    if (o.has(ui::Prop::Margin)) put(o, "_nOriginalMargin", rt::Value(o.number(ui::Prop::Margin)));
    if (o.has_property("ColumnWidths")) {
        rt::Value w = o.get_property("ColumnWidths");
        // A value that is not text is recorded as empty text, which font_step then leaves alone.
        put(o, "_cOriginalColumnWidths", rt::Value(w.is_text() ? w.as_text() : std::string()));
    }
}

// Records the container before its members and recurses through nested containers. A form's own
// size is not recorded here, yet resizecontrol needs it on the form and does nothing without it.
void jresizer::savecontainer(ui::Object& c) {
    if (scaling(c) != Scaling::Form) saveoriginalsize(c);
    for (auto& m : members_of(c)) {
        if (skipped(*m)) continue;
        Scaling k = scaling(*m);
        if (k == Scaling::Container || k == Scaling::Page || k == Scaling::Column) {
            savecontainer(*m);
            continue;
        }
        saveoriginalsize(*m);
        if (k == Scaling::PageFrame || k == Scaling::Grid) {
            // The pages or columns are walked as containers themselves, so the controls lying on
            // them are recorded too.
            for (auto& inner : members_of(*m)) savecontainer(*inner);
        } else if (k == Scaling::Group) {
            for (auto& button : members_of(*m)) saveoriginalsize(*button);
        }
    }
}

// A ratio of 0 means "not given": it is filled in here from the container's own growth or, further
// down, by resizecontrol from the form's. A passed kind takes precedence over the default-kind
// flag, and that over the object's own kind; kind 0 ends the work.
void jresizer::resizecontainer(ui::Object& c, int flags, double w, double h, double addend,
                               std::optional<int> kind) {
    int k;
    if (kind) {
        if (*kind == 0) return;
        k = *kind;
    } else if (flags & kFlagDefaultKind) {
        k = kDefaultResizeKind;
    } else {
        k = resize_kind(c);
        if (k == 0) return;
    }
    // Own ratios fill only what the caller left at 0. A container designed 200 wide and now 300
    // wide gives its contents 1.5, whatever the form's ratio is.
    if ((flags & kFlagOwnRatios) || (k & 128)) {
        auto ow = number_of(c, "_nOriginalWidth");
        auto oh = number_of(c, "_nOriginalHeight");
        if (w == 0 && ow && *ow != 0) w = c.width() / *ow;
        if (h == 0 && oh && *oh != 0) h = c.height() / *oh;
    }
    // An axis the kind does not scale is passed on as 1, not 0, since 0 would make resizecontrol
    // take the form's ratio. The contents therefore stay fixed along that axis too.
    double wm = (k & 1) ? w : 1, hm = (k & 2) ? h : 1;
    if (scaling(c) == Scaling::Form) {
        form_steps(static_cast<ui::Form&>(c), k, wm, hm, addend);
        return;
    }
    if (!(flags & kFlagContentsOnly)) resizecontrol(c, nullptr, wm, hm, addend, kind);
    // Bit 64 keeps the contents as they are while the container itself is still scaled.
    if (!(k & 64)) scale_contents(c, wm, hm, addend, kind);
    // Kept only on objects that already carry the property, and taken after the scaling so that it
    // holds the size just reached.
    if (c.has_property("_nLastHeight")) {
        put(c, "_nLastWidth", rt::Value(c.width()));
        put(c, "_nLastHeight", rt::Value(c.height()));
    }
}

// Directly on a form, members go by their own resize kind. Elsewhere a passed kind overrides it,
// which is how a grid's kind reaches the controls in its columns. Nested containers and page
// frames are called without that kind and use their own.
void jresizer::scale_contents(ui::Object& c, double w, double h, double addend,
                              std::optional<int> passed_kind) {
    bool in_form = scaling(c) == Scaling::Form;
    for (auto& m : members_of(c)) {
        if (skipped(*m)) continue;
        Scaling k = scaling(*m);
        if (k == Scaling::Control || k == Scaling::Column || k == Scaling::Grid ||
            k == Scaling::Group)
            resizecontrol(*m, in_form ? &c : nullptr, w, h, addend,
                          in_form ? std::nullopt : passed_kind);
        if (k == Scaling::Container) {
            resizecontainer(*m, 0, w, h);
        } else if (k == Scaling::PageFrame) {
            for (auto& page : members_of(*m)) resizecontainer(*page, 0, w, h);
            resizecontrol(*m, nullptr, w, h);
        } else if (k == Scaling::Grid) {
            scale_grid(*m, w, h);
        } else if (k == Scaling::Group) {
            // Automatic sizing of the group stays off until its last button is placed, so the
            // group does not refit itself while they move.
            NoAutoSize fixed(*m);
            for (auto& button : members_of(*m)) resizecontrol(*button, nullptr, w, h);
        }
    }
}

// The grid's own nresizeart decides how its columns scale. Without one, the default kind applies
// unless the resizer's lresizegridcontents is false. A kind with neither the width nor the height
// bit leaves the columns alone.
void jresizer::scale_grid(ui::Object& grid, double w, double h) {
    int g = 0;
    if (auto own = number_of(grid, "nresizeart"))
        g = int(*own);
    else if (logical_of(*this, "lresizegridcontents").value_or(true))
        g = kDefaultResizeKind;
    if (!(g & 3)) return;
    // Clears the grid state on every exit from the walk, including an exception. If lisgrid stayed
    // true, resizecontrol would stop moving and sizing ordinary controls afterwards.
    struct GridWalk {
        jresizer& r;
        ~GridWalk() {
            rt::close_on_the_way_out([&] {
                put(r, "lisgrid", rt::Value(false));
                put(r, "nmanfontdiff", rt::Value(0));
            });
        }
    } walk{*this};
    // While this is true, resizecontrol changes the geometry of columns only, and font_step uses
    // the plain ratios for the controls inside them.
    put(*this, "lisgrid", rt::Value(true));
    double diff = number_of(grid, "nmanfontdiff").value_or(0);
    if (flag_of(grid, "lfontresize") && diff != 0) put(*this, "nmanfontdiff", rt::Value(diff));
    for (auto& column : members_of(grid))
        if (scaling(*column) == Scaling::Column)
            resizecontainer(*column, kFlagDefaultKind, w, h, kColumnWidthAddend, g);
}

void jresizer::resizecontrol(ui::Object& o, ui::Object* form, double w, double h, double addend,
                             std::optional<int> kind) {
    int k;
    if (kind) {
        if (*kind == 0) return;
        k = *kind;
    } else {
        k = resize_kind(o);
        if (k == 0) return;
    }
    ui::Object* f = form && scaling(*form) == Scaling::Form ? form : o.form();
    if (!f) return;
    auto fw = number_of(*f, "_nOriginalWidth");
    auto fh = number_of(*f, "_nOriginalHeight");
    // Without a recorded form size other than zero there is no base for a ratio, so the object
    // stays as it is, even when the caller passed ratios.
    if (!fh || !fw || *fw == 0 || *fh == 0) return;
    if (w == 0) w = f->width() / *fw;
    if (h == 0) h = f->height() / *fh;
    // Bits 16 and 32 hold the left and top at their designed values. The position otherwise uses
    // the full ratios, untouched by the limits that follow for the size.
    double left_ratio = (k & 16) ? 1 : w, top_ratio = (k & 32) ? 1 : h;
    double sw = (k & 1) ? w : 1, sh = (k & 2) ? h : 1;
    // Bit 8 keeps the proportions by using the smaller ratio for both sides: 2 and 1.5 become 1.5
    // and 1.5.
    if (k & 8) sw = sh = std::min(sw, sh);
    if (auto n = number_of(o, "nMaxResize"); n && *n > 0) {
        // The limit is a factor of area, so each side gets its square root: nMaxResize 4 allows at
        // most double the width and double the height.
        sw = std::min(sw, std::sqrt(*n));
        sh = std::min(sh, std::sqrt(*n));
    }
    bool in_grid = flag_of(*this, "lisgrid");
    auto ow = number_of(o, "_nOriginalWidth");
    if (ow && (!in_grid || scaling(o) == Scaling::Column)) {
        NoAutoSize fixed(o);
        // The addend counts as part of the designed width and is taken off again after scaling:
        // width 100 with addend 5 at ratio 2 gives 205.
        double width = (*ow + addend) * sw - addend;
        if (auto oh = number_of(o, "_nOriginalHeight")) {
            o.move(number_of(o, "_nOriginalLeft").value_or(0) * left_ratio,
                   number_of(o, "_nOriginalTop").value_or(0) * top_ratio, width, *oh * sh);
        } else {
            o.set_width(width);
            if (auto ol = number_of(o, "_nOriginalLeft")) o.set_left(*ol * left_ratio);
        }
    }
    double diff = manual_font_diff();
    bool row_heights = false;
    if (scaling(o) == Scaling::Grid && number_of(o, "_nOriginalRowheight")) {
        double own = number_of(o, "nmanfontdiff").value_or(0);
        // A grid uses its own font difference or none, in place of the one obtained from the
        // resizer.
        diff = flag_of(o, "lfontresize") && own != 0 ? own : 0;
        if (!(k & 2)) return;
        row_heights = (k & 4) != 0;
    }
    auto original_font = number_of(o, "_nOriginalFontsize");
    if (original_font && logical_of(holder(), "lresizefont").value_or(true) && (k & 4))
        font_step(o, sw, sh, left_ratio, diff);
    if (row_heights && original_font && *original_font != 0) {
        // Row heights follow the font size actually set, after rounding, limits and difference, so
        // this must come after font_step. A font that went from 9 to 12 turns a row height of 18
        // into 24.
        double r = o.number(ui::Prop::FontSize) / *original_font;
        o.set_property("RowHeight", rt::Value(number_of(o, "_nOriginalRowheight").value_or(0) * r));
        o.set_property("HeaderHeight",
                       rt::Value(number_of(o, "_nOriginalHeaderheight").value_or(0) * r));
    }
}

void jresizer::font_step(ui::Object& o, double sw, double sh, double left_ratio, double diff) {
    const ui::TextArea& text = o.traits().text;
    auto margin = number_of(o, "_nOriginalMargin");
    // The margin takes the smaller ratio and is kept from going below zero.
    if (margin) o.set(ui::Prop::Margin, rt::Value(std::max(0.0, *margin * std::min(sh, sw))));
    double fw = sw, fh = sh;
    auto w0 = number_of(o, "_nOriginalWidth");
    auto h0 = number_of(o, "_nOriginalHeight");
    if (text.present && !flag_of(*this, "lisgrid") && w0 && h0) {
        double bar = ui::screen_metrics().scroll_bar_width;
        double x = text.beside ? bar : 0;
        double m0 = text.margin ? margin.value_or(0) : 0;
        // When shrinking, the scroll bar's width is kept and only the rest scales: 120 with a bar
        // of 20 at 0.5 becomes 70, not 60.
        if (text.buttons_keep && sw < 1) o.set_width((*w0 - bar) * sw + bar);
        fw = text_area_ratio(sw, *w0, kBorderAllowance + sw * m0 + x, kBorderAllowance + m0 + x);
        fh = text_area_ratio(sh, *h0, kBorderAllowance + sh * m0, kBorderAllowance + m0);
    }
    // The tighter direction decides, and rounding down keeps the text from outgrowing its area.
    // The difference is added after the limits, so it can carry the size beyond them.
    double size = std::floor(number_of(o, "_nOriginalFontsize").value_or(0) * std::min(fh, fw));
    o.set(ui::Prop::FontSize, rt::Value(std::clamp(size, kMinFontSize, kMaxFontSize) + diff));
    if (text.column_widths) {
        rt::Value widths = o.get_property("_cOriginalColumnWidths");
        if (widths.is_text() && !widths.as_text().empty())
            o.set_property("ColumnWidths", rt::Value(scaled_column_widths(widths.as_text(), sw)));
    }
    if (is_right_aligned(o) && w0) {
        // Holds the right edge where scaling puts it, even if the actual width differs. Left 100
        // and width 50 at ratio 2 put the edge at 300; an actual width of 90 then gives a left of
        // 210.
        o.set_left(number_of(o, "_nOriginalLeft").value_or(0) * left_ratio + *w0 * sw - o.width());
    }
}

// Brings in an object that joins after its parent was recorded. Both properties are tested because
// a page records no width. The object must still have its designed size, as it is recorded here
// just before it is scaled.
void jresizer::resizedelayed(ui::Object& o) {
    ui::Object* parent = o.parent();
    if (!parent ||
        !(number_of(*parent, "_nOriginalFontsize") || number_of(*parent, "_nOriginalWidth")))
        return;
    Scaling k = scaling(o);
    if (k == Scaling::Container || k == Scaling::Grid || k == Scaling::Group ||
        k == Scaling::PageFrame || k == Scaling::Page) {
        savecontainer(o);
        resizecontainer(o);
    } else {
        saveoriginalsize(o);
        resizecontrol(o, nullptr);
    }
}

}  // namespace basedat
