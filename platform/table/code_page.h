// The table's code page: the mark in header byte 29 and the conversion of
// table text to UTF-8 and back. An unmarked table (mark 0) is read as 1252.
// Text that the page cannot hold is refused, never replaced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace table {

// The code page a mark names; 1252 for mark 0, 0 for a mark that names none.
int code_page_of_mark(uint8_t mark);
// The mark of a code page, 0 when the page has none.
uint8_t mark_of_code_page(int page);

// Conversion through one code page. Single-byte pages go through a 256-entry
// table built once; an undefined byte keeps its value as a code point so that
// every byte survives a read and a write unchanged.
class CodePage {
public:
    // nullptr when the page is unknown or has no converter on this system.
    static const CodePage* get(int page);

    int page() const { return page_; }
    std::string to_utf8(std::string_view bytes) const;
    // nullopt when a character cannot be held by the page.
    std::optional<std::string> from_utf8(std::string_view text) const;

private:
    explicit CodePage(int page) : page_(page) {}
    bool build();
    int page_;
    bool single_byte_ = true;
    std::string to_[256];
    std::string name_;
};

}  // namespace table
