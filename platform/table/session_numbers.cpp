// The live sessions in a list that outlives the default session.
#include "platform/table/session_numbers.h"

#include <algorithm>
#include <vector>

#include "platform/table/session.h"

namespace table {

namespace {

std::vector<Session*>& live() {
    static auto* sessions = new std::vector<Session*>;  // the default session goes at exit
    return *sessions;
}

}  // namespace

void enlist_session(Session& session) {
    live().push_back(&session);
}

void unlist_session(Session& session) {
    std::erase(live(), &session);
}

Session* Session::numbered(int id) {
    if (id == 1) return &default_session();
    auto& sessions = live();
    auto it = std::find_if(sessions.begin(), sessions.end(),
                           [&](const Session* s) { return s->id() == id; });
    return it == sessions.end() ? nullptr : *it;
}

}  // namespace table
