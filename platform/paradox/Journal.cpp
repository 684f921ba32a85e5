/*
 * Turns the bytes a deletion will overwrite into one checksummed buffer on disk, and puts them
 * back from memory or from that buffer. A deletion calls keep() while the files still hold their
 * old contents, then write(), and only then changes the table. After that either remove() ends it
 * or undo() restores from the regions still in memory. recoverInterruptedDeletion() has only the
 * disk to go by: it reads the journal back through parse(), checks every region, and then replays
 * them. In both restoring paths the files are synced before the journal goes, since until then it
 * is the only durable copy of the old bytes.
 */
#include "platform/paradox/Journal.h"

#include "platform/paradox/Bytes.h"
#include "platform/paradox/Error.h"

#include <array>
#include <optional>

namespace paradox {

namespace {

// Layout (little-endian): magic, region count (u32); per region its file (u8), offset (u64),
// length (u32) and the original bytes; then the CRC-32 of everything before it (u32).
constexpr char kMagic[8] = {'P', 'X', 'J', 'R', 'N', 'L', '0', '1'};
// 8 + 4 = 12 bytes; a region adds 13 bytes and its data, the checksum 4. One region of 6 bytes
// therefore makes a journal of 12 + 13 + 6 + 4 = 35 bytes.
constexpr size_t kHeaderBytes = sizeof kMagic + 4;
constexpr size_t kRegionHeaderBytes = 1 + 8 + 4;
constexpr size_t kChecksumBytes = 4;
// A deletion keeps a few blocks of at most 32 KiB each; a larger file is no journal of ours.
constexpr uint64_t kMaxJournalBytes = 16u << 20;

const char* const kSuffix = "-journal";

// The common reflected CRC-32, one table lookup per byte; the table is built on the first call.
// The ASCII digits "123456789" give 0xCBF43926. write() and parse() must use the same variant, or
// every journal would look torn.
uint32_t crc32(const uint8_t* p, size_t n) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putLe64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t getLe64(const uint8_t* p) {
    return static_cast<uint64_t>(getLe32(p)) | static_cast<uint64_t>(getLe32(p + 4)) << 32;
}

// Borrows its bytes from the buffer given to parse(), so that buffer must outlive it and stay
// unchanged. Inside Journal's own methods the name means Journal::Region, which owns a copy.
struct Region {
    JournalTarget target;
    uint64_t offset;
    const uint8_t* bytes;
    size_t length;
};

// The regions of a complete journal; nothing when it is torn (short, or its checksum fails).
std::optional<std::vector<Region>> parse(const std::vector<uint8_t>& j) {
    // The smallest journal, with no regions, is 16 bytes; the size test also keeps the subtraction
    // below from wrapping.
    if (j.size() < kHeaderBytes + kChecksumBytes ||
        !std::equal(kMagic, kMagic + sizeof kMagic, j.begin()))
        return std::nullopt;
    const size_t body = j.size() - kChecksumBytes;
    // Checked before the count and lengths are used, so a partly written journal is rejected as a
    // whole.
    if (crc32(j.data(), body) != getLe32(j.data() + body)) return std::nullopt;
    const uint32_t count = getLe32(j.data() + sizeof kMagic);
    std::vector<Region> out;
    size_t at = kHeaderBytes;
    for (uint32_t i = 0; i < count; ++i) {
        // `at` never passes `body`, so the difference cannot wrap. Comparing what is left, here
        // and for the data length, avoids adding a stored length to a position.
        if (body - at < kRegionHeaderBytes) return std::nullopt;
        const uint8_t target = j[at];
        const uint64_t offset = getLe64(j.data() + at + 1);
        const uint32_t length = getLe32(j.data() + at + 9);
        at += kRegionHeaderBytes;
        if (target > static_cast<uint8_t>(JournalTarget::Index) || body - at < length)
            return std::nullopt;
        out.push_back({static_cast<JournalTarget>(target), offset, j.data() + at, length});
        at += length;
    }
    // Bytes left over after the last region mean the count and the contents disagree.
    if (at != body) return std::nullopt;
    return out;
}

} // namespace

std::string journalPathFor(const std::string& tablePath) {
    return tablePath + kSuffix;
}

Journal::Journal(std::string tablePath) : path_(journalPathFor(tablePath)) {}

// Must run before the first patch is written, because it reads the old bytes from the file itself.
// Patches that overlap then hold the same old bytes where they meet, so the order of replay does
// not matter.
void Journal::keep(JournalTarget target, const File& file, const std::vector<Patch>& patches) {
    for (const Patch& p : patches) {
        Region r{target, p.offset, std::vector<uint8_t>(p.bytes.size())};
        if (file.readSome(p.offset, r.bytes.data(), r.bytes.size()) != r.bytes.size())
            throw damaged("Damaged file (a deletion would write past its end)", file.path());
        regions_.push_back(std::move(r));
    }
}

// Builds the whole journal in memory first, so the checksum covers exactly the bytes that go to
// the file.
void Journal::write() {
    std::vector<uint8_t> out(kHeaderBytes);
    std::copy(kMagic, kMagic + sizeof kMagic, out.begin());
    putLe32(out.data() + sizeof kMagic, static_cast<uint32_t>(regions_.size()));
    for (const Region& r : regions_) {
        uint8_t head[kRegionHeaderBytes];
        head[0] = static_cast<uint8_t>(r.target);
        putLe64(head + 1, r.offset);
        putLe32(head + 9, static_cast<uint32_t>(r.bytes.size()));
        out.insert(out.end(), head, head + sizeof head);
        out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    }
    uint8_t sum[kChecksumBytes];
    putLe32(sum, crc32(out.data(), out.size()));
    out.insert(out.end(), sum, sum + sizeof sum);

    FileSystem& fs = fileSystem();
    bool created = false;
    try {
        std::unique_ptr<File> f = fs.create(path_);
        created = true;
        f->write(0, out.data(), out.size());
        // The contents are synced before the folder entry, and the caller may touch the table only
        // after both: an entry alone could lead to an incomplete journal.
        f->sync();
        fs.syncFolder(folderOf(path_));
    } catch (...) {
        // Nothing of the table was written yet: the journal, whole or not, protects nothing.
        if (created) try {
                fs.remove(path_);
            } catch (...) {}
        throw;
    }
}

void Journal::remove() {
    FileSystem& fs = fileSystem();
    fs.remove(path_);
    // Best effort: should the removal be lost to a power cut, the journal comes back and the next
    // open undoes the deletion, which leaves the table as it was before, a consistent state.
    try {
        fs.syncFolder(folderOf(path_));
    } catch (const Error&) {}
}

// Writes from regions_ in memory, without reading the journal file. Any exception becomes false,
// so a caller already handling an error is not interrupted by a second one.
bool Journal::undo(File& table, File* index) noexcept {
    try {
        for (const Region& r : regions_) {
            File* f = r.target == JournalTarget::Table ? &table : index;
            // An index region without an index file cannot be restored; the journal is kept, even
            // if table regions were already put back.
            if (!f) return false;
            f->write(r.offset, r.bytes.data(), r.bytes.size());
        }
        table.sync();
        if (index) index->sync();
        remove();
        return true;
    } catch (...) {
        return false;
    }
}

// Works in two phases: everything that can be checked is checked first, then the regions are
// written. If the replay is cut short, the journal is still there and the next run writes the same
// bytes again.
void recoverInterruptedDeletion(File& table, bool exclusive) {
    FileSystem& fs = fileSystem();
    const std::string path = journalPathFor(table.path());
    if (!fs.exists(path)) return;
    const std::string folder = folderOf(path);
    std::vector<uint8_t> bytes;
    {
        const std::unique_ptr<File> f = fs.open(path, false);
        const uint64_t size = f->size();
        // A larger file leaves `bytes` empty, which parse() rejects. The inner scope closes the
        // journal before it may be removed below.
        if (size <= kMaxJournalBytes)
            bytes = f->readExact(0, static_cast<size_t>(size), "Cannot read the journal");
    }
    const std::optional<std::vector<Region>> regions = parse(bytes);
    if (!regions) {
        // Torn: the deletion wrote nothing before its journal was complete.
        if (exclusive && fs.folderWritable(folder)) {
            fs.remove(path);
            fs.syncFolder(folder);
        }
        // The table is untouched by that deletion, so a shared open, or one in a read-only folder,
        // can go on with the torn journal left in place.
        return;
    }
    if (!exclusive)
        throw fileError(ErrorKind::InUse,
                        "An interrupted deletion is undone only by an exclusive open", path);
    std::unique_ptr<File> index;
    for (const Region& r : *regions) {
        // The index is opened at most once, and only when some region needs it; the loops below
        // rely on it being there for index regions.
        if (r.target != JournalTarget::Index || index) continue;
        const std::string pxPath = companionPath(table.path(), ".PX");
        if (pxPath.empty())
            throw fileError(ErrorKind::NotFound,
                            "The primary index of an interrupted deletion is missing", path);
        index = fs.open(pxPath, true);
    }
    if (!table.writable() || (index && !index->writable()) || !fs.folderWritable(folder))
        throw fileError(ErrorKind::ReadOnly,
                        "Cannot undo an interrupted deletion: the table or its folder is read-only",
                        path);
    for (const Region& r : *regions) {
        const File& f = r.target == JournalTarget::Table ? table : *index;
        // Testing the offset first keeps the subtraction from wrapping. With a file of 4096 bytes
        // and offset 4000, a length of 96 passes and 97 fails.
        if (r.offset > f.size() || r.length > f.size() - r.offset)
            throw damaged("Damaged journal (it does not fit its table)", path);
    }
    for (const Region& r : *regions) {
        File& f = r.target == JournalTarget::Table ? table : *index;
        f.write(r.offset, r.bytes, r.length);
    }
    table.sync();
    if (index) index->sync();
    fs.remove(path);
    fs.syncFolder(folder);
}

} // namespace paradox
