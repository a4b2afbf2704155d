// Drawing on a form or the main window: the settings as properties read back,
// lines kept with the settings they were drawn with, shown on the form's
// surface under its controls, cleared; the system colours of the palette.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"
#include "platform/ui/ui.h"

namespace {

// Drawing settings are checked first as plain properties, one row of this struct per setting, on a
// new form and on the shared main window. The drawing tests then set properties on a form, call
// ui::draw_line and look either at the list from ui::drawn_lines or at the pixels of a grabbed
// image of the widget. The remaining tests cover positions through containers, palette colours and
// picture scaling. Since the main window outlives a single test, whatever is changed on it is put
// back before the test ends.
struct SettingCase {
    const char* name;
    ui::PropName property;
    int initial;
    int changed;
};

// GoogleTest finds this overload through the argument's namespace and prints the setting's name;
// without it a failure would show the struct as raw bytes.
void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawingSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(DrawingSetting, StartsAtItsDefaultAndReadsBackWhatWasSet) {
    const SettingCase& c = GetParam();
    auto form = ui::create_form<ui::Form>();
    for (ui::Form* host :
         {static_cast<ui::Form*>(form.get()), static_cast<ui::Form*>(&ui::main_window())}) {
        EXPECT_EQ(host->number(c.property), c.initial);
        ASSERT_TRUE(host->set_property(c.property.name(), rt::Value(c.changed)));
        EXPECT_EQ(host->get_property(c.property.name()).as_number(), c.changed);
        // The main window is shared with later tests, so a DrawWidth of 4 left behind would break
        // the next check that expects the initial 1.
        host->set(c.property, rt::Value(c.initial));
    }
    form->release();
}

// The last argument turns the row's name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Form, DrawingSetting,
                         ::testing::Values(SettingCase{"DrawWidth", ui::Prop::DrawWidth, 1, 4},
                                           SettingCase{"DrawStyle", ui::Prop::DrawStyle, 0, 2},
                                           SettingCase{"DrawMode", ui::Prop::DrawMode, 13, 7},
                                           SettingCase{"ScaleMode", ui::Prop::ScaleMode, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drawing, LinesKeepTheSettingsTheyWereDrawnWithUntilCleared) {
    auto form = ui::create_form<ui::Form>();
    EXPECT_TRUE(ui::drawn_lines(*form).empty());
    form->set(ui::Prop::ForeColor, rt::Value(255.0));
    form->set(ui::Prop::DrawWidth, rt::Value(3));
    ui::draw_line(*form, 10, 20, 110, 20);
    form->set(ui::Prop::ForeColor, rt::Value(65280.0));
    form->set(ui::Prop::DrawWidth, rt::Value(1));
    form->set(ui::Prop::DrawStyle, rt::Value(1));
    form->set(ui::Prop::DrawMode, rt::Value(7));
    ui::draw_line(*form, 5, 5, 5, 50);
    // Both lines are read after the settings changed, so the first shows that its values were
    // stored when it was drawn: width 3 although the form now has 1, and style 0 and mode 13 from
    // the defaults in force then.
    auto lines = ui::drawn_lines(*form);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x1, 10);
    EXPECT_EQ(lines[0].y1, 20);
    EXPECT_EQ(lines[0].x2, 110);
    EXPECT_EQ(lines[0].y2, 20);
    EXPECT_EQ(lines[0].width, 3);
    EXPECT_EQ(lines[0].style, 0);
    EXPECT_EQ(lines[0].mode, 13);
    EXPECT_EQ(lines[0].color, 255);
    EXPECT_EQ(lines[1].width, 1);
    EXPECT_EQ(lines[1].style, 1);
    EXPECT_EQ(lines[1].mode, 7);
    EXPECT_EQ(lines[1].color, 65280);
    ui::clear_drawings(*form);
    EXPECT_TRUE(ui::drawn_lines(*form).empty());
    form->release();
}

TEST(Drawing, CellCoordinatesCountInTheFormsFont) {
    auto form = ui::create_form<ui::Form>();
    form->set(ui::Prop::ScaleMode, rt::Value(ui::kScaleCells));
    ui::draw_line(*form, 2, 1, 4, 3);
    // The expected values are built from the widget's own font, since the cell size depends on it:
    // x counts in average character widths, y in line heights. With a cell of 7 by 15, the line
    // from (2, 1) to (4, 3) would be kept as (14, 15) to (28, 45).
    QFontMetricsF cell(form->widget()->font());
    auto lines = ui::drawn_lines(*form);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].x1, 2 * cell.averageCharWidth());
    EXPECT_DOUBLE_EQ(lines[0].y1, cell.height());
    EXPECT_DOUBLE_EQ(lines[0].x2, 4 * cell.averageCharWidth());
    EXPECT_DOUBLE_EQ(lines[0].y2, 3 * cell.height());
    form->release();
}

// The line shows on the form's surface in its colour; a control sits above it.
TEST(Drawing, ShowsOnTheFormUnderItsControls) {
    auto form = ui::create_form<ui::Form>();
    form->set(ui::Prop::BackColor, rt::Value(16777215.0));
    ui::Shape* shape = form->add_object<ui::Shape>("Shape1");
    // The shape covers x 100 to 150 and y 0 to 50. The line at y 20 runs from x 10 to 200, so it
    // passes behind the shape at x 120 and is in the open at x 50.
    shape->move(100, 0, 50, 50);
    shape->set(ui::Prop::BackStyle, rt::Value(1));
    shape->set(ui::Prop::BackColor, rt::Value(0.0));
    form->set(ui::Prop::ForeColor, rt::Value(255.0));
    form->set(ui::Prop::DrawWidth, rt::Value(2));
    ui::draw_line(*form, 10, 20, 200, 20);
    QImage image = form->widget()->grab().toImage();
    EXPECT_EQ(ui::rgb_number(image.pixelColor(50, 20)), 255);
    // A line of width 2 at y 20 fills the pixel rows 19 and 20; row 25 is well clear of it and
    // keeps the background.
    EXPECT_EQ(ui::rgb_number(image.pixelColor(50, 19)), 255);
    EXPECT_EQ(ui::rgb_number(image.pixelColor(50, 25)), 16777215);
    EXPECT_EQ(ui::rgb_number(image.pixelColor(120, 20)), 0);  // the shape covers it
    ui::clear_drawings(*form);
    image = form->widget()->grab().toImage();
    EXPECT_EQ(ui::rgb_number(image.pixelColor(50, 20)), 16777215);
    form->release();
}

TEST(Drawing, ClearingAFormThatHasNoDrawingsChangesNothing) {
    auto form = ui::create_form<ui::Form>();
    ui::clear_drawings(*form);
    EXPECT_TRUE(ui::drawn_lines(*form).empty());
    // Drawings belong to the form they were made on, so a line on the main window must not turn up
    // in the other form's list.
    ui::draw_line(ui::main_window(), 1, 1, 2, 2);
    EXPECT_EQ(ui::drawn_lines(ui::main_window()).size(), 1u);
    EXPECT_TRUE(ui::drawn_lines(*form).empty());
    ui::clear_drawings(ui::main_window());
    form->release();
}

TEST(Drawing, BoxInFormCountsFromTheFormThroughItsContainers) {
    auto form = ui::create_form<ui::Form>();
    auto* outer = form->add_object<ui::Container>("Outer");
    outer->move(30, 40, 200, 150);
    auto* button = outer->add_object<ui::CommandButton>("Button1");
    button->move(7, 9, 60, 25);
    // The offsets of the container and the button add up: 30 + 7 = 37 across and 40 + 9 = 49 down.
    // The size is the button's own.
    ui::AreaBox box = ui::box_in_form(*button);
    EXPECT_EQ(box.left, 37);
    EXPECT_EQ(box.top, 49);
    EXPECT_EQ(box.width, 60);
    EXPECT_EQ(box.height, 25);
    form->release();
}

TEST(SystemColors, ButtonHighlightAndShadowComeFromThePalette) {
    ui::ensure_toolkit();
    QPalette palette = QApplication::palette();
    EXPECT_EQ(ui::system_color(ui::kColorButtonHighlight),
              ui::rgb_number(palette.color(QPalette::Active, QPalette::Light)));
    EXPECT_EQ(ui::system_color(ui::kColorButtonShadow),
              ui::rgb_number(palette.color(QPalette::Active, QPalette::Dark)));
    EXPECT_NE(ui::system_color(20), ui::system_color(16));
    // A number that stands for no system colour gives 0.
    EXPECT_EQ(ui::system_color(999), 0);
}

// An image's Stretch: 0 as it is, 1 to the box keeping its proportions, 2
// filling the box.
TEST(ImageStretch, ScalesThePictureAsItsSettingSays) {
    // Qt allows a QPixmap only once the GUI application exists, so this has to come before the
    // picture is made.
    ui::ensure_toolkit();
    const QString file = QString(TAVOLIX_BINARY_DIR) + "/stretch_test.png";
    QPixmap picture(40, 20);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file));
    auto form = ui::create_form<ui::Form>();
    auto* image = form->add_object<ui::Image>("Image1");
    image->move(0, 0, 100, 100);
    image->set(ui::Prop::Picture, rt::Value(ui::std_text(file)));
    auto* label = static_cast<QLabel*>(image->widget());
    EXPECT_EQ(label->pixmap().size(), QSize(40, 20));
    image->set(ui::Prop::Stretch, rt::Value(1));
    // The smaller of the two factors wins: 100 / 40 = 2.5 against 100 / 20 = 5, so 40 by 20
    // becomes 100 by 50. The label's own scaling must stay off, or it would pull that result to
    // the full square and lose the proportions.
    EXPECT_EQ(label->pixmap().size(), QSize(100, 50));
    EXPECT_FALSE(label->hasScaledContents());
    // A change of size has to scale the picture anew: 60 / 40 = 1.5 gives 60 by 30.
    image->set_width(60);
    EXPECT_EQ(label->pixmap().size(), QSize(60, 30));
    image->set(ui::Prop::Stretch, rt::Value(2));
    // Here the label itself does the filling, so its flag is checked and not the size of the
    // pixmap.
    EXPECT_TRUE(label->hasScaledContents());
    form->release();
}

}  // namespace
