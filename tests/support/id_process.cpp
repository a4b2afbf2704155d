// The second station of the record identifier tests: opens FOLDER/PEOPLE.dbf
// and FOLDER/ID_DB.dbf shared and answers "take N" with N lines, each a key
// NewID handed out for the tag ID ("false" when it gave none), then "done".
#include <iostream>
#include <string>

#include "platform/runtime/value.h"
#include "platform/table/table.h"
#include "proclib/record_ids.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    table::Session& session = table::Session::default_session();
    for (const char* alias : {"PEOPLE", "ID_DB"}) {
        table::UseRequest open{
            .path = folder + "/" + alias + ".dbf", .alias = alias, .area = 0, .exclusive = false};
        if (session.use(open) == 0) return 3;
    }
    for (std::string line; std::getline(std::cin, line);) {
        if (line.rfind("take ", 0) != 0) continue;
        for (int n = std::stoi(line.substr(5)); n > 0; --n) {
            const rt::Value key = proclib::NewID(rt::Value("PEOPLE"), rt::Value("ID"));
            std::cout << (key.kind() == rt::Kind::Logical
                              ? std::string("false")
                              : std::to_string(int64_t(key.as_number())))
                      << '\n';
        }
        std::cout << "done" << std::endl;
    }
    session.close_all_tables();
    return 0;
}
