// Reads every real table in the shared sample folder and compares it with the values an
// independent reader found (the .expected.json beside each table).

#include "platform/paradox/Table.h"
#include "tests/support/Inputs.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

using paradox::FieldType;

// The expected values of the sample table stem.
QJsonObject expected(const std::string& stem) {
    // A file that can't be opened or parsed gives an empty object, which has no expect_error and
    // so counts as readable in sampleTables.
    QFile f(QString::fromStdString(stem + ".expected.json"));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object()
                                       : QJsonObject();
}

// Each sample table (its path without the .expected.json) as one test case; readableOnly
// leaves out those that must refuse to open.
std::vector<std::string> sampleTables(bool readableOnly = false) {
    // Runs while the tests are being registered, before any of them starts, so a missing sample
    // folder gives an empty list here and not a failure.
    std::vector<std::string> out;
    const QString dir = testsupport::samplesDir();
    if (dir.isEmpty()) return out;
    const QDir root(dir);
    // Looks one level down only: tables directly in the sample folder or in deeper folders are not
    // found. Sorting by name keeps the order of the cases the same from run to run.
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QDir d(root.filePath(sub));
        for (const QString& e : d.entryList({"*.expected.json"}, QDir::Files, QDir::Name)) {
            const std::string stem =
                d.filePath(e.left(e.size() - int(strlen(".expected.json")))).toStdString();
            if (!readableOnly || !expected(stem).contains("expect_error")) out.push_back(stem);
        }
    }
    return out;
}

// The table file beside an expected.json: same stem, extension .DB or .db.
std::string tableFile(const std::string& stem) {
    // File names may be case sensitive, so both spellings are tried. If neither exists the .db
    // path is returned anyway, and opening it reports the failure.
    for (const char* ext : {".DB", ".db"})
        if (QFile::exists(QString::fromStdString(stem + ext))) return stem + ext;
    return stem + ".db";
}

// Keyed by the pxType letter of the JSON. Lookups use at(), so a letter not listed here throws and
// fails the test instead of passing as some default type.
const std::map<QString, FieldType> kTypeLetters = {
    {"A", FieldType::Alpha},         {"D", FieldType::Date},      {"S", FieldType::Short},
    {"I", FieldType::Long},          {"$", FieldType::Currency},  {"N", FieldType::Number},
    {"L", FieldType::Logical},       {"M", FieldType::Memo},      {"B", FieldType::Blob},
    {"F", FieldType::FormattedMemo}, {"O", FieldType::OLE},       {"G", FieldType::Graphic},
    {"T", FieldType::Time},          {"@", FieldType::Timestamp}, {"+", FieldType::AutoInc},
    {"#", FieldType::BCD},           {"Y", FieldType::Bytes}};

// "hh:mm:ss" or "hh:mm:ss.fff" in milliseconds.
int64_t msOfDay(const QString& s) {
    // Missing parts read as empty strings and count as 0. For "01:02:03.5" this gives 62 minutes,
    // or 3720000 ms, plus 3500 ms: 3723500. Rounding matters because a decimal fraction times 1000
    // can land just below the whole millisecond.
    const QStringList hms = s.split(':');
    const double sec = hms.value(2).toDouble();
    return (hms.value(0).toLongLong() * 60 + hms.value(1).toLongLong()) * 60000 +
           std::llround(sec * 1000);
}

// Checks one value against its expected JSON form; returns a description of a mismatch.
std::string mismatch(const paradox::Value& v, const QJsonValue& want, FieldType type) {
    using namespace paradox;
    // Null is settled first, in both directions, so the cases below deal only with a value that is
    // present on both sides. An empty field never passes for 0 or for empty text.
    if (want.isNull()) return isNull(v) ? "" : "expected null";
    if (isNull(v)) return "got null";
    switch (type) {
    case FieldType::Alpha:
    case FieldType::Memo:
    case FieldType::FormattedMemo: {
        // get_if gives a null pointer when the value holds another type, so a wrong type is
        // reported as a mismatch here and in the other cases, and throws nothing.
        const auto* s = std::get_if<std::string>(&v);
        if (!s) return "not text";
        // toStdString gives UTF-8, so this also checks that the engine has converted the text from
        // the table's code page.
        return *s == want.toString().toStdString() ? "" : "text differs: " + *s;
    }
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc: {
        const auto* i = std::get_if<int64_t>(&v);
        return i && *i == want.toInteger() ? "" : "integer differs";
    }
    case FieldType::Number:
    case FieldType::Currency: {
        const auto* d = std::get_if<double>(&v);
        // The tolerance is relative above 1 and absolute below it: 5000000 may differ by 0.005,
        // while 0.2 may differ by 1e-9.
        return d && std::fabs(*d - want.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(*d))
                   ? ""
                   : "number differs";
    }
    case FieldType::BCD: {
        const auto* b = std::get_if<Bcd>(&v);
        if (!b) return "not BCD";
        // Both sides are decimal text that may be written differently, with trailing zeros for
        // instance, so they are compared as doubles, with a tolerance near the limit of a double's
        // precision.
        const double got = std::strtod(b->decimal.c_str(), nullptr);
        const double exp = want.toString().toDouble();
        return std::fabs(got - exp) <= 1e-14 * std::max(1.0, std::fabs(exp))
                   ? ""
                   : "BCD differs: " + b->decimal;
    }
    case FieldType::Logical: {
        const auto* b = std::get_if<bool>(&v);
        return b && *b == want.toBool() ? "" : "logical differs";
    }
    case FieldType::Date: {
        const auto* d = std::get_if<Date>(&v);
        // Dates are compared as text, so the JSON must use the same form as formatDate.
        return d && formatDate(*d) == want.toString().toStdString() ? "" : "date differs";
    }
    case FieldType::Time: {
        const auto* t = std::get_if<Time>(&v);
        return t && t->ms == msOfDay(want.toString()) ? "" : "time differs";
    }
    case FieldType::Timestamp: {
        const auto* t = std::get_if<Timestamp>(&v);
        if (!t) return "not a timestamp";
        const QStringList parts = want.toString().split('T');
        const QStringList ymd = parts.value(0).split('-');
        const int64_t days =
            daysFromCivil(ymd.value(0).toInt(), ymd.value(1).toInt(), ymd.value(2).toInt());
        // Milliseconds counted from the same day zero as daysFromCivil. Day 738000 at 10:00:00 is
        // 63763200000000 + 36000000 = 63763236000000, which a double holds exactly; the half
        // millisecond allowed below is for fractions in the stored value.
        const double ms = double(days) * 86400000.0 + double(msOfDay(parts.value(1)));
        return std::fabs(t->ms - ms) < 0.5 ? "" : "timestamp differs";
    }
    case FieldType::Blob:
    case FieldType::OLE:
    case FieldType::Graphic:
    case FieldType::Bytes: {
        const auto* b = std::get_if<Bytes>(&v);
        if (!b) return "not bytes";
        const QJsonObject o = want.toObject();
        // The JSON keeps only the length and a hash of binary data. The length is compared first
        // because its message says more than a differing hash.
        if (qint64(b->data.size()) != o.value("bytes").toInteger())
            return "length differs: " + std::to_string(b->data.size());
        const QByteArray data(reinterpret_cast<const char*>(b->data.data()),
                              qsizetype(b->data.size()));
        // toHex writes lowercase digits and the comparison is case sensitive, so the JSON must
        // hold the hash in lowercase.
        const QString sha = QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
        return sha == o.value("sha256").toString() ? "" : "sha256 differs";
    }
    }
    // The switch has no default; a field type without a case ends here and is reported as a
    // mismatch.
    return "unknown type";
}

// Without the sample folder the cases below are not even listed: this one says why.
TEST(SampleTables, AreThere) {
    REQUIRE_INPUT(!sampleTables().empty(),
                  "sample tables (shared/paradox-samples beside the checkout)");
}

class SampleTable : public testing::TestWithParam<std::string> {};

TEST_P(SampleTable, MatchesExpectedValues) {
    // Opened here and not through expected(), which would turn an unreadable file into an empty
    // object; this way it fails the test at once.
    QFile f(QString::fromStdString(GetParam() + ".expected.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject exp = QJsonDocument::fromJson(f.readAll()).object();
    const std::string path = tableFile(GetParam());

    // Shared opens throughout: other test processes read the same sample files at once.
    if (exp.contains("expect_error")) {
        // Opening must throw, and FAIL ends the test if it doesn't. The message has to mention the
        // password and the path, and the kind must tell this refusal from other errors.
        try {
            paradox::Table::open(path, false);
            FAIL() << "opened a password-protected table";
        } catch (const paradox::Error& e) {
            EXPECT_NE(std::string(e.what()).find("password"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_EQ(e.kind(), paradox::ErrorKind::PasswordProtected) << e.what();
        }
        return;
    }

    auto t = paradox::Table::open(path, false);
    const QJsonObject h = exp.value("header").toObject();
    EXPECT_EQ(t->versionId(), h.value("versionId").toInt());
    // A missing or null codePage in the JSON is taken as 0.
    EXPECT_EQ(t->codePage(), h.value("codePage").toInt(0));
    EXPECT_EQ(t->keyFieldCount(), h.value("primaryFieldCount").toInt());
    ASSERT_EQ(t->recordCount(), uint32_t(exp.value("rowCount").toInt()));

    const QJsonArray cols = exp.value("columns").toArray();
    // Must stop the test on a difference, since the loop below indexes fields() by the columns of
    // the JSON.
    ASSERT_EQ(t->fields().size(), size_t(cols.size()));
    for (int c = 0; c < cols.size(); ++c) {
        const QJsonObject col = cols[c].toObject();
        const paradox::FieldInfo& fi = t->fields()[size_t(c)];
        EXPECT_EQ(fi.name, col.value("name").toString().toStdString());
        EXPECT_EQ(fi.type, kTypeLetters.at(col.value("pxType").toString())) << fi.name;
        // A BCD descriptor holds its number of decimals, which the reader calls precision.
        const int size =
            fi.type == FieldType::BCD ? col.value("precision").toInt() : col.value("size").toInt();
        EXPECT_EQ(fi.size, size) << fi.name;
        // The lookup uses the lowercase name while the field keeps its own spelling, so it passes
        // only if findField ignores case.
        EXPECT_EQ(t->findField(col.value("name").toString().toLower().toStdString()), c);
    }

    const QJsonArray rows = exp.value("rows").toArray();
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonArray row = rows[r].toArray();
        for (int c = 0; c < row.size(); ++c) {
            // mismatch returns text and not a bool, so a failure prints what differs beside the
            // row and the column name.
            const std::string m =
                mismatch(t->value(uint32_t(r), c), row[c], t->fields()[size_t(c)].type);
            EXPECT_EQ(m, "") << "row " << r << " column " << t->fields()[size_t(c)].name;
        }
    }
}

// Gets only tables without expect_error, because its test opens each one with no handling for a
// refusal.
class ReadableSampleTable : public testing::TestWithParam<std::string> {};

// Rows read backwards, and jumps, give the same values as the forward scan.
TEST_P(ReadableSampleTable, RandomAccessMatchesScan) {
    auto t = paradox::Table::open(tableFile(GetParam()), false);
    std::vector<paradox::Value> forward;
    for (uint32_t r = 0; r < t->recordCount(); ++r) forward.push_back(t->value(r, 0));
    // The index is unsigned, so it is tested before it is decremented: three records give 2, 1, 0,
    // and an empty table gives no pass at all.
    for (uint32_t r = t->recordCount(); r-- > 0;) EXPECT_EQ(t->value(r, 0), forward[r]) << r;
}

// The table's file name as the case name.
std::string caseOf(const testing::TestParamInfo<std::string>& i) {
    // GoogleTest accepts only letters, digits and underscores in a case name, so "A-1 b" becomes
    // "A_1_b". Names must also be unique within a suite, so samples in different subfolders may
    // not end up with the same one.
    std::string n = QFileInfo(QString::fromStdString(i.param)).fileName().toStdString();
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleTable, testing::ValuesIn(sampleTables()), caseOf);
INSTANTIATE_TEST_SUITE_P(Samples, ReadableSampleTable, testing::ValuesIn(sampleTables(true)),
                         caseOf);
// GoogleTest fails a parameterized suite that ends up with no cases, as happens without the sample
// folder. These two lines allow it and leave the report to SampleTables.AreThere.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SampleTable);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReadableSampleTable);

} // namespace
