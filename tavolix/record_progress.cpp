// Progress text and the per-record yield of the long record runs.
#include "tavolix/record_progress.h"

#include <cstdio>

#include "platform/ui/event_loop.h"
#include "platform/ui/wait_window.h"

namespace tavolix {

std::string progress_text(uint32_t n, uint32_t count) {
    char text[40];
    std::snprintf(text, sizeof text, "%10u / %u", n, count);
    return text;
}

void visit_record(uint32_t n, uint32_t count) {
    ui::process_events();
    if (n % 100 == 0) ui::wait_window(progress_text(n, count));
}

}  // namespace tavolix
