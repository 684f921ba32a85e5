/*
 * Resolves a blob pointer to bytes in the memo file. view() splits the pointer into block and
 * slot, gets the block through a small cache in block(), and checks the block's type and lengths
 * against the pointer. A sub-allocated blob is returned straight from the cached block; a single
 * blob is read into blob_, which the next such blob overwrites. read() copies the result for
 * callers that keep it. The const methods change the cache and the buffer, so concurrent calls on
 * one object need outside locking.
 */
#include "platform/paradox/MemoFile.h"

#include "platform/paradox/Bytes.h"

namespace paradox {

MemoFile::MemoFile(std::unique_ptr<File> file) : file_(std::move(file)), size_(file_->size()) {}

// The block hit last is tried first, then the others; the same pass finds the victim. `start` must
// not be 0, which would match an empty entry; view() rejects it beforehand.
const std::vector<uint8_t>& MemoFile::block(uint32_t start) const {
    ++clock_;
    if (cached_[lastHit_].start == start) {
        cached_[lastHit_].used = clock_;
        return cached_[lastHit_].bytes;
    }
    size_t victim = 0;
    for (size_t i = 0; i < kCachedBlocks; ++i) {
        if (cached_[i].start == start) {
            lastHit_ = i;
            cached_[i].used = clock_;
            return cached_[i].bytes;
        }
        if (cached_[i].used < cached_[victim].used) victim = i;
    }
    // The least recently used goes: a view of any of the last kCachedBlocks - 1 blocks used
    // stays valid.
    Cached& c = cached_[victim];
    // If the read throws, the entry stays empty and is among the first to be reused, instead of
    // passing off half-replaced bytes as a block.
    c.start = 0; // until the read is done
    c.used = 0;
    c.bytes.resize(mb::kBlockSize);
    c.bytes.resize(file_->readSome(start, c.bytes.data(), mb::kBlockSize));
    c.start = start;
    c.used = clock_;
    lastHit_ = victim;
    return c.bytes;
}

std::vector<uint8_t> MemoFile::read(const BlobRef& ref) const {
    const std::span<const uint8_t> v = view(ref);
    return std::vector<uint8_t>(v.begin(), v.end());
}

std::span<const uint8_t> MemoFile::view(const BlobRef& ref, bool* inCache) const {
    const std::string& p = path();
    const uint64_t size = size_;
    // Pointer 0x3005 means slot 5 of the block at 0x3000; 0x30FF means the single blob there.
    const uint32_t blockStart = ref.offset & ~0xFFu;
    const uint32_t slot = ref.offset & 0xFFu;
    auto damaged = [&](const char* what) {
        return paradox::damaged(std::string("Damaged memo file (") + what + ")", p);
    };
    if (blockStart == 0 || blockStart + uint64_t{mb::kSlotTableOffset} > size)
        throw damaged("blob pointer out of range");
    // Bounds the length before blob_ is resized, so a damaged pointer cannot ask for more memory
    // than the file's size.
    if (ref.length > size) throw damaged("blob longer than the file");

    const std::vector<uint8_t>& blk = block(blockStart);
    ByteView h(blk.data(), blk.size(), p);
    const uint8_t type = h.u8(0, "Damaged memo file (block truncated)");

    uint64_t dataStart = 0;
    if (slot == mb::kSingleSlot) {
        if (type != mb::kTypeSingle) throw damaged("pointer to a block that holds no single blob");
        // The length follows the type (1 byte) and the block count (2 bytes), hence offset 3.
        const uint32_t stored = h.le32(3, "Damaged memo file (block truncated)");
        if (stored != ref.length) throw damaged("blob length does not match");
        dataStart = blockStart + uint64_t{mb::kSingleHeaderSize};
    } else {
        if (type != mb::kTypeSubAllocated)
            throw damaged("pointer to a block that holds no sub-allocated blobs");
        if (slot >= mb::kSlots) throw damaged("slot out of range");
        // Slot 5 has its entry at 12 + 5 * 5 = 37.
        const size_t e = mb::kSlotTableOffset + slot * mb::kSlotEntrySize;
        const char* truncated = "Damaged memo file (slot table truncated)";
        const uint32_t offset16 = h.u8(e, truncated);
        const uint32_t units = h.u8(e + 1, truncated);
        if (offset16 == 0 || units == 0) throw damaged("empty slot");
        const uint64_t begin = uint64_t{offset16} * mb::kSubAllocUnit;
        const uint64_t room = uint64_t{units} * mb::kSubAllocUnit;
        // The length must need exactly the slot's units: 3 units give 48 bytes, so 33 to 48 pass
        // while 32 and 49 fail. A zero length fits no slot.
        if (ref.length > room || ref.length + mb::kSubAllocUnit <= room ||
            begin + room > mb::kBlockSize)
            throw damaged("blob length does not match its slot");
        dataStart = blockStart + begin;
        const ByteView data =
            h.sub(static_cast<size_t>(begin), ref.length, "Damaged memo file (blob truncated)");
        if (inCache) *inCache = true;
        return {data.data(), data.size()};
    }
    if (dataStart + ref.length > size) throw damaged("blob past the end of the file");
    // The buffer only grows, so bytes of an earlier, longer blob may follow; the returned span
    // ends at this blob's length.
    if (blob_.size() < ref.length) blob_.resize(ref.length);
    file_->readExact(dataStart, blob_.data(), ref.length, "Damaged memo file (blob truncated)");
    if (inCache) *inCache = false;
    return {blob_.data(), ref.length};
}

} // namespace paradox
