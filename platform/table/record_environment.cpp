// Field reads and record state from one record buffer.
#include "platform/table/record_environment.h"

#include "platform/table/field_codec.h"

namespace table {

// A non-empty alias, an unknown name and a memo field all give nullopt, so the caller cannot tell
// from the result which of them it met.
std::optional<expr::FieldRead> RecordEnvironment::field(std::string_view alias,
                                                        std::string_view name) const {
    if (!alias.empty()) return std::nullopt;
    int i = header_.find(name);
    if (i < 0) return std::nullopt;
    const Field& f = header_.fields[size_t(i)];
    if (f.in_memo_file()) return std::nullopt;
    return expr::FieldRead{decode_field(header_, f, record_, page_), f.type};
}

std::optional<expr::AreaState> RecordEnvironment::area(const expr::AreaRef& which) const {
    if (!which.current()) return std::nullopt;
    expr::AreaState s;
    s.number = 1;
    s.recno = recno_;
    s.reccount = header_.record_count;
    // The record view is empty until set_record is called, so its length is tested before the mark
    // byte is read.
    s.deleted = !record_.empty() && record_[0] == '*';
    return s;
}

}  // namespace table
