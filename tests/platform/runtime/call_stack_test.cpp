// Call stack: frame names, levels, lines and the named program level.
#include "platform/runtime/call_stack.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Builds call stacks out of ProgramScope and MethodScope objects and reads them back through
// rt::call_stack. A scope pushes its frame when constructed and takes it off when destroyed, so
// the order of declarations is the order of levels, with 1 the outermost. Target is an object for
// method frames to belong to, and the tests compare its address. The last test uses
// rt::run_program(), which makes a frame of its own and catches a CancelUnwind that names it.
struct Target : rt::ErrorTarget {
    bool has_error_code() const override { return false; }
    rt::Resolution on_error(const rt::Error&) override { return rt::Resolution::Continue; }
};

TEST(CallStack, LevelsCountFromTheOutermost) {
    Target form, button;
    EXPECT_EQ(rt::call_stack::count(), 0);
    EXPECT_EQ(rt::call_stack::outermost(), nullptr);
    {
        rt::ProgramScope main("REPAIR");
        rt::MethodScope click(&button, "frmRepair.cmdStart.Click");
        rt::ProgramScope proc("dbf_load");
        ASSERT_EQ(rt::call_stack::count(), 3);
        EXPECT_EQ(rt::call_stack::frame(1)->name, "REPAIR");
        EXPECT_EQ(rt::call_stack::frame(2)->name, "frmRepair.cmdStart.Click");
        EXPECT_EQ(rt::call_stack::frame(3)->name, "dbf_load");
        // Levels outside 1 to count() give null, not an error.
        EXPECT_EQ(rt::call_stack::frame(0), nullptr);
        EXPECT_EQ(rt::call_stack::frame(4), nullptr);
        EXPECT_EQ(rt::call_stack::outermost(), rt::call_stack::frame(1));
        EXPECT_EQ(rt::call_stack::innermost(), rt::call_stack::frame(3));
        // dbf_load is the innermost frame but a program, so the search goes one level further out
        // to the click.
        EXPECT_EQ(rt::call_stack::innermost_method(), &click.frame());
        EXPECT_EQ(rt::call_stack::innermost_method()->target, &button);
        EXPECT_EQ(rt::call_stack::frame(1)->kind, rt::Frame::Kind::Program);
        EXPECT_EQ(rt::call_stack::frames().size(), 3u);
    }
    EXPECT_EQ(rt::call_stack::count(), 0);
}

TEST(CallStack, OutermostMethodOfAnObject) {
    Target form, other;
    EXPECT_FALSE(rt::call_stack::outermost_is_method_of(&form));
    rt::MethodScope init(&form, "frmRepair.Init");
    rt::MethodScope click(&other, "frmOther.cmdOk.Click");
    EXPECT_TRUE(rt::call_stack::outermost_is_method_of(&form));
    // A method of this object is on the stack, but not at level 1.
    EXPECT_FALSE(rt::call_stack::outermost_is_method_of(&other));
    EXPECT_FALSE(rt::call_stack::outermost_is_method_of(nullptr));
}

TEST(CallStack, OutermostProgramIsNoMethod) {
    Target form;
    rt::ProgramScope main("REPAIR");
    rt::MethodScope init(&form, "frmRepair.Init");
    // With a program at level 1 the answer is no, even though the form has a method on the stack.
    EXPECT_FALSE(rt::call_stack::outermost_is_method_of(&form));
}

TEST(CallStack, MethodNamesAreFoundCaseBlind) {
    Target box;
    rt::MethodScope valid(&box, "frmRepair.txtPath.Valid");
    rt::ProgramScope proc("WHEN");  // a program of that name is no When event
    // The method is the part after the last dot; the object names before it do not count, as the
    // check on txtPath shows.
    EXPECT_EQ(valid.frame().method(), "Valid");
    EXPECT_TRUE(rt::call_stack::has_method("VALID"));
    EXPECT_FALSE(rt::call_stack::has_method("WHEN"));
    EXPECT_FALSE(rt::call_stack::has_method("txtPath"));
}

TEST(CallStack, NoteStatementRecordsLineAndSource) {
    rt::ProgramScope proc("dbf_load");
    // note_statement() records the line it is called from. The expected numbers depend on the
    // spacing below: the first call must follow directly and the second must stand three lines
    // after it, so a line added in between breaks the test.
    int line = __LINE__ + 1;
    rt::call_stack::note_statement("USE (path) ALIAS ctest EXCLUSIVE");
    EXPECT_EQ(proc.frame().line, line);
    EXPECT_EQ(proc.frame().source, "USE (path) ALIAS ctest EXCLUSIVE");
    rt::call_stack::note_statement();
    EXPECT_EQ(proc.frame().line, line + 3);
    // A call without a text clears the earlier source.
    EXPECT_EQ(proc.frame().source, "");
}

TEST(CallStack, RunProgramCatchesCancelNamingIt) {
    enum Caught { Inner, Outer, None };
    struct Case {
        std::string target;
        Caught caught;
    };
    // Names match case-blind, and an empty target names no program, so it passes through both
    // runs.
    for (const Case& c : {Case{"dbf_load", Inner}, Case{"DBF_LOAD", Inner}, Case{"REPAIR", Outer},
                          Case{"", None}}) {
        SCOPED_TRACE(c.target);
        std::optional<bool> inner, outer;
        bool escaped = false;
        try {
            outer = rt::run_program("REPAIR", [&] {
                inner = rt::run_program("dbf_load", [&] { throw rt::CancelUnwind{c.target}; });
                // This is reached when the inner run caught the cancel; its frame is gone and
                // REPAIR alone is left.
                EXPECT_EQ(rt::call_stack::count(), 1);
            });
        } catch (const rt::CancelUnwind& u) {
            escaped = true;
            EXPECT_EQ(u.target, c.target);
        }
        // False means cancelled here, true means run to the end, and no value means that the
        // unwinding passed through. For "REPAIR" the inner result stays unset and the outer one is
        // false.
        EXPECT_EQ(inner, c.caught == Inner ? std::optional(false) : std::nullopt);
        EXPECT_EQ(outer, c.caught == Inner   ? std::optional(true)
                         : c.caught == Outer ? std::optional(false)
                                             : std::nullopt);
        EXPECT_EQ(escaped, c.caught == None);
        // The frames must come off however the run ended, also when the cancel escaped.
        EXPECT_EQ(rt::call_stack::count(), 0);
    }
}

}  // namespace
