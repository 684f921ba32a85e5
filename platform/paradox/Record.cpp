/*
 * Turns the stored bytes of a record's fields into Value alternatives, and encodes shorts, longs
 * and doubles the other way. decoderFor picks one function per field type, all with the same
 * signature, so a caller can look it up once and call it for many records, while decodeField looks
 * it up on each call. The decoders test for the empty field before they undo the sign encoding,
 * because afterwards it would look like an ordinary number.
 */
#include "platform/paradox/Record.h"

#include "platform/paradox/Bytes.h"

#include <cstring>

namespace paradox {

namespace {
// Logical values.
constexpr uint8_t kFalse = 0x80;
// BCD: one byte of sign (bit 7 set when positive) and decimals (bits 0-5), then 32 digit
// nibbles, complemented when negative.
constexpr int kBcdDigits = 32;
constexpr uint8_t kBcdScaleMask = 0x3F;

double decodeDouble(const uint8_t* p) {
    return doubleOfField(loadBe64(p));
}

// Reads 17 bytes whatever the field's layout says, so p must have that many. For example, a first
// byte of 0xC2 means positive with two decimals, and digits ending in 12345 give 123.45.
std::string decodeBcd(const uint8_t* p, int descriptorScale) {
    uint8_t b[17];
    std::memcpy(b, p, sizeof b);
    const bool negative = (b[0] & 0x80) == 0;
    // The sign byte keeps its scale bits; only the digits are complemented when negative.
    if (negative)
        for (size_t i = 1; i < sizeof b; ++i) b[i] = static_cast<uint8_t>(~b[i]);
    int scale = b[0] & kBcdScaleMask;
    // Six bits can hold up to 63, more than there are digits. The scale from the field's
    // descriptor is used then, or 0 when that is too large as well.
    if (scale > kBcdDigits) scale = descriptorScale <= kBcdDigits ? descriptorScale : 0;
    // Nibbles above 9 occur in damaged values: carry them so the text stays a valid number.
    int digits[kBcdDigits + 1] = {};
    // The high nibble of each byte comes first. Position 0 of digits stays free to take a carry
    // out of the top digit.
    for (int i = 0; i < kBcdDigits; ++i)
        digits[i + 1] = (b[1 + i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0F;
    // Goes from the last digit to the first so that a carry can travel on: the digits 4 and 12
    // become 5 and 2.
    for (int i = kBcdDigits; i > 0; --i)
        if (digits[i] > 9) {
            digits[i - 1] += digits[i] / 10;
            digits[i] %= 10;
        }
    if (digits[0] > 9) digits[0] = 9;
    // Counts the extra leading position too: with scale 2, 31 digits stand before the point and 2
    // after. With scale 32 only the carry position is left before it.
    const int intDigits = kBcdDigits + 1 - scale;
    std::string s;
    int first = 0;
    while (first < intDigits - 1 && digits[first] == 0) ++first;
    for (int i = first; i < intDigits; ++i) s.push_back(static_cast<char>('0' + digits[i]));
    if (scale > 0) {
        s.push_back('.');
        for (int i = intDigits; i <= kBcdDigits; ++i)
            s.push_back(static_cast<char>('0' + digits[i]));
    }
    // A negative value whose digits are all zero is written without the minus sign.
    bool zero = true;
    for (int d : digits) zero = zero && d == 0;
    return negative && !zero ? "-" + s : s;
}
} // namespace

bool isEmptyField(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

namespace {
// The copy avoids an unaligned read, and byte order does not matter when comparing with zero.
bool isZero8(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w == 0;
}

// One decoder per type. An all-zero field is empty in every type.
void decodeAlpha(const FieldLayout& f, const uint8_t* p, const TextCodec& codec, Value& out) {
    // Text ends at its first NUL.
    const TextExtent e = textExtent(p, static_cast<size_t>(f.recordBytes));
    // A field that starts with NUL is empty, even if other bytes follow.
    if (e.length == 0)
        out = std::monostate{};
    else
        codec.toUtf8(std::string_view(reinterpret_cast<const char*>(p), e.length), e.ascii,
                     textIn(out));
}

void decodeShortField(const FieldLayout&, const uint8_t* p, const TextCodec&, Value& out) {
    if (p[0] == 0 && p[1] == 0)
        out = std::monostate{};
    else
        out = static_cast<int64_t>(decodeShort(p));
}

void decodeLong(const FieldLayout&, const uint8_t* p, const TextCodec&, Value& out) {
    const uint32_t u = loadBe32(p);
    // Zero has to be caught first, since flipping its sign bit would give the smallest 32-bit
    // number. Stored 0x80000001 is 1 and 0x7FFFFFFF is -1; the cast to int32_t comes before the
    // widening so that the sign is kept.
    if (u == 0)
        out = std::monostate{};
    else
        out = static_cast<int64_t>(static_cast<int32_t>(u ^ 0x80000000u));
}

void decodeDate(const FieldLayout&, const uint8_t* p, const TextCodec&, Value& out) {
    const uint32_t u = loadBe32(p);
    if (u == 0)
        out = std::monostate{};
    else
        out = Date{static_cast<int32_t>(u ^ 0x80000000u)};
}

void decodeTime(const FieldLayout&, const uint8_t* p, const TextCodec&, Value& out) {
    const uint32_t u = loadBe32(p);
    if (u == 0)
        out = std::monostate{};
    else
        out = Time{static_cast<int32_t>(u ^ 0x80000000u)};
}

void decodeNumber(const FieldLayout&, const uint8_t* p, const TextCodec&, Value& out) {
    // A stored 0.0 has its top bit set, so it is not taken for an empty field.
    if (isZero8(p))
        out = std::monostate{};
    else
        out = decodeDouble(p);
}

void decodeTimestamp(const FieldLayout&, const uint8_t* p, const TextCodec&, Value& out) {
    if (isZero8(p))
        out = std::monostate{};
    else
        out = Timestamp{decodeDouble(p)};
}

void decodeLogical(const FieldLayout&, const uint8_t* p, const TextCodec&, Value& out) {
    if (p[0] == 0)
        out = std::monostate{};
    else
        out = p[0] != kFalse;
}

void decodeBcdField(const FieldLayout& f, const uint8_t* p, const TextCodec&, Value& out) {
    if (isEmptyField(p, static_cast<size_t>(f.recordBytes)))
        out = std::monostate{};
    else
        out = Bcd{decodeBcd(p, f.info.size)};
}

void decodeBytes(const FieldLayout& f, const uint8_t* p, const TextCodec&, Value& out) {
    const size_t n = static_cast<size_t>(f.recordBytes);
    if (isEmptyField(p, n))
        out = std::monostate{};
    else
        bytesIn(out).data.assign(p, p + n);
}

void decodeNothing(const FieldLayout&, const uint8_t*, const TextCodec&, Value& out) {
    out = std::monostate{};
}
} // namespace

FieldDecoder decoderFor(FieldType t) {
    switch (t) {
    case FieldType::Alpha:
        return decodeAlpha;
    case FieldType::Short:
        return decodeShortField;
    case FieldType::Long:
    case FieldType::AutoInc:
        return decodeLong;
    case FieldType::Date:
        return decodeDate;
    case FieldType::Time:
        return decodeTime;
    case FieldType::Number:
    case FieldType::Currency:
        return decodeNumber;
    case FieldType::Timestamp:
        return decodeTimestamp;
    case FieldType::Logical:
        return decodeLogical;
    case FieldType::BCD:
        return decodeBcdField;
    case FieldType::Bytes:
        return decodeBytes;
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::OLE:
    case FieldType::Graphic:
        // A null here makes a caller that stores decoders handle these types by another way before
        // it calls through the pointer.
        return nullptr;
    }
    return nullptr;
}

Value decodeField(const FieldLayout& f, const uint8_t* p, const TextCodec& codec) {
    Value v;
    decodeField(f, p, codec, v);
    return v;
}

// A memo or blob comes out empty here instead of failing, since decodeNothing stands in for the
// null decoder.
void decodeField(const FieldLayout& f, const uint8_t* p, const TextCodec& codec, Value& out) {
    const FieldDecoder d = decoderFor(f.info.type);
    (d ? d : decodeNothing)(f, p, codec, out);
}

int16_t decodeShort(const uint8_t* p) {
    // The bytes 80 05 give 5 and 7F FF give -1.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] << 8 | p[1]) ^ 0x8000u);
}

void encodeShort(uint8_t* p, int16_t v) {
    // The smallest short, -32768, becomes two zero bytes, which decodeField reads back as empty;
    // encodeLong does the same with the smallest long.
    const uint16_t u = static_cast<uint16_t>(v) ^ 0x8000u;
    p[0] = static_cast<uint8_t>(u >> 8);
    p[1] = static_cast<uint8_t>(u);
}

void encodeLong(uint8_t* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v) ^ 0x80000000u;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (24 - 8 * i));
}

void encodeDouble(uint8_t* p, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    // The sign is the top bit of the first byte. For 1.0 only that bit is set, giving BF F0 and
    // then zeros; for -1.0 all bytes are inverted, giving 40 0F and then FF bytes.
    if (p[0] & 0x80)
        for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(~p[i]);
    else
        p[0] |= 0x80;
}

} // namespace paradox
