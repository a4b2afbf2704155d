// The form's error routing through the box responder: what is recorded, what
// the box says, and how continue, retry, cancel and close-form are carried out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "class/basedat/error_codes.h"
#include "class/basedat/jform.h"
#include "platform/runtime/call_stack.h"
#include "platform/runtime/event_loop_scope.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "platform/ui/ui.h"
#include "proclib/host_objects.h"
#include "tests/support/gtest_responder.h"

namespace {

using basedat::jform;

// A text box that relays its errors to the first container with error code,
// as the framework's controls do.
class RelayBox : public ui::TextBox {
public:
    // The names are those of the two handlers overridden below, on_error and on_valid.
    RelayBox() { declare_code({"Error", "Valid"}); }
    bool went_on = false;
    std::string statement;

protected:
    // The flag went_on is set only if raise returns, which happens when the error is resolved to
    // continue. A cancel unwinds out of raise and leaves the flag false, so the tests read the
    // outcome from it.
    rt::Value on_valid() override {
        // The statement has to be noted before the raise, because the record made for the error
        // takes its source text from it. With an empty statement nothing is noted.
        if (!statement.empty()) rt::call_stack::note_statement(statement);
        rt::raise(rt::Fault(rt::kErrVariableNotFound, "", "lcname"));
        went_on = true;
        return rt::Value(true);
    }
    // Takes the error to the form that FindErrorHandler names, lets that form's Error record it
    // and ask for an answer, and turns the answer into a resolution for the raise that is still
    // waiting. A box without a jform around it, or without a handler, simply continues.
    rt::Resolution on_error(const rt::Error& e) override {
        auto* f = dynamic_cast<jform*>(form());
        auto* handler = f ? dynamic_cast<jform*>(f->FindErrorHandler(*this)) : nullptr;
        if (!handler) return rt::Resolution::Continue;
        // Keeps the part of the method name after its last dot and puts the box's own name in
        // front, so "Valid" and "frmErr.txtName.Valid" both become "txtName.Valid". Without a dot
        // rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        std::string method = name() + "." + std::string(e.method.substr(e.method.rfind('.') + 1));
        // The answer of Error passes through two conversions: resolution_code reads the value as a
        // code, and to_resolution turns the code into what the runtime acts on.
        return basedat::to_resolution(
            basedat::resolution_code(rt::Value(handler->Error(e.number, method, e.line))));
    }
};

// Offers the tests two places where an error can start: its own Click, which raises the fault set
// in the form, and the Valid of its text box, which goes through the relay above.
class ErrorForm : public jform {
public:
    ErrorForm() {
        set_name("frmErr");
        set(ui::Prop::AutoCenter, rt::Value(false));
        box = add_object<RelayBox>("txtName");
    }
    RelayBox* box;
    // Public, so that a test can put in another fault, with further ones attached, before it calls
    // click.
    rt::Fault fault{rt::kErrFileNotFound, "", "a.dbf"};
    bool went_on = false;

protected:
    void on_click() override {
        rt::raise(fault);
        went_on = true;
    }
};

// Collects the message boxes the form puts up and answers them with a fixed button. It also
// removes the process-wide settings that the tests make.
class FormErrors : public ::testing::Test {
protected:
    void SetUp() override {
        responder.answer_with([this](const ui::DialogRequest& r) {
            // Dialogs other than message boxes get a neutral answer and are not collected, so the
            // size of boxes counts error boxes alone.
            if (r.kind != ui::DialogKind::Box) return ui::neutral_answer(r);
            boxes.push_back(r);
            // The lambda holds this and reads answer when the box comes up, so a test may change
            // the button at any time before the error.
            return ui::DialogAnswer{answer};
        });
    }
    // Host objects, public variables and the error command outlive the form that used them. Left
    // in place, a CANCEL handler or an error command of "*" would change how the next test's
    // errors are answered.
    void TearDown() override {
        proclib::host::remove_all();
        rt::variables().release("gnabbruch");
        rt::set_error_command("");
    }
    // Reads one cell of the form's error array as text. Row and column count from 1, and a number
    // loses its fraction, so the value 1098 comes back as "1098".
    std::string cell(jform& f, size_t row, int col) {
        rt::Value v = f.get_property("aErrorInfo").as_array()->at(row, size_t(col));
        return v.is_text() ? v.as_text() : std::to_string(int64_t(v.as_number()));
    }
    size_t rows(jform& f) { return f.get_property("aErrorInfo").as_array()->rows(); }

    ui::GTestResponder responder;
    std::vector<ui::DialogRequest> boxes;
    // The button that the box reports: 1 is OK, 2 is Cancel and -1 means that the time ran out.
    int answer = 1;
};

TEST_F(FormErrors, ValidationErrorReachesTheFormAndCancelStopsTheBox) {
    answer = 2;  // Cancel
    auto form = ui::create_form<ErrorForm>();
    // The cancel leaves valid() as an unwind, so the call needs this wrapper. It returns the
    // cancel if one came through and is empty if the code ran to its end.
    auto cancel = rt::run_catching_cancel([&] { form->box->valid(); });
    EXPECT_TRUE(cancel.has_value());
    EXPECT_FALSE(form->box->went_on);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(rows(*form), 1u);
    EXPECT_EQ(cell(*form, 1, basedat::cnAERR_METHOD), "txtName.Valid");
    // The line is read back from the record rather than written here as a number, since it moves
    // with each edit of the source. The test asks only that it is not 0 and that the box shows the
    // same one.
    std::string line = cell(*form, 1, basedat::cnAERR_LINE);
    EXPECT_NE(line, "0");
    // The box names the method with the form in front, "frmErr.txtName.Valid", while the record
    // above holds "txtName.Valid". The parts are separated by a carriage return alone, and there
    // is no code part because no statement was noted.
    EXPECT_EQ(boxes[0].text, "Fehlernummer:\t12\rMeldung:\t" +
                                 rt::standard_message(rt::kErrVariableNotFound, "lcname") +
                                 "\rZeile:\t" + line + "\rMethode:\tfrmErr.txtName.Valid");
    EXPECT_EQ(boxes[0].type, 1 + 48 + 4096);
    EXPECT_EQ(boxes[0].title, ui::main_window().caption());
    EXPECT_EQ(boxes[0].timeout_ms, 10000);
    EXPECT_TRUE(form->get_property("lerroroccurred").as_logical());
}

TEST_F(FormErrors, OkAndTimeOutGoOnAfterTheFailingStatement) {
    // A box that times out reports -1 and must act like OK. The form is new in each pass, so
    // went_on starts as false both times.
    for (int pressed : {1, -1}) {
        answer = pressed;
        auto form = ui::create_form<ErrorForm>();
        auto cancel = rt::run_catching_cancel([&] { form->box->valid(); });
        EXPECT_FALSE(cancel.has_value());
        EXPECT_TRUE(form->box->went_on);
    }
}

TEST_F(FormErrors, SourceTextAndLineZeroShapeTheMessage) {
    auto form = ui::create_form<ErrorForm>();
    form->box->statement = "lnTotal = lcname + 1";
    // The default answer 1 lets the code go on, so one form can take three errors in a row and add
    // a row for each.
    form->box->valid();
    EXPECT_EQ(cell(*form, 1, basedat::cnAERR_SOURCE), "lnTotal = lcname + 1");
    EXPECT_NE(boxes.back().text.find("\rCode:\tlnTotal = lcname + 1\r"), std::string::npos);

    // A source that repeats the message is left blank; line 0 leaves the line out.
    form->box->statement = rt::standard_message(rt::kErrVariableNotFound, "lcname") + " here";
    // The noted statement is the standard message with " here" after it, so it would say the same
    // thing twice. The second row is still written, but its source cell is empty.
    form->box->valid();
    EXPECT_EQ(cell(*form, 2, basedat::cnAERR_SOURCE), "");
    // Calls Error directly, because an error raised from real code would bring a line number other
    // than 0 with it.
    form->Error(rt::kErrNumericOverflow, "txtName.Valid", 0);
    const std::string& text = boxes.back().text;
    EXPECT_EQ(text.find("Code:"), std::string::npos);
    EXPECT_EQ(text.find("Zeile:"), std::string::npos);
    EXPECT_EQ(rows(*form), 3u);
}

// One raise can carry several faults. The fault itself fills the first row and the one in further
// the second, and the box shows the last of them.
TEST_F(FormErrors, TwoDetailRowsAndReset) {
    auto form = ui::create_form<ErrorForm>();
    form->fault = rt::Fault(rt::kErrFileNotFound, "", "a.dbf");
    form->fault.further.push_back(rt::Fault(rt::kErrUserDefined, "Trigger failed"));
    form->click();
    ASSERT_EQ(rows(*form), 2u);
    // The property holds the row of the latest error, not its number: two rows were written, so it
    // is 2, while the error number in that row is 1098.
    EXPECT_EQ(form->get_property("nlasterror").as_number(), 2);
    EXPECT_EQ(cell(*form, 1, basedat::cnAERR_NUMBER), "1");
    EXPECT_EQ(cell(*form, 2, basedat::cnAERR_NUMBER), "1098");
    EXPECT_EQ(cell(*form, 2, basedat::cnAERR_METHOD), "Click");
    EXPECT_EQ(boxes.back().text.rfind("Fehlernummer:\t1098\rMeldung:\tTrigger failed", 0), 0u);
    EXPECT_TRUE(form->went_on);

    // The reset clears the flag and sets the row back to 1. The next error then starts the array
    // afresh, so after two rows and a reset a single fault leaves one row and not three.
    form->ResetError();
    EXPECT_FALSE(form->get_property("lerroroccurred").as_logical());
    EXPECT_EQ(form->get_property("nlasterror").as_number(), 1);
    form->fault = rt::Fault(rt::kErrNotATable, "", "b.dbf");
    form->click();
    EXPECT_EQ(rows(*form), 1u);
    EXPECT_EQ(cell(*form, 1, basedat::cnAERR_NUMBER), "15");
}

TEST_F(FormErrors, WhileTheApplicationEndsErrorsAreIgnored) {
    // A public gnabbruch of 1 tells the form that the application is ending. TearDown releases it,
    // or the later tests would see no boxes either.
    rt::variables().declare_public("gnabbruch", rt::Value(1));
    auto form = ui::create_form<ErrorForm>();
    form->click();
    EXPECT_TRUE(form->went_on);
    EXPECT_TRUE(boxes.empty());
    // One row is there, but its first cell is blank, so the error itself was not recorded.
    EXPECT_EQ(rows(*form), 1u);
    EXPECT_EQ(cell(*form, 1, 1), "");
    // The form also switches the global error command to the one that does nothing. TearDown puts
    // it back to the empty text.
    EXPECT_EQ(rt::error_command(), "*");
}

TEST_F(FormErrors, FocusErrorIsRecordedButNotShown) {
    auto form = ui::create_form<ErrorForm>();
    form->fault = rt::Fault(basedat::cnERR_CANT_SET_FOCUS);
    form->click();
    // No box comes up, and the click still runs to its end, so this error counts as continued
    // without anyone being asked.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(cell(*form, 1, basedat::cnAERR_NUMBER), "2012");
    EXPECT_TRUE(form->went_on);
}

// Fails while create_form is still at work, when the caller has no form yet that it could release.
class InitFails : public jform {
public:
    bool went_on = false;

protected:
    bool on_init() override {
        // The base class runs first, so that the form's own start-up is done before the error is
        // raised.
        bool ok = jform::on_init();
        rt::raise(rt::Fault(rt::kErrFileInUse, "", "c.dbf"));
        went_on = true;
        return ok;
    }
};

TEST_F(FormErrors, CancelInInitUnwindsToTheLoopOrTheNamedProgram) {
    answer = 2;
    // An empty target means that no program was named, so the unwind is meant to go all the way
    // out.
    auto cancel = rt::run_catching_cancel([] { ui::create_form<InitFails>(); });
    ASSERT_TRUE(cancel.has_value());
    EXPECT_EQ(cancel->target, "");

    // Under a running program with no level named, the unwind passes it by.
    cancel = rt::run_catching_cancel(
        [] { rt::run_program("repair", [] { ui::create_form<InitFails>(); }); });
    ASSERT_TRUE(cancel.has_value());

    // Now the global error object answers CANCEL and names "repair" as the level to return to. No
    // box is needed for the answer.
    auto host_errors = std::make_shared<proclib::HostObject>("oError");
    host_errors->add_property("cReturnToOnCancel", rt::Value("repair"));
    host_errors->define("ErrorHandler", [](const auto&) { return rt::Value("CANCEL"); });
    proclib::host::install(proclib::host::kError, host_errors);
    // Starts as true, so the false expected below can only come from run_program, which reports
    // that its program was cut short.
    bool finished = true;
    cancel = rt::run_catching_cancel(
        [&] { finished = rt::run_program("repair", [] { ui::create_form<InitFails>(); }); });
    // The unwind ended at run_program, the level that was named, so nothing is left for the outer
    // wrapper to catch.
    EXPECT_FALSE(cancel.has_value());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(host_errors->get_property("aerrors").as_array());
}

// The global error object's level counts whenever it holds text, the empty
// text (the outermost program) included; only otherwise the form's own.
TEST_F(FormErrors, CancelTargetOfTheGlobalErrorObjectWhenItHoldsText) {
    // One value for the global object's level, and whether the unwind then ends at the program
    // "repair".
    struct Case {
        rt::Value global_target;
        bool stops_at_repair;
    };
    const Case cases[] = {
        {rt::Value(""), false},
        {rt::Value("repair"), true},
        {rt::Value(5), true},  // not text: the form's own error object's "repair"
    };
    // The global object here has a level but no ErrorHandler. The form's own object gives the
    // CANCEL each time, so the cases differ in the target alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::Value(c.global_target).is_text() ? "text" : "number");
        auto global = std::make_shared<proclib::HostObject>("oError");
        global->add_property("cReturnToOnCancel", c.global_target);
        proclib::host::install(proclib::host::kError, global);

        // Carries an error object of its own that answers CANCEL and names "repair". It is set in
        // the constructor because the error already comes in on_init.
        class OwnErrors : public InitFails {
        public:
            OwnErrors() {
                auto own = std::make_shared<proclib::HostObject>("oErr");
                own->add_property("cReturnToOnCancel", rt::Value("repair"));
                own->define("ErrorHandler", [](const auto&) { return rt::Value("CANCEL"); });
                set_property("oerror", rt::Value(rt::ObjectRef(own)));
                // Holds the error object for as long as the form lives, whatever kind of hold the
                // reference in the property has.
                keep_ = own;
            }

        private:
            std::shared_ptr<proclib::HostObject> keep_;
        };
        auto cancel = rt::run_catching_cancel(
            [] { rt::run_program("repair", [] { ui::create_form<OwnErrors>(); }); });
        // When the unwind stops at "repair", run_program takes it and the wrapper stays empty,
        // hence the negation.
        EXPECT_EQ(cancel.has_value(), !c.stops_at_repair);
        EXPECT_TRUE(boxes.empty());
    }
}

// Any object in oerror is the form's error object, not only a host object:
// it answers in place of the global one and of the box (here with no answer,
// which continues).
TEST_F(FormErrors, AnyObjectInOerrorIsTheErrorObject) {
    auto global = std::make_shared<proclib::HostObject>("oError");
    int asked = 0;
    // Were this handler asked, its CANCEL would stop the click and the count would rise. The test
    // checks both, so a wrong choice of object cannot go unnoticed.
    global->define("ErrorHandler", [&](const auto&) {
        ++asked;
        return rt::Value("CANCEL");
    });
    proclib::host::install(proclib::host::kError, global);
    auto form = ui::create_form<ErrorForm>();
    // A plain object without an ErrorHandler, so it can give no answer.
    auto own = std::make_shared<rt::Object>();
    form->set_property("oerror", rt::Value(rt::ObjectRef(own)));
    auto cancel = rt::run_catching_cancel([&] { form->click(); });
    EXPECT_FALSE(cancel.has_value());
    EXPECT_TRUE(form->went_on);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(rows(*form), 1u);
}

// A handler that says RETRY each time would loop for ever without a limit. The guarded operation
// is run once and then repeated up to max_retries() times, after which the error cancels. With a
// limit of 3 that would make 4 tries.
TEST_F(FormErrors, HostErrorObjectAnswersAndRetryIsBounded) {
    auto host_errors = std::make_shared<proclib::HostObject>("oError");
    std::vector<std::string> seen;
    host_errors->define("ErrorHandler", [&](const std::vector<rt::Value>& a) {
        // The second argument is the failing method, with the form's name in front.
        seen.push_back(a[1].as_text());
        return rt::Value("RETRY");
    });
    proclib::host::install(proclib::host::kError, host_errors);

    class Retrying : public jform {
    public:
        Retrying() { set_name("frmRetry"); }
        int tries = 0;

    protected:
        void on_click() override {
            // The operation returns its fault instead of raising it. That lets guarded call the
            // same lambda again when the answer is to retry.
            rt::guarded<int>([&]() -> std::variant<int, rt::Fault> {
                ++tries;
                return rt::Fault(rt::kErrFileInUse);
            });
        }
    };
    auto form = ui::create_form<Retrying>();
    auto cancel = rt::run_catching_cancel([&] { form->click(); });
    EXPECT_TRUE(cancel.has_value());
    EXPECT_EQ(form->tries, rt::max_retries() + 1);
    EXPECT_TRUE(boxes.empty());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], "frmRetry.Click");
}

TEST_F(FormErrors, CloseFormReleasesOnlyAfterTheCodeUnwound) {
    auto form = ui::create_form<ErrorForm>();
    auto own_errors = std::make_shared<proclib::HostObject>("oErr");
    // Starts as true, so the check below also fails if the handler is never called.
    bool released_in_handler = true;
    // Looks at the form while its Click is still on the call stack. Releasing it at that point
    // would take the object away from under its running code.
    own_errors->define("ErrorHandler", [&](const auto&) {
        released_in_handler = form->released();
        return rt::Value("CLOSEFORM");
    });
    form->set_property("oerror", rt::Value(rt::ObjectRef(own_errors)));
    auto cancel = rt::run_catching_cancel([&] { form->click(); });
    // Closing the form is carried out as a cancel: the rest of Click is skipped, and the release
    // follows when the unwind is over.
    EXPECT_TRUE(cancel.has_value());
    EXPECT_FALSE(released_in_handler);
    EXPECT_FALSE(form->went_on);
    EXPECT_TRUE(form->released());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FormErrors, MissingDataSetClassGoesThroughTheRouting) {
    class WithDataSet : public jform {
    public:
        // Set in the constructor, because the form loads its data set while it is being created.
        WithDataSet() { set_property("cdatasetname", rt::Value("patients")); }
    };
    auto form = ui::create_form<WithDataSet>();
    // The missing class is an error answered with OK, so creation goes on and gives a form without
    // its data set.
    ASSERT_TRUE(form);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("XDATASET"), std::string::npos);
    EXPECT_FALSE(form->get_property("lDatasetisLoadet").as_logical());

    // Stands in for the data set class and keeps its first argument, so the test can see that the
    // form handed over the name. The at() call throws if the form passes no argument.
    proclib::host::define_class("xdataset", [](const std::vector<rt::Value>& a) {
        auto ds = std::make_shared<proclib::HostObject>("ds");
        ds->add_property("dataset", a.at(0));
        return ds;
    });
    auto loaded = ui::create_form<WithDataSet>();
    EXPECT_TRUE(loaded->get_property("lDatasetisLoadet").as_logical());
    EXPECT_EQ(loaded->get_property("ods").as_object()->get_property("dataset").as_text(),
              "patients");
}

}  // namespace

// Service mode silences the library's message boxes, not the form's error
// box: the user is still asked, and Cancel cancels.
TEST(FormErrorBox, ShowsInServiceMode) {
    // The main window is shared by the whole process, so the service flag has to be taken back at
    // the end of the test.
    ui::MainWindow& screen = ui::main_window();
    screen.add_property("lIsService", rt::Value(true));
    screen.set_property("lIsService", rt::Value(true));
    {
        // This responder is set to expect one exact box. The line passed below is 0, so the text
        // has no line part, and the answer 2 is Cancel.
        ui::GTestResponder responder;
        responder
            .expect_box(
                "Fehlernummer:\t39\rMeldung:\tNumeric overflow. Data was lost.\r"
                "Methode:\tfrmErr.Click",
                1 + 48 + 4096, screen.caption(), 10000)
            .answer(2);
        auto form = ui::create_form<ErrorForm>();
        ASSERT_TRUE(form);
        // Called directly, Error starts the unwind itself when the user cancels, so it needs the
        // wrapper just as an event does.
        auto cancel = rt::run_catching_cancel([&] { form->Error(39, "Click", 0); });
        EXPECT_TRUE(cancel.has_value());
        EXPECT_TRUE(responder.verify());
    }
    screen.set_property("lIsService", rt::Value(false));
}

// The global error command answers in place of the box; its references to the
// failing method, number and line are filled in first.
TEST_F(FormErrors, GlobalErrorCommandAnswersInPlaceOfTheBox) {
    // An error command, the number of boxes it leaves to be shown, and whether the failing code is
    // cancelled.
    struct Case {
        std::string command;
        size_t boxes;
        bool cancelled;
    };
    // The first command gives CANCEL only if both the number 12 and the method have been filled
    // in; otherwise it gives 'X', which would not cancel. The last one works the other way round:
    // a line left at 0 would cancel, a real one continues.
    const Case cases[] = {
        {"IIF(ERROR() = 12 AND UPPER(PROGRAM()) = 'FRMERR.TXTNAME.VALID', 'CANCEL', 'X')", 0, true},
        {"'CONTINUE'", 0, false},
        {"42", 0, false},                       // not a code: continue
        {"* ignore", 1, false},                 // the do-nothing command shows the box
        {"DO nowhere WITH ERROR()", 1, false},  // a failing command falls to the box
        {"IIF(LINENO() > 0, 'CONTINUE', 'CANCEL')", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The fixture goes on collecting across the passes, so the list is emptied to count the
        // boxes of one command.
        boxes.clear();
        rt::set_error_command(c.command);
        auto form = ui::create_form<ErrorForm>();
        auto cancel = rt::run_catching_cancel([&] { form->box->valid(); });
        EXPECT_EQ(boxes.size(), c.boxes);
        EXPECT_EQ(cancel.has_value(), c.cancelled);
    }
}

// A DO command reaches the registered procedure with the failing method, the
// number and the line, a variable by reference; the error handling goes on
// after the failing statement without a box.
TEST_F(FormErrors, GlobalErrorCommandRunsARegisteredProcedure) {
    std::vector<std::string> seen;
    // Registered as jErrLog but called as jerrlog, so the lookup must ignore case.
    rt::procedures().add("jErrLog", [&](rt::Arguments& args) {
        seen.push_back(std::to_string(args.count()));
        // The arguments are copied before the fourth is changed, so the last entry in seen is the
        // old, empty value of the variable.
        for (size_t i = 0; i < args.count(); ++i) seen.push_back(rt::canonical_text(args[i]));
        // Arguments count from 0, so 3 is lcLogged. It is passed by reference, and the new value
        // ends up in the public variable.
        args.set(3, rt::Value("logged"));
        return rt::Value("CANCEL");  // the answer of a DO command is always continue
    });
    rt::variables().declare_public("lcLogged", rt::Value(""));
    rt::set_error_command("do jerrlog with error(), program(), lineno(), lcLogged");
    auto form = ui::create_form<ErrorForm>();
    auto cancel = rt::run_catching_cancel([&] { form->box->valid(); });
    // The procedure writes to the local seen, so it must be gone before the test ends. It is
    // removed here, ahead of the ASSERT that could leave the function early.
    rt::procedures().remove("jErrLog");
    // Has to be read before the release in the next line, which takes the variable away.
    EXPECT_EQ(rt::variables().get("lcLogged")->as_text(), "logged");
    rt::variables().release("lcLogged");
    EXPECT_FALSE(cancel.has_value());
    EXPECT_TRUE(form->box->went_on);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], "4");
    // Compared as numbers, so that the way canonical_text writes a number does not matter.
    EXPECT_EQ(std::stod(seen[1]), 12);
    EXPECT_EQ(seen[2], "frmErr.txtName.Valid");
    EXPECT_EQ(std::stod(seen[3]), std::stod(cell(*form, 1, basedat::cnAERR_LINE)));
    EXPECT_EQ(seen[4], "");
}
