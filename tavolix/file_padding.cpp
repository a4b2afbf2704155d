// Padding with spaces and the lengthening rule of the table file.
#include "tavolix/file_padding.h"

#include <algorithm>
#include <string>

#include "tavolix/table_header.h"

namespace tavolix {

bool write_spaces(files::Handle h, int64_t offset, int64_t count) {
    constexpr int64_t kPiece = 64 * 1024;
    const std::string piece(size_t(std::min(count, kPiece)), ' ');
    if (count > 0 && files::fseek(h, offset) != offset) return false;
    for (int64_t left = count; left > 0; left -= kPiece) {
        const std::string_view part(piece.data(), size_t(std::min(left, kPiece)));
        if (files::fwrite(h, part) != part.size()) return false;
    }
    return true;
}

void lengthen_table(files::Handle h, int64_t file_len, int64_t target) {
    int64_t from = file_len;
    if (file_len > 0 && files::fseek(h, file_len - 1) == file_len - 1 &&
        files::fread(h, 1) == std::string(1, kEndByte))
        from = file_len - 1;
    if (write_spaces(h, from, target - 1 - from) && files::fseek(h, target - 1) == target - 1)
        files::fwrite(h, std::string(1, kEndByte));
}

}  // namespace tavolix
