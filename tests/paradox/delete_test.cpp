// Deleting records in place: the record leaves its block, the others keep every byte and their
// order, emptied blocks leave the chain for the free list, the header and the primary index
// follow, and an interruption at any write leaves every other record readable.

#include "platform/paradox/File.h"
#include "platform/paradox/Table.h"
#include "tests/paradox/RawTable.h"
#include "tests/support/Inputs.h"
#include "tests/support/ParadoxWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

using paradox::FieldType;
using paradox::Value;

// A table of `rows` records, `perBlock` to a block, with a long id, text and a memo.
fixture::TableSpec makeSpec(int rows, int perBlock, bool keyed, int indexPerBlock = 0) {
    fixture::TableSpec s;
    s.columns = {
        {"Id", FieldType::Long, 4}, {"Name", FieldType::Alpha, 12}, {"Notes", FieldType::Memo, 14}};
    for (int i = 0; i < rows; ++i)
        s.rows.push_back({int64_t{i * 10}, "name " + std::to_string(i),
                          std::string(i % 2 ? 40 : 3000, char('a' + i % 26))});
    s.recordsPerBlock = perBlock;
    s.keyFields = keyed ? 1 : 0;
    s.indexEntriesPerBlock = indexPerBlock;
    return s;
}

int64_t idOf(const std::vector<uint8_t>& rec) {
    const uint32_t u =
        uint32_t(rec[0]) << 24 | uint32_t(rec[1]) << 16 | uint32_t(rec[2]) << 8 | rec[3];
    return int32_t(u ^ 0x80000000u);
}

// The primary index names every data block of the chain with its first key and its count.
void expectIndexMatches(const std::string& db, const std::string& px) {
    const rawtable::Chain c = rawtable::readChain(db);
    const auto index = rawtable::readIndex(px);
    ASSERT_EQ(index.size(), c.blocks.size());
    size_t first = 0;
    for (size_t i = 0; i < index.size(); ++i) {
        EXPECT_EQ(index[i].block, int(c.blocks[i]));
        EXPECT_EQ(index[i].count, int(c.counts[i]));
        const size_t keyBytes = index[i].key.size();
        EXPECT_EQ(index[i].key, std::vector<uint8_t>(c.records[first].begin(),
                                                     c.records[first].begin() + long(keyBytes)));
        first += c.counts[i];
    }
}

struct DeleteCase {
    const char* name;
    int rows;
    int perBlock;
    bool keyed;
    std::vector<uint32_t> deletions; // rows, each in the table as it is then
    int indexPerBlock = 0;           // 2: a two-level index over 2-entry leaves
};

class DeleteRecords : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteRecords, OthersKeepTheirBytesAndOrder) {
    const DeleteCase& c = GetParam();
    QTemporaryDir dir;
    const std::string path = dir.filePath("t.db").toStdString();
    fixture::writeTable(path, makeSpec(c.rows, c.perBlock, c.keyed, c.indexPerBlock));
    std::vector<std::vector<uint8_t>> model = rawtable::readChain(path).records;
    std::vector<std::vector<Value>> values;
    {
        auto t = paradox::Table::open(path, true);
        for (uint32_t r = 0; r < t->recordCount(); ++r)
            values.push_back({t->value(r, 0), t->value(r, 1), t->value(r, 2)});
    }
    const auto headerBefore = rawtable::slurp(path);
    unsigned freed = 0;
    {
        auto t = paradox::Table::open(path, true);
        for (uint32_t row : c.deletions) {
            const size_t blocksBefore = rawtable::readChain(path).blocks.size();
            t->deleteRecord(row);
            model.erase(model.begin() + row);
            values.erase(values.begin() + row);
            ASSERT_EQ(t->recordCount(), model.size());
            const rawtable::Chain chain = rawtable::readChain(path);
            EXPECT_EQ(chain.records, model);
            if (chain.blocks.size() < blocksBefore) ++freed;
            // The open table reads the same as the file, in every order.
            for (uint32_t r = t->recordCount(); r-- > 0;)
                ASSERT_EQ(t->value(r, 2), values[r][2]) << r;
            if (c.keyed) expectIndexMatches(path, dir.filePath("t.px").toStdString());
        }
    }
    auto t = paradox::Table::open(path, true);
    ASSERT_EQ(t->recordCount(), values.size());
    for (uint32_t r = 0; r < t->recordCount(); ++r)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(t->value(r, col), values[r][size_t(col)]) << r << "/" << col;
    const auto header = rawtable::slurp(path);
    EXPECT_EQ(rawtable::le32(header, 0x06), values.size());
    EXPECT_EQ(header[0x2D], uint8_t(headerBefore[0x2D] + c.deletions.size()));
    EXPECT_EQ(rawtable::le16(header, 0x0A), rawtable::le16(headerBefore, 0x0A) - freed);
    if (freed > 0) {
        // The emptied block heads the free list.
        const unsigned f = rawtable::le16(header, 0x4D);
        EXPECT_NE(f, 0u);
        const auto chainBlocks = rawtable::readChain(path).blocks;
        EXPECT_EQ(std::count(chainBlocks.begin(), chainBlocks.end(), f), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteRecords,
    testing::Values(DeleteCase{"firstOfBlock", 9, 3, false, {3}},
                    DeleteCase{"middleOfBlock", 9, 3, false, {4}},
                    DeleteCase{"lastOfBlock", 9, 3, false, {5}},
                    DeleteCase{"firstOfTable", 9, 3, false, {0}},
                    DeleteCase{"lastOfTable", 9, 3, false, {8}},
                    DeleteCase{"onlyRecordOfLastBlock", 7, 3, false, {6}},
                    DeleteCase{"emptyMiddleBlock", 9, 3, false, {3, 3, 3}},
                    DeleteCase{"emptyFirstBlock", 9, 3, false, {0, 0, 0}},
                    DeleteCase{"everyRecord", 5, 2, false, {2, 0, 0, 1, 0}},
                    DeleteCase{"keyedFirstOfBlock", 9, 3, true, {3}},
                    DeleteCase{"keyedMiddleAndLast", 9, 3, true, {4, 7}},
                    DeleteCase{"keyedEmptyBlock", 9, 3, true, {6, 6, 6}},
                    DeleteCase{"keyedEmptyFirstBlock", 9, 3, true, {0, 0, 0, 0}},
                    // 12 records, 2 to a block: 6 data blocks under 3 leaves of a two-level index.
                    DeleteCase{"twoLevelMiddle", 12, 2, true, {5}, 2},
                    DeleteCase{"twoLevelNewFirstKey", 12, 2, true, {4, 0}, 2},
                    DeleteCase{"twoLevelEmptyBlock", 12, 2, true, {6, 6}, 2},
                    DeleteCase{"twoLevelEmptyLeaf", 12, 2, true, {4, 4, 4, 4}, 2},
                    DeleteCase{"twoLevelEmptyFirstLeaf", 12, 2, true, {0, 0, 0, 0, 0}, 2}),
    [](const testing::TestParamInfo<DeleteCase>& i) { return std::string(i.param.name); });

struct SampleDelete {
    const char* name;
    const char* stem; // in the shared sample folder, db/
    std::vector<uint32_t> deletions;
};

class DeleteFromSample : public testing::TestWithParam<SampleDelete> {};

// Keyed tables written by the original engine: after deletions the chain holds the other
// records byte for byte and the primary index still names every block correctly.
TEST_P(DeleteFromSample, KeepsOthersAndTheIndex) {
    const QString samples = testsupport::samplesDir() + "/db/";
    REQUIRE_INPUT(QFile::exists(samples + GetParam().stem + ".DB"),
                  "sample table db/" << GetParam().stem << ".DB beside the checkout");
    QTemporaryDir dir;
    for (const char* ext : {".DB", ".PX", ".MB"}) {
        const QString from = samples + GetParam().stem + ext;
        if (QFile::exists(from)) {
            ASSERT_TRUE(QFile::copy(from, dir.filePath(QString(GetParam().stem) + ext)));
            QFile::setPermissions(dir.filePath(QString(GetParam().stem) + ext),
                                  QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    const std::string db = dir.filePath(QString(GetParam().stem) + ".DB").toStdString();
    const std::string px = dir.filePath(QString(GetParam().stem) + ".PX").toStdString();
    expectIndexMatches(db, px);
    auto model = rawtable::readChain(db).records;
    {
        auto t = paradox::Table::open(db, true);
        for (uint32_t row : GetParam().deletions) {
            t->deleteRecord(row);
            model.erase(model.begin() + row);
        }
    }
    EXPECT_EQ(rawtable::readChain(db).records, model);
    expectIndexMatches(db, px);
    auto t = paradox::Table::open(db, true);
    EXPECT_EQ(t->recordCount(), model.size());
    for (uint32_t r = 0; r < t->recordCount(); ++r)
        for (int c = 0; c < int(t->fields().size()); ++c)
            t->value(r, c); // memos and all: still readable
}

INSTANTIATE_TEST_SUITE_P(
    Samples, DeleteFromSample,
    testing::Values(SampleDelete{"customerFirstOfBlock", "CUSTOMER", {5}},
                    SampleDelete{"customerEmptyBlock", "CUSTOMER", {5, 5, 5, 5, 5}},
                    SampleDelete{"customerLast", "CUSTOMER", {19, 0}},
                    SampleDelete{"areacodesFirstOfBlock", "AREACODES", {99}},
                    SampleDelete{"areacodesMiddleAndLast", "AREACODES", {150, 368}}),
    [](const testing::TestParamInfo<SampleDelete>& i) { return std::string(i.param.name); });

// The table removed, or replaced by another file, after it was opened: a deletion would write
// into a file nobody can see any more (or not into the one now there), so it is refused.
TEST(Delete, RefusedWhenTheFileIsGone) {
    for (const bool replaced : {false, true}) {
        QTemporaryDir dir;
        const QString file = dir.filePath("t.db");
        fixture::writeTable(file.toStdString(), makeSpec(4, 2, false));
        auto t = paradox::Table::open(file.toStdString(), true);
        ASSERT_TRUE(QFile::remove(file));
        std::vector<uint8_t> other;
        if (replaced) {
            fixture::writeTable(dir.filePath("u.db").toStdString(), makeSpec(3, 2, false));
            ASSERT_TRUE(QFile::rename(dir.filePath("u.db"), file));
            other = rawtable::slurp(file.toStdString());
        }
        try {
            t->deleteRecord(1);
            FAIL() << "deletion reported done, replaced " << replaced;
        } catch (const paradox::Error& e) {
            EXPECT_NE(std::string(e.what()).find(file.toStdString()), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(t->recordCount(), 4u);
        if (replaced) EXPECT_EQ(rawtable::slurp(file.toStdString()), other);
    }
}

// A deletion on a file the engine may not write is refused and changes nothing.
TEST(Delete, OutOfRangeAndReadOnly) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("t.db").toStdString();
    fixture::writeTable(path, makeSpec(4, 2, false));
    const auto before = rawtable::slurp(path);
    {
        auto t = paradox::Table::open(path, true);
        try {
            t->deleteRecord(4);
            ADD_FAILURE() << "deleted a record past the end";
        } catch (const paradox::Error& e) {
            EXPECT_EQ(e.kind(), paradox::ErrorKind::OutOfRange) << e.what();
        }
    }
    QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner);
    if (QFile(QString::fromStdString(path)).open(QIODevice::ReadWrite))
        GTEST_SKIP() << "running with rights that ignore file permissions";
    auto t = paradox::Table::open(path, true);
    try {
        t->deleteRecord(0);
        FAIL() << "deleted from a read-only file";
    } catch (const paradox::Error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        EXPECT_EQ(e.kind(), paradox::ErrorKind::ReadOnly) << e.what();
    }
    EXPECT_EQ(rawtable::slurp(path), before);
}

struct Interruption {
    const char* name;
    int rows;
    int perBlock;
    bool keyed;
    uint32_t row;
};

class InterruptedDelete : public testing::TestWithParam<Interruption> {};

// Stops the deletion before each of its writes in turn: every other record stays readable,
// in order, both by the engine and by following the chain.
TEST_P(InterruptedDelete, LeavesEveryOtherRecordReadable) {
    const Interruption& c = GetParam();
    for (int stopAt = 0;; ++stopAt) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("t.db").toStdString();
        fixture::writeTable(path, makeSpec(c.rows, c.perBlock, c.keyed));
        std::vector<std::vector<uint8_t>> others = rawtable::readChain(path).records;
        others.erase(others.begin() + c.row);

        int writes = 0;
        struct Stop {};
        paradox::setWriteHookForTesting([&](const std::string&, uint64_t, size_t) {
            if (writes++ == stopAt) throw Stop{};
        });
        bool finished = false;
        {
            auto t = paradox::Table::open(path, true);
            try {
                t->deleteRecord(c.row);
                finished = true;
            } catch (const Stop&) {}
        }
        paradox::setWriteHookForTesting({});

        // Following the chain gives every other record, in order, and each exactly once or
        // (the record that moved up) twice in a row.
        const rawtable::Chain chain = rawtable::readChain(path, false);
        std::vector<int64_t> ids;
        for (const auto& r : chain.records)
            if (ids.empty() || ids.back() != idOf(r)) ids.push_back(idOf(r));
        std::vector<int64_t> want;
        for (const auto& r : others) want.push_back(idOf(r));
        ids.erase(std::remove(ids.begin(), ids.end(), int64_t(c.row * 10)), ids.end());
        ids.erase(std::remove(ids.begin(), ids.end(), int64_t(0) - 0x80000000LL), ids.end());
        EXPECT_EQ(ids, want) << "stopped before write " << stopAt;

        // The engine reads each of them, memo included.
        auto t = paradox::Table::open(path, true);
        size_t found = 0;
        for (uint32_t r = 0; r < t->recordCount() && found < others.size(); ++r) {
            try {
                const Value id = t->value(r, 0);
                if (id == Value(idOf(others[found]))) {
                    EXPECT_FALSE(paradox::isNull(t->value(r, 2)));
                    ++found;
                }
            } catch (const paradox::Error&) {}
        }
        EXPECT_EQ(found, others.size()) << "stopped before write " << stopAt;
        if (finished) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedDelete,
                         testing::Values(Interruption{"middleOfBlock", 9, 3, false, 4},
                                         Interruption{"onlyRecordOfMiddleBlock", 7, 1, false, 3},
                                         Interruption{"onlyRecordOfFirstBlock", 4, 1, false, 0},
                                         Interruption{"keyedFirstOfBlock", 9, 3, true, 3},
                                         Interruption{"keyedOnlyRecordOfBlock", 5, 1, true, 2}),
                         [](const testing::TestParamInfo<Interruption>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
