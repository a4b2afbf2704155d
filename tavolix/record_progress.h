// The progress of the record runs: the text shown every hundredth record and
// the once-per-record visit of the blanking and rescue runs, which lets
// pending window events run so the window stays drawn and its buttons live.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tavolix {

// The record number right-aligned in ten characters, " / " and the count:
// "       100 / 2345".
std::string progress_text(uint32_t n, uint32_t count);

// Shows a progress text without waiting; the caller passes the wait window.
// An empty display shows nothing.
using ProgressDisplay = std::function<void(const std::string& text)>;

// Lets pending window events run, then shows the progress text when n is a
// multiple of 100.
void visit_record(uint32_t n, uint32_t count, const ProgressDisplay& show);

}  // namespace tavolix
