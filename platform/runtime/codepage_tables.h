// The raw byte-to-character tables behind CodePage; data only.
#pragma once

#include <array>

namespace rt::codepage_tables {

struct PageTable {
    int number;
    char16_t chars[256];
};

extern const std::array<PageTable, 20> pages;

}  // namespace rt::codepage_tables
