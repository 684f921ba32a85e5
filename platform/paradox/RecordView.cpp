/*
 * Copies a field view into a Value that owns its text or bytes, so the result can outlive the
 * block or buffer the view points into.
 */
#include "platform/paradox/RecordView.h"

namespace paradox {

Value FieldView::toValue() const {
    switch (kind) {
    case Kind::Null:
        return std::monostate{};
    case Kind::Text:
        return std::string(text());
    case Kind::Integer:
        return integer;
    case Kind::Number:
        return number;
    case Kind::Logical:
        return integer != 0;
    case Kind::Date:
        return Date{static_cast<int32_t>(integer)};
    case Kind::Time:
        return Time{static_cast<int32_t>(integer)};
    case Kind::Timestamp:
        return Timestamp{number};
    case Kind::Bytes:
        return Bytes{std::vector<uint8_t>(bytes().begin(), bytes().end())};
    case Kind::Bcd:
        return Bcd{std::string(text())};
    }
    // Reached only when kind holds none of the enumerators.
    return std::monostate{};
}

} // namespace paradox
