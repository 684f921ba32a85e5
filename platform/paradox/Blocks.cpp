#include "platform/paradox/Blocks.h"

#include "platform/paradox/Bytes.h"
#include "platform/paradox/Error.h"

#include <algorithm>

namespace paradox {

BlockChain::BlockChain(const File& file, BlockGeometry geometry)
    : file_(file), geo_(geometry), fileSize_(file.size()),
      perBlock_(static_cast<uint32_t>((geo_.blockSize - kBlockHeaderSize) /
                                      static_cast<uint64_t>(geo_.recordSize))) {
    reset(geo_.firstBlock);
}

void BlockChain::reset(int firstBlock) {
    geo_.firstBlock = firstBlock;
    checkpoints_.clear();
    checkpoints_.push_back(Checkpoint{0, 0, firstBlock});
    haveCurrent_ = false;
    endChecked_ = false;
    seen_.assign(static_cast<size_t>(geo_.maxBlocks) + 1, false);
    if (firstBlock >= 1 && firstBlock <= geo_.maxBlocks)
        seen_[static_cast<size_t>(firstBlock)] = true;
    furthest_ = 0;
}

void BlockChain::recordDeleted(const Block& b, bool emptied) {
    haveCurrent_ = false;
    endChecked_ = false;
    if (geo_.recordCount > 0) --geo_.recordCount;
    if (emptied) {
        seen_[static_cast<size_t>(b.number)] = false;
        if (furthest_ >= b.ordinal && furthest_ > 0) --furthest_;
    }
    std::vector<Checkpoint> kept;
    for (Checkpoint c : checkpoints_) {
        if (c.ordinal > b.ordinal) {
            c.firstRow -= 1;
            if (emptied) c.ordinal -= 1;
        } else if (c.block == b.number && emptied) {
            // The block's place in the chain goes to the one after it.
            if (b.next == 0 && c.ordinal > 0) continue;
            c.block = b.next;
        }
        kept.push_back(c);
    }
    checkpoints_ = std::move(kept);
    if (checkpoints_.empty() || checkpoints_.front().ordinal != 0)
        checkpoints_.insert(checkpoints_.begin(), Checkpoint{0, 0, geo_.firstBlock});
    if (emptied && b.ordinal == 0) geo_.firstBlock = b.next;
    checkpoints_.front().block = geo_.firstBlock;
}

Block BlockChain::readBlock(int number, uint32_t firstRow, uint32_t ordinal,
                            bool headerOnly) const {
    Block b;
    load(b, number, firstRow, ordinal, headerOnly);
    return b;
}

void BlockChain::load(Block& b, int number, uint32_t firstRow, uint32_t ordinal,
                      bool headerOnly) const {
    const std::string& path = file_.path();
    if (number < 1 || number > geo_.maxBlocks)
        throw damaged("Damaged table (block number " + std::to_string(number) + " out of range)",
                      path);
    b.number = number;
    b.firstRow = firstRow;
    b.ordinal = ordinal;
    // The buffer keeps its size from block to block, so a full read neither allocates nor
    // zero-fills; a header-only read overwrites just the header.
    const size_t want = headerOnly ? kBlockHeaderSize : static_cast<size_t>(geo_.blockSize);
    if (headerOnly ? b.bytes.size() < want : b.bytes.size() != want) b.bytes.resize(want);
    // The last block may be cut short by the end of the file while its records are all there.
    const size_t got = file_.readSome(geo_.blockOffset(number), b.bytes.data(), want);
    if (!headerOnly && got < want) b.bytes.resize(got);
    ByteView v(b.bytes.data(), headerOnly ? got : b.bytes.size(), path);
    const char* truncated = "Damaged table (data block truncated)";
    b.next = v.le16(kBlockNextOffset, truncated);
    b.prev = v.le16(kBlockPrevOffset, truncated);
    const int lastOffset = static_cast<int16_t>(v.le16(kBlockLastRecordOffset, truncated));
    if (lastOffset < -geo_.recordSize || (lastOffset + geo_.recordSize) % geo_.recordSize != 0)
        throw damaged("Damaged table (bad record count in block " + std::to_string(number) + ")",
                      path);
    b.records = lastOffset / geo_.recordSize + 1;
    if (kBlockHeaderSize + static_cast<uint64_t>(b.records) * geo_.recordSize > geo_.blockSize)
        throw damaged("Damaged table (too many records in block " + std::to_string(number) + ")",
                      path);
    const uint64_t end = geo_.blockOffset(number) + kBlockHeaderSize +
                         static_cast<uint64_t>(b.records) * static_cast<uint64_t>(geo_.recordSize);
    if (headerOnly ? end > fileSize_
                   : !v.has(kBlockHeaderSize, static_cast<size_t>(b.records) * geo_.recordSize))
        throw damaged(truncated, path);
}

void BlockChain::loadCurrent(int number, uint32_t firstRow, uint32_t ordinal, bool headerOnly) {
    try {
        currentFull_ = false;
        load(current_, number, firstRow, ordinal, headerOnly);
        // Rows past the header's count would be read as if they were the table's last ones,
        // and the records the header does count would go unread.
        if (static_cast<uint64_t>(firstRow) + static_cast<uint64_t>(current_.records) >
            geo_.recordCount)
            throw damaged("Damaged table (more records in the blocks than the header counts)",
                          file_.path());
        if (firstRow + static_cast<uint32_t>(current_.records) == geo_.recordCount &&
            current_.records > 0)
            checkChainEnd();
        currentFull_ = !headerOnly;
    } catch (...) {
        // A half-read block is no position to go on from.
        haveCurrent_ = false;
        throw;
    }
}

void BlockChain::checkChainEnd() {
    if (endChecked_ || current_.next == 0) {
        endChecked_ = true;
        return;
    }
    // Blocks after the last counted record hold records the header has lost. Empty ones are
    // harmless; at most one walk per block of the file, so a loop among them ends too.
    Block b;
    int next = current_.next;
    for (int walked = 0; next != 0; ++walked) {
        if (walked >= geo_.maxBlocks)
            throw damaged("Damaged table (the block chain loops)", file_.path());
        load(b, next, 0, 0, true);
        if (b.records > 0)
            throw damaged("Damaged table (the block chain is longer than the header counts)",
                          file_.path());
        next = b.next;
    }
    endChecked_ = true;
}

const Block& BlockChain::fullCurrent() {
    if (!currentFull_) {
        loadCurrent(current_.number, current_.firstRow, current_.ordinal, false);
    }
    return current_;
}

void BlockChain::moveTo(const Checkpoint& c) {
    haveCurrent_ = true;
    loadCurrent(c.block, c.firstRow, c.ordinal, true);
}

void BlockChain::step(bool full) {
    const std::string& path = file_.path();
    if (current_.next == 0)
        throw damaged("Damaged table (fewer records in the blocks than the header counts)", path);
    const uint32_t ordinal = current_.ordinal + 1;
    // A chain longer than the file has blocks must run in a loop.
    if (ordinal >= static_cast<uint32_t>(geo_.maxBlocks))
        throw damaged("Damaged table (the block chain loops)", path);
    const uint32_t firstRow = current_.firstRow + static_cast<uint32_t>(current_.records);
    if (ordinal > furthest_) {
        const int next = current_.next;
        if (next >= 1 && next <= geo_.maxBlocks) {
            if (seen_[static_cast<size_t>(next)])
                throw damaged("Damaged table (the block chain loops)", path);
            seen_[static_cast<size_t>(next)] = true;
        }
        furthest_ = ordinal;
    }
    loadCurrent(current_.next, firstRow, ordinal, !full);
    if (ordinal % kCheckpointEvery == 0 && checkpoints_.back().ordinal < ordinal)
        checkpoints_.push_back(Checkpoint{firstRow, ordinal, current_.number});
}

const Block& BlockChain::blockFor(uint32_t row) {
    if (haveCurrent_ && row >= current_.firstRow &&
        row < current_.firstRow + static_cast<uint32_t>(current_.records))
        return fullCurrent();
    if (geo_.firstBlock == 0)
        throw damaged("Damaged table (fewer records in the blocks than the header counts)",
                      file_.path());
    // The last checkpoint at or before the row; the first one is row 0.
    auto it = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), row,
                               [](uint32_t r, const Checkpoint& c) { return r < c.firstRow; });
    const Checkpoint& c = *(it == checkpoints_.begin() ? it : it - 1);
    if (!haveCurrent_ || row < current_.firstRow || c.ordinal > current_.ordinal) moveTo(c);
    // Walk past blocks by their headers; read the whole block only where the row is. A row
    // within one block's capacity of the end of this block (a scan in table order) may be in
    // the next block: that one is read whole at once rather than header first.
    while (row >= current_.firstRow + static_cast<uint32_t>(current_.records))
        step(row - (current_.firstRow + static_cast<uint32_t>(current_.records)) < perBlock_);
    return fullCurrent();
}

} // namespace paradox
