#include "platform/paradox/Header.h"

#include "platform/paradox/Blocks.h"
#include "platform/paradox/Bytes.h"

namespace paradox {

namespace {
// Size in a record of a BCD field, whatever its number of decimals.
constexpr int kBcdBytes = 17;
// Memo and blob fields hold at least the 10-byte pointer into the .MB file.
constexpr int kBlobPointerBytes = 10;
// Block sizes of 1 to 32 KiB are what the format allows.
constexpr int kMaxBlockKiB = 32;
// Paradox limits a table to 255 fields.
constexpr int kMaxFields = 255;

std::string cString(ByteView v, size_t offset, size_t maxLen) {
    std::string s;
    for (size_t i = 0; i < maxLen && v.has(offset + i, 1); ++i) {
        const uint8_t c = v.data()[offset + i];
        if (c == 0) break;
        s.push_back(static_cast<char>(c));
    }
    return s;
}
} // namespace

bool fieldTypeOf(int typeCode, FieldType& out) {
    switch (typeCode) {
    case 0x01:
        out = FieldType::Alpha;
        return true;
    case 0x02:
        out = FieldType::Date;
        return true;
    case 0x03:
        out = FieldType::Short;
        return true;
    case 0x04:
        out = FieldType::Long;
        return true;
    case 0x05:
        out = FieldType::Currency;
        return true;
    case 0x06:
        out = FieldType::Number;
        return true;
    case 0x09:
        out = FieldType::Logical;
        return true;
    case 0x0C:
        out = FieldType::Memo;
        return true;
    case 0x0D:
        out = FieldType::Blob;
        return true;
    case 0x0E:
        out = FieldType::FormattedMemo;
        return true;
    case 0x0F:
        out = FieldType::OLE;
        return true;
    case 0x10:
        out = FieldType::Graphic;
        return true;
    case 0x14:
        out = FieldType::Time;
        return true;
    case 0x15:
        out = FieldType::Timestamp;
        return true;
    case 0x16:
        out = FieldType::AutoInc;
        return true;
    case 0x17:
        out = FieldType::BCD;
        return true;
    case 0x18:
        out = FieldType::Bytes;
        return true;
    default:
        return false;
    }
}

int recordBytesOf(int typeCode, int size) {
    FieldType t;
    if (!fieldTypeOf(typeCode, t)) return 0;
    auto exactly = [size](int n) { return size == n ? n : 0; };
    switch (t) {
    case FieldType::Alpha:
    case FieldType::Bytes:
        return size >= 1 ? size : 0;
    case FieldType::Short:
        return exactly(2);
    case FieldType::Logical:
        return exactly(1);
    case FieldType::Date:
    case FieldType::Long:
    case FieldType::Time:
    case FieldType::AutoInc:
        return exactly(4);
    case FieldType::Currency:
    case FieldType::Number:
    case FieldType::Timestamp:
        return exactly(8);
    case FieldType::BCD:
        return size <= 32 ? kBcdBytes : 0;
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::OLE:
    case FieldType::Graphic:
        return size >= kBlobPointerBytes ? size : 0;
    }
    return 0;
}

Header parseHeader(const uint8_t* data, size_t size, uint64_t fileSize, bool withFields,
                   const std::string& file) {
    ByteView v(data, size, file);
    const char* shortHeader = "Not a Paradox table (header too short)";
    v.require(0, hdr::kFieldsFrom3, shortHeader, ErrorKind::NotATable);
    Header h;
    h.recordSize = v.le16(hdr::kRecordSize, shortHeader);
    h.headerSize = v.le16(hdr::kHeaderSize, shortHeader);
    h.fileType = v.u8(hdr::kFileType, shortHeader);
    const int blockKiB = v.u8(hdr::kBlockSizeKiB, shortHeader);
    h.recordCount = v.le32(hdr::kRecordCount, shortHeader);
    h.usedBlocks = v.le16(hdr::kUsedBlocks, shortHeader);
    h.fileBlocks = v.le16(hdr::kFileBlocks, shortHeader);
    h.firstBlock = v.le16(hdr::kFirstBlock, shortHeader);
    h.lastBlock = v.le16(hdr::kLastBlock, shortHeader);
    h.indexRoot = v.le16(hdr::kIndexRoot, shortHeader);
    h.indexLevels = v.u8(hdr::kIndexLevels, shortHeader);
    h.fieldCount = v.le16(hdr::kFieldCount, shortHeader);
    h.keyFieldCount = v.le16(hdr::kKeyFieldCount, shortHeader);
    const uint32_t encryption1 = v.le32(hdr::kEncryption1, shortHeader);
    h.sortOrder = v.u8(hdr::kSortOrder, shortHeader);
    h.versionId = v.u8(hdr::kVersionId, shortHeader);
    h.firstFreeBlock = v.le16(hdr::kFirstFreeBlock, shortHeader);

    // A file whose type and block size are no Paradox values is not a table at all (a text
    // file, say); only a plausible header with an unknown version id is an unsupported version.
    if (h.fileType > kLastFileType || blockKiB < 1 || blockKiB > kMaxBlockKiB)
        throw fileError(ErrorKind::NotATable, "Not a Paradox table", file);
    if (h.versionId < kFirstVersionId || h.versionId > kLastVersionId)
        throw fileError(
            ErrorKind::UnsupportedVersion,
            "Unsupported Paradox table version (id " + std::to_string(h.versionId) + ")", file);
    if (h.headerSize < static_cast<int>(hdr::kFieldsFrom3) ||
        static_cast<uint64_t>(h.headerSize) > fileSize)
        throw damaged("Damaged table header (header size out of range)", file);
    h.blockSize = blockKiB * 1024;
    if (h.recordSize < 1 || h.recordSize + static_cast<int>(kBlockHeaderSize) > h.blockSize)
        throw damaged("Damaged table header (record size out of range)", file);

    const bool v4 = h.versionId >= kFirstVersion4Id;
    if (v4) {
        v.require(hdr::kFieldsFrom4, 0, shortHeader, ErrorKind::NotATable);
        if (h.headerSize < static_cast<int>(hdr::kFieldsFrom4))
            throw damaged("Damaged table header (header size out of range)", file);
        h.codePage = v.le16(hdr::kCodePage, shortHeader);
        const uint32_t key = encryption1 == hdr::kKeyInEncryption2
                                 ? v.le32(hdr::kEncryption2, shortHeader)
                                 : encryption1;
        h.encrypted = key != 0;
    } else {
        h.encrypted = encryption1 != 0;
    }
    if (h.encrypted)
        throw fileError(ErrorKind::PasswordProtected, "The table is password protected", file);

    if (!withFields) return h;
    if (h.fileType != kFileTypeIndexedDb && h.fileType != kFileTypeNonIndexedDb)
        throw fileError(ErrorKind::NotATable,
                        "Not a Paradox table (file type " + std::to_string(h.fileType) + ")", file);
    if (h.fieldCount < 1 || h.fieldCount > kMaxFields)
        throw damaged("Damaged table header (field count out of range)", file);
    if (h.keyFieldCount > h.fieldCount)
        throw damaged("Damaged table header (key field count out of range)", file);

    // Everything that follows must lie inside the header.
    ByteView hv = v.sub(0, std::min<size_t>(static_cast<size_t>(h.headerSize), v.size()),
                        "Damaged table header (truncated)");
    const char* truncated = "Damaged table header (field list truncated)";
    size_t pos = v4 ? hdr::kFieldsFrom4 : hdr::kFieldsFrom3;
    int offset = 0;
    for (int i = 0; i < h.fieldCount; ++i) {
        FieldLayout f;
        f.typeCode = hv.u8(pos, truncated);
        const int descSize = hv.u8(pos + 1, truncated);
        pos += 2;
        if (!fieldTypeOf(f.typeCode, f.info.type))
            throw damaged("Unknown field type " + std::to_string(f.typeCode) + " in field " +
                              std::to_string(i + 1),
                          file);
        f.info.size = descSize;
        f.recordBytes = recordBytesOf(f.typeCode, descSize);
        if (f.recordBytes == 0)
            throw damaged("Damaged table header (bad size of field " + std::to_string(i + 1) + ")",
                          file);
        f.offset = offset;
        offset += f.recordBytes;
        h.fields.push_back(f);
    }
    if (offset != h.recordSize)
        throw damaged("Damaged table header (field sizes do not match the record size)", file);
    // The table-name pointer, then one pointer per field name.
    pos += 4 + 4 * static_cast<size_t>(h.fieldCount);
    const size_t nameLen = h.versionId >= kVersion7Id ? hdr::kTableNameLen7 : hdr::kTableNameLen;
    hv.require(pos, nameLen, truncated);
    h.rawTableName = cString(hv, pos, nameLen);
    pos += nameLen;
    for (int i = 0; i < h.fieldCount; ++i) {
        size_t end = pos;
        while (true) {
            hv.require(end, 1, "Damaged table header (field names truncated)");
            if (hv.data()[end] == 0) break;
            ++end;
        }
        h.rawFieldNames.emplace_back(reinterpret_cast<const char*>(hv.data() + pos), end - pos);
        pos = end + 1;
    }
    return h;
}

} // namespace paradox
