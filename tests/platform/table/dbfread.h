// Reading a table with python3-dbfread, the compatibility reader that the
// setup installs, through dbfread_dump.py.
#pragma once

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace table_test {

// The first interpreter that has dbfread: the one on the path, then the
// system's own, which the Debian package serves; "" when there is none.
inline std::string python_with_dbfread() {
    for (std::string py : {"python3", "/usr/bin/python3"})
        if (std::system((py + " -c 'import dbfread' >/dev/null 2>&1").c_str()) == 0) return py;
    return {};
}

// {"deleted": count, "records": [every live record]}; output that is not
// JSON (dbfread refused the table) fails the calling test.
inline QJsonObject dbfread_dump(const std::string& python, const std::string& table) {
    const std::string command =
        python + " " TAVOLIX_SOURCE_DIR "/tests/platform/table/dbfread_dump.py " + table;
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << " in the dump of " << table;
    return doc.object();
}

}  // namespace table_test
