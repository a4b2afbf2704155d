// What a table's open indexes need of the table: its mode, its header and
// code page, its record count and records, and its index flag.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/codepage.h"
#include "platform/table/dbf_header.h"
#include "platform/table/table_errors.h"

namespace table {

class IndexedTable {
public:
    virtual const std::string& path() const = 0;
    virtual bool exclusive() const = 0;
    virtual bool read_only() const = 0;
    virtual const Header& header() const = 0;
    virtual const rt::CodePage& codepage() const = 0;
    // The records the table holds, as last counted.
    virtual uint32_t count() const = 0;
    // Shared use: the count read again from the file.
    virtual void refresh_count() = 0;
    virtual Result<Ok> read_record(uint32_t n, std::string& out) = 0;
    // The table header's flag of a structural index.
    virtual Result<Ok> set_index_flag(bool on) = 0;

protected:
    ~IndexedTable() = default;
};

}  // namespace table
