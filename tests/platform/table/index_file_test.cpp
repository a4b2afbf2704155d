// Single index files: the old non-compact IDX read from a file built here by
// its layout, and headers that do not belong to a single index refused.
#include "platform/table/index_file.h"

#include <gtest/gtest.h>

#include "tests/platform/table/classic_idx.h"
#include "tests/platform/table/index_fixture.h"

namespace table {
namespace {

using index_test::put_be;
using index_test::put_le;

// Header, a root interior node at 512 and two leaves at 1024 and 1536.
std::string classic_idx() {
    std::string f(2048, '\0');
    put_le(f, 0, 512, 4);
    put_le(f, 4, 0xFFFFFFFF, 4);
    put_le(f, 8, 2048, 4);
    put_le(f, 12, 3, 2);
    f[14] = 0x08;  // FOR clause
    f.replace(16, 4, "NAME");
    f.replace(236, 3, "A>1");
    auto node = [&](size_t at, uint16_t attr, std::vector<std::pair<std::string, uint32_t>> keys) {
        put_le(f, at, attr, 2);
        put_le(f, at + 2, uint32_t(keys.size()), 2);
        put_le(f, at + 4, 0xFFFFFFFF, 4);
        put_le(f, at + 8, 0xFFFFFFFF, 4);
        for (size_t i = 0; i < keys.size(); ++i) {
            f.replace(at + 12 + i * 7, 3, keys[i].first);
            put_be(f, at + 12 + i * 7 + 3, keys[i].second);
        }
    };
    node(512, 1, {{"BBB", 1024}, {"DDD", 1536}});
    node(1024, 2, {{"AAA", 3}, {"BBB", 1}});
    node(1536, 2, {{"CCC", 2}, {"DDD", 4}});
    return f;
}

TEST(IdxFile, ClassicIndexReadsInOrder) {
    Parsed<IndexFile> f = IndexFile::parse_idx(classic_idx());
    ASSERT_EQ(fault_of(f), nullptr) << fault_of(f)->text();
    const IndexFile& file = std::get<IndexFile>(f);
    EXPECT_EQ(file.kind(), IndexFileKind::ClassicSingle);
    const TagHeader& h = file.tags()[0].header;
    EXPECT_EQ(h.key_expression, "NAME");
    EXPECT_EQ(h.for_expression, "A>1");
    std::vector<IndexEntry> expected = {{"AAA", 3}, {"BBB", 1}, {"CCC", 2}, {"DDD", 4}};
    EXPECT_EQ(std::get<std::vector<IndexEntry>>(file.entries(file.tags()[0], ' ')), expected);
}

TEST(IdxFile, ClassicKeysOutOfOrderAreNamed) {
    std::string bytes = classic_idx();
    bytes.replace(1536 + 12, 3, "AAA");  // first key of the second leaf below the first leaf's
    IndexFile f = std::get<IndexFile>(IndexFile::parse_idx(bytes));
    Parsed<std::vector<IndexEntry>> e = f.entries(f.tags()[0], ' ');
    ASSERT_NE(fault_of(e), nullptr);
    EXPECT_EQ(fault_of(e)->offset, 1536);
}

TEST(IdxFile, ACompoundFileIsNoSingleIndex) {
    EXPECT_NE(fault_of(IndexFile::parse_idx(index_test::fixture("orders.cdx"))), nullptr);
    EXPECT_NE(fault_of(IndexFile::parse_idx(std::string(100, '\0'))), nullptr);
}

}  // namespace
}  // namespace table
