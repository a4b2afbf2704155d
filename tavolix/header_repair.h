// The header repair: makes the header's record count and the file length agree.
#pragma once

#include <string_view>

namespace tavolix {

// Tries, in this order, and makes the first that applies:
//   A  the length holds a whole number of records other than the count: write it;
//   B  the file is shorter than the count needs: lengthen it to that;
//   C  the file is longer: count the surplus as records rounded up, lengthen to
//      them, write the new count and mark deleted each surplus record whose
//      first byte is neither a space nor "*"; one that begins with either is a
//      record its writer left out of the count and keeps its mark.
// Lengthening completes the records with the bytes of the table's blank record.
// B and C lengthen only as far as growth_allowed lets them; beyond that the
// count of the whole records the file holds is written instead.
// True when nothing needed repair, a repair was made, or the path is empty;
// false when the file cannot be opened, the count of A could not be written,
// or the header does not describe the file (then nothing is written).
bool dbf_rett(std::string_view path);

}  // namespace tavolix
