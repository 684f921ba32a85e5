#pragma once
// The data blocks of a table and the chain that orders them: finds the block that holds a row
// without walking the whole chain at open, and keeps memory small for any table size.

#include "platform/paradox/File.h"

#include <cstdint>
#include <vector>

namespace paradox {

// Each data block starts with next block, previous block (u16) and the offset of its last record
// (s16: (records - 1) x record size, -record size when empty).
constexpr size_t kBlockHeaderSize = 6;
constexpr size_t kBlockNextOffset = 0;
constexpr size_t kBlockPrevOffset = 2;
constexpr size_t kBlockLastRecordOffset = 4;

// One data block as read from the file.
struct Block {
    int number = 0; // from 1
    int next = 0;   // 0 at the end of the chain
    int prev = 0;
    int records = 0;            // how many records it holds
    uint32_t firstRow = 0;      // row number of its first record in table order
    uint32_t ordinal = 0;       // its position in the chain, from 0
    std::vector<uint8_t> bytes; // the whole block as far as the file holds it
};

// Geometry of the data blocks, from the header.
struct BlockGeometry {
    uint64_t headerSize = 0;
    uint64_t blockSize = 0;
    int recordSize = 0;
    int firstBlock = 0;
    int maxBlocks = 0;        // blocks the file can hold, from its size
    uint32_t recordCount = 0; // records the header counts; the blocks must hold as many

    uint64_t blockOffset(int number) const {
        return headerSize + static_cast<uint64_t>(number - 1) * blockSize;
    }
};

// Walks the block chain on demand. A checkpoint every kCheckpointEvery blocks lets a jump back
// start near its target; the memory is one small entry per kCheckpointEvery blocks seen.
class BlockChain {
public:
    static constexpr uint32_t kCheckpointEvery = 64;

    BlockChain(const File& file, BlockGeometry geometry);

    // The block that holds `row`, read into the current block; throws Error when the chain
    // ends before it, is damaged, or disagrees with the header's record count.
    const Block& blockFor(uint32_t row);
    // Forgets all positions learned. firstBlock: the table's first block.
    void reset(int firstBlock);
    // Adjusts what was learned after a record of block b was deleted (the header counting one
    // fewer); emptied: b left the chain.
    void recordDeleted(const Block& b, bool emptied);
    const BlockGeometry& geometry() const { return geo_; }

    // Reads and checks block `number` (its header and records); throws Error when damaged.
    // headerOnly: read just the 6-byte header (to walk past the block), checking the record
    // count against the block and file sizes all the same.
    Block readBlock(int number, uint32_t firstRow, uint32_t ordinal, bool headerOnly = false) const;

private:
    // readBlock into b, reusing its buffer; after a header-only read only the header in
    // b.bytes belongs to the block.
    void load(Block& b, int number, uint32_t firstRow, uint32_t ordinal, bool headerOnly) const;

    struct Checkpoint {
        uint32_t firstRow;
        uint32_t ordinal;
        int block;
    };
    void moveTo(const Checkpoint& c);
    // load into current_; on failure there is no current block.
    void loadCurrent(int number, uint32_t firstRow, uint32_t ordinal, bool headerOnly);
    // The current block with its records read.
    const Block& fullCurrent();
    // Moves to the next block of the chain; full: read all of it, else only its header.
    void step(bool full);
    // Throws unless the current block, which holds the header's last records, ends the chain
    // (empty blocks may follow it); checked once.
    void checkChainEnd();

    const File& file_;
    BlockGeometry geo_;
    uint64_t fileSize_; // deletions never change it
    uint32_t perBlock_; // records a block can hold
    // Blocks met so far while extending the walk, to catch a chain that comes back on itself;
    // one bit per block of the file.
    std::vector<bool> seen_;
    uint32_t furthest_ = 0;
    std::vector<Checkpoint> checkpoints_;
    Block current_;
    bool haveCurrent_ = false;
    bool currentFull_ = false; // current_.bytes holds all of the block, not just its header
    bool endChecked_ = false;  // checkChainEnd found the chain ending with the header's count
};

} // namespace paradox
