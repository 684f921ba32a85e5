// The fixture writer and the engine against each other: what the writer stores, the engine
// reads back, for every type the writer knows, in both code pages and every memo layout.

#include "platform/paradox/Table.h"
#include "tests/support/ParadoxWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>

namespace {

using fixture::Column;
using fixture::TableSpec;
using paradox::FieldType;
using paradox::Value;

// Joins name to the directory in which a test keeps its files. The directory is deleted with dir,
// so each test declares dir before the table it opens: locals die in reverse order, and the table
// is released first.
std::string tempPath(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(name).toStdString();
}

// One case: name becomes the test's suffix, so it has to be unique and made of letters, digits or
// underscores. column is the field under test, and value is both what is written and what must
// come back.
struct RoundTrip {
    const char* name;
    Column column;
    Value value;
    int codePage;
};

class WriterRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(WriterRoundTrip, EngineReadsWhatWasWritten) {
    const RoundTrip& c = GetParam();
    QTemporaryDir dir;
    TableSpec spec;
    spec.codePage = c.codePage;
    spec.columns = {{"Id", FieldType::Long, 4}, c.column};
    // Row 0 carries the value and row 1 leaves the same column empty, so one file shows both the
    // stored form and the null form of the type. The Id column in front puts the tested field at
    // index 1.
    spec.rows = {{int64_t{1}, c.value}, {int64_t{2}, Value{}}};
    const std::string path = tempPath(dir, "t.db");
    fixture::writeTable(path, spec);
    auto t = paradox::Table::open(path, true);
    ASSERT_EQ(t->recordCount(), 2u);
    EXPECT_EQ(t->codePage(), c.codePage);
    EXPECT_EQ(t->fields()[1].name, c.column.name);
    EXPECT_EQ(t->fields()[1].type, c.column.type);
    // The comparison covers the held type as well as the content, and doubles are compared
    // exactly, without a tolerance.
    EXPECT_EQ(t->value(0, 1), c.value);
    EXPECT_TRUE(paradox::isNull(t->value(1, 1)));
}

// 3,009 characters. The accented letters come last, so a text cut short or decoded with the wrong
// code page fails the comparison.
const std::string kLongText = std::string(3000, 'x') + " fim ação";
// 317 characters: too long for the 30 bytes of the memo column, yet far shorter than kLongText.
const std::string kMidText = "Marks: ÀÉÎÕÜ ç ñ " + std::string(300, '-');

// Several values sit on an edge. Zero and false must stay distinct from null, the binary values
// hold zero bytes that must not end them, the euro sign exists in code page 1252 but not in 850,
// and ñ has a different byte in each.
INSTANTIATE_TEST_SUITE_P(
    Types, WriterRoundTrip,
    testing::Values(
        RoundTrip{"alpha1252", {"Name", FieldType::Alpha, 20}, std::string("São Paulo €"), 1252},
        RoundTrip{"alpha850", {"Name", FieldType::Alpha, 20}, std::string("São Paulo ñ"), 850},
        RoundTrip{"short", {"S", FieldType::Short, 2}, int64_t{-1234}, 1252},
        RoundTrip{"longNegative", {"L", FieldType::Long, 4}, int64_t{-7}, 1252},
        RoundTrip{"number", {"N", FieldType::Number, 8}, 1234567.5, 1252},
        RoundTrip{"numberNegative", {"N", FieldType::Number, 8}, -0.0006, 1252},
        RoundTrip{"numberZeroIsNotNull", {"N", FieldType::Number, 8}, 0.0, 1252},
        RoundTrip{"currency", {"C", FieldType::Currency, 8}, 99.99, 850},
        RoundTrip{"date",
                  {"D", FieldType::Date, 4},
                  paradox::Date{paradox::daysFromCivil(2026, 12, 18)},
                  1252},
        RoundTrip{"time", {"T", FieldType::Time, 4}, paradox::Time{3723004}, 1252},
        RoundTrip{"timestamp",
                  {"TS", FieldType::Timestamp, 8},
                  paradox::Timestamp{63900000000000.0},
                  1252},
        RoundTrip{"logicalFalse", {"B", FieldType::Logical, 1}, false, 1252},
        RoundTrip{"logicalTrue", {"B", FieldType::Logical, 1}, true, 1252},
        RoundTrip{"memoInline", {"M", FieldType::Memo, 30}, std::string("short\r\nmemo"), 1252},
        RoundTrip{"memoSubAllocated", {"M", FieldType::Memo, 30}, kMidText, 850},
        RoundTrip{"memoSingleBlob", {"M", FieldType::Memo, 30}, kLongText, 1252},
        RoundTrip{"blob", {"Bl", FieldType::Blob, 10}, paradox::Bytes{{0, 1, 2, 255, 0}}, 1252},
        RoundTrip{"graphic",
                  {"G", FieldType::Graphic, 10},
                  paradox::Bytes{std::vector<uint8_t>(5000, 7)},
                  1252},
        RoundTrip{"bytes", {"Y", FieldType::Bytes, 4}, paradox::Bytes{{1, 0, 0, 2}}, 1252}),
    [](const testing::TestParamInfo<RoundTrip>& i) { return std::string(i.param.name); });

// Many memos, sub-allocated and single, and many blocks: every record reads back in order.
TEST(Writer, ManyRecordsAcrossBlocksAndMemoBlocks) {
    {
        QTemporaryDir dir;
        std::vector<fixture::BLRecord> recs;
        for (int i = 0; i < 300; ++i) recs.push_back(fixture::sampleBL(i));
        recs[7]["Di_Marks2"] = std::string(5000, 'L');
        fixture::BLOptions o;
        // At 3 records per block, 300 records need 100 blocks.
        o.recordsPerBlock = 3;
        const std::string path = tempPath(dir, "BL.DB");
        fixture::makeBLTable(path, recs, o);
        auto t = paradox::Table::open(path, true);
        ASSERT_EQ(t->recordCount(), 300u);
        const int bl = t->findField("Di_BillofLading");
        // Spelled in another case than the record's Di_Marks2, so the reads below depend on a
        // lookup that ignores case.
        const int marks = t->findField("di_marks2");
        for (uint32_t r = 0; r < 300; ++r) {
            EXPECT_EQ(t->value(r, bl), Value(std::get<std::string>(recs[r]["Di_BillofLading"])));
            EXPECT_EQ(t->value(r, marks), recs[r]["Di_Marks2"]) << r;
        }
    }
}

// The chain, not the position in the file, gives the order; free blocks are skipped.
TEST(Writer, ChainOrderAndFreeBlocks) {
    QTemporaryDir dir;
    TableSpec spec;
    spec.columns = {{"N", FieldType::Long, 4}};
    // Row r holds the number r, so a misplaced row shows up as a wrong value. Twenty rows at 3 per
    // block make 7 blocks, the last with 2 rows.
    for (int i = 0; i < 20; ++i) spec.rows.push_back({int64_t{i}});
    spec.recordsPerBlock = 3;
    spec.reverseBlocks = true;
    spec.staleFreeBlock = true;
    const std::string path = tempPath(dir, "c.db");
    fixture::writeTable(path, spec);
    auto t = paradox::Table::open(path, true);
    ASSERT_EQ(t->recordCount(), 20u);
    for (uint32_t r = 0; r < 20; ++r) EXPECT_EQ(t->value(r, 0), Value(int64_t(r)));
}

// A keyed table is stored in key order, with a primary index beside it.
TEST(Writer, KeyedTableIsSortedAndIndexed) {
    QTemporaryDir dir;
    std::vector<fixture::BLRecord> recs;
    // The keys go in as 5, 3, 9, 1; the sorted list expected at the end can therefore not come
    // from insertion order.
    for (int i : {5, 3, 9, 1}) recs.push_back(fixture::sampleBL(i));
    fixture::BLOptions o;
    o.keyed = true;
    const std::string path = tempPath(dir, "K.DB");
    fixture::makeBLTable(path, recs, o);
    EXPECT_TRUE(QFile::exists(dir.filePath("K.PX")));
    EXPECT_TRUE(QFile::exists(dir.filePath("K.MB")));
    auto t = paradox::Table::open(path, true);
    EXPECT_EQ(t->keyFieldCount(), 1);
    std::vector<std::string> got;
    for (uint32_t r = 0; r < t->recordCount(); ++r)
        got.push_back(std::get<std::string>(t->value(r, 0)));
    EXPECT_EQ(got, (std::vector<std::string>{"HBL0001", "HBL0003", "HBL0005", "HBL0009"}));
}

// Options shape the B/L columns: a dropped column is absent, a retyped one has its new type.
TEST(Writer, BLOptions) {
    QTemporaryDir dir;
    fixture::BLOptions o;
    o.drop = {"Di_Gross3"};
    o.retype = {{"Di_DataRef", FieldType::Date}, {"Di_Measu1", FieldType::Alpha}};
    const std::string path = tempPath(dir, "o.db");
    fixture::makeBLTable(path, {fixture::sampleBL(1)}, o);
    auto t = paradox::Table::open(path, true);
    // A missing field gives -1, not an error. The casts to size_t below therefore rely on their
    // columns being present.
    EXPECT_EQ(t->findField("Di_Gross3"), -1);
    EXPECT_EQ(t->fields()[size_t(t->findField("Di_DataRef"))].type, FieldType::Date);
    EXPECT_EQ(t->value(0, t->findField("Di_DataRef")),
              Value(paradox::Date{paradox::daysFromCivil(2026, 12, 18)}));
    EXPECT_EQ(t->fields()[size_t(t->findField("Di_Measu1"))].type, FieldType::Alpha);
}

} // namespace
