/*
 * Walks the runtime's frames in their listed order into one text, which is empty when there are no
 * frames.
 */
#include "proclib/call_chain.h"

#include "platform/runtime/call_stack.h"

namespace proclib {

std::string GetCallStack() {
    std::string text;
    for (const rt::Frame* f : rt::call_stack::frames()) {
        text += '\t';
        text += f->name;
        if (!f->file.empty()) {
            text += ' ';
            text += f->file;
        }
        text += '\r';
    }
    return text;
}

}  // namespace proclib
