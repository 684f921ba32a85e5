#pragma once
// The memo file (.MB) of a table: blobs of memo, formatted-memo, binary, OLE and graphic fields
// longer than the part held in the record.

#include "platform/paradox/File.h"
#include "platform/paradox/Record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace paradox {

// .MB block layout (little-endian). Blocks are 4 KiB; a block header is its type (u8), its
// length in blocks (u16) and, for a single blob, the blob length (u32) and modification number.
namespace mb {
constexpr uint32_t kBlockSize = 4096;
constexpr uint8_t kTypeHeader = 0;
constexpr uint8_t kTypeSingle = 2;
constexpr uint8_t kTypeSubAllocated = 3;
constexpr uint8_t kTypeFree = 4;
constexpr size_t kSingleHeaderSize = 9;
// A sub-allocated block holds a table of 5-byte entries at +12: offset / 16, length in 16-byte
// units, modification number (u16), length mod 16. The slot is the low byte of the blob offset.
constexpr size_t kSlotTableOffset = 12;
constexpr size_t kSlotEntrySize = 5;
constexpr uint32_t kSlots = 64;
constexpr uint32_t kSubAllocUnit = 16;
// The slot byte that marks a single-blob block.
constexpr uint8_t kSingleSlot = 0xFF;
// Graphic blobs start with 8 bytes that are not part of the picture.
constexpr size_t kGraphicPrefix = 8;
} // namespace mb

// Reads blobs from an open .MB file, checking every offset and length against the file.
class MemoFile {
public:
    explicit MemoFile(std::unique_ptr<File> file);
    const std::string& path() const { return file_->path(); }

    // The `ref.length` bytes of the blob that `ref` points to; throws Error when the pointer
    // or the block is damaged.
    std::vector<uint8_t> read(const BlobRef& ref) const;
    // The same bytes without a copy, valid until the next call: a view into the cached block
    // for a sub-allocated blob, else into a buffer reused from blob to blob (one read each).
    // inCache, when given, says which: a view into the cache outlives the next kCachedBlocks - 1
    // calls, one into the buffer only until the next.
    std::span<const uint8_t> view(const BlobRef& ref, bool* inCache = nullptr) const;
    static constexpr size_t kCachedBlocks = 8;

private:
    // The 4 KiB block at `start` (fewer bytes at the end of the file), kept for later reads:
    // sub-allocated memos of neighbouring records share blocks, and the memo fields of one
    // record often lie in different ones.
    const std::vector<uint8_t>& block(uint32_t start) const;

    std::unique_ptr<File> file_;
    uint64_t size_; // the engine never writes the memo file
    // The kCachedBlocks blocks used last: a few, so that memory stays small.
    struct Cached {
        uint32_t start = 0; // 0: empty (block 0 is the file's header, never a blob's)
        uint64_t used = 0;  // clock_ at its last use
        std::vector<uint8_t> bytes;
    };
    mutable Cached cached_[kCachedBlocks];
    mutable uint64_t clock_ = 0;
    mutable size_t lastHit_ = 0;
    mutable std::vector<uint8_t> blob_;
};

} // namespace paradox
