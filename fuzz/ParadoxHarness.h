#pragma once
// What the fuzz target does with one input, shared with the regression test that replays the
// inputs it once crashed on. An input is: the .DB length and the .MB length (u32 each,
// little-endian), then the .DB bytes, the .MB bytes and the .PX bytes (the rest).

#include "platform/paradox/Table.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzzharness {

// Writes bytes to path, replacing it; false when it cannot.
inline bool writeFile(const std::string& path, const uint8_t* data, size_t n) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, n, f) == n;
    return std::fclose(f) == 0 && ok;
}

inline const std::string& workDir();

// Removes the files of the last input and the folder when the process ends.
inline void removeWorkDir() {
    for (const char* ext : {".db", ".mb", ".px"}) std::remove((workDir() + "/t" + ext).c_str());
    if (workDir() != ".") rmdir(workDir().c_str());
}

// A folder of this process's own for the files of one input. Never destroyed, so that the
// clean-up at exit can still use it.
inline const std::string& workDir() {
    static const std::string* dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/pxfuzz-XXXXXX";
        if (!mkdtemp(templ.data())) return new std::string(".");
        std::atexit(removeWorkDir);
        return new std::string(templ);
    }();
    return *dir;
}

inline uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Opens the table, reads every value of every record, deletes the first record and reads the
// rest again. Engine errors are expected; anything else is a fault.
inline void run(const uint8_t* data, size_t size) {
    if (size < 8) return;
    size_t dbLen = le32(data), mbLen = le32(data + 4);
    const uint8_t* p = data + 8;
    size_t left = size - 8;
    dbLen = dbLen > left ? left : dbLen;
    left -= dbLen;
    mbLen = mbLen > left ? left : mbLen;
    left -= mbLen;
    const std::string base = workDir() + "/t";
    if (!writeFile(base + ".db", p, dbLen)) return;
    std::remove((base + ".mb").c_str());
    std::remove((base + ".px").c_str());
    if (mbLen > 0) writeFile(base + ".mb", p + dbLen, mbLen);
    if (left > 0) writeFile(base + ".px", p + dbLen + mbLen, left);
    try {
        auto t = paradox::Table::open(base + ".db", true);
        const int cols = static_cast<int>(t->fields().size());
        for (int pass = 0; pass < 2; ++pass) {
            for (uint32_t r = 0; r < t->recordCount(); ++r)
                for (int c = 0; c < cols; ++c) {
                    try {
                        t->value(r, c);
                    } catch (const paradox::Error&) {}
                }
            if (pass == 0 && t->recordCount() > 0) t->deleteRecord(0);
        }
    } catch (const paradox::Error&) {}
}

} // namespace fuzzharness
