// The repair chain on the input where the area that marks surplus records
// met a damaged index leaf when it closed: the error goes to the default box,
// and an Abort answer unwinds from the call that asked instead of ending the
// program. A fuzz target's own handler stays in place once a box was shown.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "platform/table/session.h"
#include "platform/ui/toolkit.h"
#include "tavolix/header_check.h"
#include "tavolix/header_repair.h"
#include "tests/fuzz/targets/targets.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"

namespace {

const std::string kCase =
    std::string(TAVOLIX_SOURCE_DIR) + "/tests/fuzz/regressions/surplus-records-damaged-leaf/t.dbf";

std::vector<ui::DialogRequest> error_boxes(const ui::TestResponder& r) {
    std::vector<ui::DialogRequest> out;
    for (const ui::DialogRequest& b : r.seen(ui::DialogKind::Box))
        if (b.title.starts_with("Error ")) out.push_back(b);
    return out;
}

class ChainErrors : public ::testing::Test {
protected:
    void TearDown() override {
        (void)rt::error_of([] { table::Session::current().close_all_tables(); });
        files::fclose_all();
    }
    test_files::TempDir temp;
};

TEST_F(ChainErrors, AnAbortAtTheCloseOfTheMarkingAreaUnwindsFromTheHeaderRepair) {
    const std::string path = fuzz::write_table(fuzz::read_table(kCase), temp.path());
    rt::set_default_error_handler({});
    ui::ensure_toolkit();  // its error box, as in the tool
    ui::GTestResponder responder;
    responder.answer_with([](const ui::DialogRequest& r) {
        return r.title.starts_with("Error ") ? ui::DialogAnswer{3} : ui::neutral_answer(r);
    });
    EXPECT_EQ(tavolix::DBF_status(path), 0);
    bool unwound = false;
    try {
        tavolix::dbf_rett(path);
    } catch (const rt::CancelUnwind&) {
        unwound = true;
    }
    EXPECT_TRUE(unwound);
    const std::vector<ui::DialogRequest> boxes = error_boxes(responder);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error 114");
    EXPECT_EQ(boxes[0].type, 50);
    EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find('\n')), rt::last_error()->message);
    // The area is closed all the same, and the table opens again.
    EXPECT_EQ(table::Session::current().area_of("T"), 0);
}

TEST_F(ChainErrors, TheChainOfATargetEndsWithTheErrorRoutedToItsHandler) {
    fuzz::repair_chain(fuzz::read_table(kCase));
    // The target's handler passes errors over: a raised one shows no box.
    ui::GTestResponder responder;
    EXPECT_EQ(rt::raise(rt::Fault(114, "after the chain")), rt::Resolution::Continue);
    EXPECT_TRUE(error_boxes(responder).empty());
}

}  // namespace
