/*
 * Checks the table component over private copies of sample files: its fields, its properties, its
 * errors and its cursor. The fixture sets the file properties, then opens the table, and most
 * checks compare what is visible before and after a change of state. Fields exist only while the
 * table is open and read whichever record the cursor is on. File properties are fixed during that
 * time, so a test that changes them closes the table first. Failures are expected as exceptions
 * whose text is compared exactly.
 */
#include "DataTestUtil.h"

#include "platform/data/Table.h"
#include "platform/format/DateTime.h"
#include "platform/paradox/Table.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>

#include <functional>

namespace {

using datatest::copySample;
using datatest::errorOf;

// Holds one closed table named Tbl_BL; tests that need data call openSample, the others work on
// the closed table directly.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(datatest::enUS());
        GetFormatSettings();
        // Error messages start with this name, which the expected texts below repeat.
        table.setName(QStringLiteral("Tbl_BL"));
    }

    // Points the table at a private copy of a sample (folder with its separator, file name)
    // and opens it; false when the samples are not there.
    bool openSample(const QString& sample, bool exclusive = true) {
        const QString path = copySample(dir, sample);
        if (path.isEmpty()) return false;
        const QFileInfo info(path);
        // These properties are refused once the table is open, so activation comes last.
        table.setDatabaseName(info.absolutePath() + u'/');
        table.setTableName(info.fileName());
        table.setTableType(ttParadox);
        table.setExclusive(exclusive);
        table.setActive(true);
        return true;
    }

    // Declared before the table so that it outlives it: the table releases its file before the
    // folder is deleted.
    QTemporaryDir dir;
    TTable table;
};

TEST_F(TableTest, OpeningMakesOneFieldPerColumn) {
    REQUIRE_INPUT(openSample(QStringLiteral("db/CUSTOMER.DB")), datatest::kSamples);
    ASSERT_TRUE(table.Active());
    EXPECT_EQ(table.State(), dsBrowse);
    // Stops the test on a wrong count, because the loop below indexes exactly ten fields.
    ASSERT_EQ(table.FieldCount(), 10);
    const struct {
        const char* name;
        TFieldType type;
    } expected[] = {{"CustNo", ftAutoInc},    {"FirstName", ftString},       {"LastName", ftString},
                    {"EMail", ftString},      {"Street", ftString},          {"City", ftString},
                    {"State/Prov", ftString}, {"Zip/Postal Code", ftString}, {"Comments", ftMemo},
                    {"DateEntered", ftDate}};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(table.Fields(i)->FieldName(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(table.Fields(i)->DataType(), expected[i].type) << expected[i].name;
        // Field numbers start at 1 while the index into Fields starts at 0.
        EXPECT_EQ(table.Fields(i)->FieldNo(), i + 1);
        EXPECT_EQ(table.Fields(i)->DataSet(), &table);
    }
    EXPECT_EQ(table.FieldByName(QStringLiteral("FirstName"))->Size(), 51);
    EXPECT_EQ(table.RecordCount(), 20);
    EXPECT_FALSE(table.IsEmpty());
    EXPECT_EQ(table.RecNo(), 1);
}

TEST_F(TableTest, FieldLookupIgnoresCaseAndNamesTheTableWhenMissing) {
    REQUIRE_INPUT(openSample(QStringLiteral("db/CUSTOMER.DB")), datatest::kSamples);
    TField* f = table.FindField(QStringLiteral("FirstName"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(table.FindField(QStringLiteral("FIRSTNAME")), f);
    EXPECT_EQ(table.FieldByName(QStringLiteral("firstname")), f);
    EXPECT_EQ(table.FindField(QStringLiteral("Di_BillofLading")), nullptr);
    // FieldByName raises where FindField returns nullptr; the message carries the field name as it
    // was asked for.
    EXPECT_EQ(errorOf([&] { table.FieldByName(QStringLiteral("Di_Gross3")); }),
              "Tbl_BL: Field 'Di_Gross3' not found");
}

TEST_F(TableTest, ClosingDiscardsFieldsAndTheirSettings) {
    REQUIRE_INPUT(openSample(QStringLiteral("db/CUSTOMER.DB")), datatest::kSamples);
    QSignalSpy closed(&table, &TTable::closed);
    // The format belongs to the field object, which goes away on closing. After reopening, CustNo
    // is a new field with an empty format, so field pointers and settings do not carry over.
    table.FieldByName(QStringLiteral("CustNo"))->setDisplayFormat(QStringLiteral("0.00"));
    table.setActive(false);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(table.State(), dsInactive);
    EXPECT_EQ(table.FieldCount(), 0);
    EXPECT_EQ(table.FindField(QStringLiteral("CustNo")), nullptr);
    // A closed table reports no records; asking for the count does not raise.
    EXPECT_EQ(table.RecordCount(), 0);
    table.setActive(false);
    EXPECT_EQ(closed.count(), 1) << "closing a closed table does nothing";

    table.setActive(true);
    EXPECT_EQ(table.FieldCount(), 10);
    EXPECT_EQ(table.FieldByName(QStringLiteral("CustNo"))->DisplayFormat(), QString());
}

TEST_F(TableTest, FilePropertiesChangeOnlyWhileClosed) {
    REQUIRE_INPUT(openSample(QStringLiteral("db/CUSTOMER.DB")), datatest::kSamples);
    const QString folder = table.DatabaseName();
    const QString name = table.TableName();
    // Each change differs from the value openSample set, because writing the present value is
    // accepted even while open. The same four run twice: refused on the open table, accepted on
    // the closed one.
    const std::function<void()> changes[] = {
        [&] { table.setDatabaseName(QStringLiteral("/elsewhere/")); },
        [&] { table.setTableName(QStringLiteral("OTHER.DB")); },
        [&] { table.setTableType(ttDefault); },
        [&] { table.setExclusive(false); },
    };
    for (const auto& change : changes)
        EXPECT_EQ(errorOf(change), "Tbl_BL: Cannot change this property while the table is open");
    // A refused change must leave every property as it was and the table open.
    EXPECT_EQ(table.DatabaseName(), folder);
    EXPECT_EQ(table.TableName(), name);
    EXPECT_EQ(table.TableType(), ttParadox);
    EXPECT_TRUE(table.Exclusive());
    EXPECT_TRUE(table.Active());

    // Writing the value it already has is no change.
    EXPECT_EQ(errorOf([&] { table.setTableName(name); }), "(no error)");

    table.setActive(false);
    for (const auto& change : changes) EXPECT_EQ(errorOf(change), "(no error)");
    EXPECT_EQ(table.TableName(), QStringLiteral("OTHER.DB"));
}

TEST_F(TableTest, EngineErrorOnOpenLeavesTheTableClosedWithItsSettings) {
    // The folder exists but holds no such file, so this test needs no samples.
    const QString folder = dir.path() + u'/';
    table.setDatabaseName(folder);
    table.setTableName(QStringLiteral("MISSING.DB"));
    table.setTableType(ttParadox);
    table.setExclusive(true);
    std::string engineMessage;
    try {
        // Opening the same path straight through the engine yields the expected message, so the
        // test requires TTable to pass the engine's text on unchanged without spelling it out.
        paradox::Table::open((folder + QStringLiteral("MISSING.DB")).toStdString(), true);
    } catch (const paradox::Error& e) {
        engineMessage = e.what();
    }
    // Had the direct open not failed, there would be nothing meaningful to compare with.
    ASSERT_FALSE(engineMessage.empty());
    QSignalSpy opened(&table, &TTable::opened);
    EXPECT_EQ(errorOf([&] { table.setActive(true); }), engineMessage);
    EXPECT_FALSE(table.Active());
    // The opened signal may be sent only after the open has succeeded.
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(table.FieldCount(), 0);
    EXPECT_EQ(table.DatabaseName(), folder);
    EXPECT_EQ(table.TableName(), QStringLiteral("MISSING.DB"));
    EXPECT_TRUE(table.Exclusive());

    // The failed open left the table closed, so the name can be changed. An empty name gets the
    // component's own message.
    table.setTableName(QString());
    EXPECT_EQ(errorOf([&] { table.setActive(true); }), "Tbl_BL: No table name given");
}

TEST_F(TableTest, ExclusiveOpenKeepsASecondTableOut) {
    REQUIRE_INPUT(openSample(QStringLiteral("db/CUSTOMER.DB")), datatest::kSamples);
    TTable second;
    second.setName(QStringLiteral("Second"));
    second.setDatabaseName(table.DatabaseName());
    second.setTableName(table.TableName());
    second.setExclusive(true);
    // The conflict surfaces as EDatabaseError, the type callers of the component catch.
    EXPECT_THROW(second.setActive(true), EDatabaseError);
    EXPECT_FALSE(second.Active());
    // The refused attempt must not disturb the table that already holds the file.
    EXPECT_EQ(table.FieldByName(QStringLiteral("FirstName"))->AsString(), QStringLiteral("Luke"));

    // Closing and opening the same file again does not conflict with itself.
    table.setActive(false);
    // This succeeds only if closing gave up the exclusive hold on the file.
    table.setActive(true);
    EXPECT_TRUE(table.Active());
}

// A cursor step and where it leaves the cursor on a table of 20 records.
struct Move {
    const char* what;
    std::function<int(TTable&)> step; // returns MoveBy's result, 0 otherwise
    int result;
    int recNo;
    bool bof;
    bool eof;
};

TEST_F(TableTest, CursorMovesAndStopsAtEitherEnd) {
    REQUIRE_INPUT(openSample(QStringLiteral("db/CUSTOMER.DB")), datatest::kSamples);
    // A freshly opened table stands on record 1 with Bof already set.
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.Eof());
    // The steps run in order, each starting where the one before ended. MoveBy returns the signed
    // distance really covered: from record 4, asking for 100 stops at 20 and gives 16; from 20,
    // asking for -100 stops at 1 and gives -19.
    const Move moves[] = {
        {"Next",
         [](TTable& t) {
             t.Next();
             return 0;
         },
         0, 2, false, false},
        {"Prior",
         [](TTable& t) {
             // Arriving on record 1 from record 2 does not set Bof; it takes a further Prior,
             // which has nowhere to go.
             t.Prior();
             return 0;
         },
         0, 1, false, false},
        {"Prior at the first",
         [](TTable& t) {
             t.Prior();
             return 0;
         },
         0, 1, true, false},
        {"MoveBy 5", [](TTable& t) { return t.MoveBy(5); }, 5, 6, false, false},
        {"MoveBy -2", [](TTable& t) { return t.MoveBy(-2); }, -2, 4, false, false},
        {"MoveBy past the end", [](TTable& t) { return t.MoveBy(100); }, 16, 20, false, true},
        {"Next at the last",
         [](TTable& t) {
             t.Next();
             return 0;
         },
         0, 20, false, true},
        {"MoveBy past the start", [](TTable& t) { return t.MoveBy(-100); }, -19, 1, true, false},
        {"Last",
         [](TTable& t) {
             // Last sets Eof at once, unlike a plain step that merely lands on the final record.
             t.Last();
             return 0;
         },
         0, 20, false, true},
        {"RecNo 7",
         [](TTable& t) {
             t.setRecNo(7);
             return 0;
         },
         0, 7, false, false},
        {"RecNo beyond",
         [](TTable& t) {
             // A number past the end is cut to the last record, 20, but does not count as running
             // off it, so Eof stays false.
             t.setRecNo(99);
             return 0;
         },
         0, 20, false, false},
        {"MoveBy 0", [](TTable& t) { return t.MoveBy(0); }, 0, 20, false, false},
        {"First",
         [](TTable& t) {
             // First sets Bof directly, as opening does.
             t.First();
             return 0;
         },
         0, 1, true, false},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        // Runs the step as well as checking its result, so it has to come before the cursor checks
        // below.
        EXPECT_EQ(m.step(table), m.result);
        EXPECT_EQ(table.RecNo(), m.recNo);
        EXPECT_EQ(table.Bof(), m.bof);
        EXPECT_EQ(table.Eof(), m.eof);
    }
}

TEST_F(TableTest, FieldsFollowTheCursorAndSignalOnlyRealMoves) {
    REQUIRE_INPUT(openSample(QStringLiteral("db/CUSTOMER.DB")), datatest::kSamples);
    QSignalSpy moved(&table, &TTable::recordMoved);
    // The pointer is fetched once and stays valid across moves; its value changes with the cursor.
    TField* first = table.FieldByName(QStringLiteral("FirstName"));
    EXPECT_EQ(first->AsString(), QStringLiteral("Luke"));
    table.Next();
    EXPECT_EQ(first->AsString(), QStringLiteral("Frank"));
    table.Prior();
    table.Prior(); // stays on the first record
    table.First();
    // Only Next (1 to 2) and the first Prior (2 to 1) change the record. The second Prior and
    // First both start on record 1 and stay silent.
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(first->AsString(), QStringLiteral("Luke"));
}

TEST_F(TableTest, CursorNeedsAnOpenTable) {
    table.setTableName(QStringLiteral("X.DB"));
    EXPECT_EQ(errorOf([&] { table.Next(); }), "Tbl_BL: Table is not open");
    EXPECT_EQ(errorOf([&] { table.Delete(); }), "Tbl_BL: Table is not open");
    // Unlike moving or deleting, these queries answer on a closed table instead of raising.
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_TRUE(table.IsEmpty());
}

} // namespace
