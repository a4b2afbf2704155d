// The progress of the record runs: the text shown in the wait window every
// hundredth record and the once-per-record visit of the blanking and rescue
// runs, which lets pending window events run so the window stays drawn and its
// buttons live.
#pragma once

#include <cstdint>
#include <string>

namespace tavolix {

// The record number right-aligned in ten characters, " / " and the count:
// "       100 / 2345".
std::string progress_text(uint32_t n, uint32_t count);

// Lets pending window events run, then shows the progress text in the wait
// window, without waiting, when n is a multiple of 100.
void visit_record(uint32_t n, uint32_t count);

}  // namespace tavolix
