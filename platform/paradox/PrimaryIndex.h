#pragma once
// The primary index (.PX) of a keyed table: a tree of blocks whose entries hold a key (the key
// fields of a record, encoded as in the table), then three shorts: block number, record count
// and an unused word. Entries of the lowest level point to data blocks of the .DB.

#include "platform/paradox/File.h"
#include "platform/paradox/Header.h"

#include <cstdint>
#include <map>
#include <vector>

namespace paradox {

// The bytes after the key in each index entry.
constexpr size_t kIndexEntryTrailer = 6;

// Keeps a primary index in step with deletions from its table.
class PrimaryIndex {
public:
    // Reads the index header; keyBytes is the size of the table's key fields. Throws Error when
    // the index does not fit the table.
    PrimaryIndex(File& file, size_t keyBytes);

    // A change to make for a deletion from data block `dataBlock`, found and checked before the
    // table is touched, applied after.
    struct Update {
        std::vector<std::pair<int, int>> path; // (index block, entry) from the root down
        int dataBlock = 0;
        bool removeEntry = false;    // the data block left the chain
        std::vector<uint8_t> newKey; // the block's new first key, empty when it stays
    };
    // Finds the entry for dataBlock; throws Error if the index has none.
    Update plan(int dataBlock, bool blockEmptied, std::vector<uint8_t> newFirstKey);
    // The writes that make the change, worked out without writing anything: one per index block
    // changed, and the header's count. Call once per PrimaryIndex.
    std::vector<Patch> changes(const Update& u);

private:
    struct IndexBlock {
        int number = 0;
        int next = 0;
        int prev = 0;
        int entries = 0;
        std::vector<uint8_t> bytes;
    };
    IndexBlock readIndexBlock(int number) const;
    uint8_t* entry(IndexBlock& b, int i) const;
    int childOf(const uint8_t* e) const;
    int countOf(const uint8_t* e) const;
    bool find(int block, int height, int dataBlock, std::vector<std::pair<int, int>>& path,
              int depth) const;
    // Records bytes [from, to) of b as changed; readIndexBlock sees the change from then on.
    void writeBlock(const IndexBlock& b, size_t from, size_t to);
    int removeFrom(const std::vector<std::pair<int, int>>& path, size_t level);

    File& file_;
    Header header_;
    size_t keyBytes_;
    size_t entrySize_;
    int maxBlocks_ = 0;
    // Blocks changed so far, with the range of their bytes that changed.
    struct Changed {
        IndexBlock block;
        size_t from;
        size_t to;
    };
    std::map<int, Changed> changed_;
};

} // namespace paradox
