// Deleting records in place: the record leaves its block, the others keep every byte and their
// order, emptied blocks leave the chain for the free list, the header and the primary index
// follow, and a deletion cut short at any point leaves the table as before or as after it.

#include "platform/paradox/File.h"
#include "platform/paradox/MemoryFiles.h"
#include "platform/paradox/Table.h"
#include "tests/paradox/RawTable.h"
#include "tests/support/Inputs.h"
#include "tests/support/ParadoxWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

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
            EXPECT_FALSE(QFile::exists(dir.filePath("t.db-journal")));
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
        if (replaced) {
            EXPECT_EQ(rawtable::slurp(file.toStdString()), other);
        }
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

// The files of a folder by name.
using Files = std::map<std::string, std::vector<uint8_t>>;

Files readFolder(const QString& dir) {
    Files out;
    for (const QString& name : QDir(dir).entryList(QDir::Files))
        out[name.toStdString()] = rawtable::slurp(QDir(dir).filePath(name).toStdString());
    return out;
}

void writeFolder(const Files& files, const QString& dir) {
    for (const auto& [name, bytes] : files) {
        QFile f(QDir(dir).filePath(QString::fromStdString(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
}

// The in-memory folder the crash tests work in.
const std::string kMem = "/mem";
const std::string kTable = kMem + "/t.db";
const std::string kJournal = kTable + "-journal";

paradox::MemoryFileSystem inMemory(const Files& files) {
    paradox::MemoryFileSystem fs;
    for (const auto& [name, bytes] : files) fs.put(kMem + "/" + name, bytes);
    return fs;
}

Files contents(const paradox::MemoryFileSystem& fs) {
    Files out;
    for (const std::string& p : fs.paths()) out[p.substr(kMem.size() + 1)] = fs.bytes(p);
    return out;
}

// The engine works on fs while this lives.
struct Installed {
    explicit Installed(paradox::FileSystem& fs) { paradox::setFileSystem(&fs); }
    ~Installed() { paradox::setFileSystem(nullptr); }
};

// Opens the table in fs as the program does and reads every value: nothing may be reported
// damaged. Then the files must be exactly those before or those after the deletion.
void expectBeforeOrAfter(paradox::MemoryFileSystem& fs, const Files& before, const Files& after,
                         const std::string& where) {
    {
        Installed in(fs);
        try {
            auto t = paradox::Table::open(kTable, true);
            for (uint32_t r = 0; r < t->recordCount(); ++r)
                for (int c = 0; c < int(t->fields().size()); ++c) t->value(r, c);
        } catch (const paradox::Error& e) {
            ADD_FAILURE() << where << ": " << e.what();
            return;
        }
    }
    const Files now = contents(fs);
    EXPECT_TRUE(now == before || now == after)
        << where << ": the table is neither as before nor as after the deletion"
        << (now.count("t.db-journal") ? " (the journal is still there)" : "");
}

struct CrashCase {
    const char* name;
    int rows;
    int perBlock;
    bool keyed;
    int indexPerBlock;
    std::vector<uint32_t> earlier; // deletions made beforehand, to shape the table
    uint32_t row;                  // the deletion that is cut short
    const char* sample = nullptr;  // a keyed table of the shared samples instead of a fixture
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

class CrashedDelete : public testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override {
        const CrashCase& c = GetParam();
        const std::string path = dir.filePath("t.db").toStdString();
        if (c.sample) {
            const QString from = testsupport::samplesDir() + "/db/" + c.sample;
            REQUIRE_INPUT(QFile::exists(from + ".DB"), "the sample " << c.sample);
            for (const char* ext : {".DB", ".PX", ".MB"}) {
                const QString to = dir.filePath("t" + QString(ext).toLower());
                if (QFile::exists(from + ext)) {
                    ASSERT_TRUE(QFile::copy(from + ext, to));
                    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
                }
            }
        } else {
            fixture::writeTable(path, makeSpec(c.rows, c.perBlock, c.keyed, c.indexPerBlock));
        }
        {
            auto t = paradox::Table::open(path, true);
            for (uint32_t r : c.earlier) t->deleteRecord(r);
        }
        before = readFolder(dir.path());
        paradox::MemoryFileSystem fs = inMemory(before);
        {
            Installed in(fs);
            paradox::Table::open(kTable, true)->deleteRecord(c.row);
        }
        operations = fs.operations();
        after = contents(fs);
        ASSERT_NE(after, before);
        ASSERT_EQ(after.count("t.db-journal"), 0u);
    }
    // Runs the deletion in a fresh copy of the table, crashing at operation k.
    paradox::MemoryFileSystem crashedAt(long k) {
        paradox::MemoryFileSystem fs = inMemory(before);
        fs.crashAt(k);
        {
            Installed in(fs);
            auto t = paradox::Table::open(kTable, true);
            EXPECT_THROW(t->deleteRecord(GetParam().row), paradox::MemoryFileSystem::Crash);
        }
        fs.crashAt(-1);
        return fs;
    }
    // A crash after the journal is complete and some of the table is written.
    paradox::MemoryFileSystem withJournal() {
        for (long k = 0; k < operations; ++k) {
            paradox::MemoryFileSystem fs = crashedAt(k);
            const Files now = contents(fs);
            if (now.count("t.db-journal") && now.at("t.db") != before.at("t.db")) return fs;
        }
        ADD_FAILURE() << "no crash point leaves a journal and a changed table";
        return {};
    }

    QTemporaryDir dir;
    Files before, after;
    long operations = 0;
};

// Killed at each write, sync, creation or removal of the deletion, or losing the power there
// (what was not synced is lost): the next open finds the table as before or as after.
TEST_P(CrashedDelete, LeavesTheTableAsBeforeOrAfter) {
    ASSERT_GT(operations, 0);
    for (long k = 0; k < operations; ++k) {
        paradox::MemoryFileSystem killed = crashedAt(k);
        paradox::MemoryFileSystem powerLost = killed.afterPowerLoss();
        expectBeforeOrAfter(killed, before, after, "killed at operation " + std::to_string(k));
        expectBeforeOrAfter(powerLost, before, after,
                            "power lost at operation " + std::to_string(k));
    }
}

// A failing write, sync or removal makes the deletion fail and undoes it at once: the open
// table and its files stay as before (or, when only the last folder sync failed, the deletion
// stands, as it is complete by then).
TEST_P(CrashedDelete, AFailureIsUndoneAtOnce) {
    for (long k = 0; k < operations; ++k) {
        paradox::MemoryFileSystem fs = inMemory(before);
        fs.failAt(k);
        bool done = false;
        {
            Installed in(fs);
            auto t = paradox::Table::open(kTable, true);
            const uint32_t count = t->recordCount();
            try {
                t->deleteRecord(GetParam().row);
                done = true;
            } catch (const paradox::Error& e) {
                EXPECT_EQ(e.kind(), paradox::ErrorKind::System) << e.what();
                EXPECT_EQ(t->recordCount(), count);
                for (uint32_t r = 0; r < t->recordCount(); ++r) t->value(r, 2);
            }
        }
        EXPECT_EQ(contents(fs), done ? after : before) << "failed at operation " << k;
    }
}

// A journal the open cannot undo (table, index or folder read-only), or an open that is not
// exclusive, stops the open with an error naming the journal and changes nothing; once the
// files may be written, the open undoes it.
TEST_P(CrashedDelete, AJournalThatCannotBeUndoneStopsTheOpen) {
    paradox::MemoryFileSystem fs = withJournal();
    const Files left = contents(fs);
    struct Refusal {
        const char* what;
        std::function<void(bool)> set;
        bool exclusive;
        paradox::ErrorKind kind;
    };
    const std::vector<Refusal> refusals = {
        {"read-only table", [&](bool on) { fs.setReadOnly(kTable, on); }, true,
         paradox::ErrorKind::ReadOnly},
        {"read-only folder", [&](bool on) { fs.setFolderReadOnly(kMem, on); }, true,
         paradox::ErrorKind::ReadOnly},
        {"read-only index", [&](bool on) { fs.setReadOnly(kMem + "/t.px", on); }, GetParam().keyed,
         paradox::ErrorKind::ReadOnly},
        {"shared open", [](bool) {}, false, paradox::ErrorKind::InUse},
    };
    for (const Refusal& r : refusals) {
        if (std::string(r.what) == "read-only index" && !GetParam().keyed) continue;
        r.set(true);
        {
            Installed in(fs);
            try {
                paradox::Table::open(kTable, r.exclusive);
                ADD_FAILURE() << r.what << ": opened";
            } catch (const paradox::Error& e) {
                EXPECT_EQ(e.kind(), r.kind) << r.what << ": " << e.what();
                EXPECT_NE(std::string(e.what()).find(kJournal), std::string::npos) << e.what();
            }
        }
        r.set(false);
        EXPECT_EQ(contents(fs), left) << r.what;
    }
    expectBeforeOrAfter(fs, before, before, "writable again");
}

// A torn journal (cut short, or with a byte changed) was never complete, so nothing of the table
// was written: the open removes it and leaves the table alone.
TEST_P(CrashedDelete, ATornJournalIsRemoved) {
    // The journal is complete and synced; the table is not written yet.
    long firstTableWrite = 0;
    for (; firstTableWrite < operations; ++firstTableWrite)
        if (contents(crashedAt(firstTableWrite + 1)).at("t.db") != before.at("t.db")) break;
    for (int damage = 0; damage < 3; ++damage) {
        paradox::MemoryFileSystem fs = crashedAt(firstTableWrite);
        std::vector<uint8_t> j = fs.bytes(kJournal);
        ASSERT_FALSE(j.empty());
        if (damage == 0) j.pop_back();
        if (damage == 1) j[j.size() / 2] ^= 0x40;
        if (damage == 2) j.resize(5);
        fs.put(kJournal, j);
        expectBeforeOrAfter(fs, before, before, "torn journal " + std::to_string(damage));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrashedDelete,
    testing::Values(CrashCase{"middleOfBlock", 9, 3, false, 0, {}, 4},
                    CrashCase{"keyedFirstOfBlock", 9, 3, true, 0, {}, 3},
                    CrashCase{"keyedOnlyRecordOfBlock", 5, 1, true, 0, {}, 2},
                    CrashCase{"onlyRecordOfFirstBlock", 4, 1, false, 0, {}, 0},
                    CrashCase{"lastOfTable", 9, 3, false, 0, {}, 8},
                    CrashCase{"keyedLastOfTable", 7, 3, true, 0, {}, 6},
                    // 6 data blocks under 3 leaves; the deletion empties the middle leaf
                    CrashCase{"twoLevelEmptyLeaf", 12, 2, true, 2, {4, 4, 4}, 4},
                    CrashCase{"twoLevelNewFirstKey", 12, 2, true, 2, {}, 4},
                    // tables written by the original engine
                    CrashCase{"customerFirstOfBlock", 0, 0, true, 0, {}, 5, "CUSTOMER"},
                    CrashCase{"customerEmptyBlock", 0, 0, true, 0, {5, 5, 5, 5}, 5, "CUSTOMER"},
                    CrashCase{"areacodesMiddle", 0, 0, true, 0, {}, 150, "AREACODES"}),
    [](const testing::TestParamInfo<CrashCase>& i) { return std::string(i.param.name); });

// A journal left beside an open table (a deletion whose undo failed too) holds the only copy of
// what it overwrote: a further deletion is refused rather than replace it.
TEST(Delete, NeverReplacesAJournalLeftBehind) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("t.db").toStdString();
    fixture::writeTable(path, makeSpec(4, 2, false));
    const Files before = readFolder(dir.path());
    auto t = paradox::Table::open(path, true);
    QFile journal(dir.filePath("t.db-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("left behind");
    journal.close();
    try {
        t->deleteRecord(1);
        FAIL() << "deleted beside a journal";
    } catch (const paradox::Error& e) {
        EXPECT_NE(std::string(e.what()).find("t.db-journal"), std::string::npos) << e.what();
    }
    Files expected = before;
    expected["t.db-journal"] = {'l', 'e', 'f', 't', ' ', 'b', 'e', 'h', 'i', 'n', 'd'};
    EXPECT_EQ(readFolder(dir.path()), expected);
    EXPECT_EQ(t->recordCount(), 4u);
}

// A table that may only be read, or a folder where the journal cannot be made, refuses the
// deletion before anything is written (whatever rights the tests run with).
TEST(Delete, RefusedWhereItCannotBeMadeSafely) {
    QTemporaryDir dir;
    fixture::writeTable(dir.filePath("t.db").toStdString(), makeSpec(4, 2, true));
    const Files before = readFolder(dir.path());
    for (const bool folder : {false, true}) {
        paradox::MemoryFileSystem fs = inMemory(before);
        if (folder)
            fs.setFolderReadOnly(kMem, true);
        else
            fs.setReadOnly(kTable, true);
        Installed in(fs);
        auto t = paradox::Table::open(kTable, true);
        try {
            t->deleteRecord(1);
            ADD_FAILURE() << "deleted, read-only folder " << folder;
        } catch (const paradox::Error& e) {
            EXPECT_EQ(e.kind(), paradox::ErrorKind::ReadOnly) << e.what();
            EXPECT_NE(std::string(e.what()).find(folder ? kJournal : kTable), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(t->recordCount(), 4u);
        EXPECT_EQ(contents(fs), before);
    }
}

// The journal through the system's files: a deletion cut short on disk is undone by the next
// open there.
TEST(CrashedDeleteOnDisk, TheNextOpenUndoesIt) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("t.db").toStdString();
    fixture::writeTable(path, makeSpec(9, 3, true));
    const Files before = readFolder(dir.path());
    paradox::MemoryFileSystem fs = inMemory(before);
    fs.crashAt(6); // journal created, written, synced, its folder synced; two table writes
    {
        Installed in(fs);
        auto t = paradox::Table::open(kTable, true);
        EXPECT_THROW(t->deleteRecord(3), paradox::MemoryFileSystem::Crash);
    }
    const Files crashed = contents(fs);
    ASSERT_TRUE(crashed.count("t.db-journal"));
    ASSERT_NE(crashed.at("t.db"), before.at("t.db"));
    writeFolder(crashed, dir.path());
    auto t = paradox::Table::open(path, true);
    EXPECT_EQ(t->recordCount(), 9u);
    EXPECT_EQ(readFolder(dir.path()), before);
}

} // namespace
