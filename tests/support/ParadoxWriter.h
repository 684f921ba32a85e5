#pragma once
// A writer of small Paradox 7 tables for tests: .DB with optional .MB (memo blobs, both single
// and sub-allocated blocks) and .PX (primary index). Text is given in UTF-8 and stored in the
// table's code page (850 or 1252).

#include "platform/paradox/Table.h"

#include <map>
#include <string>
#include <vector>

namespace fixture {

using paradox::FieldType;
using paradox::Value;

// One column. size: characters for alpha and bytes; for memos the size of the field in the
// record (the part of the text held there plus 10); ignored for fixed-size types.
struct Column {
    std::string name;
    FieldType type = FieldType::Alpha;
    int size = 0;
};

// A whole table. Rows hold one value per column: std::string for alpha and memo text,
// int64_t for short/long, double for number/currency, bool, paradox::Date/Time/Timestamp,
// paradox::Bytes for blobs, and std::monostate for an empty value.
struct TableSpec {
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
    int codePage = 1252;
    // The first keyFields columns form the primary key: rows are stored in key order and a
    // .PX is written. 0: no key, no .PX.
    int keyFields = 0;
    int blockSizeKiB = 2;
    // Records per data block; 0 fills each block.
    int recordsPerBlock = 0;
    // Memo blobs up to this length go into sub-allocated .MB blocks, longer ones get blocks of
    // their own.
    size_t subAllocateUpTo = 2048;
    // Entries per block of the primary index; when the data blocks need more, the index gets a
    // second level (a root over the leaf blocks). 0: as many as fit.
    int indexEntriesPerBlock = 0;
    // Number the data blocks backwards, so that the chain order differs from the file order.
    bool reverseBlocks = false;
    // Append a block on the free list that holds stale records (which readers must skip).
    bool staleFreeBlock = false;
    std::string tableName = "fixture.db";
};

// Writes spec to dbPath and, as needed, the .MB and .PX beside it (same stem). Throws
// std::runtime_error when the spec cannot be written.
void writeTable(const std::string& dbPath, const TableSpec& spec);

// The B/L file: every Di_ column the program reads, in a fixed order.
struct BLOptions {
    int codePage = 1252;
    // Keyed on Di_BillofLading (which then comes first), with a .PX.
    bool keyed = false;
    // Columns to leave out, by name.
    std::vector<std::string> drop;
    // Columns given another type (for instance Di_Gross3 as alpha, Di_DataRef as date).
    std::map<std::string, FieldType> retype;
    int recordsPerBlock = 0;
    int blockSizeKiB = 2;
};

// One B/L: values by column name; columns missing from the map are empty.
using BLRecord = std::map<std::string, Value>;

// The columns of a B/L table with these options.
std::vector<Column> blColumns(const BLOptions& options = {});

// Writes a B/L table with these records.
void makeBLTable(const std::string& dbPath, const std::vector<BLRecord>& records,
                 const BLOptions& options = {});

// A B/L with every column filled, varied by n (text with accents, two-line memos, quantities).
BLRecord sampleBL(int n);

} // namespace fixture
