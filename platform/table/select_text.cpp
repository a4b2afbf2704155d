/*
 * Cuts a query text at its keywords and builds a SelectQuery from the pieces. parse_select locates
 * the keywords, checks their order, then hands the column list to read_columns, the order list to
 * read_order and the condition to the expression parser. Keyword search and comma splitting both
 * go through scan_top, so a keyword or comma inside quotes or parentheses does not count. The
 * pieces are views into the caller's text until names are copied into the query. The first fault
 * met ends the parse and is returned.
 */
#include "platform/table/select_text.h"

#include <cctype>
#include <optional>

#include "platform/runtime/case_blind.h"

namespace table {

namespace {

rt::Fault syntax() {
    return rt::Fault(rt::kErrSyntax);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool word_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Calls at(i) for each position outside quotes and parentheses; stops when
// it gives true. The position, or npos.
template <class F>
size_t scan_top(std::string_view s, size_t from, F&& at) {
    // Depth and quote start clear at from, so from must itself lie outside quotes and parentheses.
    int depth = 0;
    char quote = 0;
    for (size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && at(i)) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The first top-level occurrence of the words (blanks between them), as whole words.
struct Found {
    size_t start = std::string_view::npos;
    size_t end = 0;
};
// start is the first letter of the first word and end is just past the last: "ORDER   BY" at the
// front gives 0 and 10. The characters on both sides are checked, so FROM is not found in
// "FROMAGE" or "A_FROM".
Found find_words(std::string_view s, std::initializer_list<std::string_view> words,
                 size_t from = 0) {
    Found found;
    scan_top(s, from, [&](size_t i) {
        if (i > 0 && word_char(s[i - 1])) return false;
        size_t p = i;
        for (std::string_view w : words) {
            if (p != i) {
                if (p >= s.size() || !std::isspace(static_cast<unsigned char>(s[p]))) return false;
                while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
            }
            if (s.size() - p < w.size() || !rt::same_name(s.substr(p, w.size()), w)) return false;
            p += w.size();
        }
        if (p < s.size() && word_char(s[p])) return false;
        found = {i, p};
        return true;
    });
    return found;
}

// "a, f(b, c)" gives "a" and "f(b, c)". There is at least one item; a blank list or a comma at the
// end gives an empty one, which both callers refuse.
std::vector<std::string_view> split_top(std::string_view s) {
    std::vector<std::string_view> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = scan_top(s, start, [&](size_t i) { return s[i] == ','; });
        items.push_back(
            trim(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start)));
        if (comma == std::string_view::npos) return items;
        start = comma + 1;
    }
}

bool is_name(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front()))) return false;
    for (char c : s)
        if (!word_char(c) && c != '.') return false;
    return true;
}

Result<std::vector<SelectColumn>> read_columns(std::string_view list) {
    std::vector<SelectColumn> columns;
    // An empty vector is how SelectQuery asks for every field.
    if (trim(list) == "*") return columns;
    int n = 0;
    for (std::string_view item : split_top(list)) {
        // Counts the named items too, so in "a, b + 1" the second column becomes Exp_2.
        ++n;
        if (item.empty()) return syntax();
        const Found as = find_words(item, {"AS"});
        std::string_view what = item;
        std::string name;
        if (as.start != std::string_view::npos) {
            what = trim(item.substr(0, as.start));
            name = std::string(trim(item.substr(as.end)));
            if (!is_name(name) || name.find('.') != std::string::npos) return syntax();
        }
        // Only a bare name without AS becomes a field column with the field's own type and width.
        // "city AS town" goes on to the parser and is a computed column.
        if (as.start == std::string_view::npos && is_name(what)) {
            columns.push_back({std::string(what), std::nullopt});
            continue;
        }
        auto parsed = expr::Expression::try_parse(what);
        if (auto* f = std::get_if<rt::Fault>(&parsed)) return *f;
        columns.push_back({name.empty() ? "Exp_" + std::to_string(n) : name,
                           std::get<expr::Expression>(std::move(parsed))});
    }
    return columns;
}

Result<std::vector<OrderKey>> read_order(std::string_view list) {
    std::vector<OrderKey> keys;
    for (std::string_view item : split_top(list)) {
        OrderKey key;
        // "city DESC" splits into "city" and DESC. A last word that is neither direction stays in
        // the item, and a lone "DESC" has no blank and is taken as a column name.
        const size_t blank = item.find_last_of(" \t");
        if (blank != std::string_view::npos) {
            const std::string_view dir = item.substr(blank + 1);
            if (rt::same_name(dir, "DESC") || rt::same_name(dir, "ASC")) {
                key.descending = rt::same_name(dir, "DESC");
                item = trim(item.substr(0, blank));
            }
        }
        if (item.empty()) return syntax();
        if (std::all_of(item.begin(), item.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            // Six digits at most keep std::stoi from overflowing; sort_keys checks the number
            // against the columns.
            key.column = std::stoi(std::string(item.substr(0, 6)));
        } else if (is_name(item)) {
            key.column = std::string(item);
        } else {
            return syntax();
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace

Result<SelectQuery> parse_select(std::string_view text) {
    const std::string_view s = trim(text);
    const Found select = find_words(s, {"SELECT"});
    const Found from = find_words(s, {"FROM"});
    const Found into = find_words(s, {"INTO", "CURSOR"});
    if (select.start != 0 || from.start == std::string_view::npos ||
        into.start == std::string_view::npos || into.start < from.start)
        return syntax();
    // Searched from the end of FROM, so the source's piece below cannot get a negative length.
    const Found where = find_words(s, {"WHERE"}, from.end);
    const Found order = find_words(s, {"ORDER", "BY"}, from.end);
    const size_t npos = std::string_view::npos;
    // WHERE and ORDER BY may be absent, but those present must stand in that order before INTO
    // CURSOR, as each piece is cut from one keyword's end to the next one's start.
    if ((where.start != npos && where.start > into.start) ||
        (order.start != npos && order.start > into.start) ||
        (where.start != npos && order.start != npos && order.start < where.start))
        return syntax();

    SelectQuery q;
    auto columns = read_columns(s.substr(select.end, from.start - select.end));
    if (auto* f = std::get_if<rt::Fault>(&columns)) return *f;
    q.columns = std::get<0>(std::move(columns));

    const size_t source_end = where.start != npos   ? where.start
                              : order.start != npos ? order.start
                                                    : into.start;
    q.source = std::string(trim(s.substr(from.end, source_end - from.end)));
    if (!is_name(q.source)) return syntax();

    if (where.start != npos) {
        const size_t end = order.start != npos ? order.start : into.start;
        auto parsed = expr::Expression::try_parse(trim(s.substr(where.end, end - where.end)));
        if (auto* f = std::get_if<rt::Fault>(&parsed)) return *f;
        // The whole condition goes in as one expression, not as a Comparison, so texts in it
        // compare by the expression engine's rules and not by compare_shorter.
        q.where.push_back(std::get<expr::Expression>(std::move(parsed)));
    }
    if (order.start != npos) {
        auto keys = read_order(s.substr(order.end, into.start - order.end));
        if (auto* f = std::get_if<rt::Fault>(&keys)) return *f;
        q.order = std::get<0>(std::move(keys));
    }
    q.into_cursor = std::string(trim(s.substr(into.end)));
    // is_name takes no blanks, so further words after the cursor's name make the text a syntax
    // error.
    if (!is_name(q.into_cursor) || q.into_cursor.find('.') != std::string::npos) return syntax();
    return q;
}

}  // namespace table
