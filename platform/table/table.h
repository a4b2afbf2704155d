// The table engine, table and memo half: data sessions and work areas
// (session.h), open tables with their records, locks and whole-table
// operations (table_file.h), the header and field layout (dbf_header.h); the
// index half: orders, seek and the open index files (table_indexes.h); the
// names of a table's companion files (companion_names.h).
#pragma once

#include "platform/table/companion_names.h"
#include "platform/table/dbf_header.h"
#include "platform/table/session.h"
#include "platform/table/table_errors.h"
#include "platform/table/table_file.h"
#include "platform/table/table_indexes.h"
