// The live data sessions, found by their number.
#pragma once

namespace table {

class Session;

// Each session enlists itself as it is made and leaves as it goes.
void enlist_session(Session& session);
void unlist_session(Session& session);

}  // namespace table
