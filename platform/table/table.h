// The table engine, table and memo half: data sessions and work areas
// (session.h), open tables with their records, locks and whole-table
// operations (table_file.h), the header and field layout (dbf_header.h); the
// index half: orders, seek and the open index files (table_indexes.h); the
// names of a table's companion files (companion_names.h); the select of
// records into a cursor (select.h).
//
// Two words name the writes kept in memory. Staged: the writes of one change
// being made (its index pages, its key changes), which go out together or
// are dropped together when the change is refused. Held: the writes of
// finished changes that a file no other opener uses keeps back to send out
// in large pieces (appended records and memo blocks, index pages and key
// changes); they are written before any other write that must follow them,
// on flush and close, and when they fill their bound.
#pragma once

#include "platform/table/companion_names.h"
#include "platform/table/dbf_header.h"
#include "platform/table/select.h"
#include "platform/table/session.h"
#include "platform/table/table_errors.h"
#include "platform/table/table_file.h"
#include "platform/table/table_indexes.h"
