// The control table of a form with nested containers and a page frame, at
// each level, new or added to, and nothing when the dialog is cancelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "class/basedat/jform.h"
#include "platform/runtime/error.h"
#include "platform/table/session.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"

namespace {

// Equality is memberwise and covers the trailing blanks of the text columns, so an expected row
// has to be padded to the column widths before it is compared.
struct Row {
    std::string controll, hirarchie;
    int tabnr;
    std::string source;
    bool operator==(const Row&) const = default;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Row; a
// failed comparison then prints readable rows instead of raw bytes.
void PrintTo(const Row& r, std::ostream* os) {
    *os << "{" << r.controll << " | " << r.hirarchie << " | " << r.tabnr << " | " << r.source
        << "}";
}

// Bound and unbound objects are mixed at several depths, so the levels give different row sets.
// The tab numbers differ except for Page1 and chkAktiv, which makes a row with the wrong object's
// number show up.
class ControlForm : public test_forms::PlainForm {
public:
    ControlForm() : PlainForm("frmCtl") {
        auto* outer = put<ui::Container>(*this, "cntOuter", 1, "");
        put<ui::TextBox>(*outer, "txtName", 2, "kunden.name");
        auto* inner = put<ui::Container>(*outer, "cntInner", 3, "");
        // This source is longer than the 20 characters the table keeps; bound() expects it cut to
        // "kunden.ortschaft_mit".
        put<ui::TextBox>(*inner, "txtOrt", 4, "kunden.ortschaft_mit_langem_namen");
        put<ui::Label>(*inner, "lblOrt", 5, "");
        auto* frame = put<ui::PageFrame>(*this, "pgfMain", 6, "");
        // The page count is set first because the next line already fetches Page1 by name.
        frame->set(ui::Prop::PageCount, rt::Value(1));
        frame->member("Page1")->set(ui::Prop::TabIndex, rt::Value(1));
        put<ui::CheckBox>(*frame->member("Page1"), "chkAktiv", 0, "kunden.aktiv");
    }

private:
    template <class T>
    T* put(ui::Object& in, const std::string& name, int tab, const std::string& source) {
        T* o = in.add_object<T>(name);
        o->set(ui::Prop::TabIndex, rt::Value(tab));
        // An empty source leaves ControlSource untouched, so the object counts as unbound.
        if (!source.empty()) o->set(ui::Prop::ControlSource, rt::Value(source));
        return o;
    }
};

class ControlTable : public ::testing::Test {
protected:
    void SetUp() override { form = ui::create_form<ControlForm>(); }
    void TearDown() override {
        if (form) form->release();
    }
    // Writes the table at a level; answer: the box's button when it asks.
    void write(int level, int answer = 0) {
        // The responder lives only for this call, so each write states its own expected dialogs.
        ui::GTestResponder r;
        r.expect_save_file("Ausgabe Controls", "controls.dbf", "dbf").answer(file);
        // With answer 0 no question is expected, which fits a file that does not exist yet; 6 and
        // 7 are the buttons Yes and No.
        if (answer) r.expect_box("Neue Datei?", 4, "Controls", 0).answer(answer);
        form->set_property("nwritecontrols", rt::Value(level));
        form->writecontrols();
    }
    // Reads the file back through the session in record order. A table that cannot be opened gives
    // an empty list, and the table is closed again so that a later write can use the file.
    std::vector<Row> rows() {
        table::Session& s = table::Session::current();
        EXPECT_FALSE(s.alias_used("ctl")) << "the table stays open";
        table::UseRequest use;
        use.path = file;
        use.area = 0;
        int area = s.use(use);
        std::vector<Row> out;
        if (!area) return out;
        table::Table* t = s.table(area);
        EXPECT_EQ(t->tags().size(), 1u);
        if (!t->tags().empty()) {
            EXPECT_EQ(t->tags()[0].name, "CONTROLS");
            EXPECT_EQ(t->tags()[0].key_expression, "hirarchie+STR(tabnr,10)");
        }
        // Without an active order the rows come as they were written, not sorted by the CONTROLS
        // tag; the expected lists depend on that.
        t->set_order("");
        for (t->go_top(); !t->eof(); t->skip())
            out.push_back({t->field("controll").as_text(), t->field("hirarchie").as_text(),
                           int(t->field("tabnr").as_number()), t->field("source").as_text()});
        s.close(area);
        return out;
    }
    // Fills with blanks or cuts, as a fixed-width character column does: "kunden.name" has 11
    // characters and gets 9 blanks at width 20.
    static std::string pad(std::string s, size_t width) {
        s.resize(width, ' ');
        return s;
    }
    static Row row(const std::string& c, const std::string& h, int tab, const std::string& src) {
        return {pad(c, 100), pad(h, 80), tab, pad(src, 20)};
    }
    // The resizer's own members.
    Row resizer_label(const std::string& name) const {
        // The tab index is read from the live form, so the expectation holds no fixed number for a
        // control this test does not create.
        int tab = form->Jresizer()->member(name)->tab_index();
        return row(".frmCtl.Jresizer." + name, ".frmCtl.Jresizer", tab, "");
    }
    // The order matters: cntOuter is walked to its full depth before pgfMain, which was added
    // after it.
    std::vector<Row> bound() const {
        return {row(".frmCtl.cntOuter.txtName", ".frmCtl.cntOuter", 2, "kunden.name"),
                row(".frmCtl.cntOuter.cntInner.txtOrt", ".frmCtl.cntOuter.cntInner", 4,
                    "kunden.ortschaft_mit"),
                row(".frmCtl.pgfMain.Page1.chkAktiv", ".frmCtl.pgfMain.Page1", 0, "kunden.aktiv")};
    }

    test_files::TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::string file = dir.path("ctl.dbf");
    std::shared_ptr<ControlForm> form;
};

TEST_F(ControlTable, LevelOneWritesTheBoundObjects) {
    ASSERT_TRUE(form);
    write(1);
    EXPECT_EQ(rows(), bound());
}

// The page frame appears here although it has no source, while the form, the resizer, the
// containers and the page itself appear only at level three.
TEST_F(ControlTable, LevelTwoAddsTheObjectsWithoutControls) {
    ASSERT_TRUE(form);
    write(2);
    std::vector<Row> want{
        resizer_label("lblHighLight"),
        resizer_label("lblShading"),
        bound()[0],
        bound()[1],
        row(".frmCtl.cntOuter.cntInner.lblOrt", ".frmCtl.cntOuter.cntInner", 5, ""),
        row(".frmCtl.pgfMain", ".frmCtl", 6, ""),
        bound()[2]};
    EXPECT_EQ(rows(), want);
}

TEST_F(ControlTable, LevelThreeWritesEveryObjectAndAnOldTableIsAddedTo) {
    ASSERT_TRUE(form);
    int resizer_tab = form->Jresizer()->tab_index();
    // Each parent stands directly before its own subtree, and the form, having no parent, has an
    // empty hirarchie.
    std::vector<Row> every{
        row(".frmCtl", "", 0, ""),
        row(".frmCtl.Jresizer", ".frmCtl", resizer_tab, ""),
        resizer_label("lblHighLight"),
        resizer_label("lblShading"),
        row(".frmCtl.cntOuter", ".frmCtl", 1, ""),
        bound()[0],
        row(".frmCtl.cntOuter.cntInner", ".frmCtl.cntOuter", 3, ""),
        bound()[1],
        row(".frmCtl.cntOuter.cntInner.lblOrt", ".frmCtl.cntOuter.cntInner", 5, ""),
        row(".frmCtl.pgfMain", ".frmCtl", 6, ""),
        row(".frmCtl.pgfMain.Page1", ".frmCtl.pgfMain", 1, ""),
        bound()[2]};
    write(3);
    EXPECT_EQ(rows(), every);
    // The 12 rows of level three stay in front and the 3 bound ones follow, 15 in all.
    write(1, 7);  // No: added to the old rows
    std::vector<Row> added = every;
    for (const Row& r : bound()) added.push_back(r);
    EXPECT_EQ(rows(), added);
    write(1, 6);  // Yes: a new table
    EXPECT_EQ(rows(), bound());
}

TEST_F(ControlTable, CancelledDialogWritesNothing) {
    ASSERT_TRUE(form);
    write(3);
    // The first write proves that this form does produce a file; removing it means that a file
    // found at the end could only come from the second call.
    std::filesystem::remove(file);
    ui::GTestResponder r;
    r.expect_save_file("Ausgabe Controls").answer(std::string());
    form->set_property("nwritecontrols", rt::Value(3));
    form->writecontrols();
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The overwrite confirmation is the caller's again after a new table is
// written, also when creating it fails (a folder that does not exist).
TEST_F(ControlTable, SafetyIsRestoredOnEveryWayOut) {
    ASSERT_TRUE(form);
    struct Case {
        bool safety;
        bool fails;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.safety) + (c.fails ? " failing" : ""));
        // Without an old file no question about a new table comes up, so the save dialog is the
        // only one to answer.
        std::filesystem::remove(file);
        table::Session::current().settings().safety = c.safety;
        ui::GTestResponder r;
        r.expect_save_file("Ausgabe Controls").answer(c.fails ? dir.path("missing/ctl.dbf") : file);
        form->set_property("nwritecontrols", rt::Value(1));
        // The error is caught here, so the setting can be checked after a failure as well as after
        // a success.
        auto error = rt::error_of([&] { form->writecontrols(); });
        EXPECT_EQ(error.has_value(), c.fails);
        EXPECT_EQ(table::Session::current().settings().safety, c.safety);
    }
    // The last case already ends with true, but TearDown does not touch this setting, so the reset
    // keeps later tests independent of the case order.
    table::Session::current().settings().safety = true;
}

}  // namespace
