// The memo read test: every record of the current table read with its memo
// fields; the records that cannot be read go into the log "Logzugriff2.txt".
#pragma once

#include <string_view>

namespace tavolix {

// Writes the log's first line with the table path, visits every record in
// record-number order, deleted ones included, and logs each damaged one. At a
// damaged record it asks "Weiter testen ohne zu fragen?": Yes logs the rest
// without asking, No or the time-out asks again at the next, Cancel stops
// after this record, where the pointer then stands; otherwise it ends after
// the last record. True when every record read.
bool memo_read_test(std::string_view table_path, std::string_view log_path);

}  // namespace tavolix
