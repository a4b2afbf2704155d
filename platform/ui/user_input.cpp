// The user-input count.
#include "platform/ui/user_input.h"

namespace ui {

namespace {
uint64_t g_count = 0;  // the UI thread's alone
}  // namespace

uint64_t user_input_count() {
    return g_count;
}

void note_user_input() {
    ++g_count;
}

}  // namespace ui
