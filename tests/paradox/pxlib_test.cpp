// Tables written by pxlib, an independent writer of the format, read through the engine; and
// deletions from them, read back again.

#include "platform/paradox/Table.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <span>
// pxlib's header has no C++ linkage guards.
extern "C" {
#include <paradox.h>
}

namespace {

using paradox::Value;

// With 150 rows the deletion test below reaches the last row: two deletions leave 148, so index
// 147 is then the end of the table.
constexpr int kRows = 150;

// Writes a non-indexed table with pxlib: alpha, long, short, number, logical, date.
void writeWithPxlib(const std::string& path) {
    pxfield_t fields[6] = {
        {const_cast<char*>("Name"), pxfAlpha, 20, 0},
        {const_cast<char*>("Count"), pxfLong, 4, 0},
        {const_cast<char*>("Small"), pxfShort, 2, 0},
        {const_cast<char*>("Weight"), pxfNumber, 8, 0},
        {const_cast<char*>("Done"), pxfLogical, 1, 0},
        {const_cast<char*>("When"), pxfDate, 4, 0},
    };
    pxdoc_t* doc = PX_new();
    ASSERT_NE(doc, nullptr);
    // pxlib takes over the field array and frees it with the document.
    auto* owned = static_cast<pxfield_t*>(doc->malloc(doc, sizeof fields, "fields"));
    // The array still points at string literals after the copy, and pxlib frees the names too, so
    // each one is replaced by a copy from the document's own allocator.
    std::memcpy(owned, fields, sizeof fields);
    for (auto& f : std::span(owned, 6)) {
        char* name = static_cast<char*>(doc->malloc(doc, std::strlen(f.px_fname) + 1, "name"));
        std::strcpy(name, f.px_fname);
        f.px_fname = name;
    }
    ASSERT_EQ(PX_create_file(doc, owned, 6, path.c_str(), pxfFileTypNonIndexDB), 0);
    PX_set_tablename(doc, "pxlib");
    // The six widths add up to 39 bytes (20+4+2+8+1+4); the offsets 0, 20, 24, 26, 34 and 35 below
    // are their running sums and must follow any change to the fields.
    std::vector<char> rec(static_cast<size_t>(PX_get_recordsize(doc)));
    for (int i = 0; i < kRows; ++i) {
        // One buffer serves all rows, so it is cleared to keep bytes of the previous row out of
        // the next.
        std::fill(rec.begin(), rec.end(), 0);
        char* p = rec.data();
        const std::string name = "row " + std::to_string(i);
        PX_put_data_alpha(doc, p, 20, const_cast<char*>(name.c_str()));
        PX_put_data_long(doc, p + 20, 4, i * 1000 - 50000);
        PX_put_data_short(doc, p + 24, 2, static_cast<short>(i - 75));
        PX_put_data_double(doc, p + 26, 8, i * 0.25 - 10);
        PX_put_data_byte(doc, p + 34, 1, static_cast<char>(i % 2)); // pxlib adds the 0x80
        PX_put_data_long(doc, p + 35, 4, paradox::daysFromCivil(2000, 1, 1) + i);
        ASSERT_GE(PX_put_record(doc, rec.data()), 0);
    }
    PX_close(doc);
    PX_delete(doc);
}

// Repeats the formulas of the writer, in the types the engine returns: long and short both come
// back as int64_t. Row 3 is "row 3", -47000, -72, -9.25, true and 4 January 2000.
std::vector<Value> expectedRow(int i) {
    return {std::string("row ") + std::to_string(i),
            int64_t{i * 1000 - 50000},
            int64_t{i - 75},
            i * 0.25 - 10,
            i % 2 == 1,
            paradox::Date{paradox::daysFromCivil(2000, 1, 1) + i}};
}

TEST(Pxlib, EngineReadsAndDeletesFromItsTables) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("px.db").toStdString();
    PX_boot();
    writeWithPxlib(path);
    PX_shutdown();
    std::vector<int> rows(kRows);
    for (int i = 0; i < kRows; ++i) rows[size_t(i)] = i;
    {
        // The block ends the table's life before the file is opened again, so the second pass
        // reads what the deletions left in the file.
        auto t = paradox::Table::open(path, true);
        ASSERT_EQ(t->recordCount(), uint32_t(kRows));
        ASSERT_EQ(t->fields().size(), 6u);
        EXPECT_EQ(t->fields()[3].name, "Weight");
        for (uint32_t r = 0; r < t->recordCount(); ++r)
            for (int c = 0; c < 6; ++c)
                ASSERT_EQ(t->value(r, c), expectedRow(int(r))[size_t(c)]) << r << "/" << c;
        // Each index counts in the table as already shortened, and rows drops the same entry to
        // stay in step. The original rows removed are 0, 71, 149 and 21, leaving 146.
        for (uint32_t del : {0u, 70u, 147u, 20u})
            t->deleteRecord(del), rows.erase(rows.begin() + del);
    }
    auto t = paradox::Table::open(path, true);
    ASSERT_EQ(t->recordCount(), rows.size());
    for (uint32_t r = 0; r < t->recordCount(); ++r)
        for (int c = 0; c < 6; ++c)
            ASSERT_EQ(t->value(r, c), expectedRow(rows[r])[size_t(c)]) << r << "/" << c;
}

} // namespace
