#pragma once
// The files of a table (.DB, .MB, .PX and the deletion journal) and the file layer the engine
// reaches them through: positioned reads and writes that either complete or throw, fsync, the
// lock held for as long as a file is open, and the folder operations a journal needs. The layer
// can be replaced, so that tests can stop the engine at any write, sync or removal and the
// fuzzer can keep its files in memory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace paradox {

// Bytes to write at an offset of one file.
struct Patch {
    uint64_t offset = 0;
    std::vector<uint8_t> bytes;
};

// One open file with the engine's error handling.
class File {
public:
    // Opens path through the installed file layer (see FileSystem::open).
    static std::unique_ptr<File> open(const std::string& path, bool exclusive);
    virtual ~File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    const std::string& path() const { return path_; }
    bool writable() const { return writable_; }
    // Throws when the path no longer leads to this open file (removed, or replaced by another):
    // writes would reach a file nobody can see any more.
    virtual void checkStillAtPath() const = 0;
    virtual uint64_t size() const = 0;

    // Reads up to n bytes at offset; returns how many were there (fewer only at the end of file).
    virtual size_t readSome(uint64_t offset, uint8_t* out, size_t n) const = 0;
    // Reads exactly n bytes at offset, else throws "<what>: <file>".
    void readExact(uint64_t offset, uint8_t* out, size_t n, const char* what) const;
    std::vector<uint8_t> readExact(uint64_t offset, size_t n, const char* what) const;

    // Writes all n bytes at offset, else throws.
    virtual void write(uint64_t offset, const uint8_t* data, size_t n) = 0;
    // Flushes the file's data to the disk, else throws.
    virtual void sync() = 0;

protected:
    File(std::string path, bool writable) : path_(std::move(path)), writable_(writable) {}

private:
    std::string path_;
    bool writable_;
};

// Every file and folder operation of the engine goes through one of these.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Opens an existing file for reading and, where permissions allow, writing; locks it (a write
    // lock when exclusive and writable, else a read lock). Throws Error when missing or in use.
    virtual std::unique_ptr<File> open(const std::string& path, bool exclusive) = 0;
    // Creates path, or empties the file there, for writing; not locked.
    virtual std::unique_ptr<File> create(const std::string& path) = 0;
    virtual bool exists(const std::string& path) const = 0;
    // Removes the file at path, else throws.
    virtual void remove(const std::string& path) = 0;
    // Makes the creations and removals of files in folder durable, else throws.
    virtual void syncFolder(const std::string& folder) = 0;
    // True when files may be created and removed in folder.
    virtual bool folderWritable(const std::string& folder) const = 0;
    // The names of the entries in folder; empty when it cannot be read.
    virtual std::vector<std::string> names(const std::string& folder) const = 0;
};

// The installed file layer: the system's own unless a test or the fuzzer installed another.
FileSystem& fileSystem();
// Installs fs for every table opened from now on, in the whole process; nullptr restores the
// system's. fs must outlive the tables opened through it.
void setFileSystem(FileSystem* fs);

// The folder that holds path ("." for a bare name).
std::string folderOf(const std::string& path);

// `path` with its extension replaced by `ext` (".MB", ".PX") in the letter case of the table's own
// extension: FOO.DB -> FOO.MB, foo.db -> foo.mb. Where a companion file is written, and named
// when it is missing.
std::string companionName(const std::string& path, const std::string& ext);

// The file beside `path` with the same name and the extension `ext` (".MB", ".PX"), matched
// case-insensitively in the folder; empty if there is none.
std::string companionPath(const std::string& path, const std::string& ext);

} // namespace paradox
