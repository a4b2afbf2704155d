// Test helper: an old non-compact IDX built by its layout
// (platform/table/idx_classic.h), on one character field of a table's records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/table/index_fixture.h"

namespace index_test {

inline void put_le(std::string& b, size_t at, uint32_t v, int width) {
    for (int i = 0; i < width; ++i, v >>= 8) b[at + size_t(i)] = char(v & 0xFF);
}
inline void put_be(std::string& b, size_t at, uint32_t v) {
    for (int i = 3; i >= 0; --i, v >>= 8) b[at + size_t(i)] = char(v & 0xFF);
}

// The file of a table with at least one record: the field's stored bytes are
// the keys, the field's name the key expression; leaves hold record numbers,
// interior nodes the last key below each child and its offset.
inline std::string classic_idx_on(const std::string& dbf, const std::string& field) {
    constexpr size_t kPage = 512, kData = 12;
    constexpr uint32_t kNone = 0xFFFFFFFF;
    std::vector<std::pair<std::string, uint32_t>> level;
    for (const RawRecord& r : raw_records(dbf)) level.push_back({r.fields.at(field), r.recno});
    std::sort(level.begin(), level.end());
    const size_t length = level.front().first.size();
    const size_t per_node = (kPage - kData) / (length + 4);
    std::string file(kPage, '\0');
    for (bool leaf = true;; leaf = false) {
        const size_t nodes = (level.size() + per_node - 1) / per_node;
        const auto first = uint32_t(file.size());
        std::vector<std::pair<std::string, uint32_t>> above;
        for (size_t n = 0; n < nodes; ++n) {
            std::string node(kPage, '\0');
            const size_t from = n * per_node, to = std::min(level.size(), from + per_node);
            put_le(node, 0, (leaf ? 2 : 0) | (nodes == 1 ? 1 : 0), 2);
            put_le(node, 2, uint32_t(to - from), 2);
            put_le(node, 4, n == 0 ? kNone : first + uint32_t((n - 1) * kPage), 4);
            put_le(node, 8, n + 1 == nodes ? kNone : first + uint32_t((n + 1) * kPage), 4);
            for (size_t i = from; i < to; ++i) {
                const size_t at = kData + (i - from) * (length + 4);
                node.replace(at, length, level[i].first);
                put_be(node, at + length, level[i].second);
            }
            above.push_back({level[to - 1].first, first + uint32_t(n * kPage)});
            file += node;
        }
        if (nodes == 1) {
            put_le(file, 0, first, 4);
            break;
        }
        level = std::move(above);
    }
    put_le(file, 4, kNone, 4);
    put_le(file, 8, uint32_t(file.size()), 4);
    put_le(file, 12, uint32_t(length), 2);
    file.replace(16, field.size(), field);
    return file;
}

}  // namespace index_test
