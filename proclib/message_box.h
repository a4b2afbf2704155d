// The library's message boxes: jMESSAGEBOX with its time-out, silent in service
// mode, and mbox, whose type may be written as letters and whose answer then
// comes back as a letter.
//
// Type codes are sums: buttons 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore,
// 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; icons 16 stop, 32 question,
// 48 exclamation, 64 information; default button 256 second, 512 third; 4096
// system-modal. Results: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes,
// 7 No, -1 when the time-out ends the box, 0 when nothing was shown.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// An empty type, title or time-out (absent, .F., 0, "") takes its default (0,
// "", none). Answers 0 without a box in service mode and for a text that is
// not a text.
int jMESSAGEBOX(const rt::Value& tctext, const rt::Value& tnart = {},
                const rt::Value& tccaption = {}, const rt::Value& tntimeout = {});

// Letters of a text type (any case, any order): buttons O (A: with Cancel),
// J/Y/N (A: with Cancel), W/R (I: Abort, Retry, Ignore); icons S ? ! I;
// default 1 2 3. The box is always system-modal. A numeric type answers the
// button code, a letter type one letter of "XXOABWIJN" (X: timed out or not
// shown). With trettodefa a time-out answers the default button instead.
rt::Value mbox(const rt::Value& tctext, const rt::Value& tnart = {},
               const rt::Value& tccaption = {}, const rt::Value& tnwait = {},
               const rt::Value& trettodefa = {});

}  // namespace proclib
