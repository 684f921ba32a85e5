/*
 * Works out the writes that keep an index tree in step with one deletion from its table, without
 * writing to the index file itself. A caller first asks plan for the path of entries from the root
 * to a data block, then hands that plan to changes. Edits are made on in-memory copies gathered in
 * changed_, and readIndexBlock returns those copies first, so each later step sees the earlier
 * ones. At the end changes turns the copies into patches at absolute file offsets. A path holds
 * entry positions, so it is good only while no entry has moved.
 */
#include "platform/paradox/PrimaryIndex.h"

#include "platform/paradox/Blocks.h"
#include "platform/paradox/Bytes.h"
#include "platform/paradox/Record.h"

#include <algorithm>
#include <cstring>

namespace paradox {

namespace {
// Index trees are shallow; deeper ones are damaged.
constexpr int kMaxIndexLevels = 8;
} // namespace

PrimaryIndex::PrimaryIndex(File& file, size_t keyBytes) : file_(file), keyBytes_(keyBytes) {
    uint8_t head[hdr::kFieldsFrom4];
    file_.readExact(0, head, sizeof head, "Damaged index (header truncated)");
    const uint64_t size = file_.size();
    header_ = parseHeader(head, sizeof head, size, false, file_.path());
    // The entry size follows from the table's key, so an index built for another key size fails
    // the record size check below.
    entrySize_ = keyBytes_ + kIndexEntryTrailer;
    if (header_.fileType != kFileTypePrimaryIndex ||
        static_cast<size_t>(header_.recordSize) != entrySize_)
        throw damaged("The primary index does not match its table", file_.path());
    if (header_.indexLevels < 1 || header_.indexLevels > kMaxIndexLevels)
        throw damaged("Damaged index (bad number of levels)", file_.path());
    // The division rounds down, so a partial block at the end of the file has no valid number.
    maxBlocks_ = static_cast<int>((size - static_cast<uint64_t>(header_.headerSize)) /
                                  static_cast<uint64_t>(header_.blockSize));
}

PrimaryIndex::IndexBlock PrimaryIndex::readIndexBlock(int number) const {
    // Block numbers start at 1, and 0 in a next or prev link means no neighbour, so callers test a
    // link before they follow it.
    if (number < 1 || number > maxBlocks_)
        throw damaged("Damaged index (block number out of range)", file_.path());
    if (const auto it = changed_.find(number); it != changed_.end()) return it->second.block;
    IndexBlock b;
    b.number = number;
    b.bytes = file_.readExact(
        static_cast<uint64_t>(header_.headerSize) +
            static_cast<uint64_t>(number - 1) * static_cast<uint64_t>(header_.blockSize),
        static_cast<size_t>(header_.blockSize), "Damaged index (block truncated)");
    b.next = getLe16(&b.bytes[kBlockNextOffset]);
    b.prev = getLe16(&b.bytes[kBlockPrevOffset]);
    // The stored offset is that of the last entry, counted from the first, and is signed so that
    // an empty block can be told apart. With 10-byte entries, 20 means three entries, 0 means one
    // and -10 means none, while -5 or 15 is refused.
    const int last = static_cast<int16_t>(getLe16(&b.bytes[kBlockLastRecordOffset]));
    const int es = static_cast<int>(entrySize_);
    // The lower bound is tested first, so last + es is not negative when it is cast to size_t.
    if (last < -es || (last + es) % es != 0 ||
        kBlockHeaderSize + static_cast<size_t>(last + es) > b.bytes.size())
        throw damaged("Damaged index (bad entry count)", file_.path());
    b.entries = last / es + 1;
    return b;
}

// The index i is not checked, so callers keep it below b.entries. The pointer leads into the
// caller's own copy, and an edit through it counts only once writeBlock has stored that copy.
uint8_t* PrimaryIndex::entry(IndexBlock& b, int i) const {
    return b.bytes.data() + kBlockHeaderSize + static_cast<size_t>(i) * entrySize_;
}

int PrimaryIndex::childOf(const uint8_t* e) const {
    return decodeShort(e + keyBytes_);
}
int PrimaryIndex::countOf(const uint8_t* e) const {
    return decodeShort(e + keyBytes_ + 2);
}

// Searches depth first by block number, not by key. The path grows by one step on the way down and
// shrinks again on a miss, so on success it holds exactly the steps from the root to the entry,
// and on failure it is as it was.
bool PrimaryIndex::find(int block, int height, int dataBlock,
                        std::vector<std::pair<int, int>>& path, int depth) const {
    if (depth > kMaxIndexLevels) throw damaged("Damaged index (the tree loops)", file_.path());
    IndexBlock b = readIndexBlock(block);
    for (int i = 0; i < b.entries; ++i) {
        const uint8_t* e = entry(b, i);
        path.emplace_back(block, i);
        if (height == 1 ? childOf(e) == dataBlock
                        : find(childOf(e), height - 1, dataBlock, path, depth + 1))
            return true;
        path.pop_back();
    }
    return false;
}

PrimaryIndex::Update PrimaryIndex::plan(int dataBlock, bool blockEmptied,
                                        std::vector<uint8_t> newFirstKey) {
    // Nothing is changed here, so a missing entry is reported before any edit. A newFirstKey that
    // is not empty must hold at least keyBytes_ bytes, because changes copies that many.
    Update u;
    u.dataBlock = dataBlock;
    u.removeEntry = blockEmptied;
    u.newKey = std::move(newFirstKey);
    if (!find(header_.indexRoot, header_.indexLevels, dataBlock, u.path, 0))
        throw damaged("The primary index has no entry for data block " + std::to_string(dataBlock),
                      file_.path());
    return u;
}

void PrimaryIndex::writeBlock(const IndexBlock& b, size_t from, size_t to) {
    const auto it = changed_.find(b.number);
    if (it == changed_.end()) {
        changed_.emplace(b.number, Changed{b, from, to});
        return;
    }
    // The new copy replaces the old one whole, so b must come from a readIndexBlock made after the
    // last change to that block. The range grows to span both edits: [2, 4) and [16, 26) become
    // [2, 26), and the bytes between are written with their current values.
    it->second.block = b;
    it->second.from = std::min(it->second.from, from);
    it->second.to = std::max(it->second.to, to);
}

// Removes the entry at path[level] from its block; a block left empty below the root leaves
// its level's chain and its own entry one level up. Returns the number of entries removed.
int PrimaryIndex::removeFrom(const std::vector<std::pair<int, int>>& path, size_t level) {
    IndexBlock b = readIndexBlock(path[level].first);
    const int i = path[level].second;
    const size_t es = entrySize_;
    // The block's only entry is going, so its neighbours are linked to each other and the emptied
    // block keeps its old bytes. The root has no parent entry to remove, so it is edited in place
    // instead.
    if (b.entries == 1 && level > 0) {
        if (b.prev) {
            IndexBlock p = readIndexBlock(b.prev);
            putLe16(&p.bytes[kBlockNextOffset], static_cast<uint16_t>(b.next));
            writeBlock(p, kBlockNextOffset, kBlockNextOffset + 2);
        }
        if (b.next) {
            IndexBlock n = readIndexBlock(b.next);
            putLe16(&n.bytes[kBlockPrevOffset], static_cast<uint16_t>(b.prev));
            writeBlock(n, kBlockPrevOffset, kBlockPrevOffset + 2);
        }
        return 1 + removeFrom(path, level - 1);
    }
    const size_t from = kBlockHeaderSize + static_cast<size_t>(i) * es;
    const size_t end = kBlockHeaderSize + static_cast<size_t>(b.entries) * es;
    // Closes the gap and clears the freed place. With three entries, removing entry 1 moves entry
    // 2 down and zeroes its old position.
    std::memmove(b.bytes.data() + from, b.bytes.data() + from + es, end - from - es);
    std::memset(b.bytes.data() + end - es, 0, es);
    writeBlock(b, from, end);
    // The offset of the new last entry: three entries of 10 bytes become two, so 10 is stored.
    // Taking the last entry from the root stores -10, which reads back as empty.
    putLe16(&b.bytes[kBlockLastRecordOffset],
            static_cast<uint16_t>((b.entries - 2) * static_cast<int>(es)));
    writeBlock(b, kBlockLastRecordOffset, kBlockLastRecordOffset + 2);
    return 1;
}

std::vector<Patch> PrimaryIndex::changes(const Update& u) {
    std::vector<Patch> out;
    const size_t leaf = u.path.size() - 1;
    // Upper levels sum the counts below them when they are consistent; keep them so.
    std::vector<bool> sums(u.path.size(), false);
    // This has to come before any edit, since a removal shifts the entries that the path points
    // at.
    for (size_t l = 0; l < leaf; ++l) {
        IndexBlock parent = readIndexBlock(u.path[l].first);
        IndexBlock child = readIndexBlock(u.path[l + 1].first);
        int total = 0;
        for (int i = 0; i < child.entries; ++i) total += countOf(entry(child, i));
        sums[l] = countOf(entry(parent, u.path[l].second)) == total;
    }
    // The leaf block's first key after the change, when it changes.
    std::vector<uint8_t> firstKey;
    size_t keepFrom = 0; // levels above this one keep their entries (removal stops there)
    if (u.removeEntry) {
        // A block left empty below the root takes its parent's entry with it, and so on up.
        size_t level = leaf;
        while (level > 0 && readIndexBlock(u.path[level].first).entries == 1) --level;
        // The header counts the entries of every level: a leaf's entry and those above it
        // that went with it.
        const uint32_t removed = static_cast<uint32_t>(removeFrom(u.path, leaf));
        // The level was found before the removal, by the same test removeFrom uses to stop.
        // Entries above it stay where they are, so their path positions still hold.
        keepFrom = level;
        IndexBlock b = readIndexBlock(u.path[level].first);
        // When entry 0 was removed, the one that followed it has moved into its place, and its key
        // is the block's new first key.
        if (u.path[level].second == 0 && b.entries > 0)
            firstKey.assign(entry(b, 0), entry(b, 0) + keyBytes_);
        Patch count{hdr::kRecordCount, std::vector<uint8_t>(4)};
        // If a leaf block goes together with its parent's entry, removed is 2 and a count of 10
        // becomes 8. A count too small for that stops at 0 instead of wrapping.
        putLe32(count.bytes.data(),
                header_.recordCount > removed ? header_.recordCount - removed : 0);
        out.push_back(std::move(count));
    } else {
        keepFrom = leaf;
        IndexBlock b = readIndexBlock(u.path[leaf].first);
        uint8_t* e = entry(b, u.path[leaf].second);
        if (!u.newKey.empty()) {
            std::memcpy(e, u.newKey.data(), keyBytes_);
            if (u.path[leaf].second == 0) firstKey = u.newKey;
        }
        encodeShort(e + keyBytes_ + 2, static_cast<int16_t>(countOf(e) - 1));
        const size_t from = static_cast<size_t>(e - b.bytes.data());
        writeBlock(b, from, from + entrySize_);
    }
    // Entries above: a key that named the block's first key follows it; a count that summed
    // the counts below loses one.
    for (size_t l = keepFrom; l-- > 0;) {
        // Runs from the level just above the edited one up to the root, and not at all when the
        // root itself was edited.
        IndexBlock p = readIndexBlock(u.path[l].first);
        uint8_t* pe = entry(p, u.path[l].second);
        bool changed = false;
        if (!firstKey.empty()) {
            std::memcpy(pe, firstKey.data(), keyBytes_);
            changed = true;
            // The key is copied first and dropped after, so this entry still gets it. An entry
            // that is not first in its block does not change that block's first key, so levels
            // further up keep theirs.
            if (u.path[l].second != 0) firstKey.clear();
        }
        if (sums[l]) {
            encodeShort(pe + keyBytes_ + 2, static_cast<int16_t>(countOf(pe) - 1));
            changed = true;
        }
        if (changed) {
            const size_t pf = static_cast<size_t>(pe - p.bytes.data());
            writeBlock(p, pf, pf + entrySize_);
        }
    }
    // Block n starts at the header size plus n - 1 block sizes. With a 2048-byte header and
    // 1024-byte blocks, a change at byte 16 of block 3 goes to offset 4112.
    for (const auto& [number, c] : changed_)
        out.push_back(
            Patch{static_cast<uint64_t>(header_.headerSize) +
                      static_cast<uint64_t>(number - 1) * static_cast<uint64_t>(header_.blockSize) +
                      c.from,
                  std::vector<uint8_t>(c.block.bytes.begin() + static_cast<long>(c.from),
                                       c.block.bytes.begin() + static_cast<long>(c.to))});
    return out;
}

} // namespace paradox
