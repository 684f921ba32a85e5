#pragma once
// One open file of a table (.DB, .MB or .PX): positioned reads and writes that either complete or
// throw, fsync, and the exclusive lock held for as long as the file is open.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace paradox {

// Called before every write of the engine, with the file, offset and length; a test installs one
// that throws to simulate an interruption at that write.
using WriteHook = std::function<void(const std::string& path, uint64_t offset, size_t length)>;

// Installs the hook for all tables of the process (an empty function removes it).
void setWriteHookForTesting(WriteHook hook);

// An open file descriptor with the engine's error handling.
class File {
public:
    // Opens path for reading and, where permissions allow, writing; locks it (a write lock when
    // exclusive, else a read lock). Throws Error when missing or in use.
    static std::unique_ptr<File> open(const std::string& path, bool exclusive);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    const std::string& path() const { return path_; }
    bool writable() const { return writable_; }
    // Throws when the path no longer leads to this open file (removed, or replaced by another):
    // writes would reach a file nobody can see any more.
    void checkStillAtPath() const;
    uint64_t size() const;

    // Reads up to n bytes at offset; returns how many were there (fewer only at the end of file).
    size_t readSome(uint64_t offset, uint8_t* out, size_t n) const;
    // Reads exactly n bytes at offset, else throws "<what>: <file>".
    void readExact(uint64_t offset, uint8_t* out, size_t n, const char* what) const;
    std::vector<uint8_t> readExact(uint64_t offset, size_t n, const char* what) const;

    // Writes all n bytes at offset (through the write hook), else throws.
    void write(uint64_t offset, const uint8_t* data, size_t n);
    // Flushes the file's data to the disk, else throws.
    void sync();

private:
    File(int fd, std::string path, bool writable);
    int fd_;
    std::string path_;
    bool writable_;
};

// `path` with its extension replaced by `ext` (".MB", ".PX") in the letter case of the table's own
// extension: FOO.DB -> FOO.MB, foo.db -> foo.mb. Where a companion file is written, and named
// when it is missing.
std::string companionName(const std::string& path, const std::string& ext);

// The file beside `path` with the same name and the extension `ext` (".MB", ".PX"), matched
// case-insensitively in the folder; empty if there is none.
std::string companionPath(const std::string& path, const std::string& ext);

} // namespace paradox
