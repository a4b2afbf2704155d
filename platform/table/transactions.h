// Transactions of the table engine. No code begins one, so the level reads 0
// and a rollback finds nothing to undo.
#pragma once

namespace table {

// The number of open transactions, innermost counted last.
int transaction_level();

// Undoes the innermost open transaction; nothing at level 0.
void rollback();

}  // namespace table
