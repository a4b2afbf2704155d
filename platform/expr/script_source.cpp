// Script source: physical lines to the logical lines statements are read from.
#include <string>

#include "platform/expr/script_statement.h"
#include "platform/runtime/case_blind.h"

namespace expr {

namespace {

// The line without its && comment; && inside a quoted text is kept.
std::string_view without_comment(std::string_view line) {
    // The quote mark that opened the text being read, 0 outside one. Only the same mark closes it,
    // so in "it's && so" the apostrophe changes nothing and the && stays.
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '&' && i + 1 < line.size() && line[i + 1] == '&') {
            return line.substr(0, i);
        }
    }
    return line;
}

// The line must not be empty, since front() is read at once; source_lines() tests that before
// calling.
bool is_comment(const std::string& line) {
    if (line.front() == '*') return true;
    if (line.size() < 4 || !rt::same_name(line.substr(0, 4), "note")) return false;
    // The word must end here: "note x" is a comment, while "notes = 1" has an s at index 4 and
    // stays a statement.
    return line.size() == 4 || line[4] == ' ' || line[4] == '\t';
}

}  // namespace

std::string blank_trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

std::vector<SourceLine> source_lines(std::string_view text) {
    std::vector<SourceLine> out;
    std::string pending;
    int pending_line = 0;
    int number = 0;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        // The comment goes before the semicolon is looked for, so "x = 1 + ; && first part" still
        // continues.
        std::string line = blank_trimmed(without_comment(text.substr(at, end - at)));
        if (pending.empty()) pending_line = number;
        const bool continued = !line.empty() && line.back() == ';';
        if (continued) line = blank_trimmed(line.substr(0, line.size() - 1));
        if (!pending.empty() && !line.empty()) pending += ' ';
        pending += line;
        if (!continued) {
            pending = blank_trimmed(pending);
            // The test is on the joined text, so lines continued from a comment are dropped with
            // it.
            if (!pending.empty() && !is_comment(pending)) out.push_back({pending_line, pending});
            pending.clear();
        }
        if (end == text.size()) break;
        // CR LF is passed over as one break; as two it would add a line to the count.
        at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    // Something is left here when the last physical line ended in a semicolon.
    pending = blank_trimmed(pending);
    if (!pending.empty() && !is_comment(pending)) out.push_back({pending_line, pending});
    return out;
}

}  // namespace expr
