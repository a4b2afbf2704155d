// Helpers on the records of open tables: which fields of the current record
// were edited in the buffer, selecting a table, finding a record by a
// condition, and replacing a field with every failure turned into a message
// and a result.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "platform/expr/expr.h"
#include "platform/runtime/value.h"

namespace proclib {

// Reads the edit state of the current record of tcalias (when given and
// open; the current table otherwise, which is current again afterwards). A
// tnreturncode below 0 (the default) shows the name of the |tnreturncode|-th
// changed field in a centred wait window until a key press or click and
// answers .T.; 0 answers whether any field is changed; above 0 answers the
// name of the tnreturncode-th changed field. With fewer changed fields than
// asked: the empty text above 0, nothing shown below 0.
rt::Value showchangedField(const rt::Value& tcalias = {}, const rt::Value& tnreturncode = {});

// Makes the table open under tcalias current; an alias not open raises 13.
bool setalias(const rt::Value& tcalias);

// Searches the table of tcalias from its first record for the first that
// satisfies the condition, leaving the pointer there or at the end; the table
// current before is current again. Whether one was found. An alias not open
// raises 13. The text form is the calling program's own code, parsed and
// evaluated as an expression over the table's fields (never user input: it
// reads any field or variable it names).
bool jLocate(const rt::Value& tcalias, const rt::Value& tcquery);
bool jLocate(const rt::Value& tcalias, const expr::Expression& condition);
bool jLocate_if(const rt::Value& tcalias, const std::function<bool()>& condition);
template <std::predicate F>
bool jLocate(const rt::Value& tcalias, F&& condition) {
    return jLocate_if(tcalias, std::function<bool()>(std::forward<F>(condition)));
}

// Replaces tfield of the current record of talias by tvalue. A numeric
// overflow (39) empties the field, logs and warns; an alias not open (13) and
// a missing field (12) log and warn; a field refusing null (1581) is emptied
// with a warning and counts as done when emptying worked. Any other error is
// raised again to the caller. Warnings are boxes of 20000 ms titled with the
// host's long application name, left out with tlsilent.
bool sreplace(const rt::Value& talias, const rt::Value& tfield, const rt::Value& tvalue,
              const rt::Value& tlsilent = {});

}  // namespace proclib
