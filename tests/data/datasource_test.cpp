/*
 * Checks how a data source is found by name and how it passes on what happens to its dataset. The
 * lookup test creates one source under a named module and then deletes it. The relay test attaches
 * a real table, drives it through open, move, close and destruction, and counts the signals that
 * leave the source.
 */
#include "DataTestUtil.h"

#include "platform/data/DataSource.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>

#include <memory>

namespace {

TEST(DataSourceTest, FoundByQualifiedOrPlainNameWhileItExists) {
    QObject module;
    module.setObjectName(QStringLiteral("DM_BL"));
    // The parent's object name supplies the part before the dot, giving DM_BL.DS_BL.
    auto* ds = new TDataSource(&module);
    ds->setName(QStringLiteral("DS_BL"));
    EXPECT_EQ(ds->QualifiedName(), QStringLiteral("DM_BL.DS_BL"));

    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"DM_BL.DS_BL", true},  {"dm_bl.ds_bl", true}, {"DS_BL", true}, {"DM_BL.DS_Other", false},
        {"Other.DS_BL", false}, {"DM_BL", false},      {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindDataSource(QString::fromUtf8(c.name)), c.found ? ds : nullptr) << c.name;

    // Destruction must also take the source out of the lookup, or FindDataSource would hand out a
    // dangling pointer.
    delete ds;
    EXPECT_EQ(FindDataSource(QStringLiteral("DM_BL.DS_BL")), nullptr);
}

TEST(DataSourceTest, PassesOnTheDatasetsChangesAndForgetsAFreedDataset) {
    QTemporaryDir dir;
    const QString path = datatest::copySample(dir, QStringLiteral("db/CUSTOMER.DB"));
    REQUIRE_INPUT(!path.isEmpty(), datatest::kSamples);
    auto table = std::make_unique<TTable>();
    table->setDatabaseName(QFileInfo(path).absolutePath() + u'/');
    table->setTableName(QFileInfo(path).fileName());

    TDataSource ds;
    EXPECT_TRUE(ds.AutoEdit());
    ds.setAutoEdit(false);
    EXPECT_FALSE(ds.AutoEdit());
    QSignalSpy changed(&ds, &TDataSource::dataSetChanged);
    ds.setDataSet(table.get());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(ds.DataSet(), table.get());
    EXPECT_EQ(ds.State(), dsInactive);

    QSignalSpy opened(&ds, &TDataSource::dataSetOpened);
    QSignalSpy moved(&ds, &TDataSource::recordMoved);
    QSignalSpy closed(&ds, &TDataSource::dataSetClosed);
    table->setActive(true);
    EXPECT_TRUE(ds.isActive());
    EXPECT_EQ(ds.State(), dsBrowse);
    // Both steps change the record, so recordMoved counts 2; opening the table adds none.
    table->Next();
    table->Last();
    table->setActive(false);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(ds.isActive());

    // The source still refers to the table here; it has to drop the pointer and report that as a
    // second dataset change.
    table.reset();
    EXPECT_EQ(ds.DataSet(), nullptr);
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
