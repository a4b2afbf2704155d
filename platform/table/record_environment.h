// The environment an index key is computed in: the fields of one record
// buffer of a table, its record number and deletion mark for RECNO() and
// DELETED(). Memo fields are not read (a key on one fails to evaluate), and
// no other work area is visible.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/expr/environment.h"
#include "platform/runtime/codepage.h"
#include "platform/table/dbf_header.h"

namespace table {

class RecordEnvironment : public expr::Environment {
public:
    RecordEnvironment(const Header& header, const rt::CodePage& page)
        : header_(header), page_(page) {}
    void set_record(uint32_t recno, std::string_view record) {
        recno_ = recno;
        record_ = record;
    }

    const Header& header() const { return header_; }
    const rt::CodePage& page() const { return page_; }

    std::optional<expr::FieldRead> field(std::string_view alias,
                                         std::string_view name) const override;
    std::optional<expr::AreaState> area(const expr::AreaRef& which) const override;

private:
    const Header& header_;
    const rt::CodePage& page_;
    uint32_t recno_ = 0;
    std::string_view record_;
};

}  // namespace table
