#pragma once
// What the fuzz target does with one input, shared with the regression test that replays the
// inputs it once failed on. An input is: the .DB, .MB and .PX lengths (u32 each, little-endian),
// then the .DB, .MB and .PX bytes, and the rest: a deletion journal left beside the table
// (usually empty). The files live in memory, behind the engine's file layer: no disk, no syncs.

#include "platform/paradox/MemoryFiles.h"
#include "platform/paradox/RecordView.h"
#include "platform/paradox/Table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzzharness {

inline uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Bytes of the input that the packers put in front of the files.
constexpr size_t kLengthsBytes = 12;

// Every byte a view points at, touched, so the sanitizer sees a view that reaches past its buffer.
inline void touch(const paradox::RecordView& view) {
    volatile uint8_t sink = 0;
    for (const paradox::FieldView& f : view.fields())
        for (uint8_t b : f.bytes()) sink = sink ^ b;
}

// Opens the table, reads every value of every record, then every record as views, deletes the
// first record and reads the rest again. Engine errors are expected; anything else is a fault.
inline void run(const uint8_t* data, size_t size) {
    if (size < kLengthsBytes) return;
    const uint8_t* p = data + kLengthsBytes;
    size_t left = size - kLengthsBytes;
    size_t lengths[3];
    for (int i = 0; i < 3; ++i) {
        lengths[i] = le32(data + 4 * i) > left ? left : le32(data + 4 * i);
        left -= lengths[i];
    }
    paradox::MemoryFileSystem fs;
    const char* const names[3] = {"/t/t.db", "/t/t.mb", "/t/t.px"};
    for (int i = 0; i < 3; ++i) {
        if (i == 0 || lengths[i] > 0) fs.put(names[i], std::vector<uint8_t>(p, p + lengths[i]));
        p += lengths[i];
    }
    if (left > 0) fs.put("/t/t.db-journal", std::vector<uint8_t>(p, p + left));
    struct Installed {
        explicit Installed(paradox::FileSystem& fs) { paradox::setFileSystem(&fs); }
        ~Installed() { paradox::setFileSystem(nullptr); }
    } installed(fs);
    try {
        auto t = paradox::Table::open(names[0], true);
        const int cols = static_cast<int>(t->fields().size());
        for (int pass = 0; pass < 2; ++pass) {
            for (uint32_t r = 0; r < t->recordCount(); ++r)
                for (int c = 0; c < cols; ++c) {
                    try {
                        t->value(r, c);
                    } catch (const paradox::Error&) {}
                }
            paradox::RecordView view;
            for (uint32_t r = 0; r < t->recordCount(); ++r) {
                try {
                    t->viewRecord(r, view);
                    touch(view);
                } catch (const paradox::Error&) {}
            }
            if (pass == 0 && t->recordCount() > 0) t->deleteRecord(0);
        }
    } catch (const paradox::Error&) {}
}

} // namespace fuzzharness
