// Numbers and texts of the faults of file operations.
#include "platform/files/io_fault.h"

#include <cerrno>
#include <cstring>

namespace files::detail {

namespace {

// Gives a failed file operation one fault whose number tells the kind of failure and whose text
// gives the reason. The errno decides the number first; the operation counts only when the errno
// is not listed, so EIO gives the reading number while Reading and the writing number while
// Moving.
int number_for(Doing doing, int error_number) {
    switch (error_number) {
        case ENOENT:
        case ENOTDIR:
            return rt::kErrFileNotFound;
        case EEXIST:
        case ENOTEMPTY:
            return rt::kErrFileExists;
        case EACCES:
        case EPERM:
        case EROFS:
            return rt::kErrAccessDenied;
        case ENOSPC:
        case EDQUOT:
            return rt::kErrDiskFull;
        default:
            return doing == Doing::Opening || doing == Doing::Reading ? rt::kErrReadingFile
                                                                      : rt::kErrWritingFile;
    }
}

}  // namespace

rt::Fault io_fault(Doing doing, const std::string& path, int error_number, int64_t offset,
                   const std::string& note) {
    const int number = number_for(doing, error_number);
    std::string text = rt::standard_message(number, path);
    // The closing full stop comes off so that reason, offset and note can follow; the return puts
    // one back.
    if (text.ends_with('.')) text.pop_back();
    text += ": " + std::string(std::strerror(error_number));
    if (offset >= 0) text += " at offset " + std::to_string(offset);
    if (!note.empty()) text += " (" + note + ")";
    return rt::Fault{number, text + ".", path};
}

}  // namespace files::detail
