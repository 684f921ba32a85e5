// Opening tables: exclusive access against openers in this and other processes, companion
// files, and damaged or hostile files, which must give an engine error naming the file.

#include "platform/paradox/Table.h"
#include "tests/paradox/RawTable.h"
#include "tests/support/ParadoxWriter.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <QFile>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using paradox::FieldType;

// Twelve records of 18 bytes each (a 4-byte Id and a 14-byte memo field), four to a block, so
// three data blocks hold rows 0-3, 4-7 and 8-11. Id equals the row number, which lets a test tell
// which record it has read. The damage cases patch fixed offsets and counts, so a change to the
// columns, the row count or the block fill must be carried into them.
fixture::TableSpec smallSpec() {
    fixture::TableSpec s;
    s.columns = {{"Id", FieldType::Long, 4}, {"Notes", FieldType::Memo, 14}};
    // Rows 0, 3, 6 and 9 get 5000 characters and the others 100, so the memo file holds both long
    // blobs in blocks of their own and short ones reached through slots of a shared block.
    for (int i = 0; i < 12; ++i)
        s.rows.push_back({int64_t{i}, std::string(i % 3 ? 100 : 5000, 'm')});
    s.recordsPerBlock = 4;
    s.keyFields = 1;
    return s;
}

// Returns an empty string when f raises no paradox::Error, so a search for expected text fails on
// success too. Exceptions of other types pass through to gtest, which fails the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const paradox::Error& e) {
        return e.what();
    }
    return "";
}

// The kind of the engine error f raises; fails the test when it raises none.
paradox::ErrorKind kindOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const paradox::Error& e) {
        return e.kind();
    }
    // ADD_FAILURE records the failure and carries on, whereas FAIL returns void and could not be
    // used in a function with a result. The value returned after it only satisfies the signature.
    ADD_FAILURE() << "no error";
    return paradox::ErrorKind::System;
}

// Opens path in a child process; returns the child's error text, empty when it opened.
std::string openInChild(const std::string& path, bool exclusive) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The table is a temporary, so a successful open is closed again before the child reports.
        const std::string e = errorOf([&] { paradox::Table::open(path, exclusive); });
        (void)!write(fds[1], e.data(), e.size());
        // _exit ends the child without running exit handlers or flushing stdio buffers copied from
        // the parent, so the forked test program does not print or clean up a second time.
        _exit(0);
    }
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the pipe after the child exits.
    close(fds[1]);
    std::string out;
    char buf[512];
    // A read may return only part of the text, so pieces are appended until read gives 0 at the
    // end of the pipe or a negative value on error.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fds[0]);
    // Reaps the child so that it does not stay behind as a zombie. Its exit status is not needed,
    // since the pipe carried the result.
    waitpid(pid, nullptr, 0);
    return out;
}

// Gives each test a fresh keyed table in its own temporary directory. The upper-case name matters
// to CompanionFilesAreLockedToo, which looks for LOCK.MB and LOCK.PX beside it.
class Exclusive : public testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath("LOCK.DB").toStdString();
        fixture::writeTable(path, smallSpec());
    }
    QTemporaryDir dir;
    std::string path;
};

TEST_F(Exclusive, SecondOpenerInThisProcessIsRefusedUntilClosed) {
    auto first = paradox::Table::open(path, true);
    // Taken while the first opener holds the table, and compared after the refused opens, to show
    // that a refusal leaves the bytes on disk unchanged.
    const auto before = rawtable::slurp(path);
    // An exclusive holder shuts out readers as well as writers, so both modes must be refused.
    for (bool exclusive : {true, false}) {
        const std::string e = errorOf([&] { paradox::Table::open(path, exclusive); });
        EXPECT_NE(e.find("in use"), std::string::npos) << e;
        EXPECT_NE(e.find(path), std::string::npos) << e;
        EXPECT_EQ(kindOf([&] { paradox::Table::open(path, exclusive); }),
                  paradox::ErrorKind::InUse);
    }
    EXPECT_EQ(rawtable::slurp(path), before);
    // Destroying the table object is what gives up the exclusive hold. The open that follows would
    // be refused if the lock outlived it.
    first.reset();
    EXPECT_NO_THROW(paradox::Table::open(path, true));
}

TEST_F(Exclusive, SecondOpenerInAnotherProcessIsRefused) {
    auto first = paradox::Table::open(path, true);
    const std::string e = openInChild(path, true);
    EXPECT_NE(e.find("in use"), std::string::npos) << e;
    // Only the parent's table is released here. The second child then has to open the same path
    // without error, which openInChild reports as an empty string.
    first.reset();
    EXPECT_EQ(openInChild(path, true), "");
}

TEST_F(Exclusive, SharedOpenersExcludeOnlyExclusiveOnes) {
    auto reader = paradox::Table::open(path, false);
    // This second shared table is closed at the end of the statement, so the refusal below is
    // caused by `reader` alone.
    EXPECT_NO_THROW(paradox::Table::open(path, false));
    EXPECT_NE(errorOf([&] { paradox::Table::open(path, true); }).find("in use"), std::string::npos);
}

// The memo and index files are locked with the table: one held elsewhere blocks the open,
// names that file, and leaves the table free again.
TEST_F(Exclusive, CompanionFilesAreLockedToo) {
    for (const char* companion : {"LOCK.MB", "LOCK.PX"}) {
        const std::string other = dir.filePath(companion).toStdString();
        // Opened without O_CREAT, so the assertion below also proves that the fixture really wrote
        // this companion file.
        const int fd = ::open(other.c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        // Zeroing matters: a start and length of 0 lock the whole file however long it grows, and
        // the F_OFD commands require l_pid to be 0.
        struct flock fl = {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        // An open file description lock conflicts with locks taken through another descriptor even
        // within this process. A classic F_SETLK lock belongs to the process and would not stand
        // in for a foreign opener here.
        ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &fl), 0);
        const std::string e = errorOf([&] { paradox::Table::open(path, true); });
        EXPECT_NE(e.find("in use"), std::string::npos) << e;
        EXPECT_NE(e.find(other), std::string::npos) << e;
        EXPECT_EQ(kindOf([&] { paradox::Table::open(path, true); }), paradox::ErrorKind::InUse);
        ::close(fd);
        // Succeeds only if the two refused opens above left no lock behind on the table or on its
        // other companion.
        EXPECT_NO_THROW(paradox::Table::open(path, true)) << companion;
    }
}

TEST(Open, MissingFileAndOtherExtension) {
    QTemporaryDir dir;
    const std::string missing = dir.filePath("none.db").toStdString();
    EXPECT_NE(errorOf([&] { paradox::Table::open(missing, true); }).find(missing),
              std::string::npos);
    EXPECT_EQ(kindOf([&] { paradox::Table::open(missing, true); }), paradox::ErrorKind::NotFound);
    // Any extension: the table is a Paradox table all the same, its memo file found beside it.
    const std::string odd = dir.filePath("bl.txt").toStdString();
    // The table is written as bl.db and only that file is renamed, so the memo file keeps the name
    // bl.mb and must be found from bl.txt.
    fixture::writeTable(dir.filePath("bl.db").toStdString(), smallSpec());
    ASSERT_TRUE(QFile::rename(dir.filePath("bl.db"), dir.filePath("bl.txt")));
    auto t = paradox::Table::open(odd, true);
    // Row 0 has a 5000-character memo, so equality proves that the memo file was located and read
    // in full.
    EXPECT_EQ(t->value(0, 1), paradox::Value(std::string(5000, 'm')));
}

// A memo file that is missing or damaged fails the memo read, not the open nor other fields.
TEST(Open, MissingMemoFileFailsOnlyTheMemo) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("m.db").toStdString();
    fixture::writeTable(path, smallSpec());
    ASSERT_TRUE(QFile::remove(dir.filePath("m.mb")));
    auto t = paradox::Table::open(path, true);
    EXPECT_EQ(t->value(0, 0), paradox::Value(int64_t{0}));
    const std::string e = errorOf([&] { t->value(0, 1); });
    EXPECT_NE(e.find("Memo file"), std::string::npos) << e;
    EXPECT_NE(e.find(dir.filePath("m.mb").toStdString()), std::string::npos) << e;
    EXPECT_EQ(kindOf([&] { t->value(0, 1); }), paradox::ErrorKind::MemoFileMissing);
    // Read after the failed memo reads, to show that the failure does not make the open table
    // unusable for later records.
    EXPECT_EQ(t->value(1, 0), paradox::Value(int64_t{1}));
}

// A last block cut short by the end of the file, with all its records there, is whole.
TEST(Open, LastBlockCutAfterItsRecords) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("cut.db").toStdString();
    fixture::TableSpec s = smallSpec();
    s.keyFields = 0;
    // Dropping rows 10 and 11 leaves the third block half full, so there are unused bytes after
    // its records that can be cut off.
    s.rows.resize(10); // blocks of 4, 4 and 2 records
    fixture::writeTable(path, s);
    auto bytes = rawtable::slurp(path);
    const size_t recSize = rawtable::le16(bytes, 0);
    // Header 2048, two full blocks 4096, then a 6-byte block header and two records of 18 bytes:
    // 6186 bytes. The file ends exactly after record 9 instead of at the block boundary at 8192.
    bytes.resize(2048 + 2 * 2048 + 6 + 2 * recSize);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    auto t = paradox::Table::open(path, true);
    ASSERT_EQ(t->recordCount(), 10u);
    EXPECT_EQ(t->value(9, 0), paradox::Value(int64_t{9}));
    // Deleting from the short block checks that it can be changed too, not only read. Record 9
    // moves up to position 8, so Id 9 is expected there.
    t->deleteRecord(8);
    EXPECT_EQ(t->value(8, 0), paradox::Value(int64_t{9}));
}

// Damage done to a good table: each must be an engine error of the kind and with the message
// given, naming the damaged file.
struct Damage {
    // Becomes the suffix of the test name, so it must be unique among the cases and made of
    // characters gtest accepts there.
    const char* name;
    const char* file; // which file to damage: "db" or "mb"
    // Gets the whole file as bytes and may patch, shorten or empty it. What it leaves is written
    // back as the complete file.
    std::function<void(std::vector<uint8_t>&)> apply;
    paradox::ErrorKind kind;
    const char* message;         // the whole message before ": <file>"
    // Needed when the damage is a bad memo pointer or length inside a record: the bytes changed
    // are in the table, but the error blames the memo file.
    const char* named = nullptr; // the file the message names ("db" or "mb"), if not `file`
};

// Stores the low byte first and drops bits above 16, so 0xFFEE becomes EE FF. The checked at()
// throws when an offset lies outside the file, instead of writing past the buffer.
void put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
    b.at(at) = uint8_t(v);
    b.at(at + 1) = uint8_t(v >> 8);
}
// Low half first, so 0x12345678 is stored as 78 56 34 12.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
// Offsets in the fixture: header 2048 bytes, 2 KiB blocks, records of 18 bytes.
constexpr size_t kBlock1 = 2048, kBlock2 = 4096;

// gtest finds this by argument-dependent lookup when it prints a parameter. Without it a failure
// would show the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// The fixture with its bytes changed by `apply`, at dir/name.
std::string damagedTable(const QTemporaryDir& dir, const char* name,
                         const std::function<void(std::vector<uint8_t>&)>& apply) {
    const std::string path = dir.filePath(name).toStdString();
    fixture::TableSpec s = smallSpec();
    // Without a key, the tests that use this helper deal with the data blocks and the header
    // alone.
    s.keyFields = 0;
    fixture::writeTable(path, s);
    auto bytes = rawtable::slurp(path);
    apply(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

class Damaged : public testing::TestWithParam<Damage> {};

TEST_P(Damaged, GivesItsErrorNamingTheFile) {
    const Damage& d = GetParam();
    QTemporaryDir dir;
    const std::string path = dir.filePath("d.db").toStdString();
    const std::string memo = dir.filePath("d.mb").toStdString();
    fixture::writeTable(path, smallSpec());
    // One side is made a std::string so that the text is compared, not the two pointers.
    const std::string target = d.file == std::string("db") ? path : memo;
    auto bytes = rawtable::slurp(target);
    d.apply(bytes);
    {
        // The inner scope closes the stream, and so flushes it, before the table is opened.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const std::string named = d.named ? (d.named == std::string("db") ? path : memo) : target;
    try {
        auto t = paradox::Table::open(path, true);
        // Some damage is refused by open, but a broken chain, block or memo may show only when it
        // is reached. Reading every field of every record covers both, and the first error ends
        // the loop.
        for (uint32_t r = 0; r < t->recordCount(); ++r)
            for (int c = 0; c < int(t->fields().size()); ++c) t->value(r, c);
        FAIL() << "no error";
    } catch (const paradox::Error& e) {
        // Compares the full text, so a changed wording, a missing file name or the wrong file
        // fails the case.
        EXPECT_EQ(e.what(), std::string(d.message) + ": " + named);
        EXPECT_EQ(e.kind(), d.kind) << paradox::errorKindName(e.kind());
    }
}

using K = paradox::ErrorKind;

// A block starts with its next-block number; the 16 bits at +4 hold (records - 1) * 18. Four
// records give 54, so writing 4 * 18 = 72 claims a fifth, and 7 is no multiple of 18. Records
// start at +6, with the memo pointer at byte 8 and its length at byte 12. Thus kBlock1 + 6 + 8 is
// the pointer of row 0, a long memo, and adding 18 reaches row 1, a short one whose pointer's low
// byte selects the slot.
INSTANTIATE_TEST_SUITE_P(
    Cases, Damaged,
    testing::Values(
        Damage{"emptyFile", "db", [](auto& b) { b.clear(); }, K::NotATable,
               "Not a Paradox table (header too short)"},
        Damage{"headerCut", "db", [](auto& b) { b.resize(60); }, K::NotATable,
               "Not a Paradox table (header too short)"},
        Damage{"fieldsCut", "db", [](auto& b) { b.resize(0x79); }, K::Damaged,
               "Damaged table header (header size out of range)"},
        Damage{"unknownVersion", "db", [](auto& b) { b[0x39] = 99; }, K::UnsupportedVersion,
               "Unsupported Paradox table version (id 99)"},
        Damage{"headerSizePastFile", "db", [](auto& b) { put16(b, 2, 0xFFFF); }, K::Damaged,
               "Damaged table header (header size out of range)"},
        Damage{"blockSizeZero", "db", [](auto& b) { b[5] = 0; }, K::NotATable,
               "Not a Paradox table"},
        Damage{"recordSizeZero", "db", [](auto& b) { put16(b, 0, 0); }, K::Damaged,
               "Damaged table header (record size out of range)"},
        Damage{"recordSizeWrong", "db", [](auto& b) { put16(b, 0, 17); }, K::Damaged,
               "Damaged table header (field sizes do not match the record size)"},
        Damage{"noFields", "db", [](auto& b) { put16(b, 0x21, 0); }, K::Damaged,
               "Damaged table header (field count out of range)"},
        Damage{"tooManyFields", "db", [](auto& b) { put16(b, 0x21, 0x7FFF); }, K::Damaged,
               "Damaged table header (field count out of range)"},
        Damage{"unknownFieldType", "db", [](auto& b) { b[0x78] = 0x42; }, K::Damaged,
               "Unknown field type 66 in field 1"},
        Damage{"fieldSizePastRecord", "db", [](auto& b) { b[0x7B] = 200; }, K::Damaged,
               "Damaged table header (field sizes do not match the record size)"},
        Damage{"recordCountOverflows", "db", [](auto& b) { put32(b, 6, 0xFFFFFFFF); }, K::Damaged,
               "Damaged table header (record count larger than the file)"},
        Damage{"recordCountTooHigh", "db", [](auto& b) { put32(b, 6, 13); }, K::Damaged,
               "Damaged table (fewer records in the blocks than the header counts)"},
        // The blocks and the header disagree on the number of records: found where reading
        // reaches the disagreement, never read short.
        Damage{"headerCountsOneFewer", "db", [](auto& b) { put32(b, 6, 11); }, K::Damaged,
               "Damaged table (more records in the blocks than the header counts)"},
        Damage{"headerCountsABlockFewer", "db", [](auto& b) { put32(b, 6, 8); }, K::Damaged,
               "Damaged table (the block chain is longer than the header counts)"},
        Damage{"blockHoldsOneMore", "db", [](auto& b) { put16(b, kBlock1 + 4, 4 * 18); },
               K::Damaged, "Damaged table (more records in the blocks than the header counts)"},
        Damage{"chainEndsEarly", "db", [](auto& b) { put16(b, kBlock2, 0); }, K::Damaged,
               "Damaged table (fewer records in the blocks than the header counts)"},
        Damage{"firstBlockPastFile", "db", [](auto& b) { put16(b, 0x0E, 500); }, K::Damaged,
               "Damaged table header (first block out of range)"},
        Damage{"chainLoops", "db", [](auto& b) { put16(b, kBlock2, 1); }, K::Damaged,
               "Damaged table (the block chain loops)"},
        Damage{"nextBlockPastFile", "db", [](auto& b) { put16(b, kBlock1, 900); }, K::Damaged,
               "Damaged table (block number 900 out of range)"},
        Damage{"blockClaimsTooMany", "db", [](auto& b) { put16(b, kBlock1 + 4, 0x7FF0 / 18 * 18); },
               K::Damaged, "Damaged table (too many records in block 1)"},
        Damage{"blockCountNotARecord", "db", [](auto& b) { put16(b, kBlock1 + 4, 7); }, K::Damaged,
               "Damaged table (bad record count in block 1)"},
        Damage{"lastBlockCut", "db", [](auto& b) { b.resize(b.size() - 2048 + 20); }, K::Damaged,
               "Damaged table (data block truncated)"},
        Damage{"encrypted", "db", [](auto& b) { put32(b, 0x5C, 0x12345678); }, K::PasswordProtected,
               "The table is password protected"},
        Damage{"indexFileAsTable", "db", [](auto& b) { b[4] = 1; }, K::NotATable,
               "Not a Paradox table (file type 1)"},
        Damage{"memoPointerPastFile", "db",
               [](auto& b) { put32(b, kBlock1 + 6 + 8, 0x7FFFFF00 | 0xFF); }, K::Damaged,
               "Damaged memo file (blob pointer out of range)", "mb"},
        Damage{"memoLengthHuge", "db", [](auto& b) { put32(b, kBlock1 + 6 + 12, 0xFFFFFFF0); },
               K::Damaged, "Damaged memo file (blob longer than the file)", "mb"},
        Damage{"memoSlotOutOfRange", "db", [](auto& b) { b[kBlock1 + 6 + 18 + 8] = 0x70; },
               K::Damaged, "Damaged memo file (slot out of range)", "mb"},
        Damage{"memoFileCut", "mb", [](auto& b) { b.resize(4100); }, K::Damaged,
               "Damaged memo file (blob pointer out of range)"},
        Damage{"memoBlockWrongType", "mb",
               [](auto& b) {
                   // Starts at 4096 to leave the first block of the memo file intact, then changes
                   // the type byte of each 4 KiB step after it. Row 0 has a long memo and is the
                   // first read to fail.
                   for (size_t i = 4096; i < b.size(); i += 4096) b[i] = 4;
               },
               K::Damaged, "Damaged memo file (pointer to a block that holds no single blob)"},
        Damage{"memoSlotEmptied", "mb",
               [](auto& b) {
                   // Only blocks of type 3, which hold the short memos, lose the 320 bytes at
                   // offset 12. The long memo of row 0 still reads, and the 100-character one of
                   // row 1 meets an empty slot.
                   for (size_t blk = 4096; blk + 4096 <= b.size(); blk += 4096)
                       if (b[blk] == 3)
                           std::fill(b.begin() + long(blk + 12), b.begin() + long(blk + 332), 0);
               },
               K::Damaged, "Damaged memo file (empty slot)"}),
    [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

// A reader that jumps to the last row walks the block headers only, and finds the
// disagreement all the same.
TEST(Open, JumpToTheLastRowFindsACountDisagreement) {
    QTemporaryDir dir;
    // With 8, row 7 ends block 2 while a third block with four records still follows. With 11, row
    // 10 lies in block 3, whose four records bring the total to 12.
    for (uint32_t count : {8u, 11u}) {
        const std::string path = damagedTable(dir, "j.db", [&](auto& b) { put32(b, 6, count); });
        auto t = paradox::Table::open(path, true);
        // The open above is outside errorOf, so it must succeed; the disagreement has to surface
        // in this first read.
        const std::string e = errorOf([&] { t->value(count - 1, 0); });
        EXPECT_NE(e.find("Damaged table ("), std::string::npos) << count << ": " << e;
        EXPECT_EQ(kindOf([&] { t->value(count - 1, 0); }), paradox::ErrorKind::Damaged);
    }
}

// Empty blocks that follow the last counted record lose nothing: the table reads whole.
TEST(Open, EmptyBlocksAfterTheLastRecordAreNoDamage) {
    QTemporaryDir dir;
    const std::string path = damagedTable(dir, "e.db", [](auto& b) {
        put32(b, 6, 8);
        // 0x10000 - 18 is 0xFFEE, or -18 as a signed 16-bit number. By the rule (records - 1) * 18
        // that means zero records, so the blocks hold the 8 that the header now counts.
        put16(b, 2048 + 2 * 2048 + 4, 0x10000 - 18); // block 3 holds no record
    });
    auto t = paradox::Table::open(path, true);
    ASSERT_EQ(t->recordCount(), 8u);
    for (uint32_t r = 0; r < 8; ++r) EXPECT_EQ(t->value(r, 0), paradox::Value(int64_t(r)));
}

} // namespace

// The message tells a file that is no Paradox table from a table of a version we do not read.
TEST(Open, NamesWhatKindOfFileWasRefused) {
    const struct {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> apply;
        const char* message;
        paradox::ErrorKind kind;
    } cases[] = {
        {"text",
         [](auto& b) {
             // 2048 bytes is longer than the cut headers of the Damaged cases, so the text is
             // refused for its content and not for its length.
             const std::string t(2048, 'x');
             b.assign(t.begin(), t.end());
         },
         "Not a Paradox table", paradox::ErrorKind::NotATable},
        {"unknown version", [](auto& b) { b[0x39] = 99; }, "Unsupported Paradox table version",
         paradox::ErrorKind::UnsupportedVersion},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("k.db").toStdString();
        fixture::writeTable(path, smallSpec());
        auto bytes = rawtable::slurp(path);
        c.apply(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Nothing is read from the table, so open itself must refuse both files.
        const std::string e = errorOf([&] { paradox::Table::open(path, true); });
        EXPECT_NE(e.find(c.message), std::string::npos) << c.name << ": " << e;
        EXPECT_EQ(kindOf([&] { paradox::Table::open(path, true); }), c.kind) << c.name;
    }
}
