// Expressions over the fields of the orders fixture: its index keys and
// filter, parsed once and evaluated on every record, checked against the
// fields' stored bytes (STR and DTOS keys equal the stored text of these
// fields), and the table-state functions on the open table.
#include <gtest/gtest.h>

#include "platform/expr/expr.h"
#include "platform/runtime/codepage.h"
#include "platform/table/table.h"
#include "platform/table/table_environment.h"
#include "tests/support/fixture_files.h"

namespace {

// Fixed-width record texts straight from the file, to check the keys against.
struct RawRecords {
    // Loads the whole file once, so the expected texts come from the stored bytes and owe nothing
    // to the engine under test.
    explicit RawRecords(const std::string& path) : bytes(test_files::read_bytes(path)) {
        // Both sizes are little-endian: the low byte comes first, the high byte is shifted up by
        // 8. The cast to uint8_t comes first because a plain char may be signed, and a byte of
        // 0x80 or more would then widen to a negative number.
        header = static_cast<uint8_t>(bytes[8]) | static_cast<uint8_t>(bytes[9]) << 8;
        length = static_cast<uint8_t>(bytes[10]) | static_cast<uint8_t>(bytes[11]) << 8;
    }
    // Field text at offset (after the deletion byte) and width in record n (1-based).
    std::string text(int n, size_t offset, size_t width) const {
        // Record 1 starts right at header, hence n - 1. Offset 0 is the deletion byte, so the
        // ORDERNO of record 2 starts at header + length + 1.
        return bytes.substr(header + static_cast<size_t>(n - 1) * length + offset, width);
    }
    bool deleted(int n) const { return text(n, 0, 1) == "*"; }
    std::string bytes;
    size_t header = 0, length = 0;
};

// ORDERNO N 8, CUSTNAME C 24, PRODUCT C 20, QTY N 5, AMOUNT N 12.2, ODATE D 8.
constexpr size_t kOrderno = 1, kCustname = 9, kAmount = 58, kOdate = 70;

// Opens a fresh copy of the orders table for each test, in a session of its own that is current
// while the test runs.
class OrdersTable : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = table::Session::create_private();
        session_->make_current();
        table::UseRequest request;
        request.path = dbf_;
        request.alias = "orders";
        // A fatal failure here keeps the test body from running, so the tests may dereference
        // session_->table() unchecked.
        ASSERT_NE(session_->use(request), 0);
    }
    void TearDown() override {
        session_->close_all_tables();
        table::Session::default_session().make_current();
    }

    // Text that does not parse fails the test with that text in the message; std::get then throws,
    // so no caller goes on with a missing expression.
    static expr::Expression parsed(std::string_view text) {
        auto r = expr::Expression::try_parse(text);
        EXPECT_TRUE(std::holds_alternative<expr::Expression>(r)) << text;
        return std::get<expr::Expression>(std::move(r));
    }

    // Evaluates against the session's table as it stands at the call, so one parsed expression
    // serves every record after a go_to. A fault becomes text such as "error 12", which lets a
    // list of cases expect faults and values alike.
    std::string value(const expr::Expression& e) {
        table::TableEnvironment env(*session_);
        const auto r = e.try_evaluate(env);
        if (const auto* f = std::get_if<rt::Fault>(&r)) return "error " + std::to_string(f->number);
        return rt::canonical_text(std::get<rt::Value>(r));
    }

    std::string value(std::string_view text) { return value(parsed(text)); }

    // The order of these members matters: dbf_ is made from folder_, and session_, declared last,
    // is destroyed first, while the folder still exists.
    test_files::TempDir folder_;
    std::string dbf_ = folder_.copy_fixture("orders.dbf");
    std::unique_ptr<table::Session> session_;
};

TEST_F(OrdersTable, IndexKeysAndFilterOnEveryRecord) {
    const RawRecords raw(dbf_);
    const expr::Expression custname = parsed("UPPER(CUSTNAME)");
    const expr::Expression amount = parsed("STR(AMOUNT,12,2)");
    const expr::Expression odate = parsed("DTOS(ODATE)");
    const expr::Expression open = parsed("UPPER(CUSTNAME)+DTOS(ODATE)");
    const expr::Expression live = parsed("!DELETED()");
    const expr::Expression orderno = parsed("STR(ORDERNO,8)");
    table::Table& t = *session_->table();
    std::vector<int> deleted;
    // go_to reaches deleted records too, so all 40 are checked, whatever their mark.
    for (int n = 1; n <= 40; ++n) {
        ASSERT_TRUE(t.go_to(static_cast<uint32_t>(n)));
        // Keeps the field's trailing blanks. The combined key below needs them: 24 characters of
        // name and 8 of date give 32, with the date at a fixed place.
        const std::string name = rt::upper(raw.text(n, kCustname, 24));
        EXPECT_EQ(value(custname), name) << n;
        EXPECT_EQ(value(amount), raw.text(n, kAmount, 12)) << n;
        EXPECT_EQ(value(odate), raw.text(n, kOdate, 8)) << n;
        EXPECT_EQ(value(open), name + raw.text(n, kOdate, 8)) << n;
        EXPECT_EQ(value(orderno), raw.text(n, kOrderno, 8)) << n;
        EXPECT_EQ(value(live), raw.deleted(n) ? ".F." : ".T.") << n;
        // The expression is negated, so .F. marks a deleted record.
        if (value(live) == ".F.") deleted.push_back(n);
    }
    EXPECT_EQ(deleted, (std::vector<int>{4, 17, 33}));
}

TEST_F(OrdersTable, FieldsAndTableState) {
    // Record 4 is one of the deleted ones, so DELETED() is .T. below, while RECCOUNT still counts
    // it among the 40.
    ASSERT_TRUE(session_->table()->go_to(4));
    // Names match in any case, with the alias joined by a point or an arrow. FIELD(9) gives
    // nothing after the last bar, and an unknown alias and an unknown name raise different
    // numbers, 13 and 12.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"orders.custname", "Hans Vogel              "},
        {"ORDERS->QTY * 2", "32"},
        {"orderno", "500004"},
        {"TYPE('remark') + TYPE('paid') + TYPE('odate') + TYPE('orders.amount')", "MLDN"},
        {"VAL(STR(AMOUNT, 12, 2)) = AMOUNT", ".T."},
        {"RECNO()", "4"},
        {"RECCOUNT('orders')", "40"},
        {"DELETED()", ".T."},
        {"EOF() OR BOF()", ".F."},
        {"ALIAS() + '|' + FIELD(2) + '|' + FIELD(9)", "ORDERS|CUSTNAME|"},
        {"SELECT('orders') = SELECT() AND USED('orders')", ".T."},
        {"SELECT(0) = SELECT() + 1", ".T."},
        {"RECNO('nosuch')", "error 13"},
        {"nosuch", "error 12"},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c.text), c.expected) << c.text;
}

TEST_F(OrdersTable, AtTheEndFieldsReadBlank) {
    table::Table& t = *session_->table();
    ASSERT_TRUE(t.go_bottom());
    // One step past record 40 is the end, where RECNO() is the record count plus one, 41, and
    // fields read as blanks of their full width.
    t.skip(1);
    EXPECT_EQ(value("EOF()"), ".T.");
    EXPECT_EQ(value("RECNO()"), "41");
    EXPECT_EQ(value("DTOS(ODATE)"), "        ");
    EXPECT_EQ(value("EMPTY(CUSTNAME) AND !DELETED()"), ".T.");
}

}  // namespace
