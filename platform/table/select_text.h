// A query text read onto the select's structure:
//   SELECT * | item [, item...] FROM source [WHERE condition]
//   [ORDER BY column [ASC | DESC] [, ...]] INTO CURSOR name
// An item is a field name, or an expression with AS and a name (without AS
// an expression is named Exp_ and its position). The condition is one
// expression of the language; an order column is a result column's name or
// number. Keywords in any case; quoted texts and parentheses are read over.
//
// The text is only read, never run: what it may do is what a select does.
// Errors: 10 for a text that is no such query (and those of the
// expressions' parse).
#pragma once

#include "platform/table/select.h"

namespace table {

Result<SelectQuery> parse_select(std::string_view text);

}  // namespace table
