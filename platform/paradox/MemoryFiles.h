#pragma once
// Files held in memory behind the engine's file layer, for tests and the fuzzer: no disk at all,
// and a model of what a killed process or a power loss leaves behind. A file's bytes are what
// readers see; what survives a power loss is each file as it was at its last sync, in a folder
// whose files are those it held at its last folder sync.

#include "platform/paradox/File.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace paradox {

class MemoryFileSystem : public FileSystem {
public:
    // Thrown by the operation at which the "process dies"; deliberately not an Error, so that
    // nothing in the engine takes it for a failure it handles.
    struct Crash {};

    MemoryFileSystem() = default;
    MemoryFileSystem(const MemoryFileSystem&) = delete;
    MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;
    MemoryFileSystem(MemoryFileSystem&&) = default;
    MemoryFileSystem& operator=(MemoryFileSystem&&) = default;

    // Puts a file there as if it had been written and synced long ago.
    void put(const std::string& path, std::vector<uint8_t> bytes);
    // The bytes of the file at path as readers see them now; empty when there is none.
    std::vector<uint8_t> bytes(const std::string& path) const;
    // The paths of all files, sorted.
    std::vector<std::string> paths() const;
    // A read-only file opens for reading only; a read-only folder refuses creations and removals.
    void setReadOnly(const std::string& path, bool readOnly);
    void setFolderReadOnly(const std::string& folder, bool readOnly);

    // The operations that change something (writes, file and folder syncs, creations, removals)
    // done so far, counted from 0.
    long operations() const { return operations_; }
    // From operation `op` on, every such operation throws Crash and changes nothing, as a killed
    // process does nothing more; -1: never.
    void crashAt(long op) { crashAt_ = op; }
    // Operation `op` alone fails with an Error of kind System (a full or failing disk); -1: none.
    void failAt(long op) { failAt_ = op; }
    // What a power loss would leave now.
    MemoryFileSystem afterPowerLoss() const;

    std::unique_ptr<File> open(const std::string& path, bool exclusive) override;
    std::unique_ptr<File> create(const std::string& path) override;
    bool exists(const std::string& path) const override;
    void remove(const std::string& path) override;
    void syncFolder(const std::string& folder) override;
    bool folderWritable(const std::string& folder) const override;
    std::vector<std::string> names(const std::string& folder) const override;

private:
    friend class MemoryFile;
    struct Node {
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> synced;
        bool readOnly = false;
        int readers = 0;
        bool writer = false;
    };
    // Counts one operation on `what`; throws when it is the one to crash or fail at.
    void operation(const std::string& what);

    std::map<std::string, std::shared_ptr<Node>> files_;  // as readers see them
    std::map<std::string, std::shared_ptr<Node>> synced_; // as the folders were last synced
    std::set<std::string> readOnlyFolders_;
    long operations_ = 0;
    long crashAt_ = -1;
    long failAt_ = -1;
};

} // namespace paradox
