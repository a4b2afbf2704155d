// Padding with spaces and the lengthening rule of the table file.
#include "tavolix/file_padding.h"

#include <algorithm>
#include <string>
#include <variant>

#include "platform/table/dbf_header.h"
#include "platform/table/field_codec.h"

namespace tavolix {

namespace {

// Writes the bytes from `from` up to `to` of a run of copies of `record`, the
// first of which begins at `first`; in pieces, false when one is refused.
bool write_copies(files::Handle h, const std::string& record, int64_t first, int64_t from,
                  int64_t to) {
    const int64_t width = int64_t(record.size());
    const int64_t per_piece = std::max<int64_t>(1, 64 * 1024 / width) * width;
    std::string run;
    for (int64_t n = per_piece / width + 1; n > 0; --n) run += record;
    if (from < to && files::fseek(h, from) != from) return false;
    for (int64_t at = from; at < to; at += per_piece) {
        const std::string_view part(run.data() + (at - first) % width,
                                    size_t(std::min(to - at, per_piece)));
        if (files::fwrite(h, part) != part.size()) return false;
    }
    return true;
}

std::string blank_record_of(files::Handle h, const DbfHeader& d) {
    const int64_t header_length = d.kopf - 1;
    std::string head;
    if (files::fseek(h, 0) == 0) head = files::fread(h, size_t(header_length));
    const auto parsed = table::parse_header(head);
    if (const auto* header = std::get_if<table::Header>(&parsed);
        header && header->record_length == d.reclen)
        return table::blank_record(*header);
    return std::string(size_t(d.reclen), ' ');
}

}  // namespace

bool write_spaces(files::Handle h, int64_t offset, int64_t count) {
    return write_copies(h, " ", offset, offset, offset + count);
}

void lengthen_table(files::Handle h, const DbfHeader& d, int64_t target) {
    int64_t from = d.file_len;
    if (d.file_len > 0 && files::fseek(h, d.file_len - 1) == d.file_len - 1 &&
        files::fread(h, 1) == std::string(1, kEndByte))
        from = d.file_len - 1;
    if (write_copies(h, blank_record_of(h, d), d.kopf - 1, from, target - 1) &&
        files::fseek(h, target - 1) == target - 1)
        files::fwrite(h, std::string(1, kEndByte));
}

}  // namespace tavolix
