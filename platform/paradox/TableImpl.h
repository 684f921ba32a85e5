#pragma once
// The state behind a Table, shared by the reading and the deleting code.

#include "platform/paradox/Blocks.h"
#include "platform/paradox/CodePage.h"
#include "platform/paradox/File.h"
#include "platform/paradox/Header.h"
#include "platform/paradox/MemoFile.h"
#include "platform/paradox/Record.h"
#include "platform/paradox/RecordView.h"
#include "platform/paradox/Table.h"

#include <memory>
#include <span>

namespace paradox {

class TableImpl {
public:
    std::string path;
    std::unique_ptr<File> db;
    bool exclusive = false;         // only an exclusive opener may delete
    std::unique_ptr<MemoFile> memo; // null when the table has no .MB
    std::unique_ptr<File> px;       // null when the table has no primary index file
    Header header;
    std::vector<FieldInfo> fields;
    std::string tableName;
    std::unique_ptr<TextCodec> codec;
    std::unique_ptr<BlockChain> chain;
    // The decoder of each column, chosen at open; null for memos and blobs.
    std::vector<FieldDecoder> decoders;
    // The columns by how readRecord decodes them: one loop per group, so that a record's fields
    // are read with no dispatch on their type. Filled by group().
    enum Group { kText, kDouble, kLong, kBlob, kOther, kGroups };
    std::vector<uint32_t> groups[kGroups];
    // The text columns with their place in the record, side by side for viewRecord's loop.
    struct TextColumn {
        uint32_t col;
        uint32_t offset;
        uint32_t size;
    };
    std::vector<TextColumn> textColumns;
    void group();

    // The bytes of record `row`, valid until the next call.
    const uint8_t* record(uint32_t row);
    Value value(uint32_t row, int col);
    void read(uint32_t row, int col, Value& out);
    void readRecord(uint32_t row, std::vector<Value>& out);
    void viewRecord(uint32_t row, RecordView& out);
    // Deletes record `row` in place (Delete.cpp).
    void deleteRecord(uint32_t row);

    // The last row record() found, while the chain's current block still holds it: the fields
    // of one record are read one after the other. Anything that moves the chain forgets it.
    static constexpr uint32_t kNoRow = UINT32_MAX;
    uint32_t cachedRow_ = kNoRow;
    const uint8_t* cachedRecord_ = nullptr;

private:
    // Inline in the loop over a record's fields (Table.cpp only).
    [[gnu::always_inline]] inline void readField(size_t col, const uint8_t* rec, Value& out);
    [[gnu::always_inline]] inline void readText(const FieldLayout& f, const uint8_t* p, Value& out);
    [[gnu::always_inline]] static inline void readDouble(const uint8_t* p, Value& out);
    [[gnu::always_inline]] static inline void readLong(const uint8_t* p, Value& out);
    // The bytes of the memo or blob at p, from the record or the memo file; false when the field
    // is empty. *kept, when asked: the bytes outlive the record's other memo reads, as those in
    // the record do, and those in the memo file's cache where it keeps all the record's memos
    // (keepsCache).
    bool blobBytes(const FieldLayout& f, const uint8_t* p, std::span<const uint8_t>& data,
                   bool keepsCache, bool* kept);
    void readBlob(const FieldLayout& f, const uint8_t* p, Value& out);
    // The memo or blob at p as a view; a copy in `copy` where the memo file would not keep it.
    void viewBlob(const FieldLayout& f, const uint8_t* p, bool keepsCache, FieldView& v,
                  std::string& copy);
};

} // namespace paradox
