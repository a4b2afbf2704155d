// Writing the tool's log files.
#include "tavolix/log_file.h"

#include <string>

#include "platform/files/files.h"

namespace tavolix {

bool log_begin(std::string_view path, std::string_view first_line) {
    return files::write_all(path, std::string(first_line) + "\r\n");
}

bool log_line(std::string_view path, std::string_view line) {
    return files::append_line(path, line);
}

}  // namespace tavolix
