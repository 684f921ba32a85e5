/*
 * Checks a dataset table, its fields and the grid model on top of it against manifest files that
 * the tests write themselves. A test builds records, passes them to the fixture's open(), which
 * writes MANIFEST.DB into a private folder and activates the table, and then reads fields or moves
 * the cursor. The grid tests put a data source and a model over the same table, so a deletion or a
 * new display format has to travel from the table to the model. Expected texts depend on the
 * default locale, which is set before each test and restored after it. A test that opens a second
 * file must deactivate the table first.
 */
#include "DataTestUtil.h"

#include "platform/data/DataModel.h"
#include "tests/support/ParadoxWriter.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <functional>

namespace {

using datatest::errorOf;

// In this mask the comma stands for grouping and the point for the decimal separator, and the
// locale supplies the actual characters. The zeros force one digit before the point and three
// after it, so -0.5 shows as -0.500.
const QString kQuantity = QStringLiteral("###,###,##0.000");
// The order matters to the test that retypes Di_Gross3: it comes last, so the other two fields
// already have their format when it refuses.
const char* const kQuantities[] = {"Di_Gross1", "Di_Measu1", "Di_Gross3"};

// A B/L file written by the fixture writer into a private folder, and Tbl_BL over it.
class BLTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(datatest::enUS());
        // The table's name is the prefix of the dataset errors that the tests compare, as in
        // "Tbl_BL: Field ...".
        table.setName(QStringLiteral("Tbl_BL"));
    }
    // Undoes the fixture's locale and also any switch made inside a test, so that neither reaches
    // the next one.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    void open(const std::vector<fixture::BLRecord>& records,
              const fixture::BLOptions& options = {}) {
        fixture::makeBLTable(dir.filePath(QStringLiteral("MANIFEST.DB")).toStdString(), records,
                             options);
        table.setDatabaseName(dir.path() + u'/');
        table.setTableName(QStringLiteral("MANIFEST.DB"));
        table.setTableType(ttParadox);
        table.setExclusive(true);
        table.setActive(true);
    }

    QString text(const char* field) const {
        return table.FieldByName(QString::fromUtf8(field))->DisplayText();
    }

    // Members are destroyed in reverse order, so the table goes before the folder that holds its
    // file.
    QTemporaryDir dir;
    TTable table;
};

TEST_F(BLTableTest, QuantitiesShowInTheQuantityFormat) {
    fixture::BLRecord big = fixture::sampleBL(2);
    big["Di_Gross1"] = 1234567.5;
    big["Di_Measu1"] = 0.0004;
    big["Di_Gross3"] = -0.5;
    fixture::BLRecord empty = fixture::sampleBL(3);
    // A monostate value stores a blank field, which is different from a stored 0: it shows as
    // empty text, not as 0.000.
    for (const char* q : kQuantities) empty[q] = std::monostate{};
    open({fixture::sampleBL(1), big, empty});
    for (const char* q : kQuantities)
        table.FieldByName(QString::fromUtf8(q))->setDisplayFormat(kQuantity);

    // The net member holds the text of Di_Gross3. Record 2 covers grouping over several thousands,
    // a value that rounds to 0.000 and a negative fraction.
    const struct {
        int recNo;
        const char* gross;
        const char* measure;
        const char* net;
    } enUS[] = {{1, "1,235.500", "12.345", "1,001.000"},
                {2, "1,234,567.500", "0.000", "-0.500"},
                {3, "", "", ""}};
    for (const auto& c : enUS) {
        table.setRecNo(c.recNo);
        EXPECT_EQ(text("Di_Gross1"), QString::fromUtf8(c.gross)) << c.recNo;
        EXPECT_EQ(text("Di_Measu1"), QString::fromUtf8(c.measure)) << c.recNo;
        EXPECT_EQ(text("Di_Gross3"), QString::fromUtf8(c.net)) << c.recNo;
    }
    // The formats were set under the English locale and are not set again, so the text has to be
    // built with the locale in force when it is read.
    QLocale::setDefault(datatest::ptBR());
    table.setRecNo(2);
    EXPECT_EQ(text("Di_Gross1"), QStringLiteral("1.234.567,500"));
    EXPECT_EQ(text("Di_Measu1"), QStringLiteral("0,000"));

    // The report reads the numbers themselves; an empty quantity reads as 0.
    EXPECT_DOUBLE_EQ(table.FieldByName(QStringLiteral("Di_Measu1"))->AsFloat(), 0.0004);
    table.setRecNo(3);
    EXPECT_DOUBLE_EQ(table.FieldByName(QStringLiteral("Di_Gross1"))->AsFloat(), 0);
    // Units and other text fields are untouched by the formats.
    EXPECT_EQ(text("Di_Gross2"), QStringLiteral("KGS"));
}

TEST_F(BLTableTest, AQuantityColumnOfAnotherTypeRefusesTheFormat) {
    fixture::BLOptions options;
    // The column is written to the file as text, so the record must supply a string for it as
    // well.
    options.retype["Di_Gross3"] = paradox::FieldType::Alpha;
    fixture::BLRecord r = fixture::sampleBL(1);
    r["Di_Gross3"] = std::string("1000");
    open({r}, options);
    std::string error;
    // Sets the formats one after another and stops at the first refusal. The first two passes give
    // "(no error)" and the third gives the message checked below.
    for (const char* q : kQuantities) {
        error =
            errorOf([&] { table.FieldByName(QString::fromUtf8(q))->setDisplayFormat(kQuantity); });
        if (error != "(no error)") break;
    }
    EXPECT_EQ(error, "Tbl_BL: Field 'Di_Gross3' is not a numeric field");
    // A refusal does not undo the formats set before it, nor does it close the table or harm the
    // text of the refused field.
    EXPECT_EQ(table.FieldByName(QStringLiteral("Di_Gross1"))->DisplayFormat(), kQuantity);
    EXPECT_EQ(table.FieldByName(QStringLiteral("Di_Measu1"))->DisplayFormat(), kQuantity);
    EXPECT_EQ(text("Di_Gross3"), QStringLiteral("1000"));
    EXPECT_TRUE(table.Active());
}

TEST_F(BLTableTest, AMissingQuantityColumnIsNamed) {
    fixture::BLOptions options;
    options.drop = {"Di_Gross3"};
    open({fixture::sampleBL(1)}, options);
    // FieldByName reports an unknown column by raising an error, so the lambda needs no check of a
    // returned pointer.
    EXPECT_EQ(errorOf([&] { table.FieldByName(QStringLiteral("Di_Gross3")); }),
              "Tbl_BL: Field 'Di_Gross3' not found");
}

TEST_F(BLTableTest, TextInEitherCodePageReadsTheSame) {
    for (int codePage : {850, 1252}) {
        SCOPED_TRACE(codePage);
        // On the second pass the table still has the first file open for exclusive use, and it
        // must let go before the file is written again.
        table.setActive(false);
        fixture::BLOptions options;
        options.codePage = codePage;
        open({fixture::sampleBL(7)}, options);
        // The letter ã is byte 0xC6 in code page 850 and 0xE3 in 1252, so reading both files with
        // one fixed code page would garble one of them.
        EXPECT_EQ(text("Di_Shipper2"), QStringLiteral("Shipper 7 line 2 São Paulo"));
        EXPECT_EQ(text("Di_FreightPayable"), QStringLiteral("SÃO PAULO"));
        // This text is longer than the part kept in the record, so reading it whole also needs the
        // remainder stored elsewhere. Its line break must survive as CR LF.
        EXPECT_EQ(table.FieldByName(QStringLiteral("Di_Marks2"))->AsString(),
                  QStringLiteral("7 CARTONS\r\nCAFÉ EM GRÃOS, description of goods that runs "
                                 "longer than the part held in the record"));
    }
}

TEST_F(BLTableTest, AnEmptyFileHasNoCurrentRecord) {
    open({});
    EXPECT_TRUE(table.IsEmpty());
    // Record numbers start at 1, and 0 means that there is no current record.
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_TRUE(table.Bof());
    EXPECT_TRUE(table.Eof());
    TField* gross = table.FieldByName(QStringLiteral("Di_Gross1"));
    gross->setDisplayFormat(kQuantity);
    EXPECT_TRUE(gross->IsNull());
    EXPECT_EQ(gross->DisplayText(), QString());
    EXPECT_EQ(gross->AsFloat(), 0);
    // Moving the cursor in an empty table must do nothing and raise no error.
    table.Next();
    table.Last();
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_EQ(errorOf([&] { table.Delete(); }),
              "Tbl_BL: Cannot delete a record from an empty table");
}

TEST_F(BLTableTest, GridModelKeepsABoundedCacheOnALargeFile) {
    std::vector<fixture::BLRecord> records;
    for (int n = 1; n <= 3000; ++n) {
        fixture::BLRecord r;
        r["Di_BillofLading"] = "HBL" + std::to_string(n);
        records.push_back(r);
    }
    open(records);
    TDataSource source;
    source.setDataSet(&table);
    TDataModel model;
    model.setFieldNames({QStringLiteral("Di_BillofLading")});
    model.setDataSource(&source);
    ASSERT_EQ(model.rowCount(), 3000);
    EXPECT_EQ(model.recordsRead(), 0) << "binding reads no record";

    const auto cell = [&](int row) { return model.data(model.index(row, 0)).toString(); };
    EXPECT_EQ(cell(2999), QStringLiteral("HBL3000"));
    // Reading the last row loads only its segment, which is the incomplete one. With segments of
    // 64 rows, for instance, that would be 3000 - 46 * 64 = 56 records.
    EXPECT_EQ(model.recordsRead(), 3000 % TDataModel::kSegmentRows);
    for (int row = 0; row < 3000; row += TDataModel::kSegmentRows)
        EXPECT_EQ(cell(row), QStringLiteral("HBL%1").arg(row + 1));
    const qint64 scanned = model.recordsRead();
    // The walk touches one row in each segment and so reads 3000 records. The remainder counts
    // twice because the last segment, read first, had been dropped before the walk came back to
    // it.
    EXPECT_EQ(scanned, 3000 + 3000 % TDataModel::kSegmentRows);
    // The first segments have been dropped by now and are read again; the last ones are kept.
    cell(0);
    EXPECT_EQ(model.recordsRead(), scanned + TDataModel::kSegmentRows);
    cell(2990);
    EXPECT_EQ(model.recordsRead(), scanned + TDataModel::kSegmentRows);
}

std::vector<fixture::BLRecord> numbered(int count) {
    std::vector<fixture::BLRecord> records;
    for (int n = 1; n <= count; ++n) records.push_back(fixture::sampleBL(n));
    return records;
}

// Collects the bill numbers in file order and puts the cursor back where it was. The loop leaves
// at the last record without another Next(). In an empty table Eof() is true at once, so the list
// stays empty.
QStringList billNumbers(TTable& table) {
    QStringList numbers;
    const int keep = table.RecNo();
    for (table.First(); !table.Eof(); table.Next()) {
        numbers << table.FieldByName(QStringLiteral("Di_BillofLading"))->AsString();
        if (table.RecNo() == table.RecordCount()) break;
    }
    table.setRecNo(keep);
    return numbers;
}

TEST_F(BLTableTest, DeleteRemovesTheCurrentRecordForGood) {
    // The record after the deleted one takes over its number: deleting 3 of 5 makes HBL0004 record
    // 3. Deleting the last record steps back to 4 and reports Eof, and deleting the only one
    // leaves record number 0.
    const struct {
        const char* what;
        int records;
        int recNo;
        QStringList left;
        int recNoAfter;
        bool eof;
    } cases[] = {
        {"first", 5, 1, {"HBL0002", "HBL0003", "HBL0004", "HBL0005"}, 1, false},
        {"middle", 5, 3, {"HBL0001", "HBL0002", "HBL0004", "HBL0005"}, 3, false},
        {"end of a block", 5, 2, {"HBL0001", "HBL0003", "HBL0004", "HBL0005"}, 2, false},
        {"last", 5, 5, {"HBL0001", "HBL0002", "HBL0003", "HBL0004"}, 4, true},
        {"only", 1, 1, {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        table.setActive(false);
        fixture::BLOptions options;
        // Two records to a block split five records into 2, 2 and 1. Record 2 then ends a block,
        // and deleting record 5 empties one.
        options.recordsPerBlock = 2;
        open(numbered(c.records), options);
        table.setRecNo(c.recNo);
        // The spies start after the cursor has been placed, so they count only what Delete()
        // emits.
        QSignalSpy deleted(&table, &TTable::recordDeleted);
        QSignalSpy changed(&table, &TTable::dataChanged);
        table.Delete();
        ASSERT_EQ(deleted.count(), 1);
        // The signal carries a row counted from 0, one less than the record number.
        EXPECT_EQ(deleted.at(0).at(0).toInt(), c.recNo - 1);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(table.RecordCount(), c.records - 1);
        EXPECT_EQ(table.RecNo(), c.recNoAfter);
        EXPECT_EQ(table.Eof(), c.eof);
        const QString current = c.recNoAfter > 0 ? c.left[c.recNoAfter - 1] : QString();
        EXPECT_EQ(text("Di_BillofLading"), current) << "fields show the new current record";
        EXPECT_EQ(billNumbers(table), c.left);

        table.setActive(false);
        table.setActive(true);
        EXPECT_EQ(billNumbers(table), c.left) << "the deletion is in the file";
    }
}

TEST_F(BLTableTest, GridModelDropsTheDeletedRowAndKeepsTheCursorRow) {
    open(numbered(200));
    TDataSource source;
    source.setDataSet(&table);
    TDataModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setFieldNames({QStringLiteral("Di_BillofLading")});
    model.setDataSource(&source);
    QItemSelectionModel selection(&model);
    model.bindSelection(&selection);
    const auto cell = [&](int row) { return model.data(model.index(row, 0)).toString(); };
    // Fills the cache on both sides of the row to be deleted, so rows kept at their old positions
    // would show up in the checks below.
    for (int row = 0; row < 200; row += 50) cell(row);

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    table.setRecNo(100);
    table.Delete();
    ASSERT_EQ(removed.count(), 1);
    // Argument 1 of rowsRemoved is the first removed row, and record 100 is row 99.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 99);
    EXPECT_EQ(model.rowCount(), 199);
    EXPECT_EQ(cell(98), QStringLiteral("HBL0099"));
    EXPECT_EQ(cell(99), QStringLiteral("HBL0101"));
    EXPECT_EQ(cell(198), QStringLiteral("HBL0200"));
    EXPECT_EQ(selection.currentIndex().row(), 99);

    table.Last();
    table.Delete();
    EXPECT_EQ(model.rowCount(), 198);
    // Record 199 was the last and is now gone, so the cursor steps back to record 198, which is
    // row 197.
    EXPECT_EQ(selection.currentIndex().row(), 197);
    EXPECT_EQ(cell(197), QStringLiteral("HBL0199"));
}

TEST_F(BLTableTest, ADisplayFormatSetAfterBindingReachesTheGrid) {
    open(numbered(3));
    TDataSource source;
    source.setDataSet(&table);
    TDataModel model;
    model.setFieldNames({QStringLiteral("Di_Gross1")});
    model.setDataSource(&source);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1235.5"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    table.FieldByName(QStringLiteral("Di_Gross1"))->setDisplayFormat(kQuantity);
    // Setting the format on the field must reach the model as one change, without binding it
    // again.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1,235.500"));
    // The role's value may also hold a vertical flag, so the mask keeps only the horizontal part.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

} // namespace
