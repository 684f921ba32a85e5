#pragma once
// The header of a Paradox table or primary index (.DB, .PX): the fixed fields at the start of
// the file, the field descriptors and names that follow them.

#include "platform/paradox/Table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace paradox {

// Offsets of the header fields (little-endian), as Paradox 3.0 to 7.x lay them out.
namespace hdr {
constexpr size_t kRecordSize = 0x00;     // u16
constexpr size_t kHeaderSize = 0x02;     // u16
constexpr size_t kFileType = 0x04;       // u8
constexpr size_t kBlockSizeKiB = 0x05;   // u8, block size in KiB
constexpr size_t kRecordCount = 0x06;    // u32
constexpr size_t kUsedBlocks = 0x0A;     // u16
constexpr size_t kFileBlocks = 0x0C;     // u16
constexpr size_t kFirstBlock = 0x0E;     // u16
constexpr size_t kLastBlock = 0x10;      // u16
constexpr size_t kIndexRoot = 0x1E;      // u16, .PX only
constexpr size_t kIndexLevels = 0x20;    // u8, .PX only
constexpr size_t kFieldCount = 0x21;     // u16
constexpr size_t kKeyFieldCount = 0x23;  // u16
constexpr size_t kEncryption1 = 0x25;    // u32
constexpr size_t kSortOrder = 0x29;      // u8
constexpr size_t kChangeCount1 = 0x2D;   // u8
constexpr size_t kChangeCount2 = 0x2E;   // u8
constexpr size_t kVersionId = 0x39;      // u8
constexpr size_t kAutoInc = 0x49;        // u32
constexpr size_t kFirstFreeBlock = 0x4D; // u16
constexpr size_t kEncryption2 = 0x5C;    // u32, from 4.0 on
constexpr size_t kFileUpdateTime = 0x60; // u32, from 4.0 on
constexpr size_t kCodePage = 0x6A;       // u16, from 4.0 on
constexpr size_t kChangeCount4 = 0x70;   // u16, from 4.0 on
constexpr size_t kFieldsFrom3 = 0x58;    // field descriptors in 3.0 and 3.5
constexpr size_t kFieldsFrom4 = 0x78;    // field descriptors from 4.0 on
// Table-name area after the field-name pointers: 79 bytes, 261 in 7.x.
constexpr size_t kTableNameLen = 79;
constexpr size_t kTableNameLen7 = 261;
// encryption1 holds this when the real key is in encryption2.
constexpr uint32_t kKeyInEncryption2 = 0xFF00FF00;
} // namespace hdr

// Version ids: 3 = 3.0, 4 = 3.5, 5-9 = 4.x, 10-11 = 5.x, 12 = 7.x.
constexpr int kFirstVersionId = 3;
constexpr int kFirstVersion4Id = 5;
constexpr int kVersion7Id = 12;
constexpr int kLastVersionId = 12;

// File types at 0x04.
constexpr int kFileTypeIndexedDb = 0;
constexpr int kFileTypePrimaryIndex = 1;
constexpr int kFileTypeNonIndexedDb = 2;
constexpr int kLastFileType = 8; // .DB, .PX and the secondary index kinds: 0 to 8

// One field descriptor: the type code and size from the header, and the bytes it takes in a
// record (which differ from the descriptor only for BCD).
struct FieldLayout {
    FieldInfo info;
    int typeCode = 0;
    int recordBytes = 0;
    int offset = 0; // from the start of the record
};

// The parsed header of a .DB or .PX file.
struct Header {
    int recordSize = 0;
    int headerSize = 0;
    int fileType = 0;
    int blockSize = 0;
    uint32_t recordCount = 0;
    int usedBlocks = 0;
    int fileBlocks = 0;
    int firstBlock = 0;
    int lastBlock = 0;
    int indexRoot = 0;
    int indexLevels = 0;
    int fieldCount = 0;
    int keyFieldCount = 0;
    int sortOrder = 0;
    int versionId = 0;
    int codePage = 0;
    int firstFreeBlock = 0;
    bool encrypted = false;
    std::vector<FieldLayout> fields;        // .DB only
    std::vector<std::string> rawFieldNames; // in the table's code page
    std::string rawTableName;
};

// Parses the header from the first bytes of the file (at most the header size); fileSize is the
// whole file's size. withFields: parse the field descriptors and names (.DB files).
// Throws Error naming `file` for a damaged, encrypted or unsupported file.
Header parseHeader(const uint8_t* data, size_t size, uint64_t fileSize, bool withFields,
                   const std::string& file);

// Size in the record of a field, given its type code and descriptor size; 0 for an unknown type.
int recordBytesOf(int typeCode, int descriptorSize);

// The field type of a type code; false for an unknown code.
bool fieldTypeOf(int typeCode, FieldType& out);

} // namespace paradox
