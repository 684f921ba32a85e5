// Reading records as views (Table::viewRecord) gives every field exactly as Table::value does:
// text in place or converted, numbers, dates, memos of both .MB block kinds, empty fields, and
// the same errors from a damaged table.

#include "platform/paradox/Table.h"
#include "tests/support/Inputs.h"
#include "tests/support/ParadoxWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>

namespace {

using fixture::TableSpec;
using paradox::FieldType;
using paradox::Value;

// Texts that change length and code from row to row; memos held in the record, in
// sub-allocated blocks and in blocks of their own; empty fields between.
TableSpec mixed() {
    // A record takes 206 bytes, so three fit a 1 KiB block and the 25 rows fill nine blocks. The
    // chainBroken damage below relies on this block size and on there being several blocks.
    TableSpec spec;
    spec.codePage = 850;
    spec.blockSizeKiB = 1;
    spec.recordsPerBlock = 3;
    spec.reverseBlocks = true;
    spec.columns = {{"Id", FieldType::Long, 4},      {"Name", FieldType::Alpha, 40},
                    {"Notes", FieldType::Memo, 20},  {"Weight", FieldType::Number, 8},
                    {"Raw", FieldType::Blob, 12},    {"Code", FieldType::Alpha, 8},
                    {"Long", FieldType::Alpha, 100}, {"More", FieldType::FormattedMemo, 14}};
    // The first text has 36 characters, one byte each in code page 850 but 41 bytes in UTF-8, so
    // the converted text is longer than the 40-byte field it came from. The last one fills the
    // field completely, leaving no zero byte to end it.
    const std::string texts[] = {"São Paulo · ÇÃÕ " + std::string(20, 'a'), "x", "", "Ação",
                                 std::string(40, 'n')};
    const std::string memos[] = {"short", std::string(3000, 'm') + " ação", "",
                                 "CAFÉ EM GRÃOS, " + std::string(200, '-'), std::string(5000, 'A')};
    // The columns step through their values at different rates, so long, short and empty fields
    // meet in changing combinations. Row 1 has "x", the memo "short", a 50-byte blob and an empty
    // last memo.
    for (int i = 0; i < 25; ++i) {
        std::vector<uint8_t> raw(static_cast<size_t>(i % 3 == 0 ? 0 : 50 * i),
                                 static_cast<uint8_t>(i));
        const std::string& text = texts[i % 5];
        const std::string& memo = memos[(i / 2) % 5];
        const std::string& other = memos[(i + 1) % 5];
        // Empty text, memos and blobs go in as null, because that is how an empty field reads
        // back. The 100-byte column ends in an accented letter after up to 96 plain ones, so a
        // check of only the start of the text would miss that it needs converting.
        spec.rows.push_back({int64_t{i}, text.empty() ? Value{} : Value{text},
                             memo.empty() ? Value{} : Value{memo},
                             i % 5 == 0 ? Value{} : Value{i * -1.5},
                             raw.empty() ? Value{} : Value{paradox::Bytes{raw}},
                             Value{std::string(i % 2 ? "AB" : "ABCDEFGH")},
                             Value{std::string(static_cast<size_t>(i * 4), 'L') + "é"},
                             other.empty() ? Value{} : Value{other}});
    }
    return spec;
}

// Every other type, in code page 1252.
TableSpec types() {
    TableSpec spec;
    spec.codePage = 1252;
    spec.columns = {{"S", FieldType::Short, 2},    {"D", FieldType::Date, 4},
                    {"T", FieldType::Time, 4},     {"TS", FieldType::Timestamp, 8},
                    {"L", FieldType::Logical, 1},  {"C", FieldType::Currency, 8},
                    {"A", FieldType::Alpha, 16},   {"B", FieldType::Bytes, 6},
                    {"G", FieldType::Graphic, 10}, {"I", FieldType::AutoInc, 4}};
    for (int i = 0; i < 12; ++i) {
        // Rows 3, 7 and 11 are empty in every column but the last, right after rows with values,
        // so anything left over in a reused view shows up.
        const bool empty = i % 4 == 3;
        auto v = [&](Value x) { return empty ? Value{} : x; };
        // The short runs from -6 to 5 to cover the sign. The odd texts use characters whose 1252
        // codes lie above 127, and the six bytes include a zero that is data and not an end.
        spec.rows.push_back(
            {v(int64_t{i - 6}), v(paradox::Date{738000 + i}), v(paradox::Time{i * 1000}),
             v(paradox::Timestamp{6.4e13 + i}), v(i % 2 == 0), v(i * 100.25),
             v(std::string(i % 2 ? "€ Œ ÿ" : "plain")),
             v(paradox::Bytes{{1, 2, 3, static_cast<uint8_t>(i), 0, 7}}),
             v(paradox::Bytes{std::vector<uint8_t>(static_cast<size_t>(200 + i), 0x55)}),
             Value{int64_t{i + 1}}});
    }
    return spec;
}

// More memo columns than the memo file keeps blocks, each memo in a sub-allocated block of
// its own: the views of one record must not lose each other.
TableSpec manyMemos() {
    TableSpec spec;
    for (int c = 0; c < 12; ++c)
        spec.columns.push_back({"M" + std::to_string(c), FieldType::Memo, 11});
    for (int i = 0; i < 4; ++i) {
        std::vector<Value> row;
        // Each column of a row gets its own letter, a to l in row 0 and b to m in row 1, so a view
        // that points at another column's memo, or at the previous row's, gives a visible
        // difference.
        for (int c = 0; c < 12; ++c)
            row.push_back(std::string(1900, static_cast<char>('a' + (c + i) % 26)));
        spec.rows.push_back(row);
    }
    return spec;
}

// Holds a function and not a finished table, so the rows are built only when the case runs.
struct Case {
    const char* name;
    TableSpec (*spec)();
};

std::string caseName(const testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

// Every field of every row, in the order given, compared with value() and with want (if any).
void expectViewsMatch(const paradox::Table& t, const std::vector<uint32_t>& rows,
                      const std::vector<std::vector<Value>>* want) {
    // One view serves all the rows, so whatever a longer or different record left in it must not
    // show in the next.
    paradox::RecordView view;
    for (uint32_t r : rows) {
        t.viewRecord(r, view);
        // Stops here on a difference, since the loop below uses the same index for the view, the
        // table and want.
        ASSERT_EQ(view.size(), t.fields().size());
        for (size_t c = 0; c < view.size(); ++c) {
            const Value got = view[c].toValue();
            // value() runs while the views of the later columns are still to be read, so this also
            // checks that reading a value, memos included, leaves the current views intact.
            EXPECT_EQ(got, t.value(r, static_cast<int>(c))) << "row " << r << " col " << c;
            // An empty field or a number shows no bytes, whatever an earlier record held there.
            using K = paradox::FieldView::Kind;
            const K kind = view[c].kind;
            if (kind != K::Text && kind != K::Bytes && kind != K::Bcd) {
                EXPECT_TRUE(view[c].bytes().empty() && view[c].text().empty())
                    << "row " << r << " col " << c;
            }
            if (want) {
                // want is indexed by row number and not by position in rows, so rows may repeat or
                // come in any order.
                EXPECT_EQ(got, (*want)[r][c]) << "row " << r << " col " << c;
            }
        }
    }
}

std::vector<uint32_t> forwardThenStrided(uint32_t n) {
    std::vector<uint32_t> rows;
    for (uint32_t i = 0; i < n; ++i) rows.push_back(i);
    // With 25 rows this goes 0, 7, 14, 21, 3 and so on, jumping between blocks. It reaches each
    // row once as long as n is not a multiple of 7.
    for (uint32_t i = 0; i < n; ++i) rows.push_back(i * 7 % n);
    return rows;
}

class ViewFixture : public testing::TestWithParam<Case> {};

TEST_P(ViewFixture, EveryFieldAsValueGivesIt) {
    QTemporaryDir dir;
    const TableSpec spec = GetParam().spec();
    const std::string path = dir.filePath("t.db").toStdString();
    fixture::writeTable(path, spec);
    auto t = paradox::Table::open(path, true);
    ASSERT_EQ(t->recordCount(), spec.rows.size());
    // The written rows are passed as well, because an error shared by value() and the views would
    // go unnoticed if they were compared only with each other.
    expectViewsMatch(*t, forwardThenStrided(t->recordCount()), &spec.rows);
}

INSTANTIATE_TEST_SUITE_P(Tables, ViewFixture,
                         testing::Values(Case{"mixed850", mixed}, Case{"types1252", types},
                                         Case{"manyMemos", manyMemos}),
                         caseName);

// The message of what fn throws; "" when it throws nothing.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// For each row: viewRecord throws exactly when some value() of the row throws, with one of
// their messages.
void expectSameErrors(const paradox::Table& t) {
    // The same view is used again after a call that threw, so a failed read must leave it fit for
    // the next record.
    paradox::RecordView view;
    for (uint32_t r = 0; r < t.recordCount(); ++r) {
        // Several fields of a row may fail with different messages, while viewRecord can report
        // only one for the whole record. Any of them is accepted, so the order in which it reads
        // the fields is left open.
        std::set<std::string> errors;
        for (int c = 0; c < static_cast<int>(t.fields().size()); ++c) {
            const std::string e = errorOf([&] { (void)t.value(r, c); });
            if (!e.empty()) errors.insert(e);
        }
        const std::string e = errorOf([&] { t.viewRecord(r, view); });
        if (errors.empty()) {
            EXPECT_EQ(e, "") << "row " << r;
        } else {
            EXPECT_TRUE(errors.count(e)) << "row " << r << ": " << e;
        }
    }
    // The row just past the end must be refused too, in an intact table as well as a damaged one.
    EXPECT_NE(errorOf([&] { t.viewRecord(t.recordCount(), view); }), "");
}

void patchFile(const std::string& path, std::function<void(std::vector<char>&)> change) {
    std::vector<char> bytes;
    {
        // The inner block closes the input before the same file is opened for truncation. The
        // whole content is in memory by then, so change may also resize it.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    change(bytes);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// apply gets both paths, though each damage touches just one of the files. It runs after the table
// is written and before it is opened.
struct Damage {
    const char* name;
    void (*apply)(const std::string& db, const std::string& mb);
};

const Damage kDamages[] = {
    {"memoFileMissing", [](const std::string&, const std::string& mb) { std::remove(mb.c_str()); }},
    {"memoFileCut",
     [](const std::string&, const std::string& mb) {
         // Keeps the start of the file, so memos stored there can still be read while later ones
         // fail.
         patchFile(mb, [](std::vector<char>& b) { b.resize(b.size() / 2); });
     }},
    {"memoBlockTypes",
     [](const std::string&, const std::string& mb) {
         patchFile(mb, [](std::vector<char>& b) {
             // Changes the first byte at 8192, 16384, 24576 and so on. The file's start and the 4
             // KiB unit at 4096 are left alone, so not every memo has to fail.
             for (size_t at = 4096 * 2; at < b.size(); at += 4096 * 2) b[at] = 9;
         });
     }},
    {"memoSlotTables",
     [](const std::string&, const std::string& mb) {
         patchFile(mb, [](std::vector<char>& b) {
             // Zeroes the byte at offset 13 of each 4 KiB unit after the first: 4109, 8205 and so
             // on.
             for (size_t at = 4096 + 12; at + 2 < b.size(); at += 4096) b[at + 1] = 0;
         });
     }},
    {"chainBroken",
     [](const std::string& db, const std::string&) {
         patchFile(db, [](std::vector<char>& b) {
             // The header size is a little-endian 16-bit number at offset 2, and the data blocks
             // follow the header. Without the casts a byte above 127 would be negative where char
             // is signed and spoil the sum.
             const size_t head = static_cast<uint8_t>(b[2]) | static_cast<uint8_t>(b[3]) << 8;
             // Starts at the second 1 KiB block and takes every other one. Its first two bytes,
             // the link to the next block, become 0x7F7F, or 32639, far beyond the nine blocks of
             // the table.
             for (size_t at = head + 1024; at + 1 < b.size(); at += 2048)
                 b[at] = b[at + 1] = static_cast<char>(0x7F);
         });
     }},
};

class ViewDamaged : public testing::TestWithParam<Damage> {};

TEST_P(ViewDamaged, SameErrorsAsValue) {
    QTemporaryDir dir;
    const std::string db = dir.filePath("t.db").toStdString();
    fixture::writeTable(db, mixed());
    GetParam().apply(db, dir.filePath("t.mb").toStdString());
    std::unique_ptr<paradox::Table> t;
    // Opening must succeed even with the memo file gone or a link broken: the damage may show only
    // when records are read, which is what the comparison needs.
    const std::string openError = errorOf([&] { t = paradox::Table::open(db, true); });
    ASSERT_EQ(openError, "");
    expectSameErrors(*t);
}

INSTANTIATE_TEST_SUITE_P(Tables, ViewDamaged, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& i) {
                             return std::string(i.param.name);
                         });

// Every real sample table: the views give what value() gives, or the same errors.
TEST(ViewSamples, EveryFieldOfEveryRecordAsValue) {
    const QString root = testsupport::samplesDir();
    REQUIRE_INPUT(!root.isEmpty(), "sample tables (shared/paradox-samples beside the checkout)");
    int tables = 0;
    for (const QString& sub : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir d(QDir(root).filePath(sub));
        for (const QString& f : d.entryList({"*.db", "*.DB"}, QDir::Files)) {
            const std::string path = d.filePath(f).toStdString();
            SCOPED_TRACE(path);
            std::unique_ptr<paradox::Table> t;
            // Tables that refuse to open, such as those with a password, are passed over and not
            // counted; the check at the end makes sure that at least one did open.
            if (!errorOf([&] { t = paradox::Table::open(path, false); }).empty()) continue;
            ++tables;
            bool damaged = false;
            // Looks for the first value that throws. expectViewsMatch catches nothing, so a table
            // with unreadable fields has to go to expectSameErrors instead.
            for (uint32_t r = 0; r < t->recordCount() && !damaged; ++r)
                for (int c = 0; c < static_cast<int>(t->fields().size()) && !damaged; ++c)
                    damaged = !errorOf([&] { (void)t->value(r, c); }).empty();
            if (damaged) {
                expectSameErrors(*t);
                continue;
            }
            std::vector<uint32_t> rows;
            for (uint32_t r = 0; r < t->recordCount(); ++r) rows.push_back(r);
            // No expected values are passed: here the views only have to agree with value().
            expectViewsMatch(*t, rows, nullptr);
        }
    }
    EXPECT_GT(tables, 0);
}

} // namespace
