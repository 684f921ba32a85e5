// Deleting a record in place. The writes are ordered so that an interruption after any of them
// leaves every other record readable by following the chain: records move up before the block
// says it holds one fewer, a block leaves the forward chain before anything else changes, and
// the header's count and the index follow last.

#include "platform/paradox/Bytes.h"
#include "platform/paradox/PrimaryIndex.h"
#include "platform/paradox/TableImpl.h"

#include <cstring>

namespace paradox {

namespace {

void writeLe16At(File& f, uint64_t offset, uint16_t v) {
    uint8_t b[2];
    putLe16(b, v);
    f.write(offset, b, sizeof b);
}

} // namespace

void TableImpl::deleteRecord(uint32_t row) {
    cachedRow_ = kNoRow; // the chain moves below
    if (row >= header.recordCount)
        throw fileError(ErrorKind::OutOfRange, "Record " + std::to_string(row) + " out of range",
                        path);
    if (!db->writable()) throw fileError(ErrorKind::ReadOnly, "The table is read-only", path);
    if (px && !px->writable())
        throw fileError(ErrorKind::ReadOnly, "The file is read-only", px->path());
    db->checkStillAtPath();
    if (px) px->checkStillAtPath();
    const BlockGeometry& g = chain->geometry();
    const Block b = chain->blockFor(row); // a copy: the chain's current block changes below
    const size_t rs = static_cast<size_t>(header.recordSize);
    const size_t idx = row - b.firstRow;
    const size_t n = static_cast<size_t>(b.records);
    const bool emptied = n == 1;
    const uint64_t blockAt = g.blockOffset(b.number);

    // Everything is read and checked before the first write, so a damaged file changes nothing.
    Block prev, next;
    if (emptied) {
        if (b.prev) {
            prev = chain->readBlock(b.prev, 0, 0);
            if (prev.next != b.number) throw damaged("Damaged table (block links disagree)", path);
        } else if (header.firstBlock != b.number) {
            throw damaged("Damaged table (block links disagree)", path);
        }
        if (b.next) {
            next = chain->readBlock(b.next, 0, 0);
            if (next.prev != b.number) throw damaged("Damaged table (block links disagree)", path);
        }
    }
    std::unique_ptr<PrimaryIndex> index;
    PrimaryIndex::Update indexUpdate;
    if (px) {
        size_t keyBytes = 0;
        for (int i = 0; i < header.keyFieldCount; ++i)
            keyBytes += static_cast<size_t>(header.fields[static_cast<size_t>(i)].recordBytes);
        std::vector<uint8_t> newFirstKey;
        if (idx == 0 && !emptied) {
            const uint8_t* second = b.bytes.data() + kBlockHeaderSize + rs;
            newFirstKey.assign(second, second + keyBytes);
        }
        index = std::make_unique<PrimaryIndex>(*px, keyBytes);
        indexUpdate = index->plan(b.number, emptied, std::move(newFirstKey));
    }

    uint8_t head[hdr::kFieldsFrom4];
    db->readExact(0, head, sizeof head, "Cannot read the table header");
    int newFirst = header.firstBlock;
    if (!emptied) {
        // 1. The records after it move up, and the last slot is cleared ...
        std::vector<uint8_t> moved(b.bytes.begin() +
                                       static_cast<long>(kBlockHeaderSize + (idx + 1) * rs),
                                   b.bytes.begin() + static_cast<long>(kBlockHeaderSize + n * rs));
        moved.resize(moved.size() + rs, 0);
        db->write(blockAt + kBlockHeaderSize + idx * rs, moved.data(), moved.size());
        // 2. ... then the block holds one record fewer.
        writeLe16At(*db, blockAt + kBlockLastRecordOffset,
                    static_cast<uint16_t>(static_cast<int>((n - 2) * rs)));
    } else {
        // 1. The block leaves the forward chain (what readers follow) ...
        if (b.prev)
            writeLe16At(*db, g.blockOffset(b.prev) + kBlockNextOffset,
                        static_cast<uint16_t>(b.next));
        else {
            newFirst = b.next;
            putLe16(head + hdr::kFirstBlock, static_cast<uint16_t>(b.next));
            db->write(hdr::kFirstBlock, head + hdr::kFirstBlock, 2);
        }
        // 2. ... then the backward chain ...
        if (b.next)
            writeLe16At(*db, g.blockOffset(b.next) + kBlockPrevOffset,
                        static_cast<uint16_t>(b.prev));
        else
            putLe16(head + hdr::kLastBlock, static_cast<uint16_t>(b.prev));
        // 3. ... and it goes to the head of the free list, emptied.
        std::vector<uint8_t> freed(kBlockHeaderSize + rs, 0);
        putLe16(freed.data() + kBlockNextOffset, static_cast<uint16_t>(header.firstFreeBlock));
        putLe16(freed.data() + kBlockPrevOffset, 0);
        putLe16(freed.data() + kBlockLastRecordOffset,
                static_cast<uint16_t>(-static_cast<int>(rs)));
        db->write(blockAt, freed.data(), freed.size());
        putLe16(head + hdr::kFirstFreeBlock, static_cast<uint16_t>(b.number));
        const uint16_t used = getLe16(head + hdr::kUsedBlocks);
        putLe16(head + hdr::kUsedBlocks, static_cast<uint16_t>(used > 0 ? used - 1 : 0));
    }
    // 4. The header counts one record fewer and one more change.
    putLe32(head + hdr::kRecordCount, header.recordCount - 1);
    ++head[hdr::kChangeCount1];
    ++head[hdr::kChangeCount2];
    size_t headerBytes = hdr::kFieldsFrom3;
    if (header.versionId >= kFirstVersion4Id) {
        putLe16(head + hdr::kChangeCount4,
                static_cast<uint16_t>(getLe16(head + hdr::kChangeCount4) + 1));
        headerBytes = hdr::kFieldsFrom4;
    }
    db->write(0, head, headerBytes);
    db->sync();

    header.recordCount -= 1;
    header.firstBlock = newFirst;
    if (emptied) {
        header.firstFreeBlock = b.number;
        if (!b.next) header.lastBlock = b.prev;
    }
    chain->recordDeleted(b, emptied);

    // 5. The primary index follows the table.
    if (index) index->apply(indexUpdate);
}

} // namespace paradox
