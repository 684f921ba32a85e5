/*
 * Checks how the grid model reads a table through a data source: which records it loads, what its
 * cells and headers show, and how it follows the dataset and the cursor. The fixture opens a
 * private copy of a sample table and connects the source to it, while each test binds the model
 * itself so that it can prepare the model first. Model rows count from 0 and record numbers from
 * 1, so row n is record n + 1 throughout.
 */
#include "DataTestUtil.h"

#include "platform/data/DataModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSignalSpy>

namespace {

// A data source over a private copy of the sample with 370 records of three alpha columns.
class DataModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = datatest::copySample(dir, QStringLiteral("db/AREACODES.DB"));
        REQUIRE_INPUT(!path.isEmpty(), datatest::kSamples);
        table.setName(QStringLiteral("Tbl_BL"));
        table.setDatabaseName(QFileInfo(path).absolutePath() + u'/');
        table.setTableName(QFileInfo(path).fileName());
        table.setExclusive(true);
        table.setActive(true);
        source.setDataSet(&table);
    }

    QString text(int row, int column) const {
        return model.data(model.index(row, column)).toString();
    }

    // Destruction runs in reverse order: the model goes before its source, the source before the
    // table, and the table before the folder with its file.
    QTemporaryDir dir;
    QString path;
    TTable table;
    TDataSource source;
    TDataModel model;
};

TEST_F(DataModelTest, ReadsOnlyTheSegmentsThatAreAskedFor) {
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const qint64 before = model.recordsRead();
    model.setDataSource(&source);
    EXPECT_EQ(model.rowCount(), 370);
    EXPECT_EQ(model.columnCount(), 3);
    // The tester itself reads a few cells; count from here.
    const qint64 start = model.recordsRead();
    EXPECT_LE(start - before, TDataModel::kSegmentRows * 2);

    EXPECT_FALSE(text(200, 0).isEmpty());
    const qint64 afterOne = model.recordsRead();
    EXPECT_LE(afterOne - start, TDataModel::kSegmentRows);
    // Row 200 lies in this range, so its segment is already loaded. Asking for another column
    // shows that whole records are cached, not single cells.
    for (int r = 192; r < 256; ++r) text(r, 2);
    EXPECT_EQ(model.recordsRead(), afterOne) << "rows of a cached segment are not read again";
    EXPECT_EQ(table.RecNo(), 1) << "the grid's reading does not move the cursor";
}

TEST_F(DataModelTest, CellsAreTheFieldsDisplayTexts) {
    model.setDataSource(&source);
    // The first and the last of the 370 rows are included, where an error of one in the row number
    // would show.
    for (int row : {0, 1, 100, 369}) {
        table.setRecNo(row + 1);
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(text(row, col), table.Fields(col)->DisplayText()) << row << "," << col;
    }
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("State"));
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

TEST_F(DataModelTest, NamedColumnsKeepAMissingFieldAsEmptyCells) {
    model.setFieldNames(
        {QStringLiteral("Cities"), QStringLiteral("Di_Shipper1"), QStringLiteral("ac")});
    model.setDataSource(&source);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(text(0, 0), table.FieldByName(QStringLiteral("Cities"))->DisplayText());
    // A name without a matching field keeps its place and its header, so the columns after it do
    // not shift.
    EXPECT_EQ(text(0, 1), QString());
    EXPECT_EQ(text(0, 2), QStringLiteral("201"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Di_Shipper1"));
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("Cities served"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cities served"));

    // Unbound, the named columns stay, over no rows.
    model.setDataSource(nullptr);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DataModelTest, FollowsTheDatasetClosingAndOpening) {
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setDataSource(&source);
    text(0, 0);
    // The spy starts after binding, so the two resets counted are one for closing and one for
    // opening.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    table.setActive(false);
    EXPECT_EQ(model.rowCount(), 0);
    // No field names were set here, so the columns come from the open table and vanish with it.
    EXPECT_EQ(model.columnCount(), 0);
    table.setActive(true);
    EXPECT_EQ(model.rowCount(), 370);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(text(0, 0), QStringLiteral("201"));
}

TEST_F(DataModelTest, SelectionAndCursorMoveTogether) {
    model.setDataSource(&source);
    QItemSelectionModel selection(&model);
    model.bindSelection(&selection);
    EXPECT_EQ(selection.currentIndex().row(), 0);

    QSignalSpy current(&model, &TDataModel::currentRowChanged);
    table.setRecNo(5);
    EXPECT_EQ(selection.currentIndex().row(), 4);
    EXPECT_TRUE(selection.isRowSelected(4, {}));
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.at(0).at(0).toInt(), 4);

    // The opposite direction: choosing row 10 in the selection moves the table to record 11,
    // whichever column was chosen.
    selection.setCurrentIndex(model.index(10, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(table.RecNo(), 11);
    table.Last();
    EXPECT_EQ(selection.currentIndex().row(), 369);
    EXPECT_EQ(model.currentRow(), 369);
}

} // namespace
