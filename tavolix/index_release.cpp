// cdxex: the index release through low-level file access.
#include "tavolix/index_release.h"

#include <string>

#include "platform/files/files.h"
#include "platform/table/companion_names.h"
#include "tavolix/companion_files.h"
#include "tavolix/table_header.h"

namespace tavolix {

bool cdxex(std::string_view path_given) {
    const std::string path = index_release_table_name(path_given);
    if (!files::exists(path)) return false;
    const files::Handle h = files::fopen(path, 2);
    if (h == files::kInvalid) return false;
    // A file too short to hold the flags byte is not lengthened by writing it.
    if (files::fseek(h, kFlagsOffset) == kFlagsOffset) {
        std::string flags = files::fread(h, 1);
        if (flags.size() == 1) {
            flags[0] = char((unsigned char)flags[0] & ~1u);
            files::fseek(h, kFlagsOffset);
            files::fwrite(h, flags);
        }
    }
    files::fclose(h);
    const std::string index = table::structural_index_path(path);
    if (files::exists(index)) files::remove(index);
    return true;
}

}  // namespace tavolix
