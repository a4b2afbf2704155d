// Deletion marks of surplus records, written on the record's flag byte.
#include "tavolix/surplus_records.h"

#include "platform/files/files.h"

namespace tavolix {

void mark_surplus_deleted(const std::string& path, const DbfHeader& d, int64_t old_count,
                          int64_t new_count) {
    const files::Handle h = files::fopen(path, 12);
    if (h == files::kInvalid) return;
    for (int64_t n = old_count + 1; n <= new_count; ++n) {
        const int64_t flag = d.kopf - 1 + (n - 1) * d.reclen;
        if (files::fseek(h, flag) == flag) files::fwrite(h, "*");
    }
    files::fclose(h);
}

}  // namespace tavolix
