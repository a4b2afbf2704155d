// The shell's special folders. An item list stands for a folder between the
// call that gives it and the one that frees it; here it is a number that
// names the folder's path.
#include <map>
#include <mutex>

#include "platform/os/folders.h"
#include "platform/os/last_error.h"
#include "platform/os/system_arguments.h"
#include "platform/os/system_calls.h"

namespace os::calls {

namespace {

constexpr int32_t kInvalidArgument = int32_t(0x80070057);  // the COM result E_INVALIDARG

struct ItemLists {
    std::mutex mutex;
    std::map<int32_t, std::string> paths;
    int32_t next = 1;
};

ItemLists& item_lists() {
    static ItemLists lists;
    return lists;
}

std::optional<std::string> path_of(int32_t item_list) {
    ItemLists& lists = item_lists();
    std::lock_guard lock(lists.mutex);
    auto it = lists.paths.find(item_list);
    if (it == lists.paths.end()) return std::nullopt;
    return it->second;
}

}  // namespace

rt::Value sh_get_special_folder_location(rt::Arguments& a) {
    auto folder = special_folder(integer_argument(a, 1));
    if (!folder) {
        set_integer(a, 2, 0);
        set_last_error(kErrorFileNotFound);
        return rt::Value(int(kInvalidArgument));
    }
    ItemLists& lists = item_lists();
    std::lock_guard lock(lists.mutex);
    const int32_t item_list = lists.next++;
    lists.paths[item_list] = *folder;
    set_integer(a, 2, item_list);
    return rt::Value(0);
}

rt::Value sh_get_path_from_id_list(rt::Arguments& a) {
    auto path = path_of(integer_argument(a, 0));
    const bool ok = path && fill_buffer(a, 1, *path);
    if (!ok) set_last_error(kErrorFileNotFound);
    return rt::Value(ok ? 1 : 0);
}

rt::Value co_task_mem_free(rt::Arguments& a) {
    ItemLists& lists = item_lists();
    std::lock_guard lock(lists.mutex);
    lists.paths.erase(integer_argument(a, 0));
    return rt::Value();
}

rt::Value sh_get_special_folder_path(rt::Arguments& a) {
    auto folder = special_folder(integer_argument(a, 2));
    const bool ok = folder && fill_buffer(a, 1, *folder);
    if (!ok) set_last_error(kErrorFileNotFound);
    return rt::Value(ok ? 1 : 0);
}

}  // namespace os::calls
