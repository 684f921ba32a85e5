// Deleting a record in place, all or nothing: every change to the table and its primary index
// is worked out first, then made under a rollback journal (Journal.h).

#include "platform/paradox/Bytes.h"
#include "platform/paradox/Journal.h"
#include "platform/paradox/PrimaryIndex.h"
#include "platform/paradox/TableImpl.h"

#include <cstring>

namespace paradox {

void TableImpl::deleteRecord(uint32_t row) {
    cachedRow_ = kNoRow; // the chain moves below
    if (row >= header.recordCount)
        throw fileError(ErrorKind::OutOfRange, "Record " + std::to_string(row) + " out of range",
                        path);
    if (!db->writable()) throw fileError(ErrorKind::ReadOnly, "The table is read-only", path);
    // Other openers might be reading, or deleting under the same journal.
    if (!exclusive)
        throw fileError(ErrorKind::ReadOnly, "The table is not opened for exclusive use", path);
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

    // The changes, worked out before anything is written.
    uint8_t head[hdr::kFieldsFrom4];
    db->readExact(0, head, sizeof head, "Cannot read the table header");
    std::vector<Patch> tableChanges;
    auto le16Patch = [](uint64_t offset, uint16_t v) {
        Patch p{offset, std::vector<uint8_t>(2)};
        putLe16(p.bytes.data(), v);
        return p;
    };
    int newFirst = header.firstBlock;
    if (!emptied) {
        // The records after it move up, the last slot is cleared, and the block holds one
        // fewer.
        Patch moved{blockAt + kBlockHeaderSize + idx * rs,
                    std::vector<uint8_t>(
                        b.bytes.begin() + static_cast<long>(kBlockHeaderSize + (idx + 1) * rs),
                        b.bytes.begin() + static_cast<long>(kBlockHeaderSize + n * rs))};
        moved.bytes.resize(moved.bytes.size() + rs, 0);
        tableChanges.push_back(std::move(moved));
        tableChanges.push_back(le16Patch(blockAt + kBlockLastRecordOffset,
                                         static_cast<uint16_t>(static_cast<int>((n - 2) * rs))));
    } else {
        // The block leaves the chain ...
        if (b.prev)
            tableChanges.push_back(
                le16Patch(g.blockOffset(b.prev) + kBlockNextOffset, static_cast<uint16_t>(b.next)));
        else {
            newFirst = b.next;
            putLe16(head + hdr::kFirstBlock, static_cast<uint16_t>(b.next));
        }
        if (b.next)
            tableChanges.push_back(
                le16Patch(g.blockOffset(b.next) + kBlockPrevOffset, static_cast<uint16_t>(b.prev)));
        else
            putLe16(head + hdr::kLastBlock, static_cast<uint16_t>(b.prev));
        // ... and goes to the head of the free list, emptied.
        Patch freed{blockAt, std::vector<uint8_t>(kBlockHeaderSize + rs, 0)};
        putLe16(freed.bytes.data() + kBlockNextOffset,
                static_cast<uint16_t>(header.firstFreeBlock));
        putLe16(freed.bytes.data() + kBlockPrevOffset, 0);
        putLe16(freed.bytes.data() + kBlockLastRecordOffset,
                static_cast<uint16_t>(-static_cast<int>(rs)));
        tableChanges.push_back(std::move(freed));
        putLe16(head + hdr::kFirstFreeBlock, static_cast<uint16_t>(b.number));
        const uint16_t used = getLe16(head + hdr::kUsedBlocks);
        putLe16(head + hdr::kUsedBlocks, static_cast<uint16_t>(used > 0 ? used - 1 : 0));
    }
    // The header counts one record fewer and one more change.
    putLe32(head + hdr::kRecordCount, header.recordCount - 1);
    ++head[hdr::kChangeCount1];
    ++head[hdr::kChangeCount2];
    size_t headerBytes = hdr::kFieldsFrom3;
    if (header.versionId >= kFirstVersion4Id) {
        putLe16(head + hdr::kChangeCount4,
                static_cast<uint16_t>(getLe16(head + hdr::kChangeCount4) + 1));
        headerBytes = hdr::kFieldsFrom4;
    }
    tableChanges.push_back(Patch{0, std::vector<uint8_t>(head, head + headerBytes)});
    const std::vector<Patch> indexChanges =
        index ? index->changes(indexUpdate) : std::vector<Patch>{};

    // A journal left by a deletion whose undo failed too holds the only copy of what it
    // overwrote: it is undone by the next open, never replaced.
    if (fileSystem().exists(journalPathFor(path)))
        throw fileError(ErrorKind::InUse,
                        "An interrupted deletion is undone only when the table is opened again",
                        journalPathFor(path));
    // The journal keeps what the changes overwrite; once it is safely on disk, the table and the
    // index are written and synced, and the journal goes.
    Journal journal(path);
    journal.keep(JournalTarget::Table, *db, tableChanges);
    if (px) journal.keep(JournalTarget::Index, *px, indexChanges);
    journal.write();
    try {
        for (const Patch& p : tableChanges) db->write(p.offset, p.bytes.data(), p.bytes.size());
        for (const Patch& p : indexChanges) px->write(p.offset, p.bytes.data(), p.bytes.size());
        db->sync();
        if (px) px->sync();
        journal.remove();
    } catch (...) {
        // Put back what was written at once; failing that, the next open does.
        journal.undo(*db, px.get());
        throw;
    }

    header.recordCount -= 1;
    header.firstBlock = newFirst;
    if (emptied) {
        header.firstFreeBlock = b.number;
        if (!b.next) header.lastBlock = b.prev;
    }
    chain->recordDeleted(b, emptied);
}

} // namespace paradox
