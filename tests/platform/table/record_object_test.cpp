// The objects scatter gives: their properties, looked up case-blind, the
// properties added to them, and that an object a caller keeps is never filled
// again with the next record.
#include "platform/table/record_object.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;

// Turns records into objects with scatter and checks what the objects hold and when one may be
// used for another record. The fixture's table has three records whose values carry their number,
// so a value tells which record it came from. The tests step the pointer between scatters,
// holding, dropping or altering the earlier object to see that the next one is filled correctly.
// The last test checks the layout that maps fields to properties, with no table behind it.
class RecordObjects : public ::testing::Test {
protected:
    void SetUp() override {
        session.make_current();
        ASSERT_EQ(error_of([&] {
                      session.create(dir.path("r.dbf"), "",
                                     {{"ID", 'I'}, {"NAME", 'C', 8}, {"NOTES", 'M'}});
                  }),
                  0);
        t = session.table();
        for (int i = 1; i <= 3; ++i) {
            rt::Object o;
            o.add_property("id", rt::Value(i));
            o.add_property("name", rt::Value("N" + std::to_string(i)));
            o.add_property("notes", rt::Value("Notiz " + std::to_string(i)));
            ASSERT_TRUE(t->insert_from(o));
        }
        t->go_top();
    }
    void TearDown() override { table::Session::default_session().make_current(); }

    test_files::TempDir dir;
    table::Session session;
    table::Table* t = nullptr;
};

TEST_F(RecordObjects, PropertiesAreTheFieldsLookedUpCaseBlind) {
    rt::ObjectRef r = t->scatter(true);
    EXPECT_EQ(r->added_properties(), (std::vector<std::string>{"ID", "NAME", "NOTES"}));
    for (const char* name : {"NAME", "name", "Name"}) {
        EXPECT_TRUE(r->has_property(name)) << name;
        // A character field reads at its full width of 8, so N1 is followed by six spaces, while
        // the memo below reads without padding.
        EXPECT_EQ(r->get_property(name).as_text(), "N1      ") << name;
    }
    // One letter more or one fewer must miss: a lookup matches the whole name, not a prefix.
    EXPECT_FALSE(r->has_property("NAMES"));
    EXPECT_FALSE(r->has_property("NAM"));
    EXPECT_TRUE(r->get_property("MISSING").is_null());
    EXPECT_FALSE(r->set_property("MISSING", rt::Value(1)));
    EXPECT_TRUE(r->set_property("id", rt::Value(7)));
    EXPECT_EQ(r->get_property("ID").as_integer(), 7);
    EXPECT_FALSE(r->add_property("Notes", rt::Value("x")));  // a field keeps its value
    EXPECT_EQ(r->get_property("NOTES").as_text(), "Notiz 1");
    EXPECT_TRUE(r->add_property("cExtra", rt::Value("x")));
    EXPECT_EQ(r->added_properties(), (std::vector<std::string>{"ID", "NAME", "NOTES", "cExtra"}));
    EXPECT_EQ(t->scatter(false)->added_properties(), (std::vector<std::string>{"ID", "NAME"}));
}

TEST_F(RecordObjects, AKeptObjectKeepsItsRecord) {
    rt::ObjectRef first = t->scatter(true);
    t->skip();
    rt::ObjectRef second = t->scatter(true);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->get_property("ID").as_integer(), 1);
    EXPECT_EQ(second->get_property("ID").as_integer(), 2);
    // From here second is the one object still held. The third may take over the object let go
    // here, which is why it is compared with second and not with first.
    first.reset();
    t->skip();
    // An object let go may be filled again, but never one still held.
    rt::ObjectRef third = t->scatter(true);
    EXPECT_NE(third, second);
    EXPECT_EQ(second->get_property("ID").as_integer(), 2);
    EXPECT_EQ(third->get_property("NOTES").as_text(), "Notiz 3");
}

TEST_F(RecordObjects, AnObjectChangedInShapeIsNotFilledAgain) {
    // Three ways to alter an object beyond its field values: a property more, a name, and a
    // release. Each round applies one of them.
    const auto changed = [](rt::Object& o) -> std::vector<std::function<void()>> {
        return {[&] { o.add_property("cExtra", rt::Value(1)); }, [&] { o.set_name("oRec"); },
                [&] { o.release(); }};
    };
    for (size_t k = 0; k < 3; ++k) {
        t->go_top();
        // Keeps the address for comparison only. The reference ends with the inner block, so the
        // object is let go before the next scatter, and its alteration alone must keep it from
        // being filled again.
        rt::Object* seen = nullptr;
        {
            rt::ObjectRef r = t->scatter(true);
            seen = r.get();
            changed(*r)[k]();
        }
        t->skip();
        rt::ObjectRef next = t->scatter(true);
        EXPECT_NE(next.get(), seen) << k;
        EXPECT_EQ(next->added_properties(), (std::vector<std::string>{"ID", "NAME", "NOTES"})) << k;
        EXPECT_EQ(next->name(), "") << k;
        EXPECT_FALSE(next->released()) << k;
    }
}

TEST(RecordLayout, ANameMetTwiceKeepsItsFirstField) {
    table::Header h;
    for (const char* name : {"A", "B", "a", "Straße"}) {
        table::Field f;
        f.name = name;
        f.width = 1;
        h.add_field(f);
    }
    table::RecordLayout l(h, true);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l.find("a"), 0);
    // Three properties but four reads: the second "a" matches A, so field 2 is still read but has
    // property -1. find gives the property's position, not the field's, so Straße, field 3, is
    // found at 2.
    ASSERT_EQ(l.reads().size(), 4u);
    EXPECT_EQ(l.reads()[2].field, 2u);  // read, its value dropped
    EXPECT_EQ(l.reads()[2].property, -1);
    EXPECT_EQ(l.find("b"), 1);
    EXPECT_EQ(l.find("straße"), 2);
}

}  // namespace
