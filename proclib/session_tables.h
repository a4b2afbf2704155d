// The table commands of scripts on the tables open in the current data session.
#pragma once

#include "platform/expr/script.h"

namespace proclib {

class SessionTables : public expr::ScriptTables {
public:
    bool select(const rt::Value& area) override;
    bool set_order(const rt::Value& tag) override;
    bool go(Go where, int64_t record) override;
    bool skip(int64_t count) override;
    bool seek(const rt::Value& key) override;
    bool locate(const std::function<std::optional<bool>()>& condition) override;
    bool eof() const override;
};

}  // namespace proclib
