// Deletion marks of surplus records, set through the table engine.
#include "tavolix/surplus_records.h"

#include <utility>

#include "platform/runtime/error.h"
#include "platform/table/table.h"

namespace tavolix {

namespace {

// Closes the area on every way out: close() at the end, where a failure of
// the close is raised and a cancel unwinds from the call; an unwinding error
// closes it without raising, keeping the close's error for its catcher.
class AreaInUse {
public:
    AreaInUse(table::Session& session, int area) : session_(session), area_(area) {}
    ~AreaInUse() {
        if (area_) rt::close_on_the_way_out([&] { session_.close(std::exchange(area_, 0)); });
    }
    AreaInUse(const AreaInUse&) = delete;
    AreaInUse& operator=(const AreaInUse&) = delete;

    void close() { session_.close(std::exchange(area_, 0)); }

private:
    table::Session& session_;
    int area_;
};

}  // namespace

void mark_surplus_deleted(const std::string& path, const std::vector<int64_t>& records) {
    table::Session& session = table::Session::current();
    if (!session.select(0)) return;
    table::UseRequest request;
    request.path = path;
    request.exclusive = true;
    const int opened = session.use(request);
    if (opened == 0) return;
    AreaInUse area(session, opened);
    table::Table& t = *session.table(opened);
    for (const int64_t n : records) {
        // A move that failed and was continued leaves the pointer elsewhere.
        if (t.go_to(uint32_t(n))) t.delete_record();
    }
    area.close();
}

}  // namespace tavolix
