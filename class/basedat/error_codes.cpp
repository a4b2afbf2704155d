// Reading a handler's answer as one of the four resolution codes.
#include "class/basedat/error_codes.h"

namespace basedat {

std::string_view resolution_code(const rt::Value& answer) {
    if (!answer.is_text() || answer.is_null()) return ccMSG_CONTINUE;
    for (std::string_view code : {ccMSG_CONTINUE, ccMSG_RETRY, ccMSG_CANCEL, ccMSG_CLOSEFORM})
        if (answer.as_text() == code) return code;
    return ccMSG_CONTINUE;
}

rt::Resolution to_resolution(std::string_view code) {
    if (code == ccMSG_RETRY) return rt::Resolution::Retry;
    if (code == ccMSG_CANCEL) return rt::Resolution::Cancel;
    if (code == ccMSG_CLOSEFORM) return rt::Resolution::CloseForm;
    return rt::Resolution::Continue;
}

}  // namespace basedat
