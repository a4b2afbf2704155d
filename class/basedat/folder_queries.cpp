// The folder browser's selects: field list, filter, bound folder id, type
// test and order, each a part of the query structure.
#include "class/basedat/folder_queries.h"

#include <cstdlib>

#include "platform/runtime/blanks.h"
#include "platform/runtime/codepage.h"

namespace basedat {

namespace {

// Builds a select as data and hands it back unrun. folder_query fills the columns, conditions and
// order in turn, splitting the field list with comma_list and getting the sort from order_keys,
// which sends each item of a text through order_key. Only the record number column and the filter
// are parsed as expressions, and a failed parse of either ends the build with nullopt. No state is
// kept between calls.
constexpr std::string_view kFolderType = "FOLDER";

// Blank items are dropped, so "a, ,b" gives a and b. The split knows no quotes or brackets: an
// item cannot itself hold a comma.
std::vector<std::string> comma_list(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        std::string_view item = rt::trim_blanks(std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!item.empty()) items.emplace_back(item);
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

bool all_digits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

table::OrderKey order_key(std::string_view item) {
    table::OrderKey key;
    const std::string upper = rt::upper(item);
    // The blank in front of each word keeps a name such as "cdesc" whole, while "3 desc" is cut to
    // "3" and sorts column 3 descending.
    for (std::string_view direction : {" DESC", " ASC"}) {
        if (upper.size() > direction.size() && upper.ends_with(direction)) {
            key.descending = direction == " DESC";
            item = rt::trim_blanks(item.substr(0, item.size() - direction.size()));
            break;
        }
    }
    if (all_digits(item)) {
        key.column = std::atoi(std::string(item).c_str());
    } else {
        key.column = std::string(item);
    }
    return key;
}

}  // namespace

std::vector<table::OrderKey> order_keys(const rt::Value& corder) {
    // The fraction is cut off, so 2.7 means column 2. A number below 1 adds no key and ends at the
    // default, column 1.
    if (corder.is_numeric() && !corder.is_null() && corder.as_number() >= 1)
        return {{int(corder.as_number())}};
    std::vector<table::OrderKey> keys;
    if (corder.is_text() && !corder.is_null())
        for (const std::string& item : comma_list(corder.as_text()))
            keys.push_back(order_key(item));
    if (keys.empty()) keys.push_back({1});
    return keys;
}

std::optional<table::SelectQuery> folder_query(const FolderSettings& settings,
                                               const std::string& cparentid, bool folders) {
    table::SelectQuery q;
    q.source = settings.ctable;
    for (const std::string& field : comma_list(settings.cfldlist)) q.columns.push_back({field, {}});
    auto recno = expr::Expression::parse("STR(RECNO(),8)");
    if (!recno) return std::nullopt;
    q.columns.push_back({"RECNO", std::move(*recno)});
    if (settings.cexpr.is_text() && !settings.cexpr.is_null()) {
        auto filter = expr::Expression::parse(settings.cexpr.as_text());
        if (!filter) return std::nullopt;
        q.where.push_back(std::move(*filter));
    }
    // The folder id goes in as a value, not as expression text, so quotes in it need no escaping.
    q.where.push_back(table::Comparison{{table::FieldRef{settings.cparentid_fld}},
                                        table::CompareOp::Equal,
                                        {rt::Value(cparentid)}});
    // With equal settings and id, the folders flag changes only this test and the cursor name.
    q.where.push_back(
        table::Comparison{{table::FieldRef{settings.ctype_fld}, true},
                          folders ? table::CompareOp::Equal : table::CompareOp::NotEqual,
                          {rt::Value(kFolderType)}});
    q.order = order_keys(settings.corder);
    q.into_cursor = folders ? "qFolder" : "qItem";
    return q;
}

}  // namespace basedat
