#pragma once
// A record's fields as views, for scans: text (UTF-8) is seen in place in the table's block or
// the memo file's cached block when it is all ASCII, and converted only where a byte is not;
// numbers and dates are decoded into the view. Nothing is allocated per record once the longest
// converted text of each column was seen.

#include "platform/paradox/Value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace paradox {

// One field of a record as RecordView holds it: valid until the next read of the table.
struct FieldView {
    enum class Kind : uint8_t {
        Null,
        Text,
        Integer,
        Number,
        Logical,
        Date,
        Time,
        Timestamp,
        Bytes,
        Bcd
    };
    Kind kind = Kind::Null;
    // Text, Bcd (decimal text) and Bytes: where the bytes are.
    const char* data = nullptr;
    size_t size = 0;
    // Integer (short, long, autoincrement), Logical (0 or 1), Date (days), Time (ms).
    int64_t integer = 0;
    // Number, currency, Timestamp (ms).
    double number = 0;

    bool isNull() const { return kind == Kind::Null; }
    // A field of another kind shows nothing: data and size are left from an earlier record.
    bool hasBytes() const { return kind == Kind::Text || kind == Kind::Bytes || kind == Kind::Bcd; }
    std::string_view text() const {
        return hasBytes() ? std::string_view{data, size} : std::string_view{};
    }
    std::span<const uint8_t> bytes() const {
        if (!hasBytes()) return {};
        return {reinterpret_cast<const uint8_t*>(data), size};
    }
    // The value Table::value gives for the same field.
    Value toValue() const;
};

// Every field of one record, filled by Table::viewRecord; reuse one for a whole scan.
class RecordView {
public:
    const std::vector<FieldView>& fields() const { return fields_; }
    const FieldView& operator[](size_t col) const { return fields_[col]; }
    size_t size() const { return fields_.size(); }

private:
    friend class TableImpl;
    std::vector<FieldView> fields_;
    // Per column: converted text, and copies of memos that no cached block holds.
    std::vector<std::string> text_;
    // Per column: the value of a field of the rarer types, decoded as Table::value does.
    std::vector<Value> other_;
};

} // namespace paradox
