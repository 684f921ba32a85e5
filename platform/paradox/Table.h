#pragma once
// A Paradox table (.DB with its .MB memo file and .PX primary index), opened for reading and for
// deleting records in place. Records are read on demand, in the table's own (chain) order.

#include "platform/paradox/Error.h"
#include "platform/paradox/RecordView.h"
#include "platform/paradox/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace paradox {

// Field types of Paradox tables 3.0 to 7.x.
enum class FieldType {
    Alpha,
    Date,
    Short,
    Long,
    Currency,
    Number,
    Logical,
    Memo,
    Blob,
    FormattedMemo,
    OLE,
    Graphic,
    Time,
    Timestamp,
    AutoInc,
    BCD,
    Bytes
};

// One column: its name (UTF-8), type and size in bytes as the field descriptor gives it
// (for BCD the descriptor holds the number of decimal places).
struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Alpha;
    int size = 0;
};

// The short name of a type as pxdump prints it ("alpha", "memo", ...).
const char* fieldTypeName(FieldType t);

class TableImpl;

// An open Paradox table. Not thread-safe: one user at a time, like the engine it replaces.
class Table {
public:
    // Opens the table at path (any extension). exclusive: no other opener, in this process or
    // another, may open it until this one is closed. Throws Error naming the file.
    static std::unique_ptr<Table> open(const std::string& path, bool exclusive);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& path() const;
    const std::vector<FieldInfo>& fields() const;
    // Index of the field with that name, compared case-insensitively; -1 if none.
    int findField(std::string_view name) const;
    // Number of records, as the header counts them.
    uint32_t recordCount() const;
    // Value of column col of record row (0-based, in table order); memos are read from the
    // memo file. Throws Error for a damaged file or a row/column out of range.
    Value value(uint32_t row, int col) const;
    // The same into `out`, reusing the storage of the text or bytes it holds: a reader that
    // keeps one Value per column allocates nothing per record once the longest text was seen.
    // On an exception `out` holds some valid value.
    void read(uint32_t row, int col, Value& out) const;
    // Every field of record row into out (one value per column, in column order), reusing the
    // storage of the values it holds, as read() does.
    void readRecord(uint32_t row, std::vector<Value>& out) const;
    // Every field of record row as views (RecordView.h), valid until the next read of this
    // table: the same values as value(), with no copy of text that needs no conversion. The
    // errors are those of value().
    void viewRecord(uint32_t row, RecordView& out) const;
    // Deletes record row in place; the rows after it move up by one.
    void deleteRecord(uint32_t row);

    // Header facts: version id (3 = 3.0, 4 = 3.5, 5-9 = 4.x, 10-11 = 5.x, 12 = 7.x),
    // the DOS code page (0 where the table has none), number of key fields.
    int versionId() const;
    int codePage() const;
    int keyFieldCount() const;
    // The table's name as its header stores it.
    const std::string& tableName() const;

private:
    explicit Table(std::unique_ptr<TableImpl> impl);
    std::unique_ptr<TableImpl> impl_;
};

} // namespace paradox
