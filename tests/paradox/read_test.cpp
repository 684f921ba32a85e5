// Reading into reused values, a field or a whole record at a time: whatever a value held before
// (another type, a longer text or blob), what comes out is the field, in any order of rows and
// columns across blocks.

#include "platform/paradox/Table.h"
#include "tests/support/ParadoxWriter.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <numeric>

namespace {

using fixture::TableSpec;
using paradox::FieldType;
using paradox::Value;

// Rows whose texts and blobs change length from row to row; memos held in the record, in
// sub-allocated blocks and in blocks of their own; empty fields between.
TableSpec mixedSpec() {
    TableSpec spec;
    spec.codePage = 850;
    spec.blockSizeKiB = 1;
    spec.recordsPerBlock = 3;
    spec.reverseBlocks = true;
    spec.columns = {{"Id", FieldType::Long, 4},     {"Name", FieldType::Alpha, 40},
                    {"Notes", FieldType::Memo, 20}, {"Weight", FieldType::Number, 8},
                    {"Raw", FieldType::Blob, 12},   {"Code", FieldType::Alpha, 8}};
    const std::string texts[] = {"São Paulo · ÇÃÕ " + std::string(20, 'a'), "x", "", "Ação"};
    const std::string memos[] = {"short", std::string(3000, 'm') + " ação", "",
                                 "CAFÉ EM GRÃOS, " + std::string(200, '-')};
    for (int i = 0; i < 20; ++i) {
        std::vector<uint8_t> raw(static_cast<size_t>(i % 3 == 0 ? 0 : 50 * i),
                                 static_cast<uint8_t>(i));
        const std::string& text = texts[i % 4];
        const std::string& memo = memos[(i / 2) % 4];
        spec.rows.push_back({int64_t{i}, text.empty() ? Value{} : Value{text},
                             memo.empty() ? Value{} : Value{memo},
                             i % 5 == 0 ? Value{} : Value{i * 1.5},
                             raw.empty() ? Value{} : Value{paradox::Bytes{raw}},
                             Value{std::string(i % 2 ? "AB" : "ABCDEFG")}});
    }
    return spec;
}

struct Order {
    const char* name;
    std::vector<uint32_t> (*rows)(uint32_t n);
};

std::vector<uint32_t> forward(uint32_t n) {
    std::vector<uint32_t> r(n);
    std::iota(r.begin(), r.end(), 0u);
    return r;
}
std::vector<uint32_t> backward(uint32_t n) {
    std::vector<uint32_t> r = forward(n);
    std::reverse(r.begin(), r.end());
    return r;
}
// Jumps forward and back over several blocks.
std::vector<uint32_t> strided(uint32_t n) {
    std::vector<uint32_t> r;
    for (uint32_t i = 0; i < n; ++i) r.push_back(i * 7 % n);
    return r;
}

class ReadInto : public testing::TestWithParam<Order> {};

TEST_P(ReadInto, ReusedValuesGiveEachField) {
    QTemporaryDir dir;
    const TableSpec spec = mixedSpec();
    const std::string path = dir.filePath("mixed.db").toStdString();
    fixture::writeTable(path, spec);
    auto t = paradox::Table::open(path, true);
    ASSERT_EQ(t->recordCount(), spec.rows.size());
    const int cols = static_cast<int>(spec.columns.size());
    // One value per column, and one shared by all columns (so its type changes every read).
    std::vector<Value> perColumn(static_cast<size_t>(cols));
    Value shared = std::string(5000, 'z');
    std::vector<Value> record(2, Value{std::string(300, 'r')});
    for (uint32_t row : GetParam().rows(t->recordCount())) {
        t->readRecord(row, record);
        EXPECT_EQ(record, spec.rows[row]) << "row " << row;
        for (int c = 0; c < cols; ++c) {
            const Value& want = spec.rows[row][static_cast<size_t>(c)];
            t->read(row, c, perColumn[static_cast<size_t>(c)]);
            EXPECT_EQ(perColumn[static_cast<size_t>(c)], want) << "row " << row << " col " << c;
            t->read(row, cols - 1 - c, shared);
            EXPECT_EQ(shared, spec.rows[row][static_cast<size_t>(cols - 1 - c)])
                << "row " << row << " col " << cols - 1 - c;
            EXPECT_EQ(t->value(row, c), want);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, ReadInto,
                         testing::Values(Order{"forward", forward}, Order{"backward", backward},
                                         Order{"strided", strided}),
                         [](const testing::TestParamInfo<Order>& i) {
                             return std::string(i.param.name);
                         });

// After a deletion the next read of the same row gives the record that moved up.
TEST(ReadInto, SameRowAfterDeletionIsTheNextRecord) {
    QTemporaryDir dir;
    const TableSpec spec = mixedSpec();
    const std::string path = dir.filePath("mixed.db").toStdString();
    fixture::writeTable(path, spec);
    auto t = paradox::Table::open(path, true);
    Value v;
    for (uint32_t row : {4u, 2u, 0u, 5u}) {
        t->read(row, 0, v);
        const Value before = v;
        t->deleteRecord(row);
        t->read(row, 0, v);
        EXPECT_NE(v, before);
        EXPECT_EQ(std::get<int64_t>(v), std::get<int64_t>(before) + 1);
    }
}

} // namespace
