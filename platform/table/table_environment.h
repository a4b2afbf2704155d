// TableEnvironment: the environment of a data session's work areas.
//
// Fields are read from the tables open in the session's areas (at the end of
// a table they read blank, as the engine's blank record holds them); the
// table-state functions read the record pointer and the deletion mark.
// Variables come from the run time's store. A field read that fails (a damaged
// memo) raises the engine's own error at the read.
#pragma once

#include "platform/expr/environment.h"
#include "platform/table/session.h"

namespace table {

class TableEnvironment : public expr::Environment {
public:
    explicit TableEnvironment(Session& session) : session_(session) {}

    std::optional<expr::FieldRead> field(std::string_view alias,
                                         std::string_view name) const override;
    std::optional<expr::AreaState> area(const expr::AreaRef& which) const override;
    std::string field_name(const expr::AreaRef& which, int n) const override;
    int current_area() const override;
    int free_area(bool highest) const override;

private:
    int area_number(const expr::AreaRef& which) const;  // 0 when the alias is not in use
    Session& session_;
};

}  // namespace table
