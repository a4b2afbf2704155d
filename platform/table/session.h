// Data sessions and their work areas 1 to 32767: tables opened by number or
// alias, the current and the lowest free area, closing one or all.
//
// A session keeps its own copy of the environment settings; making a session
// current makes its settings the ones in force. Operations raise the engine's
// numbered errors like the table's own (13 alias not found, 24 alias in use,
// 11 a work area out of range, and those of Table::open).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/settings.h"
#include "platform/table/table_file.h"

namespace table {

constexpr int kMaxWorkArea = 32767;

struct UseRequest {
    std::string path;
    std::string alias;              // empty: the file's stem, when free and valid
    int area = -1;                  // -1 the current area, 0 the lowest free one, else that area
    std::optional<bool> exclusive;  // empty: the exclusive setting
    bool read_only = false;
};

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Session 1, and private sessions with settings of their own.
    static Session& default_session();
    static std::unique_ptr<Session> create_private();
    static Session& current();
    // The live session of that number (1: the default one), or nullptr.
    static Session* numbered(int id);
    // Makes this session current and its settings the ones in force.
    void make_current();
    int id() const { return id_; }
    rt::Settings& settings() { return *settings_in_use_; }

    // Opens a table; gives the area it went into, 0 when the error was continued.
    int use(const UseRequest& request, Where where = Where::current());
    // Creates a table, or a cursor (temporary table) when path is empty, from
    // a field list, opened exclusively; gives its area, 0 after Continue.
    int create(const std::string& path, std::string alias, const std::vector<FieldSpec>& fields,
               int area = -1, uint8_t codepage_mark = 0x03, Where where = Where::current());

    bool select(int area, Where where = Where::current());  // 0 selects the lowest free area
    bool select(std::string_view alias, Where where = Where::current());
    int current_area() const { return current_; }
    int lowest_free_area() const;
    bool alias_used(std::string_view alias) const;
    int area_of(std::string_view alias) const;  // 0 when no table has it
    std::string alias(int area = 0) const;      // 0: the current area; "" when free

    // The table in an area (0: the current one), nullptr when the area is free.
    Table* table(int area = 0) const;
    // As table(), raising 52 "No table is open" when the area is free.
    Table* require(int area = 0, Where where = Where::current()) const;

    // False (after the error is raised) when appends held for the table could
    // not be written; the area is free either way.
    bool close(int area = 0, Where where = Where::current());
    bool close_all_tables(Where where = Where::current());
    // Closes every table; there are no database containers to close beyond them.
    bool close_all_databases(Where where = Where::current());

private:
    struct Area {
        std::unique_ptr<Table> table;
        std::string alias;
    };
    int place(std::unique_ptr<Table> t, std::string alias, int area);
    std::string default_alias(const std::string& path, int area) const;

    explicit Session(bool is_default);

    int id_;
    rt::Settings settings_;          // a private session's own copy
    rt::Settings* settings_in_use_;  // the global settings for session 1
    int current_ = 1;
    std::map<int, Area> areas_;
};

}  // namespace table
