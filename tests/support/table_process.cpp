// The other process of the tests: runs table commands, one a line from its
// input, and answers each with one line: "ok", "false" for a call that gave
// false, "error N" for a raised error, or the value asked for.
//   open shared|exclusive PATH   index PATH (opens an index file)   close   count
//   go N   lock N   unlock
//   get FIELD (its canonical text)   replace FIELD TEXT (a number for a numeric field, .NULL. for null)
//   insert FIELD<tab>TEXT[<tab>FIELD<tab>TEXT...]
//   run FILE (its lines as commands; "ok" or the first other answer with its line)
//   limit BYTES (no file it writes grows past BYTES: the system refuses the write)
//   fill (appends blank records until one is refused: "error N MESSAGE")
//   write WRITER MS (appends and replaces for MS milliseconds as writer number
//   WRITER of several; the number of appends)
//   crash (ends at once, closing nothing)
// At the end of its input it closes its table and ends.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <variant>

#include "platform/runtime/settings.h"
#include "platform/table/field_codec.h"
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
        if (verb == "limit") return limit_file_size(rest);
        if (!table_) return "no table open";
        if (verb == "close") {
            table_.reset();
            return "ok";
        }
        if (verb == "index") return done(table_->open_index(rest));
        if (verb == "count") return std::to_string(table_->record_count());
        if (verb == "go") return done(table_->go_to(number(rest)));
        if (verb == "lock") return done(table_->lock_record(number(rest)));
        if (verb == "unlock") {
            table_->unlock_all();
            return "ok";
        }
        if (verb == "get") return rt::canonical_text(table_->field(rest));
        if (verb == "replace") {
            const size_t space = rest.find(' ');
            const std::string name = rest.substr(0, space);
            return done(table_->replace(name, value_for(name, rest.substr(space + 1))));
        }
        if (verb == "insert") return done(table_->insert_from(record_of(rest)));
        if (verb == "write") return write_for(rest);
        if (verb == "fill") return fill();
        return "unknown command " + verb;
    }

    // The text as the field's value: a number for a numeric field, .NULL. for null.
    rt::Value value_for(const std::string& name, const std::string& text) const {
        if (text == ".NULL.") return rt::Value();
        const table::Field* f = table_->find_field(name);
        if (f && table::kind_of(*f) == rt::Kind::Number) return rt::Value(std::stod(text));
        return rt::Value(text);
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

    static std::string limit_file_size(const std::string& bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The hard limit stays as this process was started with: raising it
        // is refused under a shell's file-size cap.
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return done(false);
        limit.rlim_cur = std::min(rlim_t(std::stoull(bytes)), limit.rlim_max);
        return done(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    }

    std::string fill() {
        rt::TryScope scope;
        try {
            for (int i = 0; i < 100; ++i) table_->append_blank();
        } catch (const rt::RuntimeError& e) {
            return "error " + std::to_string(e.number()) + " " + e.error().message;
        }
        return "ok";
    }

    // Appends a record and replaces keys of it and of another record, deleting
    // and recalling some, until the time is up; an error ends it.
    std::string write_for(const std::string& rest) {
        const int writer = std::stoi(rest);
        // On a loaded machine another writer may keep a lock past the default
        // retry time; contention alone must never refuse a writer here.
        rt::settings().reprocess = 60;
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(std::stol(rest.substr(rest.find(' ') + 1)));
        int appends = 0;
        for (int k = 0; std::chrono::steady_clock::now() < end; ++k) {
            table_->append_blank();
            table_->replace("SERIAL",
                            rt::Value("w" + std::to_string(writer) + "-" + std::to_string(k)));
            table_->replace("NAME", rt::Value("a" + std::to_string((k * 13 + writer) % 97)));
            ++appends;
            table_->go_to(1 + uint32_t(k * 7 + writer) % table_->record_count());
            table_->replace("NAME", rt::Value("r" + std::to_string((k * 11 + writer) % 89)));
            if (k % 5 == 0) table_->delete_record();
            if (k % 5 == 2) table_->recall();
        }
        return std::to_string(appends);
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
