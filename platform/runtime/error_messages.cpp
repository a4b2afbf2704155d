// The engine's standard error messages, by number.
//
// A text may hold one optional part in braces with "@" for the parameter: with
// a parameter the part is kept and "@" replaced, without one the part is left
// out, so "File{ "@"} is in use." reads "File "a.dbf" is in use." or "File is
// in use.".
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/runtime/error.h"

namespace rt {
namespace {

// The rows are searched in turn, so their order is free, but the first of two rows with one number
// wins. Change the array size along with the rows: too small does not compile, and too large
// leaves rows with number 0 and an empty text, which standard_message would then find for 0.
constexpr std::array<std::pair<int, std::string_view>, 36> kMessages{{
    {kErrFileNotFound, "File{ \"@\"} does not exist."},
    {kErrFileInUse, "File{ \"@\"} is in use."},
    {kErrFileExists, "File{ \"@\"} already exists."},
    {kErrDataTypeMismatch, "Data type mismatch."},
    {kErrSyntax, "Syntax error."},
    {kErrInvalidArgument, "Function argument value, type, or count is invalid."},
    {kErrVariableNotFound, "Variable{ \"@\"} is not found."},
    {kErrAliasNotFound, "Alias{ \"@\"} is not found."},
    {kErrNotATable, "File{ \"@\"} is not a table."},
    {kErrIndexMismatch, "Index{ \"@\"} does not match the table."},
    {kErrRecordNotInIndex, "Record is not in the index."},
    {kErrNoIndexOrder, "Table has no index order set."},
    {kErrInvalidSubscript, "Invalid subscript reference."},
    {kErrUnrecognizedPhrase, "Command contains an unrecognized phrase or keyword."},
    {kErrNumericOverflow, "Numeric overflow. Data was lost."},
    {kErrMemoFileInvalid, "Memo file{ \"@\"} is missing or invalid."},
    {kErrNoTableOpen, "No table is open in the current work area."},
    {kErrDiskFull, "Not enough disk space{ for \"@\"}."},
    {kErrOperandMismatch, "Operator/operand type mismatch."},
    {kErrFileInUseByOther, "File{ \"@\"} is in use by another user."},
    {kErrIndexOutdated,
     "Index{ \"@\"} does not match the table. Delete the index file and re-create the index."},
    {kErrNotAnArray, "Variable{ \"@\"} is not an array."},
    {kErrUserDefined, "User-defined error."},
    {kErrReadingFile, "Error reading file{ \"@\"}."},
    {kErrWritingFile, "Error writing to file{ \"@\"}."},
    {kErrUniqueIndexViolated, "Uniqueness of index{ \"@\"} is violated."},
    {kErrObjectAssignment, "OLE error: the assignment failed{ (@)}."},
    {kErrNullNotAllowed, "Field{ \"@\"} does not accept null values."},
    {kErrTagNotFound, "Index tag{ \"@\"} is not found."},
    {kErrAccessDenied, "Access to file{ \"@\"} is denied."},
    {kErrStructuralIndexMissing, "Structural CDX file{ \"@\"} is not found."},
    {kErrClassNotFound, "Class definition{ @} is not found."},
    {kErrPropertyNotFound, "Property{ @} is not found."},
    {kErrCantSetFocus, "Focus cannot be moved while a validation handler is running."},
    {kErrInternal, "Internal error{: @}"},
    {kErrTableCorrupted,
     "Table{ \"@\"} has become corrupted and must be repaired before it is used again."},
}};

// Splits the text at its braces into head, optional part and tail. With "a.dbf", the disk space
// text keeps its head, adds the part with "@" at offset 6 replaced, then the final period: Not
// enough disk space for "a.dbf". Without a parameter the head is followed directly by the period.
std::string fill(std::string_view text, std::string_view parameter) {
    size_t open = text.find('{');
    // A text without braces has no place for a parameter, so a given one is dropped.
    if (open == std::string_view::npos) return std::string(text);
    size_t close = text.find('}', open);
    std::string out(text.substr(0, open));
    if (!parameter.empty()) {
        std::string_view part = text.substr(open + 1, close - open - 1);
        size_t at = part.find('@');
        // The parameter goes in after the split, so braces or "@" inside it are kept as they are.
        // The part must hold an "@": without one, at + 1 wraps to 0 and the part would appear on
        // both sides of the parameter.
        out.append(part.substr(0, at)).append(parameter).append(part.substr(at + 1));
    }
    return out.append(text.substr(close + 1));
}

}  // namespace

std::string standard_message(int number, std::string_view parameter) {
    auto it = std::find_if(kMessages.begin(), kMessages.end(),
                           [number](const auto& m) { return m.first == number; });
    // A number without a row still gets a text that names it; the parameter is left out there.
    if (it == kMessages.end()) return "Unknown error " + std::to_string(number) + ".";
    return fill(it->second, parameter);
}

}  // namespace rt
