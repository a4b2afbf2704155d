// The transaction level and its rollback.
#include "platform/table/transactions.h"

namespace table {

int transaction_level() {
    return 0;
}

void rollback() {}

}  // namespace table
