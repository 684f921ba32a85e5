/*
 * Keeps files in memory and models what a power cut would leave of them. files_ is what programs
 * see now and synced_ the names that survive; likewise each node has its current bytes and the
 * bytes of its last sync. A file's sync() makes contents durable and syncFolder() makes names
 * durable, so a new file needs both. Steps that change or sync something pass through operation(),
 * which can make a chosen one fail or stop everything from there on. afterPowerLoss() then builds
 * a new system from the durable half alone.
 */
#include "platform/paradox/MemoryFiles.h"

#include "platform/paradox/Error.h"

#include <algorithm>
#include <cstring>

namespace paradox {

namespace {
std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

// An open file of a MemoryFileSystem, holding its lock until it is closed.
class MemoryFile : public File {
public:
    MemoryFile(MemoryFileSystem& fs, std::shared_ptr<MemoryFileSystem::Node> node,
               const std::string& path, bool writable, bool locked, bool exclusiveLock)
        : File(path, writable), fs_(fs), node_(std::move(node)), locked_(locked),
          exclusiveLock_(exclusiveLock) {}
    // Gives back the lock taken in open(). The node is shared, so this works even after the file
    // was removed from the map.
    ~MemoryFile() override {
        if (!locked_) return;
        if (exclusiveLock_)
            node_->writer = false;
        else
            --node_->readers;
    }

    // Compares nodes, not just names: put() on the same path installs a new node and is noticed,
    // while create() reuses the existing one and is not.
    void checkStillAtPath() const override {
        const auto it = fs_.files_.find(path());
        if (it == fs_.files_.end() || it->second != node_)
            throw fileError(ErrorKind::System,
                            "The file was removed or replaced since it was opened", path());
    }
    uint64_t size() const override { return node_->bytes.size(); }
    size_t readSome(uint64_t offset, uint8_t* out, size_t n) const override {
        const std::vector<uint8_t>& b = node_->bytes;
        if (offset >= b.size()) return 0;
        // Fewer than n bytes come back near the end: 100 bytes asked at offset 4090 of a 4096-byte
        // file give 6.
        const size_t got = std::min<uint64_t>(n, b.size() - offset);
        std::memcpy(out, b.data() + offset, got);
        return got;
    }
    void write(uint64_t offset, const uint8_t* data, size_t n) override {
        // A refused write is not counted as an operation, since this test comes first; create()
        // and remove() count before they test the folder.
        if (!writable()) throw fileError(ErrorKind::ReadOnly, "The file is read-only", path());
        fs_.operation(path());
        std::vector<uint8_t>& b = node_->bytes;
        // Writing past the end grows the file, with zeros in any gap.
        if (b.size() < offset + n) b.resize(offset + n);
        if (n > 0) std::memcpy(b.data() + offset, data, n);
    }
    void sync() override {
        fs_.operation(path());
        // Runs only if operation() did not throw, so a failed sync leaves the previous durable
        // contents.
        node_->synced = node_->bytes;
    }

private:
    MemoryFileSystem& fs_;
    std::shared_ptr<MemoryFileSystem::Node> node_;
    bool locked_;
    bool exclusiveLock_;
};

// Called before the change it stands for, so a step that throws has changed nothing. From crashAt_
// on every operation throws, which keeps clean-up code from altering the files after the crash;
// failAt_ hits a single operation, and later ones work again. With crashAt_ at 3, operations 0 to
// 2 succeed.
void MemoryFileSystem::operation(const std::string& what) {
    const long op = operations_++;
    if (crashAt_ >= 0 && op >= crashAt_) throw Crash{};
    if (op == failAt_) throw fileError(ErrorKind::System, "Simulated input/output error", what);
}

// Puts a file in place as already durable, both name and contents, without counting an operation.
// Handles open on an earlier file of that path keep the old node.
void MemoryFileSystem::put(const std::string& path, std::vector<uint8_t> bytes) {
    auto node = std::make_shared<Node>();
    node->synced = bytes;
    node->bytes = std::move(bytes);
    files_[path] = node;
    synced_[path] = node;
}

// An unknown path gives the same empty result as an empty file; exists() tells them apart.
std::vector<uint8_t> MemoryFileSystem::bytes(const std::string& path) const {
    const auto it = files_.find(path);
    return it == files_.end() ? std::vector<uint8_t>{} : it->second->bytes;
}

std::vector<std::string> MemoryFileSystem::paths() const {
    std::vector<std::string> out;
    for (const auto& [path, node] : files_) out.push_back(path);
    return out;
}

// Takes effect at the next open(), which passes the flag to the handle it makes; an unknown path
// is ignored.
void MemoryFileSystem::setReadOnly(const std::string& path, bool readOnly) {
    const auto it = files_.find(path);
    if (it != files_.end()) it->second->readOnly = readOnly;
}

void MemoryFileSystem::setFolderReadOnly(const std::string& folder, bool readOnly) {
    if (readOnly)
        readOnlyFolders_.insert(folder);
    else
        readOnlyFolders_.erase(folder);
}

// put() makes new nodes, so later changes in either system do not reach the other. A file created
// and synced without a folder sync is gone here, and one removed without it is back.
MemoryFileSystem MemoryFileSystem::afterPowerLoss() const {
    MemoryFileSystem out;
    for (const auto& [path, node] : synced_) {
        out.put(path, node->synced);
        out.files_[path]->readOnly = node->readOnly;
    }
    out.readOnlyFolders_ = readOnlyFolders_;
    return out;
}

std::unique_ptr<File> MemoryFileSystem::open(const std::string& path, bool exclusive) {
    const auto it = files_.find(path);
    if (it == files_.end()) throw fileError(ErrorKind::NotFound, "File not found", path);
    Node& n = *it->second;
    const bool writable = !n.readOnly;
    // An exclusive open of a read-only file takes only a shared lock, so several such opens can
    // coexist; they still fail while a writer holds the file.
    const bool exclusiveLock = exclusive && writable;
    if (n.writer || (exclusiveLock && n.readers > 0))
        throw fileError(ErrorKind::InUse, "File is in use", path);
    if (exclusiveLock)
        n.writer = true;
    else
        ++n.readers;
    return std::make_unique<MemoryFile>(*this, it->second, path, writable, true, exclusiveLock);
}

std::unique_ptr<File> MemoryFileSystem::create(const std::string& path) {
    operation(path);
    if (!folderWritable(folderOf(path)))
        throw fileError(ErrorKind::ReadOnly, "Cannot create the file (read-only folder)", path);
    auto& node = files_[path];
    // An existing node is emptied but keeps its last synced bytes, so until the new contents are
    // synced a power cut brings the old ones back.
    if (node)
        node->bytes.clear();
    else
        node = std::make_shared<Node>();
    // The handle takes no lock, so closing it leaves the reader and writer state alone.
    return std::make_unique<MemoryFile>(*this, node, path, true, false, false);
}

bool MemoryFileSystem::exists(const std::string& path) const {
    return files_.count(path) > 0;
}

void MemoryFileSystem::remove(const std::string& path) {
    operation(path);
    if (!folderWritable(folderOf(path)))
        throw fileError(ErrorKind::ReadOnly, "Cannot remove the file (read-only folder)", path);
    // Only the current name goes; the entry in synced_ stays until the folder is synced, and open
    // handles keep the node alive.
    if (files_.erase(path) == 0) throw fileError(ErrorKind::NotFound, "File not found", path);
}

void MemoryFileSystem::syncFolder(const std::string& folder) {
    operation(folder);
    // The folder's durable names are dropped and then rebuilt from the current ones, so removals
    // become durable as well as creations. Contents are not synced by this.
    for (auto it = synced_.begin(); it != synced_.end();)
        it = folderOf(it->first) == folder ? synced_.erase(it) : std::next(it);
    for (const auto& [path, node] : files_)
        if (folderOf(path) == folder) synced_[path] = node;
}

bool MemoryFileSystem::folderWritable(const std::string& folder) const {
    return readOnlyFolders_.count(folder) == 0;
}

// Lists the files directly in the folder, by name without the path; those in subfolders are left
// out.
std::vector<std::string> MemoryFileSystem::names(const std::string& folder) const {
    std::vector<std::string> out;
    for (const auto& [path, node] : files_)
        if (folderOf(path) == folder) out.push_back(nameOf(path));
    return out;
}

} // namespace paradox
