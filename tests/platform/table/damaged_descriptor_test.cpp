// Field descriptors whose displacement or width puts the field outside the
// record: the header is refused as "not a table" (15) naming the field and
// the reason, both when parsed and when the table is opened, and nothing is
// written into a record on the way.
#include <gtest/gtest.h>

#include <string>

#include "platform/table/byte_order.h"
#include "platform/table/dbf_header.h"
#include "platform/table/field_codec.h"
#include "platform/table/record_bytes.h"
#include "platform/table/table_file.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"

namespace {

using test_files::fixture;
using test_files::read_bytes;

// customers.dbf: record length 141; its first field CUSTNO has its
// displacement at byte 44 and its width at byte 48.
struct DescriptorCase {
    const char* name;
    uint32_t displacement;
    uint8_t width;
    const char* reason;
};

void PrintTo(const DescriptorCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.displacement, c.width, c.reason);
}

class DamagedDescriptor : public ::testing::TestWithParam<DescriptorCase> {
protected:
    std::string damaged() const {
        std::string bytes = read_bytes(fixture("customers.dbf"));
        table::bytes::put_le(bytes, 44, GetParam().displacement, 4);
        bytes[48] = char(GetParam().width);
        return bytes;
    }
};

TEST_P(DamagedDescriptor, IsNotATableNamingTheFieldAndTheReason) {
    const std::string bytes = damaged();
    auto r = table::parse_header(bytes);
    ASSERT_TRUE(table::failed(r));
    const rt::Fault& f = std::get<rt::Fault>(r);
    EXPECT_EQ(f.number, 15);
    EXPECT_EQ(f.parameter, "CUSTNO");
    EXPECT_EQ(f.message, std::string("Not a table: field CUSTNO: ") + GetParam().reason);
}

TEST_P(DamagedDescriptor, RefusesTheOpenWithTheSameReason) {
    test_files::TempDir temp;
    test_files::write_bytes(temp.path("kunden.dbf"), damaged());
    auto t = table::Table::open(temp.path("kunden.dbf"), table::OpenOptions{});
    ASSERT_TRUE(table::failed(t));
    const rt::Fault& f = std::get<rt::Fault>(t);
    EXPECT_EQ(f.number, 15);
    EXPECT_EQ(f.message, std::string("Not a table: field CUSTNO: ") + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDescriptor,
    ::testing::Values(
        // In 32 bits 0xFFFFFFFF + 2 wraps to 1 and would pass.
        DescriptorCase{"DisplacementWraps", 0xFFFFFFFF, 2,
                       "displacement 4294967295 lies past the record length 141 (byte 44)"},
        DescriptorCase{"DisplacementWrapsToZero", 0xFFFFFFFE, 2,
                       "displacement 4294967294 lies past the record length 141 (byte 44)"},
        DescriptorCase{"DisplacementAtTheRecordEnd", 141, 1,
                       "displacement 141 lies past the record length 141 (byte 44)"},
        DescriptorCase{"WidthPastTheRecord", 140, 2,
                       "width 2 from displacement 140 runs past the record length 141 (byte 48)"},
        DescriptorCase{"WidestField", 1, 255,
                       "width 255 from displacement 1 runs past the record length 141 (byte 48)"}),
    test_cases::by_name);

TEST(SoundDescriptor, AFieldThatEndsAtTheRecordEndIsSound) {
    std::string bytes = read_bytes(fixture("customers.dbf"));
    table::bytes::put_le(bytes, 44, 135, 4);
    EXPECT_FALSE(table::failed(table::parse_header(bytes)));
}

TEST(RecordBytes, AreWrittenOnlyWhereTheyLieWhollyInsideTheRecordAndTheField) {
    std::string record = "abcd";
    EXPECT_TRUE(table::put_bytes(record, 2, "XY"));
    EXPECT_FALSE(table::put_bytes(record, 3, "XY"));
    EXPECT_FALSE(table::put_bytes(record, 0xFFFFFFFFFFFFFFFFull, "X"));
    table::Field f;
    f.offset = 1;
    f.width = 2;
    EXPECT_FALSE(table::put_field_bytes(record, f, "XYZ"));
    EXPECT_FALSE(table::put_field_bytes(record, f, "X", 2));
    EXPECT_EQ(record, "abXY");
}

// A double field whose descriptor gives it 2 bytes: the 8 bytes of a value do
// not go into its neighbours.
TEST(RecordBytes, AValueWiderThanItsFieldIsRefused) {
    table::Header h;
    h.record_length = 12;
    table::Field f;
    f.name = "AMOUNT";
    f.type = 'B';
    f.offset = 1;
    f.width = 2;
    std::string record(12, ' ');
    auto r = table::encode_field(h, f, rt::Value(1.5, 2), record, rt::CodePage::application());
    ASSERT_TRUE(table::failed(r));
    EXPECT_EQ(std::get<rt::Fault>(r).number, 15);
    EXPECT_EQ(record, std::string(12, ' '));
}

}  // namespace
