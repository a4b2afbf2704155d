// The wizard's layout: drawn offscreen into a PNG under the build folder, at
// its design size, maximised and at a size larger than the design, with the
// memo-file warning shown. No two controls overlap, and every text fits its
// control.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/ui/event_loop.h"
#include "tavolix/wizard_steps.h"
#include "tests/tavolix/layout_checks.h"
#include "tests/tavolix/wizard_fixture.h"

namespace {

struct Placed {
    std::string name;
    QRect rect;
};

std::vector<Placed> placed_controls(const ui::Form& form) {
    std::vector<Placed> out;
    for (ui::Object* c : form.controls())
        if (c->visible() && c->widget() && c->name() != "Jresizer")
            out.push_back({c->name(), c->widget()->geometry()});
    return out;
}

class WizardLayout : public tavolix_test::WizardTest {
protected:
    // Out of the maximised state, once the window has settled in it, and sized.
    void size_normal(double width, double height) {
        ui::process_events();
        wizard_->set(ui::Prop::WindowState, rt::Value(0));
        ui::process_events();
        wizard_->move(0, 0, width, height);
        ui::process_events();
        ASSERT_EQ(wizard_->widget()->width(), int(width));
        ASSERT_EQ(wizard_->widget()->height(), int(height));
    }

    void check(const std::string& picture_name) {
        tavolix::show_memo_warning(*wizard_, true);
        // Entries with pictures in the displays, the longest text among them.
        const char* statuses[] = {"nresult5", "nresult1", "nresult2", "nresult3", "nresult4"};
        const int shown[] = {4, 2, 4, 5, 2};
        for (int i = 0; i < 5; ++i) wizard_->set_property(statuses[i], rt::Value(shown[i]));
        wizard_->RefreshForm();
        ui::process_events();
        const std::vector<Placed> placed = placed_controls(*wizard_);
        EXPECT_GT(placed.size(), 40u);
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].rect.intersects(placed[j].rect))
                    << placed[i].name << " " << tavolix_test::describe(placed[i].rect)
                    << " overlaps " << placed[j].name << " "
                    << tavolix_test::describe(placed[j].rect);
        const QRect area = wizard_->widget()->rect();
        for (const Placed& p : placed)
            EXPECT_TRUE(area.contains(p.rect)) << p.name << " " << tavolix_test::describe(p.rect)
                                               << " outside " << tavolix_test::describe(area);
        EXPECT_EQ(tavolix_test::cut_texts(*wizard_), std::vector<std::string>{});
        const std::string file = std::string(TAVOLIX_BINARY_DIR) + "/" + picture_name;
        EXPECT_TRUE(wizard_->widget()->grab().save(QString::fromStdString(file), "PNG")) << file;
    }
};

TEST_F(WizardLayout, NothingOverlapsAtTheDesignSize) {
    size_normal(tavolix::kWizardDesignWidth, tavolix::kWizardDesignHeight);
    check("wizard_design_size.png");
}

// Maximised on the test platform's screen, which is smaller than the design.
TEST_F(WizardLayout, NothingOverlapsMaximised) {
    ui::process_events();
    EXPECT_EQ(wizard_->number(ui::Prop::WindowState), 2);
    check("wizard_maximised.png");
}

TEST_F(WizardLayout, NothingOverlapsAtALargerSize) {
    size_normal(1600, 1000);
    check("wizard_large.png");
}

}  // namespace
