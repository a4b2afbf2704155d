// Reading a table with python3-dbfread, the compatibility reader that the
// setup installs, through dbfread_dump.py.
#pragma once

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "tests/support/child_process.h"

namespace table_test {

// The first interpreter that has dbfread: the one on the path, then the
// system's own, which the Debian package serves; "" when there is none.
inline std::string python_with_dbfread() {
    for (std::string py : {"python3", "/usr/bin/python3"})
        if (test_process::ChildProcess({py, "-c", "import dbfread"}).finish() == 0) return py;
    return {};
}

// {"deleted": count, "records": [every live record]}; a reader that fails or
// gives output that is not JSON (dbfread refused the table) fails the
// calling test.
inline QJsonObject dbfread_dump(const std::string& python, const std::string& table) {
    test_process::ChildProcess dump(
        {python, TAVOLIX_SOURCE_DIR "/tests/platform/table/dbfread_dump.py", table});
    EXPECT_EQ(dump.finish(), 0) << "dbfread on " << table;
    QJsonParseError error;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromStdString(dump.output()), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << " in the dump of " << table;
    return doc.object();
}

}  // namespace table_test
