// German names folded and keyed so that names that sound alike compare
// equal: plain lower-case letters, a digit code, a letter key, and a
// normalised spelling. Character codes are those of the application page.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// Trimmed; letters in lower case, umlauts and ß spelt out, accented letters
// as their base letter, blanks kept, everything else dropped.
std::string CHRTranslate(const rt::Value& tcstring);

// Digits 0 to 8 by the sound of each letter, a digit repeated across
// letters without a code written once; "" for an empty name.
std::string Soundtest(const rt::Value& tcname);

// Upper-case letters by sound. With tlkeeplen the key is padded with blanks
// or cut to the name's length; an empty name gives "" or that many blanks.
std::string klangtest(const rt::Value& tcname, const rt::Value& tlkeeplen = {});

// Upper case, ß as SS, Z and K as C, the umlauts spelt out.
std::string str_norm(const rt::Value& tcstring = {});

}  // namespace proclib
