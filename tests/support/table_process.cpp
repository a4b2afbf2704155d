// The other process of the tests: runs table commands, one a line from its
// input, and answers each with one line: "ok", "false" for a call that gave
// false, "error N" for a raised error, or the value asked for.
//   open shared|exclusive PATH   close   count   go N   lock N   unlock
//   get FIELD   replace FIELD TEXT   insert FIELD<tab>TEXT[<tab>FIELD<tab>TEXT...]
//   run FILE (its lines as commands; "ok" or the first other answer with its line)
//   crash (ends at once, closing nothing)
// At the end of its input it closes its table and ends.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <variant>

#include "platform/table/table_file.h"

namespace {

class Commands {
public:
    std::string answer(const std::string& command) {
        const size_t space = command.find(' ');
        const std::string rest = space == std::string::npos ? "" : command.substr(space + 1);
        rt::TryScope scope;
        try {
            return perform(command.substr(0, space), rest);
        } catch (const rt::RuntimeError& e) {
            return "error " + std::to_string(e.number());
        }
    }

    void close() { table_.reset(); }

private:
    static std::string done(bool result) { return result ? "ok" : "false"; }
    static uint32_t number(const std::string& text) { return uint32_t(std::stoul(text)); }

    std::string perform(const std::string& verb, const std::string& rest) {
        if (verb == "open") return open(rest);
        if (verb == "run") return run(rest);
        if (verb == "crash") std::_Exit(0);
        if (!table_) return "no table open";
        if (verb == "close") {
            table_.reset();
            return "ok";
        }
        if (verb == "count") return std::to_string(table_->record_count());
        if (verb == "go") return done(table_->go_to(number(rest)));
        if (verb == "lock") return done(table_->lock_record(number(rest)));
        if (verb == "unlock") {
            table_->unlock_all();
            return "ok";
        }
        if (verb == "get") return table_->field(rest).as_text();
        if (verb == "replace") {
            const size_t space = rest.find(' ');
            return done(table_->replace(rest.substr(0, space), rt::Value(rest.substr(space + 1))));
        }
        if (verb == "insert") return done(table_->insert_from(record_of(rest)));
        return "unknown command " + verb;
    }

    static rt::Object record_of(const std::string& pairs) {
        rt::Object record;
        for (size_t at = 0; at < pairs.size();) {
            const size_t tab = pairs.find('\t', at);
            const size_t end = std::min(pairs.find('\t', tab + 1), pairs.size());
            record.add_property(pairs.substr(at, tab - at),
                                rt::Value(pairs.substr(tab + 1, end - tab - 1)));
            at = end + 1;
        }
        return record;
    }

    std::string open(const std::string& rest) {
        const size_t space = rest.find(' ');
        auto opened = table::Table::open(rest.substr(space + 1),
                                         table::OpenOptions{rest.substr(0, space) == "exclusive"});
        if (const auto* fault = std::get_if<rt::Fault>(&opened))
            return "error " + std::to_string(fault->number);
        table_ = std::move(std::get<std::unique_ptr<table::Table>>(opened));
        return "ok";
    }

    std::string run(const std::string& path) {
        std::ifstream in(path);
        if (!in) return "cannot read " + path;
        for (std::string line; std::getline(in, line);) {
            const std::string a = answer(line);
            if (a != "ok") return line + ": " + a;
        }
        return "ok";
    }

    std::unique_ptr<table::Table> table_;
};

}  // namespace

int main() {
    Commands commands;
    for (std::string line; std::getline(std::cin, line);)
        std::cout << commands.answer(line) << std::endl;
    commands.close();
}
