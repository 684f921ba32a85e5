/*
 * Builds a Paradox table in memory from columns and rows and writes it as a .DB file, with a .MB
 * when a blob did not fit its record and a .PX when there are key fields. Rows are encoded first,
 * filling the memo builder on the way, then sorted by their key bytes and dealt into linked
 * blocks; the header and the index come last because they need the final block numbers and counts.
 * On top of that sits a bill-of-lading schema with sample records, whose values are fitted to
 * retyped columns before they reach the table writer. Input that is refused ends in an exception.
 */
#include "tests/support/ParadoxWriter.h"

#include "platform/paradox/Blocks.h"
#include "platform/paradox/Bytes.h"
#include "platform/paradox/CodePage.h"
#include "platform/paradox/File.h"
#include "platform/paradox/Header.h"
#include "platform/paradox/MemoFile.h"
#include "platform/paradox/PrimaryIndex.h"
#include "platform/paradox/Record.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace fixture {

namespace {

using namespace paradox;

// Both the .DB and the .PX header have this fixed size. Column names that would not fit are
// refused in writeTable; the header does not grow for them.
constexpr size_t kHeaderBytes = 2048;
// The 7.x data header repeats the version in two words at 0x58.
constexpr uint16_t kFileVersionWord = 0x010C;

int typeCode(FieldType t) {
    switch (t) {
    case FieldType::Alpha:
        return 0x01;
    case FieldType::Date:
        return 0x02;
    case FieldType::Short:
        return 0x03;
    case FieldType::Long:
        return 0x04;
    case FieldType::Currency:
        return 0x05;
    case FieldType::Number:
        return 0x06;
    case FieldType::Logical:
        return 0x09;
    case FieldType::Memo:
        return 0x0C;
    case FieldType::Blob:
        return 0x0D;
    case FieldType::FormattedMemo:
        return 0x0E;
    case FieldType::OLE:
        return 0x0F;
    case FieldType::Graphic:
        return 0x10;
    case FieldType::Time:
        return 0x14;
    case FieldType::Timestamp:
        return 0x15;
    case FieldType::AutoInc:
        return 0x16;
    case FieldType::BCD:
        return 0x17;
    case FieldType::Bytes:
        return 0x18;
    }
    return 0;
}

// The size byte that goes with the type code. Fixed-width types ignore Column::size, blobs fall
// back to 20 when it is 0, and the rest state the size as given. What a column takes in the record
// is worked out from this by recordBytesOf.
int descriptorSize(const Column& c) {
    switch (c.type) {
    case FieldType::Short:
        return 2;
    case FieldType::Logical:
        return 1;
    case FieldType::Date:
    case FieldType::Long:
    case FieldType::Time:
    case FieldType::AutoInc:
        return 4;
    case FieldType::Currency:
    case FieldType::Number:
    case FieldType::Timestamp:
        return 8;
    case FieldType::BCD:
        return c.size;
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::OLE:
    case FieldType::Graphic:
        return c.size ? c.size : 20;
    default:
        return c.size;
    }
}

bool isBlob(FieldType t) {
    return t == FieldType::Memo || t == FieldType::Blob || t == FieldType::FormattedMemo ||
           t == FieldType::OLE || t == FieldType::Graphic;
}

// Must not return: the BCD case of encodeValue has nothing after its call and would otherwise run
// on into the memo cases, and need would go on to dereference a null pointer.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("fixture: " + what);
}

// Builds the .MB file in memory: a header block, then blobs in sub-allocated or single blocks.
class MemoBuilder {
public:
    // The header takes up block 0, so blobs start at block 1 or later. That leaves 0 free to mean
    // "no block open" in subStart_ and "nothing outside the record" in a blob reference.
    explicit MemoBuilder(size_t subAllocateUpTo) : threshold_(subAllocateUpTo) {
        file_.assign(mb::kBlockSize, 0);
        file_[0] = mb::kTypeHeader;
        putLe16(&file_[1], 1);
    }

    // Stores a blob, returning its .MB offset (block start plus slot, 0xFF for a single blob).
    uint32_t add(const std::vector<uint8_t>& blob) {
        if (blob.size() <= threshold_) return addSub(blob);
        // Header and data together are rounded up to whole blocks, so a blob that exactly fills
        // its last block takes no extra one.
        const size_t blocks =
            (mb::kSingleHeaderSize + blob.size() + mb::kBlockSize - 1) / mb::kBlockSize;
        const uint32_t start = static_cast<uint32_t>(file_.size());
        file_.resize(file_.size() + blocks * mb::kBlockSize, 0);
        // Taken only after the resize, which may move the storage.
        uint8_t* b = &file_[start];
        b[0] = mb::kTypeSingle;
        putLe16(b + 1, static_cast<uint16_t>(blocks));
        putLe32(b + 3, static_cast<uint32_t>(blob.size()));
        putLe16(b + 7, 1);
        std::memcpy(b + mb::kSingleHeaderSize, blob.data(), blob.size());
        // The file grows by whole blocks, so the low bits of start are clear and can carry the
        // slot number.
        return start | mb::kSingleSlot;
    }

    // True while only the header block exists. That is also the case when blob columns held
    // nothing but short values kept in their records, and writeTable then writes no .MB.
    bool empty() const { return file_.size() == mb::kBlockSize; }
    const std::vector<uint8_t>& bytes() const { return file_; }

private:
    // First data byte of a sub-allocated block: after the slot table, on a 16-byte boundary.
    static constexpr uint32_t kFirstData =
        (mb::kSlotTableOffset + mb::kSlots * mb::kSlotEntrySize + mb::kSubAllocUnit - 1) /
        mb::kSubAllocUnit * mb::kSubAllocUnit;

    // Puts a short blob into the block now open, in whole units of kSubAllocUnit bytes. Room left
    // in an earlier block is not used again once a new one is opened.
    uint32_t addSub(const std::vector<uint8_t>& blob) {
        const uint32_t units =
            static_cast<uint32_t>((blob.size() + mb::kSubAllocUnit - 1) / mb::kSubAllocUnit);
        // Reached when subAllocateUpTo lets through a blob larger than the data area of one block.
        if (units * mb::kSubAllocUnit > mb::kBlockSize - kFirstData)
            fail("blob too long to sub-allocate");
        // Opens a new block when there is none yet, when the slots are used up, or when the blob
        // would run past the end of the current one.
        if (subStart_ == 0 || slot_ == mb::kSlots ||
            next_ + units * mb::kSubAllocUnit > mb::kBlockSize) {
            subStart_ = static_cast<uint32_t>(file_.size());
            file_.resize(file_.size() + mb::kBlockSize, 0);
            file_[subStart_] = mb::kTypeSubAllocated;
            putLe16(&file_[subStart_ + 1], 1);
            slot_ = 0;
            next_ = kFirstData;
        }
        uint8_t* e = &file_[subStart_ + mb::kSlotTableOffset + slot_ * mb::kSlotEntrySize];
        // The position is stored in units, not bytes. Nothing is lost by the division, as next_
        // starts on a unit boundary and moves by whole units.
        e[0] = static_cast<uint8_t>(next_ / mb::kSubAllocUnit);
        e[1] = static_cast<uint8_t>(units);
        putLe16(e + 2, 1);
        // The bytes used in the last unit, with 0 standing for a full one: in 16-byte units a blob
        // of 40 bytes takes 3 units and stores 8 here, one of 32 takes 2 and stores 0.
        e[4] = static_cast<uint8_t>(blob.size() % mb::kSubAllocUnit);
        std::memcpy(&file_[subStart_ + next_], blob.data(), blob.size());
        next_ += units * mb::kSubAllocUnit;
        // Returns the slot just filled, then moves on; a full table is noticed by the next call.
        return subStart_ | slot_++;
    }

    size_t threshold_;
    std::vector<uint8_t> file_;
    uint32_t subStart_ = 0;
    uint32_t slot_ = 0;
    uint32_t next_ = 0;
};

// Takes the value as exactly type T and does not convert: an int64_t given for a Number column
// throws, with the column's name in the message.
template <class T>
const T& need(const Value& v, const Column& c) {
    const T* p = std::get_if<T>(&v);
    if (!p) fail("wrong value type for column " + c.name);
    return *p;
}

// Encodes one value into the record bytes p (already zero), storing blobs in mb.
void encodeValue(const Column& c, int bytes, const Value& v, const TextCodec& codec,
                 MemoBuilder& mb, uint8_t* p) {
    // A null writes nothing, so its bytes stay zero as writeTable made them.
    if (isNull(v)) return;
    switch (c.type) {
    case FieldType::Alpha: {
        // Converted before it is cut, so the width counts bytes of the table's code page, not of
        // UTF-8: "SÃO" takes 3 bytes in a single-byte code page. Longer text is cut without an
        // error, and shorter text leaves zeros behind it.
        const std::string s = codec.fromUtf8(need<std::string>(v, c));
        std::memcpy(p, s.data(), std::min<size_t>(s.size(), static_cast<size_t>(bytes)));
        return;
    }
    case FieldType::Short:
        // Whole numbers come as int64_t whatever the column's width. The caller keeps them within
        // range, as the cast does not check.
        encodeShort(p, static_cast<int16_t>(need<int64_t>(v, c)));
        return;
    case FieldType::Long:
    case FieldType::AutoInc:
        encodeLong(p, static_cast<int32_t>(need<int64_t>(v, c)));
        return;
    case FieldType::Date:
        encodeLong(p, need<Date>(v, c).days);
        return;
    case FieldType::Time:
        encodeLong(p, need<Time>(v, c).ms);
        return;
    case FieldType::Number:
    case FieldType::Currency:
        encodeDouble(p, need<double>(v, c));
        return;
    case FieldType::Timestamp:
        encodeDouble(p, need<Timestamp>(v, c).ms);
        return;
    case FieldType::Logical:
        // False has a byte of its own, since zero would make it a null.
        p[0] = need<bool>(v, c) ? 0x81 : 0x80;
        return;
    case FieldType::Bytes: {
        const auto& b = need<Bytes>(v, c).data;
        std::memcpy(p, b.data(), std::min<size_t>(b.size(), static_cast<size_t>(bytes)));
        return;
    }
    case FieldType::BCD:
        fail("BCD values are not written");
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::OLE:
    case FieldType::Graphic: {
        std::vector<uint8_t> blob;
        // A blob column takes text, which is converted to the code page, or raw bytes, which are
        // stored as they are.
        if (const auto* s = std::get_if<std::string>(&v)) {
            const std::string enc = codec.fromUtf8(*s);
            blob.assign(enc.begin(), enc.end());
        } else {
            blob = need<Bytes>(v, c).data;
        }
        // The prefix becomes part of the blob, so the length stored below counts it.
        if (c.type == FieldType::Graphic) blob.insert(blob.begin(), mb::kGraphicPrefix, 0);
        // An empty blob is left as zeros, exactly like a null.
        if (blob.empty()) return;
        // The column's bytes are the start of the blob followed by the reference. If a column
        // takes 30 bytes and the reference 10, the first 20 bytes of the blob are held in the
        // record.
        const size_t leader = static_cast<size_t>(bytes) - kBlobRefSize;
        std::memcpy(p, blob.data(), std::min(leader, blob.size()));
        uint8_t* ref = p + leader;
        // A blob that fits the leader stays in the record alone, with offset 0. A longer one goes
        // to the .MB whole, the part already in the record included.
        const uint32_t offset = blob.size() <= leader ? 0 : mb.add(blob);
        putLe32(ref, offset);
        putLe32(ref + 4, static_cast<uint32_t>(blob.size()));
        putLe16(ref + 8, 1);
        return;
    }
    }
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // One check covers a failed open as well, since writing to a stream that did not open fails
    // too.
    if (!out) fail("cannot write " + path);
}

// Header fields shared by .DB and .PX files.
void putCommonHeader(std::vector<uint8_t>& h, int recordSize, int fileType, int blockKiB,
                     uint32_t records, int blocks, int firstBlock, int lastBlock) {
    // The vector must already have its full size, because that size is itself written as a header
    // field.
    putLe16(&h[hdr::kRecordSize], static_cast<uint16_t>(recordSize));
    putLe16(&h[hdr::kHeaderSize], static_cast<uint16_t>(h.size()));
    h[hdr::kFileType] = static_cast<uint8_t>(fileType);
    h[hdr::kBlockSizeKiB] = static_cast<uint8_t>(blockKiB);
    putLe32(&h[hdr::kRecordCount], records);
    putLe16(&h[hdr::kUsedBlocks], static_cast<uint16_t>(blocks));
    putLe16(&h[hdr::kFileBlocks], static_cast<uint16_t>(blocks));
    putLe16(&h[hdr::kFirstBlock], static_cast<uint16_t>(firstBlock));
    putLe16(&h[hdr::kLastBlock], static_cast<uint16_t>(lastBlock));
    h[hdr::kVersionId] = kVersion7Id;
}

} // namespace

void writeTable(const std::string& dbPath, const TableSpec& spec) {
    if (spec.columns.empty()) fail("a table needs a column");
    if (spec.keyFields < 0 || spec.keyFields > static_cast<int>(spec.columns.size()))
        fail("bad key field count");
    const TextCodec codec(charsetName(spec.codePage, 0));

    std::vector<int> bytes;
    int recordSize = 0;
    for (const Column& c : spec.columns) {
        // Refusing a width of 0 also keeps recordSize from being zero in the division below.
        const int b = recordBytesOf(typeCode(c.type), descriptorSize(c));
        if (b == 0) fail("bad size for column " + c.name);
        bytes.push_back(b);
        recordSize += b;
    }
    const int blockSize = spec.blockSizeKiB * 1024;
    // With 2 KiB blocks, a 6-byte block header and records of 100 bytes, 20 fit: (2048 - 6) / 100.
    // Asking for a number of records per block can lower this but not raise it.
    const int fit = (blockSize - static_cast<int>(kBlockHeaderSize)) / recordSize;
    const int perBlock = spec.recordsPerBlock > 0 ? std::min(spec.recordsPerBlock, fit) : fit;
    if (perBlock < 1) fail("record larger than a block");

    MemoBuilder memo(spec.subAllocateUpTo);
    std::vector<std::vector<uint8_t>> records;
    for (const auto& row : spec.rows) {
        if (row.size() != spec.columns.size()) fail("row with the wrong number of values");
        std::vector<uint8_t> rec(static_cast<size_t>(recordSize), 0);
        int off = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            // Blobs are stored in the order of spec.rows, before the sort. Sorting does not
            // disturb them, as each record carries its own references.
            encodeValue(spec.columns[i], bytes[i], row[i], codec, memo, rec.data() + off);
            off += bytes[i];
        }
        records.push_back(std::move(rec));
    }
    // The key is the first keyFields columns, so it is a prefix of the record, and this one length
    // serves to compare it and to copy it into the index.
    int keyBytes = 0;
    for (int i = 0; i < spec.keyFields; ++i) keyBytes += bytes[static_cast<size_t>(i)];
    // Keys are compared as encoded bytes. The sort is stable and duplicates are not refused:
    // records with equal keys keep the order of spec.rows. Without key fields the rows stay as
    // given.
    if (spec.keyFields > 0)
        std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
            return std::memcmp(a.data(), b.data(), static_cast<size_t>(keyBytes)) < 0;
        });

    // Data blocks, in chain order; block numbers run backwards with reverseBlocks.
    const int dataBlocks =
        std::max(1, static_cast<int>((records.size() + static_cast<size_t>(perBlock) - 1) /
                                     static_cast<size_t>(perBlock)));
    const int totalBlocks = dataBlocks + (spec.staleFreeBlock ? 1 : 0);
    // Block numbers start at 1, as 0 means "no block" in the links. With 3 blocks the ordinals 0,
    // 1, 2 get the numbers 1, 2, 3, or 3, 2, 1 when reversed.
    auto numberOf = [&](int ordinal) {
        return spec.reverseBlocks ? dataBlocks - ordinal : ordinal + 1;
    };
    std::vector<uint8_t> data(static_cast<size_t>(totalBlocks) * static_cast<size_t>(blockSize), 0);
    struct IndexEntry {
        std::vector<uint8_t> key;
        int block;
        int count;
    };
    std::vector<IndexEntry> index;
    for (int k = 0; k < dataBlocks; ++k) {
        const int number = numberOf(k);
        // The place in the file follows the block's number, while the records it gets follow its
        // ordinal in the chain.
        uint8_t* b = &data[static_cast<size_t>(number - 1) * static_cast<size_t>(blockSize)];
        const size_t first = static_cast<size_t>(k) * static_cast<size_t>(perBlock);
        const size_t count =
            first < records.size()
                ? std::min<size_t>(static_cast<size_t>(perBlock), records.size() - first)
                : 0;
        putLe16(b + kBlockNextOffset,
                static_cast<uint16_t>(k + 1 < dataBlocks ? numberOf(k + 1) : 0));
        putLe16(b + kBlockPrevOffset, static_cast<uint16_t>(k > 0 ? numberOf(k - 1) : 0));
        // Not a count but the offset of the last record from the first: 3 records of 100 bytes
        // give 200, a single one gives 0.
        putLe16(b + kBlockLastRecordOffset,
                static_cast<uint16_t>((static_cast<int>(count) - 1) * recordSize));
        for (size_t r = 0; r < count; ++r)
            std::memcpy(b + kBlockHeaderSize + r * static_cast<size_t>(recordSize),
                        records[first + r].data(), static_cast<size_t>(recordSize));
        // Entries are added in chain order, so the index stays sorted by key even when the block
        // numbers run backwards.
        if (count > 0)
            index.push_back(
                {std::vector<uint8_t>(records[first].begin(), records[first].begin() + keyBytes),
                 number, static_cast<int>(count)});
    }
    if (records.empty())
        std::memset(&data[static_cast<size_t>(numberOf(0) - 1) * static_cast<size_t>(blockSize)], 0,
                    6),
            putLe16(
                &data[static_cast<size_t>(numberOf(0) - 1) * static_cast<size_t>(blockSize) + 4],
                static_cast<uint16_t>(-recordSize));
    // With 3 data blocks this one is number 4. No link leads to it, and neither the record count
    // nor the index includes its records, so a reader that goes through the file block by block
    // instead of along the chain shows itself by returning them.
    if (spec.staleFreeBlock) {
        // A block that left the chain: it still claims records, filled with 0x41 ('A').
        uint8_t* b = &data[static_cast<size_t>(dataBlocks) * static_cast<size_t>(blockSize)];
        std::memset(b + kBlockHeaderSize, 0x41, static_cast<size_t>(perBlock * recordSize));
        putLe16(b + kBlockLastRecordOffset, static_cast<uint16_t>((perBlock - 1) * recordSize));
    }

    // The .DB header.
    std::vector<uint8_t> h(kHeaderBytes, 0);
    putCommonHeader(h, recordSize, spec.keyFields > 0 ? kFileTypeIndexedDb : kFileTypeNonIndexedDb,
                    spec.blockSizeKiB, static_cast<uint32_t>(records.size()), totalBlocks,
                    records.empty() ? 0 : numberOf(0),
                    records.empty() ? 0 : numberOf(dataBlocks - 1));
    if (records.empty()) {
        putLe16(&h[hdr::kUsedBlocks], 0);
        putLe16(&h[hdr::kFirstBlock], 0);
        putLe16(&h[hdr::kLastBlock], 0);
        // Without records the .DB ends after its header; the block built above is not written.
        data.clear();
    }
    putLe16(&h[hdr::kFieldCount], static_cast<uint16_t>(spec.columns.size()));
    putLe16(&h[hdr::kKeyFieldCount], static_cast<uint16_t>(spec.keyFields));
    putLe32(&h[hdr::kEncryption1], hdr::kKeyInEncryption2);
    putLe16(&h[hdr::kFirstFreeBlock],
            static_cast<uint16_t>(spec.staleFreeBlock ? dataBlocks + 1 : 0));
    putLe16(&h[0x58], kFileVersionWord);
    putLe16(&h[0x5A], kFileVersionWord);
    putLe16(&h[0x64], static_cast<uint16_t>(spec.columns.size() + 1));
    putLe16(&h[hdr::kCodePage], static_cast<uint16_t>(spec.codePage));
    // From here on pos walks through parts that follow each other without gaps: descriptors of two
    // bytes, pointers, table name, field names, field numbers and the closing text. A change in
    // the length of one moves all those after it.
    size_t pos = hdr::kFieldsFrom4;
    for (const Column& c : spec.columns) {
        h[pos++] = static_cast<uint8_t>(typeCode(c.type));
        h[pos++] = static_cast<uint8_t>(descriptorSize(c));
    }
    // The pointers stay zero and are only stepped over: 16 bytes for 3 columns.
    pos += 4 + 4 * spec.columns.size(); // table-name pointer and field-name pointers
    // Cut one byte short of the field, so that a zero always ends the name.
    std::memcpy(&h[pos], spec.tableName.data(),
                std::min(spec.tableName.size(), hdr::kTableNameLen7 - 1));
    pos += hdr::kTableNameLen7;
    for (const Column& c : spec.columns) {
        const std::string n = codec.fromUtf8(c.name);
        // Besides this name and its closing zero there must be room for what still follows: 2
        // bytes a column for the field numbers and 8 for the text at the end.
        if (pos + n.size() + 1 + 2 * spec.columns.size() + 8 > h.size())
            fail("header too small for the field names");
        std::memcpy(&h[pos], n.data(), n.size());
        pos += n.size() + 1;
    }
    for (size_t i = 0; i < spec.columns.size(); ++i, pos += 2)
        putLe16(&h[pos], static_cast<uint16_t>(i + 1));
    std::memcpy(&h[pos], "ascii", 5);

    std::vector<uint8_t> db = h;
    db.insert(db.end(), data.begin(), data.end());
    writeFile(dbPath, db);
    if (!memo.empty()) writeFile(companionName(dbPath, ".MB"), memo.bytes());

    if (spec.keyFields > 0) {
        // The primary index: leaf entries name each data block with the key of its first record
        // and its count; a second level, when needed, names each leaf block the same way, its
        // count the sum of the leaf's counts. The header counts the entries of every level.
        const int pxRecord = keyBytes + static_cast<int>(kIndexEntryTrailer);
        const int fits = (blockSize - static_cast<int>(kBlockHeaderSize)) / pxRecord;
        const int per =
            spec.indexEntriesPerBlock > 0 ? std::min(spec.indexEntriesPerBlock, fits) : fits;
        std::vector<std::vector<IndexEntry>> leaves;
        for (size_t i = 0; i < index.size(); i += static_cast<size_t>(per))
            leaves.emplace_back(index.begin() + static_cast<long>(i),
                                index.begin() + static_cast<long>(std::min(
                                                    index.size(), i + static_cast<size_t>(per))));
        // An empty table still gets one leaf block, without entries.
        if (leaves.empty()) leaves.emplace_back();
        std::vector<IndexEntry> root;
        if (leaves.size() > 1) {
            // The root has to fit one block. It is measured against fits, not per, so
            // indexEntriesPerBlock makes the leaves small without limiting the root.
            if (static_cast<int>(leaves.size()) > fits)
                fail("too many data blocks for a two-level index");
            for (size_t l = 0; l < leaves.size(); ++l) {
                int sum = 0;
                for (const IndexEntry& e : leaves[l]) sum += e.count;
                // Leaves are written first, so leaf l is index block l + 1.
                root.push_back({leaves[l].front().key, static_cast<int>(l + 1), sum});
            }
        }
        const int levels = root.empty() ? 1 : 2;
        // For 5 data blocks and 2 entries a leaf there are 3 leaves (2, 2 and 1 entries) and a
        // root with 3 entries: 4 blocks, and 8 entries in the header's count.
        const int pxBlocks = static_cast<int>(leaves.size()) + (root.empty() ? 0 : 1);
        std::vector<uint8_t> px(kHeaderBytes, 0);
        putCommonHeader(px, pxRecord, kFileTypePrimaryIndex, spec.blockSizeKiB,
                        static_cast<uint32_t>(index.size() + root.size()), pxBlocks, 1, pxBlocks);
        // The root is written last, so its number equals the block count. A single leaf is its own
        // root.
        putLe16(&px[hdr::kIndexRoot], static_cast<uint16_t>(pxBlocks));
        px[hdr::kIndexLevels] = static_cast<uint8_t>(levels);
        putLe16(&px[hdr::kFieldCount], static_cast<uint16_t>(spec.keyFields));
        size_t fp = hdr::kFieldsFrom3;
        for (int i = 0; i < spec.keyFields; ++i) {
            px[fp++] = static_cast<uint8_t>(typeCode(spec.columns[static_cast<size_t>(i)].type));
            px[fp++] = static_cast<uint8_t>(descriptorSize(spec.columns[static_cast<size_t>(i)]));
        }
        // A block gets its number from its turn here, so the leaves must be appended in order and
        // the root after them.
        auto appendBlock = [&](const std::vector<IndexEntry>& entries, int next, int prev) {
            std::vector<uint8_t> block(static_cast<size_t>(blockSize), 0);
            putLe16(&block[kBlockNextOffset], static_cast<uint16_t>(next));
            putLe16(&block[kBlockPrevOffset], static_cast<uint16_t>(prev));
            putLe16(&block[kBlockLastRecordOffset],
                    static_cast<uint16_t>((static_cast<int>(entries.size()) - 1) * pxRecord));
            uint8_t* e = &block[kBlockHeaderSize];
            for (const IndexEntry& ie : entries) {
                std::memcpy(e, ie.key.data(), ie.key.size());
                // Entries use the encoding of record fields, unlike the little-endian numbers in
                // the block header.
                encodeShort(e + keyBytes, static_cast<int16_t>(ie.block));
                encodeShort(e + keyBytes + 2, static_cast<int16_t>(ie.count));
                encodeShort(e + keyBytes + 4, 0);
                e += pxRecord;
            }
            px.insert(px.end(), block.begin(), block.end());
        };
        const int leafCount = static_cast<int>(leaves.size());
        // Counting from 0, leaf l is block l + 1, so the one before it is l, which gives 0 for the
        // first, and the one after it is l + 2.
        for (int l = 0; l < leafCount; ++l)
            appendBlock(leaves[static_cast<size_t>(l)],
                        root.empty() || l + 1 == leafCount ? 0 : l + 2, l);
        if (!root.empty()) appendBlock(root, 0, 0);
        writeFile(companionName(dbPath, ".PX"), px);
    }
}

// Lists the B/L columns in a fixed order, then applies the options; a column both dropped and
// retyped is dropped. Di_BillofLading comes first because makeBLTable takes the first column as
// the key, so dropping it makes the next column the key.
std::vector<Column> blColumns(const BLOptions& o) {
    std::vector<Column> cols = {{"Di_BillofLading", FieldType::Alpha, 18}};
    for (const char* group : {"Di_Shipper", "Di_Cnee", "Di_Notify"})
        for (int i = 1; i <= 5; ++i)
            cols.push_back({group + std::to_string(i), FieldType::Alpha, 36});
    cols.insert(cols.end(), {
                                {"Di_ShipperRef", FieldType::Alpha, 18},
                                {"Di_AgentRef", FieldType::Alpha, 18},
                                {"Di_LocalVessel", FieldType::Alpha, 36},
                                {"Di_LocalLoading", FieldType::Alpha, 18},
                                {"Di_PortDischarg", FieldType::Alpha, 36},
                                {"Di_FinalDestination", FieldType::Alpha, 17},
                                {"Di_FreightPayable", FieldType::Alpha, 36},
                                {"Di_Marks1", FieldType::Memo, 30},
                                {"Di_Marks2", FieldType::Memo, 30},
                                {"Di_Gross1", FieldType::Number, 8},
                                {"Di_Gross2", FieldType::Alpha, 10},
                                {"Di_Measu1", FieldType::Number, 8},
                                {"Di_Measu2", FieldType::Alpha, 10},
                                {"Di_Gross3", FieldType::Number, 8},
                                {"Di_Gross4", FieldType::Alpha, 10},
                                {"Di_DataRef", FieldType::Alpha, 10},
                            });
    std::vector<Column> out;
    for (Column c : cols) {
        if (std::find(o.drop.begin(), o.drop.end(), c.name) != o.drop.end()) continue;
        if (auto it = o.retype.find(c.name); it != o.retype.end()) {
            // The old size seldom suits the new type, so Alpha and blobs get one of their own.
            // Fixed-width types ignore it.
            c.type = it->second;
            if (c.type == FieldType::Alpha)
                c.size = 20;
            else if (isBlob(c.type))
                c.size = 30;
        }
        out.push_back(c);
    }
    return out;
}

namespace {
// A record value converted to the column's type where a test retyped the column.
Value fitValue(const Value& v, const Column& c) {
    if (isNull(v)) return v;
    const bool text = c.type == FieldType::Alpha || c.type == FieldType::Memo;
    if (text && std::holds_alternative<double>(v)) {
        // std::to_string gives six decimals: 1235.5 becomes "1235.500000".
        std::string s = std::to_string(std::get<double>(v));
        return s;
    }
    if (text && std::holds_alternative<Date>(v)) return formatDate(std::get<Date>(v));
    // Text that does not begin with a number makes std::stod throw.
    if ((c.type == FieldType::Number || c.type == FieldType::Currency) &&
        std::holds_alternative<std::string>(v))
        return std::stod(std::get<std::string>(v));
    if (c.type == FieldType::Date && std::holds_alternative<std::string>(v)) {
        const std::string& s = std::get<std::string>(v);
        // "dd/mm/yyyy" as the B/L files write it, or "yyyy-mm-dd".
        int y = 0, m = 0, d = 0;
        // The check on y turns away a day written first: "18-12-2026" would read as year 18, does
        // not match the pattern with slashes either, and ends in fail.
        if (std::sscanf(s.c_str(), "%d-%d-%d", &y, &m, &d) == 3 && y > 31)
            return Date{daysFromCivil(y, m, d)};
        if (std::sscanf(s.c_str(), "%d/%d/%d", &d, &m, &y) == 3)
            return Date{daysFromCivil(y, m, d)};
        fail("cannot read a date from " + s);
    }
    // Other combinations pass through unchanged; if the type does not suit the column, need throws
    // when the value is encoded.
    return v;
}
} // namespace

// A column the record does not name becomes null, and a value whose column was dropped is ignored,
// so one sample record serves tables of different shapes.
void makeBLTable(const std::string& dbPath, const std::vector<BLRecord>& records,
                 const BLOptions& o) {
    TableSpec spec;
    spec.columns = blColumns(o);
    spec.codePage = o.codePage;
    spec.keyFields = o.keyed ? 1 : 0;
    spec.recordsPerBlock = o.recordsPerBlock;
    spec.blockSizeKiB = o.blockSizeKiB;
    // Without a slash rfind returns npos, and adding 1 wraps it to 0, so the whole path is taken.
    spec.tableName = dbPath.substr(dbPath.rfind('/') + 1);
    for (const BLRecord& r : records) {
        std::vector<Value> row;
        for (const Column& c : spec.columns) {
            auto it = r.find(c.name);
            row.push_back(it == r.end() ? Value{} : fitValue(it->second, c));
        }
        spec.rows.push_back(std::move(row));
    }
    writeTable(dbPath, spec);
}

// Gives the same record each time for the same n, with n worked into many of the values so that
// records can be told apart. The accented texts put the code page conversion to use.
BLRecord sampleBL(int n) {
    const std::string k = std::to_string(n);
    BLRecord r;
    // Padded to four digits (7 gives "HBL0007"), so that from 0 to 9999 the byte order of the keys
    // is the order of the numbers.
    r["Di_BillofLading"] = "HBL" +
                           std::string(n < 10     ? "000"
                                       : n < 100  ? "00"
                                       : n < 1000 ? "0"
                                                  : "") +
                           k;
    const char* parties[] = {"Shipper", "Cnee", "Notify"};
    for (const char* p : parties)
        for (int i = 1; i <= 5; ++i)
            r[std::string("Di_") + p + std::to_string(i)] = std::string(p) + " " + k + " line " +
                                                            std::to_string(i) +
                                                            (i == 2 ? " São Paulo" : "");
    r["Di_ShipperRef"] = "SREF" + k;
    r["Di_AgentRef"] = "BK" + k;
    r["Di_LocalVessel"] = "MV ATLÂNTICO " + k;
    r["Di_LocalLoading"] = "SANTOS";
    r["Di_PortDischarg"] = "ROTTERDAM";
    r["Di_FinalDestination"] = "DUISBURG";
    r["Di_FreightPayable"] = "SÃO PAULO";
    r["Di_Marks1"] = "MARKS " + k + "\r\nNO. 1-" + k;
    // Longer than its whole 30-byte column, so this memo goes through MemoBuilder::add, while
    // Di_Marks1 has only 16 bytes for n = 7.
    r["Di_Marks2"] = k + " CARTONS\r\nCAFÉ EM GRÃOS, description of goods that runs longer than "
                         "the part held in the record";
    r["Di_Gross1"] = 1234.5 + n;
    r["Di_Gross2"] = std::string("KGS");
    r["Di_Measu1"] = 12.345;
    r["Di_Measu2"] = std::string("CBM");
    r["Di_Gross3"] = 1000.0 + n;
    r["Di_Gross4"] = std::string("KGS");
    // Text, as the column is Alpha; fitValue turns it into a Date when a test retypes the column.
    r["Di_DataRef"] = std::string("18/12/2026");
    return r;
}

} // namespace fixture
