// The resizer: recording a form designed 640 x 480 and scaling its objects by
// their resize kinds when the form takes another size.
#include "class/basedat/resizer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <cmath>
#include <string>
#include <vector>

#include "class/basedat/error_codes.h"
#include "class/basedat/jform.h"
#include "class/basedat/placement.h"
#include "platform/runtime/event_loop_scope.h"
#include "platform/ui/ui.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

using basedat::jresizer;

// A plain form with a resizer; the test calls Resize itself.
class DesignedForm : public ui::Form {
public:
    // The size comes before the resizer, which records it as the design when the form opens. The
    // ratios in the tests below are taken against this 640 x 480.
    DesignedForm() {
        set_name("frmDesign");
        set_width(640);
        set_height(480);
        add_object<jresizer>("Jresizer");
    }
    jresizer& resizer() { return *static_cast<jresizer*>(member("Jresizer")); }
    // Both dimensions are set before the one Resize call, so the objects are scaled by the final
    // width and height ratios together and not in two steps.
    void resize_to(double w, double h) {
        set_width(w);
        set_height(h);
        resizer().Resize(this);
    }
};

// Adds an object with its designed geometry and a font of 9 where it has one. With the default
// kind of -1 no nresizeart property is added, so the resizer applies its default for that object.
// To count as design, an object has to be placed before the form is resized.
template <class T>
T* place(ui::Object& parent, const char* name, double l, double t, double w, double h,
         int kind = -1) {
    T* o = parent.add_object<T>(name);
    o->move(l, t, w, h);
    if (o->has(ui::Prop::FontSize)) o->set(ui::Prop::FontSize, rt::Value(9.0));
    if (kind >= 0) o->add_property("nresizeart", rt::Value(kind));
    return o;
}

struct Geometry {
    double left, top, width, height, font;
};

// Printing for gtest, which looks these overloads up by the argument's type; KindCase prints its
// geometry through this one.
void PrintTo(const Geometry& c, std::ostream* os) {
    test_cases::print_fields(os, c.left, c.top, c.width, c.height, c.font);
}

// A value for nresizeart together with the geometry a text box must have after the resize.
struct KindCase {
    int kind;
    Geometry expected;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.kind, c.expected);
}

class TextBoxKind : public ::testing::TestWithParam<KindCase> {};

// A text box designed at 100, 50, 200 x 23, margin 2, font 9; the form goes to
// 960 x 600 (width ratio 1.5, height ratio 1.25).
TEST_P(TextBoxKind, ScalesAsItsKindAllows) {
    auto form = ui::create_form<DesignedForm>();
    auto* box = place<ui::TextBox>(*form, "txtName", 100, 50, 200, 23, GetParam().kind);
    // The margin takes part in the text area from which the font is worked out, so it is set
    // before the design is recorded.
    box->set(ui::Prop::Margin, rt::Value(2));
    form->resize_to(960, 600);
    const Geometry& e = GetParam().expected;
    EXPECT_DOUBLE_EQ(box->left(), e.left);
    EXPECT_DOUBLE_EQ(box->top(), e.top);
    EXPECT_DOUBLE_EQ(box->width(), e.width);
    EXPECT_DOUBLE_EQ(box->height(), e.height);
    EXPECT_DOUBLE_EQ(box->number(ui::Prop::FontSize), e.font);
}

// The kind is a sum of bits. 1 lets the width scale, 2 the height, 4 the font; 16 holds the left
// edge and 32 the top, so 55 = 32 + 16 + 7. Fully scaled, 100, 50, 200 x 23 becomes 150, 62.5, 300
// x 28.75. Kind 11 = 8 + 3 uses the smaller ratio for both sizes, hence 200 x 1.25 = 250.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextBoxKind,
    ::testing::Values(KindCase{7, {150, 62.5, 300, 28.75, 11}},   // all: the worked example
                      KindCase{0, {100, 50, 200, 23, 9}},         // left alone
                      KindCase{4, {150, 62.5, 200, 23, 9}},       // font kind keeps its font, moves
                      KindCase{5, {150, 62.5, 300, 23, 9}},       // font may shrink, never grow
                      KindCase{6, {150, 62.5, 200, 28.75, 9}},    // likewise with the height
                      KindCase{8, {150, 62.5, 200, 23, 9}},       // common ratio of unscaled sizes
                      KindCase{11, {150, 62.5, 250, 28.75, 9}},   // common ratio: the smaller one
                      KindCase{16, {100, 62.5, 200, 23, 9}},      // left stays
                      KindCase{23, {100, 62.5, 300, 28.75, 11}},  // left stays, rest scales
                      KindCase{32, {150, 50, 200, 23, 9}},        // top stays
                      KindCase{55, {100, 50, 300, 28.75, 11}},    // left and top stay
                      KindCase{64, {150, 62.5, 200, 23, 9}},      // container bits on a control
                      KindCase{128, {150, 62.5, 200, 23, 9}}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        // gtest needs unique names of letters, digits or underscores here; the kinds are all
        // different, so the number is enough.
        return "Kind" + std::to_string(info.param.kind);
    });

TEST(Resizer, RecordsTheFormOnceWithFactorsAndMinimumSize) {
    auto form = ui::create_form<DesignedForm>();
    ASSERT_TRUE(form);
    EXPECT_DOUBLE_EQ(form->get_property("_nOriginalWidth").as_number(), 640);
    EXPECT_DOUBLE_EQ(form->get_property("_nLastHeight").as_number(), 480);
    // Without nentwfrmw the form is its own reference.
    EXPECT_DOUBLE_EQ(form->get_property("nentwfrmw").as_number(), 640);
    EXPECT_DOUBLE_EQ(form->get_property("_nRelWidth").as_number(), 1);
    EXPECT_DOUBLE_EQ(form->get_property("_nRelHeight").as_number(), 1);
    // The minimum is 80 % of the design: 640 x 0.8 = 512 and 480 x 0.8 = 384.
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::MinWidth), 512);
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::MinHeight), 384);
    form->set_width(700);
    // A second call must not take the present 700 as the design, or later scaling would start from
    // a wrong base.
    form->resizer().saveformsize();
    EXPECT_DOUBLE_EQ(form->get_property("_nOriginalWidth").as_number(), 640);
}

TEST(Placement, UsableSizeAndFactorsOfTheWorkedExample) {
    // The border values are taken off on both sides: 960 - 2 x 4 = 952. The height also loses 23
    // and 20: 720 - 8 - 43 = 669.
    basedat::FormArea area{960, 720, 4, 4, 23, 20};
    basedat::Size usable = basedat::usable_size(area, true);
    EXPECT_DOUBLE_EQ(usable.width, 952);
    EXPECT_DOUBLE_EQ(usable.height, 669);
    // The factors are the usable size divided by the reference size, below 1 here because the area
    // is smaller than the reference.
    basedat::Size rel = basedat::placement_factors(usable, {1007, 722});
    EXPECT_DOUBLE_EQ(rel.width, 952.0 / 1007);
    EXPECT_DOUBLE_EQ(rel.height, 669.0 / 722);
    // The flag decides whether the 23 is taken off: without it the height is 669 + 23 = 692.
    EXPECT_DOUBLE_EQ(basedat::usable_size(area, false).height, 692);
}

TEST(Resizer, RaisesASmallFormToItsMinimumBeforeScaling) {
    auto form = ui::create_form<DesignedForm>();
    auto* box = place<ui::TextBox>(*form, "txtName", 100, 50, 200, 23);
    // 300 x 200 lies under the minimum, so the form is first raised to 512 x 384 and the box then
    // scaled by 512 / 640 = 0.8, not by 300 / 640.
    form->resize_to(300, 200);
    EXPECT_DOUBLE_EQ(form->width(), 512);
    EXPECT_DOUBLE_EQ(form->height(), 384);
    EXPECT_DOUBLE_EQ(box->width(), 200 * 0.8);
}

TEST(Resizer, UnchangedSizeIsNotScaledAgainAndNothingIsNoCall) {
    auto form = ui::create_form<DesignedForm>();
    auto* box = place<ui::TextBox>(*form, "txtName", 100, 50, 200, 23);
    form->resize_to(960, 600);
    // A width that no scaling would give. If it survives the next Resize, the resizer saw that the
    // form's size had not changed and left the objects alone.
    box->set_width(10);
    form->resizer().Resize(form.get());
    EXPECT_DOUBLE_EQ(box->width(), 10);
    form->resizer().Resize(nullptr);
    EXPECT_DOUBLE_EQ(box->width(), 10);
}

TEST(Resizer, BackToTheDesignedSizeGivesTheDesignExactly) {
    auto form = ui::create_form<DesignedForm>();
    auto* box = place<ui::TextBox>(*form, "txtName", 100, 50, 200, 23);
    form->resize_to(960, 600);
    // A size with uneven ratios, 1111 / 640 and 777 / 480. Going back gives the exact design if
    // the sizes are worked out from the recorded values; scaling on from the last result would
    // carry rounding along, above all in the whole-number font.
    form->resize_to(1111, 777);
    form->resize_to(640, 480);
    EXPECT_DOUBLE_EQ(box->left(), 100);
    EXPECT_DOUBLE_EQ(box->top(), 50);
    EXPECT_DOUBLE_EQ(box->width(), 200);
    EXPECT_DOUBLE_EQ(box->height(), 23);
    EXPECT_DOUBLE_EQ(box->number(ui::Prop::FontSize), 9);
}

// Five containers differ in kind alone and hold a text box of the same design, so the differences
// in the results come from the container's bits. The ratios are 1.5 across and 1.25 down.
TEST(Resizer, ContainerKindsMaskWhatTheirContentsGet) {
    auto form = ui::create_form<DesignedForm>();
    auto* plain = place<ui::Container>(*form, "cntPlain", 20, 20, 200, 100, 7);
    auto* in_plain = place<ui::TextBox>(*plain, "txtA", 10, 10, 100, 23);
    auto* tall = place<ui::Container>(*form, "cntTall", 20, 20, 200, 100, 6);
    auto* in_tall = place<ui::TextBox>(*tall, "txtB", 10, 10, 100, 23);
    auto* sealed = place<ui::Container>(*form, "cntSealed", 20, 20, 200, 100, 64 + 7);
    auto* in_sealed = place<ui::TextBox>(*sealed, "txtC", 10, 10, 100, 23);
    auto* own = place<ui::Container>(*form, "cntOwn", 20, 20, 200, 100, 128 + 7);
    auto* in_own = place<ui::TextBox>(*own, "txtD", 10, 10, 100, 23);
    auto* nothing = place<ui::Container>(*form, "cntNone", 20, 20, 200, 100, 0);
    auto* in_nothing = place<ui::TextBox>(*nothing, "txtE", 10, 10, 100, 23);
    // Records the design before the next line widens the container. Otherwise 400 would be taken
    // as its designed width and its contents would see no change.
    form->resizer().doinit();
    own->set_width(400);  // widened by its own code: its contents follow that
    form->resize_to(960, 600);

    EXPECT_DOUBLE_EQ(plain->width(), 300);
    EXPECT_DOUBLE_EQ(in_plain->left(), 15);
    EXPECT_DOUBLE_EQ(in_plain->width(), 150);
    // Kind 6 lacks the width bit. The container keeps its left edge and width, and its content
    // gets no sideways scaling either, while the heights still grow: 100 to 125 and 23 to 28.75.
    EXPECT_DOUBLE_EQ(tall->left(), 20);
    EXPECT_DOUBLE_EQ(tall->width(), 200);
    EXPECT_DOUBLE_EQ(tall->height(), 125);
    EXPECT_DOUBLE_EQ(in_tall->left(), 10);
    EXPECT_DOUBLE_EQ(in_tall->width(), 100);
    EXPECT_DOUBLE_EQ(in_tall->height(), 28.75);
    // Bit 64 seals the contents: the container itself grows to 300 and the box inside keeps its
    // 100.
    EXPECT_DOUBLE_EQ(sealed->width(), 300);
    EXPECT_DOUBLE_EQ(in_sealed->width(), 100);
    // With bit 128 the contents follow the container's own change and not the form's: 400 / 200 =
    // 2 across, so 10 becomes 20 and 100 becomes 200. Its height did not change, so the box stays
    // 23 high.
    EXPECT_DOUBLE_EQ(in_own->left(), 20);
    EXPECT_DOUBLE_EQ(in_own->width(), 200);
    EXPECT_DOUBLE_EQ(in_own->height(), 23);
    EXPECT_DOUBLE_EQ(nothing->width(), 200);
    EXPECT_DOUBLE_EQ(in_nothing->width(), 100);
    // A container of kind 0 is passed over with all it holds, so its content is not even recorded.
    EXPECT_FALSE(in_nothing->has_property("_nOriginalWidth"));
}

TEST(Resizer, ComboBoxNarrowsOnlyItsTextPart) {
    auto form = ui::create_form<DesignedForm>();
    auto* combo = place<ui::ComboBox>(*form, "cboKind", 10, 10, 120, 24);
    form->resize_to(576, 480);
    double bar = ui::screen_metrics().scroll_bar_width;
    // The arrow part keeps the system's scroll bar width, and just the rest takes the ratio 576 /
    // 640 = 0.9. With a bar of 20 that would be (120 - 20) x 0.9 + 20 = 110.
    EXPECT_NEAR(combo->width(), (120 - bar) * 0.9 + bar, 1e-9);
}

TEST(Resizer, GridColumnsTakeTheWidthAddendAndManualFontDifference) {
    auto form = ui::create_form<DesignedForm>();
    auto* grid = place<ui::Grid>(*form, "grdRows", 10, 10, 320, 200);
    grid->set(ui::Prop::ColumnCount, rt::Value(1));
    grid->add_property("RowHeight", rt::Value(16.0));
    grid->add_property("HeaderHeight", rt::Value(18.0));
    grid->add_property("lfontresize", rt::Value(true));
    grid->add_property("nmanfontdiff", rt::Value(2));
    form->resize_to(960, 600);
    auto* column = grid->find("Column1");
    ASSERT_NE(column, nullptr);
    // 1.44 is added before scaling and taken off again after it: 76.44 x 1.5 - 1.44 = 113.22 for a
    // column that starts at 75.
    EXPECT_NEAR(column->width(), (75 + 1.44) * 1.5 - 1.44, 1e-9);
    double font = grid->number(ui::Prop::FontSize);
    // The font is the integer part of 9 x 1.25 = 11.25 plus the manual difference of 2, so 13. Row
    // and header heights follow the font and not the form: 16 x 13 / 9 and 18 x 13 / 9 = 26.
    EXPECT_DOUBLE_EQ(font, std::floor(9 * 1.25) + 2);
    EXPECT_DOUBLE_EQ(grid->get_property("RowHeight").as_number(), 16 * font / 9);
    EXPECT_DOUBLE_EQ(grid->get_property("HeaderHeight").as_number(), 18 * font / 9);
    // The resizer holds these two values in its own properties while it works on a grid. They must
    // be back at their resting values, or the next object would be treated as a grid or get the
    // extra font size.
    EXPECT_FALSE(form->resizer().get_property("lisgrid").as_logical());
    EXPECT_DOUBLE_EQ(form->resizer().get_property("nmanfontdiff").as_number(), 0);
}

TEST(Resizer, MaxResizeCapsTheSizeNotThePosition) {
    auto form = ui::create_form<DesignedForm>();
    auto* shape = place<ui::Shape>(*form, "shpBox", 10, 20, 100, 50);
    shape->add_property("nMaxResize", rt::Value(2));
    form->resize_to(1280, 960);
    EXPECT_DOUBLE_EQ(shape->left(), 20);
    EXPECT_DOUBLE_EQ(shape->top(), 40);
    // The cap counts for the area. The form doubles both ways, which would make the shape four
    // times as large; with a cap of 2 each side grows by the root of 2, so that the two together
    // give 2. The position still takes the full ratio.
    EXPECT_DOUBLE_EQ(shape->width(), 100 * std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(shape->height(), 50 * std::sqrt(2.0));
}

TEST(Resizer, ZeroTextAreaTakesTheSizeRatio) {
    auto form = ui::create_form<DesignedForm>();
    auto* box = place<ui::TextBox>(*form, "txtFlat", 10, 10, 200, 6);  // 6 - 4 - margin 2 = 0
    box->set(ui::Prop::Margin, rt::Value(2));
    form->resize_to(960, 600);
    // Scaling the font by the text area would mean dividing by zero here, so the plain height
    // ratio is used: 9 x 1.25 = 11.25, of which 11 is kept.
    EXPECT_DOUBLE_EQ(box->number(ui::Prop::FontSize), std::floor(9 * 1.25));
}

TEST(Resizer, RightAlignedLabelKeepsItsRightEdge) {
    auto form = ui::create_form<DesignedForm>();
    auto* label = place<ui::Label>(*form, "lblRight", 100, 10, 80, 17);
    label->set(ui::Prop::Alignment, rt::Value(1));
    label->set(ui::Prop::AutoSize, rt::Value(true));
    // Read after AutoSize is set, since the label may have taken another width than the 80 it was
    // placed with.
    double designed_width = label->width();
    form->resize_to(960, 600);
    EXPECT_NE(label->width(), designed_width * 1.5);  // the larger font sized it anew
    // The label's width comes from its text and font, so the left edge is what gives way: it is
    // placed so that the right edge lies at 1.5 times its designed position.
    EXPECT_NEAR(label->left() + label->width(), (100 + designed_width) * 1.5, 1e-9);
}

TEST(Resizer, ObjectAddedLaterGetsTheGeometryItWouldHaveHad) {
    auto form = ui::create_form<DesignedForm>();
    form->resize_to(960, 600);
    auto* late = place<ui::TextBox>(*form, "txtLate", 100, 50, 200, 23);
    // The box was placed with design coordinates on a form already at 960 x 600. It gets the
    // ratios that the other objects had, 1.5 across, although the form itself does not change size
    // now.
    form->resizer().resizedelayed(*late);
    EXPECT_DOUBLE_EQ(late->left(), 150);
    EXPECT_DOUBLE_EQ(late->width(), 300);
    EXPECT_DOUBLE_EQ(late->number(ui::Prop::FontSize), 11);
}

TEST(Resizer, PagesAreScaledBeforeTheirFrame) {
    auto form = ui::create_form<DesignedForm>();
    auto* frame = place<ui::PageFrame>(*form, "pgfPages", 10, 10, 300, 200);
    frame->set(ui::Prop::PageCount, rt::Value(1));
    ui::Object* page = frame->find("Page1");
    ASSERT_NE(page, nullptr);
    // The helper set a font on the page frame, not on the page, so the page needs its own 9 to
    // scale from.
    page->set(ui::Prop::FontSize, rt::Value(9.0));
    auto* inner = place<ui::TextBox>(*page, "txtIn", 10, 10, 100, 23);
    form->resize_to(960, 600);
    EXPECT_DOUBLE_EQ(page->number(ui::Prop::FontSize), 11);
    EXPECT_DOUBLE_EQ(inner->width(), 150);
    EXPECT_DOUBLE_EQ(frame->width(), 450);
}

// A text box whose width assignment fails while it is armed.
class FailingWidthBox : public ui::TextBox {
public:
    // Unless it is armed, the hook passes the width on, so the box can be created, placed and
    // recorded like any other and fails just when the test wants it to.
    FailingWidthBox() {
        on_assign("Width", [this](const rt::Value& v) {
            if (armed) rt::raise(rt::Fault(rt::kErrFileInUse, "", "c.dbf"));
            set_width(v.as_number());
        });
    }
    bool armed = false;
};

// A framework form that keeps its designed 640 x 480 when it opens.
class KeptForm : public basedat::jform {
public:
    KeptForm() {
        set_name("frmKept");
        set_property("nresizetype", rt::Value(2));
        set(ui::Prop::AutoCenter, rt::Value(false));
        move(0, 0, 640, 480);
        // The order of adding matters: the failing box comes first in the walk, so a cancel there
        // leaves the second one untouched.
        failing = add_object<FailingWidthBox>("txtFirst");
        failing->move(10, 10, 100, 23);
        later = add_object<ui::TextBox>("txtLater");
        later->move(100, 50, 200, 23);
    }
    FailingWidthBox* failing;
    ui::TextBox* later;

protected:
    // The factors are set to 1 before the base class starts up, so that opening the form does not
    // scale it to the screen and the ratios in the test stay based on 640 x 480.
    bool on_init() override {
        set_property("_nRelWidth", rt::Value(1));
        set_property("_nRelHeight", rt::Value(1));
        return basedat::jform::on_init();
    }
};

// Cancel on the first control's error abandons the walk; the form's size is
// not taken as scaled, so the next resize at that size scales the rest.
TEST(Resizer, CancelledWalkLeavesTheLastSizeForTheNextResize) {
    ui::GTestResponder responder;
    responder.answer_with([](const ui::DialogRequest&) { return ui::DialogAnswer{2}; });
    auto form = ui::create_form<KeptForm>();
    ASSERT_TRUE(form);
    ASSERT_DOUBLE_EQ(form->width(), 640);

    form->failing->armed = true;
    // Setting the width runs the form's resize, the armed box raises, and the answer 2 cancels.
    // The cancel travels up through the walk and is caught here, so the test can look at the state
    // it left.
    auto cancel = rt::run_catching_cancel([&] { form->set_width(960); });
    EXPECT_TRUE(cancel.has_value());
    EXPECT_DOUBLE_EQ(form->width(), 960);
    EXPECT_DOUBLE_EQ(form->later->width(), 200);
    // The last size still names the design although the form is 960 wide. This is what lets the
    // next resize see a difference and do the work.
    EXPECT_DOUBLE_EQ(form->get_property("_nLastWidth").as_number(), 640);
    EXPECT_DOUBLE_EQ(form->get_property("_nLastHeight").as_number(), 480);
    EXPECT_FALSE(form->logical(ui::Prop::LockScreen));
    rt::ArrayRef errors = form->get_property("aErrorInfo").as_array();
    // The line number in the message changes whenever the source does, so it is taken from the
    // form's error record instead of being written out.
    std::string line = std::to_string(int(errors->at(1, basedat::cnAERR_LINE).as_number()));
    EXPECT_EQ(
        responder.texts(ui::DialogKind::Box),
        std::vector<std::string>{"Fehlernummer:\t3\rMeldung:\tFile \"c.dbf\" is in use.\rZeile:\t" +
                                 line + "\rMethode:\tfrmKept.Resize"});

    form->failing->armed = false;
    // The form's size is the same as before the call. It is scaled all the same, because the
    // cancelled walk did not record it as done.
    form->resize();
    // Width ratio 960 / 640 = 1.5, height ratio 480 / 480 = 1.
    EXPECT_DOUBLE_EQ(form->later->left(), 150);
    EXPECT_DOUBLE_EQ(form->later->top(), 50);
    EXPECT_DOUBLE_EQ(form->later->width(), 300);
    EXPECT_DOUBLE_EQ(form->later->height(), 23);
    EXPECT_DOUBLE_EQ(form->failing->width(), 150);
    EXPECT_DOUBLE_EQ(form->get_property("_nLastWidth").as_number(), 960);
    // Still the one box from the cancelled walk, so the second walk ran without an error.
    EXPECT_EQ(responder.seen(ui::DialogKind::Box).size(), 1u);
}

class FixedForm : public ui::Form {
public:
    FixedForm() {
        set_width(400);
        set_height(300);
        // The border style is given through a property of its own; the test checks that it has
        // reached the form's real BorderStyle once the form is open.
        add_property("nborderstyle", rt::Value(2));
        add_object<jresizer>("Jresizer");
    }
};

TEST(Resizer, FixedBorderHidesTheResizerAndRecordsNothing) {
    auto form = ui::create_form<FixedForm>();
    ASSERT_TRUE(form);
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::BorderStyle), 2);
    EXPECT_FALSE(form->member("Jresizer")->visible());
    // A form that cannot be resized needs no design record, and the absence of the property shows
    // that recording was skipped.
    EXPECT_FALSE(form->has_property("_nOriginalWidth"));
}

// The grip's two labels keep their glyphs as captions, which the labels
// draw as the grip's strokes (resizer_grip_test) and never as letters.
TEST(Resizer, GripLabelsCarryTheirGlyphs) {
    auto form = ui::create_form<DesignedForm>();
    ASSERT_TRUE(form);
    for (auto [grip, glyph] : {std::pair{"lblHighLight", "o"}, std::pair{"lblShading", "p"}}) {
        ui::Object* label = form->resizer().member(grip);
        ASSERT_TRUE(label) << grip;
        EXPECT_EQ(label->caption(), glyph) << grip;
        // The strokes are drawn by the label's widget, so it must really be a QLabel and not some
        // other kind of widget.
        EXPECT_TRUE(qobject_cast<QLabel*>(label->widget())) << grip;
    }
}

// A window of the main window that follows it, logging its resizes.
template <class Window>
class Following : public Window {
public:
    // The log is held by reference and has to outlive the window. Auto-centring and lresizeform
    // are switched on to make the window one that the main window's resizer takes along.
    Following(std::string name, std::vector<std::string>& log) : log_(log) {
        this->set_name(std::move(name));
        this->move(10, 10, 300, 200);
        this->add_property("lresizeform", rt::Value(true));
        this->set(ui::Prop::AutoCenter, rt::Value(true));
        this->template add_object<jresizer>("Jresizer");
    }

protected:
    // Replaces the usual handling by a log entry, so the order of the names is the order in which
    // the windows were resized.
    void on_resize() override { log_.push_back(this->name()); }

private:
    std::vector<std::string>& log_;
};

// The main window's resizer moves the forms inside it first, then the toolbars.
TEST(Resizer, FormsPassTakesTheFormsBeforeTheToolbars) {
    ui::MainWindow& screen = ui::main_window();
    const double width = screen.width(), height = screen.height();
    auto* resizer = screen.add_object<jresizer>("JRESIZER");
    ASSERT_TRUE(resizer);
    std::vector<std::string> log;
    // The toolbar is created before the form, so a pass that went by order of creation would log
    // them the wrong way round.
    auto bar = ui::create_form<Following<ui::Toolbar>>("tbrTools", log);
    auto form = ui::create_form<Following<ui::Form>>("frmData", log);
    // Drops whatever was logged while the two windows opened, leaving the entries of the pass
    // under test.
    log.clear();
    screen.set_width(screen.get_property("_nOriginalWidth").as_number() * 1.5);
    resizer->Resize(&screen);
    // A window may log more than once when several of its measures change, so the test looks at
    // the first and last entries and not at an exact count. Both windows grow from 300 to 300 x
    // 1.5 = 450.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "frmData");
    EXPECT_EQ(log.back(), "tbrTools");
    EXPECT_DOUBLE_EQ(bar->width(), 450);
    EXPECT_DOUBLE_EQ(form->width(), 450);
    // The main window is shared with other tests, so all three objects are released and its first
    // size is restored.
    bar->release();
    form->release();
    resizer->release();
    screen.move(screen.left(), screen.top(), width, height);
}

}  // namespace
