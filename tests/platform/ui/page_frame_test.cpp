// Page frames: what a page coming to the front raises, the page classes that
// MemberClass names, and how the tab style spreads the tabs.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/ui/ui.h"

namespace {

// Records what page frames raise when another page comes to the front, and checks how pages are
// made and how their tabs are sized. LoggedPage and Logged append their events to this shared log,
// so one sequence shows the order between a page and its labels. The Pages fixture builds a frame
// of three such pages with two labels each, and its tests switch pages and compare the log. The
// tests outside the fixture use the toolkit's own pages and need no log.
std::vector<std::string> g_log;

class LoggedPage : public ui::Page {
protected:
    void on_activate() override { g_log.push_back(name() + ".Activate"); }
};

class Logged : public ui::Label {
protected:
    void on_ui_enable(bool enable) override {
        g_log.push_back(name() + ".UIEnable(" + (enable ? "true" : "false") + ")");
    }
};

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        // The class must be registered and named in MemberClass before PageCount is set, because
        // setting the count makes the pages. The name is found without regard to case.
        ui::define_page_class("LoggedPage", [] { return std::make_shared<LoggedPage>(); });
        form = ui::create_form<ui::Form>();
        frame = form->add_object<ui::PageFrame>("Pageframe1");
        frame->set(ui::Prop::MemberClass, rt::Value("loggedpage"));
        frame->set(ui::Prop::PageCount, rt::Value(3));
        for (int n = 1; n <= 3; ++n) {
            // Pages of a class are still named by their place, Page1 to Page3, whatever their
            // captions say.
            ui::Object* page = frame->member("Page" + std::to_string(n));
            for (const char* label : {"A", "B"})
                page->add_object<Logged>(label + std::to_string(n));
        }
        // Drops whatever was logged while building, so a test starts from an empty log.
        g_log.clear();
    }
    void TearDown() override {
        form->release();
        ui::define_page_class("LoggedPage", {});
    }
    void show_page(int n) { frame->set(ui::Prop::ActivePage, rt::Value(n)); }

    std::shared_ptr<ui::Form> form;
    ui::PageFrame* frame = nullptr;
};

TEST_F(Pages, APageOfAClassKeepsItsCaptionAndTheFirstIsInFront) {
    for (ui::Object* page : frame->pages()) {
        EXPECT_EQ(page->class_chain().back(), "page");
        // The toolkit does not number the captions of pages made from a class, so the three share
        // "Page1".
        EXPECT_EQ(page->caption(), "Page1");
    }
    EXPECT_EQ(frame->number(ui::Prop::ActivePage), 1);
    EXPECT_TRUE(g_log.empty());
}

// Going from page 1 to 3, the labels of page 1 hear false, page 3 is activated, and then its
// labels hear true, in the order they were added. Going back runs the same steps the other way
// round.
TEST_F(Pages, ThePageLeftHearsFirstThenTheOneInFrontIsActivatedAndHears) {
    show_page(3);
    show_page(1);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{
                  "A1.UIEnable(false)", "B1.UIEnable(false)", "Page3.Activate", "A3.UIEnable(true)",
                  "B3.UIEnable(true)", "A3.UIEnable(false)", "B3.UIEnable(false)", "Page1.Activate",
                  "A1.UIEnable(true)", "B1.UIEnable(true)"}));
}

TEST_F(Pages, ThePageAlreadyInFrontRaisesNothing) {
    show_page(1);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Pages, ATabTheUserPicksRaisesTheSame) {
    // Tab indexes start at 0 and ActivePage at 1, so index 1 is page 2.
    static_cast<QTabWidget*>(frame->widget())->tabBar()->setCurrentIndex(1);
    EXPECT_EQ(frame->number(ui::Prop::ActivePage), 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A1.UIEnable(false)", "B1.UIEnable(false)",
                                               "Page2.Activate", "A2.UIEnable(true)",
                                               "B2.UIEnable(true)"}));
}

// A page dropped from the frame hears nothing when another comes to the front.
TEST_F(Pages, ADroppedPageInFrontHearsNothingAfterwards) {
    show_page(3);
    // Coming to the front has logged lines of page 3, which must not count in the check below.
    g_log.clear();
    frame->set(ui::Prop::PageCount, rt::Value(2));
    ASSERT_EQ(frame->pages().size(), 2u);
    show_page(1);
    for (const std::string& line : g_log) EXPECT_EQ(line.find("3."), std::string::npos) << line;
}

TEST(PageClasses, TheToolkitsPagesAreNumberedAndAnUnknownClassIsAnError) {
    auto form = ui::create_form<ui::Form>();
    auto* frame = form->add_object<ui::PageFrame>("Pageframe1");
    frame->set(ui::Prop::PageCount, rt::Value(2));
    ASSERT_EQ(frame->pages().size(), 2u);
    EXPECT_EQ(frame->pages()[0]->caption(), "Page1");
    EXPECT_EQ(frame->pages()[1]->caption(), "Page2");
    // An unknown class name is accepted here; the error comes when a page has to be made from it.
    frame->set(ui::Prop::MemberClass, rt::Value("NoSuchPage"));
    auto error = rt::error_of([&] { frame->set(ui::Prop::PageCount, rt::Value(3)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, rt::kErrClassNotFound);
    EXPECT_EQ(frame->pages().size(), 2u);
    // An error handling that goes on makes no page either.
    std::optional<rt::Error> continued;
    // With Continue the error does not reach the caller as an exception, so the handler keeps a
    // copy. It refers to a local variable and is therefore taken off again right after the call.
    rt::set_default_error_handler([&](const rt::Error& e) {
        continued = e;
        return rt::Resolution::Continue;
    });
    frame->set(ui::Prop::PageCount, rt::Value(3));
    rt::set_default_error_handler({});
    ASSERT_TRUE(continued);
    EXPECT_EQ(continued->message, "Class definition NoSuchPage is not found.");
    EXPECT_EQ(frame->pages().size(), 2u);
    form->release();
}

// Tab style 0 spreads the tabs over the frame, 1 leaves each as wide as its
// caption in its page's font.
TEST(PageFrameTabs, TheTabStyleSpreadsTheTabsOrFitsThemToTheirCaptions) {
    auto form = ui::create_form<ui::Form>();
    form->set_width(500);
    auto* frame = form->add_object<ui::PageFrame>("Pageframe1");
    frame->set(ui::Prop::PageCount, rt::Value(2));
    frame->set_width(400);
    form->show(0);
    ui::process_events();
    QTabBar* bar = static_cast<QTabWidget*>(frame->widget())->tabBar();
    auto widths = [&] {
        // Layout changes take effect when events are processed, so the tab widths are read after
        // that.
        ui::process_events();
        return std::vector<int>{bar->tabRect(0).width(), bar->tabRect(1).width()};
    };
    EXPECT_EQ(frame->number(ui::Prop::TabStyle), 0);
    // Two tabs share the frame's width of 400.
    EXPECT_EQ(widths(), (std::vector<int>{200, 200}));
    frame->set(ui::Prop::TabStyle, rt::Value(1));
    const std::vector<int> fitted = widths();
    EXPECT_LT(fitted[0], 100);
    // The captions "Page1" and "Page2" differ in one digit, so the fitted tabs come out equally
    // wide.
    EXPECT_EQ(fitted[0], fitted[1]);
    frame->pages()[1]->set(ui::Prop::FontBold, rt::Value(true));
    const std::vector<int> bold = widths();
    EXPECT_EQ(bold[0], fitted[0]);
    EXPECT_GT(bold[1], fitted[1]);  // the tab of a bold page fits its bold caption
    // Grabbing the bar makes it paint itself, which reading the widths alone does not do.
    EXPECT_FALSE(bar->grab().isNull());
    frame->set(ui::Prop::TabStyle, rt::Value(0));
    frame->set_width(300);
    // Back in style 0 the tabs follow the new width, 300 / 2 = 150, and the bold caption no longer
    // matters.
    EXPECT_EQ(widths(), (std::vector<int>{150, 150}));
    form->release();
}

}  // namespace
