// Whole-field merge of a shared replace (see record_merge.h).
#include "platform/table/record_merge.h"

#include "platform/table/field_codec.h"
#include "platform/table/record_bytes.h"

namespace table {

namespace {

// A negative bit number means the field has no such flag, which then never counts as changed.
bool bit_changed(const Header& h, std::string_view before, std::string_view mine, int bit) {
    return bit >= 0 && nullflag_bit(h, before, bit) != nullflag_bit(h, mine, bit);
}

void take_bit(const Header& h, std::string_view mine, std::string& out, int bit) {
    if (bit >= 0) set_nullflag_bit(h, out, bit, nullflag_bit(h, mine, bit));
}

}  // namespace

std::string merge_changed_fields(const Header& h, std::string_view before, std::string_view mine,
                                 std::string on_file) {
    // Fields are cut from all three records by the same layout, so a differing length rules out a
    // merge and mine is returned whole.
    if (mine.size() != on_file.size() || before.size() != on_file.size()) return std::string(mine);
    if (!on_file.empty() && before[0] != mine[0]) on_file[0] = mine[0];
    for (const Field& f : h.fields) {
        // _NullFlags holds bits of many fields; copying it whole would undo another process's
        // bits, so each changed field brings over its own below.
        if (f.system()) continue;
        // Bytes alone can miss a change: an empty memo field set to null keeps block 0 and differs
        // only in its null bit.
        const bool changed = field_bytes(f, before) != field_bytes(f, mine) ||
                             bit_changed(h, before, mine, f.null_bit) ||
                             bit_changed(h, before, mine, f.varlength_bit);
        if (!changed) continue;
        put_field_bytes(on_file, f, field_bytes(f, mine));
        take_bit(h, mine, on_file, f.null_bit);
        take_bit(h, mine, on_file, f.varlength_bit);
    }
    return on_file;
}

}  // namespace table
