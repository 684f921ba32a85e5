// pxdump: its JSON output for a table, deletion, and errors on stderr.

#include "tests/support/Inputs.h"
#include "tests/support/ParadoxWriter.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using paradox::FieldType;

// exitCode is -1 when the tool crashed, which no expected code matches. The lines come from stdout
// without their line ends.
struct DumpRun {
    int exitCode;
    QList<QByteArray> lines;
    QByteArray err;
};

DumpRun pxdump(const QStringList& args) {
    QProcess p;
    p.start(QString::fromLocal8Bit(std::getenv("PXDUMP")), args);
    p.waitForFinished(30000);
    // Output that ends in a newline splits into one extra empty piece, as does no output at all.
    // Dropping it makes the list size equal the number of printed lines, and leaves the list empty
    // when nothing was printed.
    QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, lines,
            p.readAllStandardError()};
}

class PxDump : public testing::Test {
protected:
    void SetUp() override {
        // Comes first because pxdump() uses the variable without checking it.
        REQUIRE_INPUT(std::getenv("PXDUMP"), "PXDUMP, the pxdump tool (set by CTest)");
        fixture::TableSpec s;
        // The accented letters below have to survive the way through this code page and come back
        // as UTF-8 in the JSON.
        s.codePage = 850;
        s.tableName = "dump.db";
        s.columns = {{"Nome", FieldType::Alpha, 10},      {"Qtd", FieldType::Number, 8},
                     {"Data", FieldType::Date, 4},        {"Hora", FieldType::Time, 4},
                     {"Quando", FieldType::Timestamp, 8}, {"Ok", FieldType::Logical, 1},
                     {"Obs", FieldType::Memo, 12},        {"Foto", FieldType::Graphic, 10},
                     {"N", FieldType::Short, 2}};
        // The first row fills every column, with quotes and a line break that JSON must escape.
        // Its time is 47045 seconds and 6 ms, or 13:04:05.006, and its timestamp lies 1000 ms
        // after midnight. The second row is null except for the logical field, which holds false
        // so that false and null can be told apart.
        s.rows = {
            {std::string("Ação \"1\""), 1.5, paradox::Date{paradox::daysFromCivil(2026, 2, 3)},
             paradox::Time{(13 * 3600 + 4 * 60 + 5) * 1000 + 6},
             paradox::Timestamp{paradox::daysFromCivil(2000, 1, 2) * 86400000.0 + 1000}, true,
             std::string("linha 1\r\nlinha 2 é"), paradox::Bytes{{'a', 'b', 'c'}}, int64_t{-3}},
            {paradox::Value{}, paradox::Value{}, paradox::Value{}, paradox::Value{},
             paradox::Value{}, false, paradox::Value{}, paradox::Value{}, paradox::Value{}}};
        path = dir.filePath("dump.db");
        fixture::writeTable(path.toStdString(), s);
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(PxDump, PrintsHeaderThenOneArrayPerRecord) {
    const DumpRun r = pxdump({path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // One header line and two records. The memo's line break must therefore be escaped, or it
    // would add a line.
    ASSERT_EQ(r.lines.size(), 3);
    const QJsonObject h = QJsonDocument::fromJson(r.lines[0]).object();
    EXPECT_EQ(h.value("table").toString(), "dump.db");
    EXPECT_EQ(h.value("version").toString(), "7.x");
    EXPECT_EQ(h.value("codepage").toInt(), 850);
    EXPECT_EQ(h.value("records").toInt(), 2);
    const QJsonArray fields = h.value("fields").toArray();
    ASSERT_EQ(fields.size(), 9);
    EXPECT_EQ(fields[0].toObject().value("name").toString(), "Nome");
    EXPECT_EQ(fields[0].toObject().value("type").toString(), "alpha");
    EXPECT_EQ(fields[0].toObject().value("size").toInt(), 10);
    EXPECT_EQ(fields[6].toObject().value("type").toString(), "memo");

    const QJsonArray row = QJsonDocument::fromJson(r.lines[1]).array();
    EXPECT_EQ(row[0].toString(), QString::fromUtf8("Ação \"1\""));
    EXPECT_EQ(row[1].toDouble(), 1.5);
    EXPECT_EQ(row[2].toString(), "2026-02-03");
    EXPECT_EQ(row[3].toString(), "13:04:05.006");
    EXPECT_EQ(row[4].toString(), "2000-01-02T00:00:01.000");
    EXPECT_EQ(row[5].toBool(), true);
    EXPECT_EQ(row[6].toString(), QString::fromUtf8("linha 1\r\nlinha 2 é"));
    // Binary fields are not printed in full but as a length and a digest; the value below is the
    // SHA-256 of the three bytes "abc".
    EXPECT_EQ(row[7].toObject().value("bytes").toInt(), 3);
    EXPECT_EQ(row[7].toObject().value("sha256").toString(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(row[8].toInt(), -3);

    const QJsonArray empty = QJsonDocument::fromJson(r.lines[2]).array();
    for (int c : {0, 1, 2, 3, 4, 6, 7, 8}) EXPECT_TRUE(empty[c].isNull()) << c;
    // The default of true is returned for anything that is not a boolean, so a null or missing
    // value fails here and only a real false passes.
    EXPECT_EQ(empty[5].toBool(true), false);
}

TEST_F(PxDump, DeletesARecord) {
    ASSERT_EQ(pxdump({"--delete", "0", path}).exitCode, 0);
    const DumpRun r = pxdump({path});
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(r.lines[0]).object().value("records").toInt(), 1);
    // The null first field identifies the survivor as the former second row, so it was record 0
    // that went, not the last one.
    EXPECT_TRUE(QJsonDocument::fromJson(r.lines[1]).array()[0].isNull());
}

TEST_F(PxDump, ErrorsGoToStderrWithExitCode1) {
    const QString missing = dir.filePath("missing.db");
    // The table has records 0 and 1, so 2 is the first number out of range. An empty argument list
    // must bring up the usage text.
    const struct {
        QStringList args;
        QString inMessage;
    } cases[] = {
        {{missing}, missing},
        {{"--delete", "2", path}, path},
        {{}, "usage"},
    };
    for (const auto& c : cases) {
        const DumpRun r = pxdump(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(c.inMessage)) << r.err.toStdString();
    }
    EXPECT_EQ(pxdump({path}).lines.size(), 3); // nothing was deleted
}

// Only plain decimal digits name a record: a sign, a blank or trailing text is refused, even
// where the number itself would be a valid row.
TEST_F(PxDump, RefusesARecordNumberThatIsNotPlainDecimal) {
    // A lenient parser would take " 1", "+1" or "1x" as row 1 and "x" or an empty string as row 0.
    // The last two numbers are 2^32 and 2^64, which would wrap to row 0 in 32 or 64 bits and
    // delete a real record.
    for (const char* n :
         {" 1", "+1", "1 ", "1x", "x", "", "-1", "0x1", "4294967296", "18446744073709551616"}) {
        const DumpRun r = pxdump({"--delete", n, path});
        EXPECT_EQ(r.exitCode, 1) << '"' << n << '"';
        EXPECT_TRUE(r.err.contains("bad record number"))
            << '"' << n << "\": " << r.err.toStdString();
    }
    EXPECT_EQ(pxdump({path}).lines.size(), 3); // nothing was deleted
}

} // namespace
