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

uint64_t be(const uint8_t* p, size_t n)
{
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i)
        v = v << 8 | p[i];
    return v;
}

double decodeDouble(const uint8_t* p)
{
    uint8_t b[8];
    std::memcpy(b, p, 8);
    if (b[0] & 0x80)
        b[0] &= 0x7F;
    else
        for (uint8_t& c : b)
            c = static_cast<uint8_t>(~c);
    const uint64_t bits = be(b, 8);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::string decodeBcd(const uint8_t* p, int descriptorScale)
{
    uint8_t b[17];
    std::memcpy(b, p, sizeof b);
    const bool negative = (b[0] & 0x80) == 0;
    // The sign byte keeps its scale bits; only the digits are complemented when negative.
    if (negative)
        for (size_t i = 1; i < sizeof b; ++i)
            b[i] = static_cast<uint8_t>(~b[i]);
    int scale = b[0] & kBcdScaleMask;
    if (scale > kBcdDigits)
        scale = descriptorScale <= kBcdDigits ? descriptorScale : 0;
    // Nibbles above 9 occur in damaged values: carry them so the text stays a valid number.
    int digits[kBcdDigits + 1] = {};
    for (int i = 0; i < kBcdDigits; ++i)
        digits[i + 1] = (b[1 + i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0F;
    for (int i = kBcdDigits; i > 0; --i)
        if (digits[i] > 9) {
            digits[i - 1] += digits[i] / 10;
            digits[i] %= 10;
        }
    if (digits[0] > 9)
        digits[0] = 9;
    const int intDigits = kBcdDigits + 1 - scale;
    std::string s;
    int first = 0;
    while (first < intDigits - 1 && digits[first] == 0)
        ++first;
    for (int i = first; i < intDigits; ++i)
        s.push_back(static_cast<char>('0' + digits[i]));
    if (scale > 0) {
        s.push_back('.');
        for (int i = intDigits; i <= kBcdDigits; ++i)
            s.push_back(static_cast<char>('0' + digits[i]));
    }
    bool zero = true;
    for (int d : digits)
        zero = zero && d == 0;
    return negative && !zero ? "-" + s : s;
}
} // namespace

bool isEmptyField(const uint8_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

std::string& textIn(Value& v)
{
    if (auto* s = std::get_if<std::string>(&v))
        return *s;
    return v.emplace<std::string>();
}

Bytes& bytesIn(Value& v)
{
    if (auto* b = std::get_if<Bytes>(&v))
        return *b;
    return v.emplace<Bytes>();
}

Value decodeField(const FieldLayout& f, const uint8_t* p, const TextCodec& codec)
{
    Value v;
    decodeField(f, p, codec, v);
    return v;
}

void decodeField(const FieldLayout& f, const uint8_t* p, const TextCodec& codec, Value& out)
{
    const size_t n = static_cast<size_t>(f.recordBytes);
    if (f.info.type == FieldType::Alpha) {
        // Text ends at its first NUL; an all-zero field is empty like any other.
        const void* nul = std::memchr(p, 0, n);
        const size_t len = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : n;
        if (len == 0)
            out = std::monostate{};
        else
            codec.toUtf8(std::string_view(reinterpret_cast<const char*>(p), len), textIn(out));
        return;
    }
    if (isEmptyField(p, n)) {
        out = std::monostate{};
        return;
    }
    switch (f.info.type) {
    case FieldType::Alpha:
        break;
    case FieldType::Short:
        out = static_cast<int64_t>(static_cast<int16_t>(be(p, 2) ^ 0x8000u));
        return;
    case FieldType::Long:
    case FieldType::AutoInc:
        out = static_cast<int64_t>(static_cast<int32_t>(be(p, 4) ^ 0x80000000u));
        return;
    case FieldType::Date:
        out = Date{static_cast<int32_t>(be(p, 4) ^ 0x80000000u)};
        return;
    case FieldType::Time:
        out = Time{static_cast<int32_t>(be(p, 4) ^ 0x80000000u)};
        return;
    case FieldType::Number:
    case FieldType::Currency:
        out = decodeDouble(p);
        return;
    case FieldType::Timestamp:
        out = Timestamp{decodeDouble(p)};
        return;
    case FieldType::Logical:
        out = p[0] != kFalse;
        return;
    case FieldType::BCD:
        out = Bcd{decodeBcd(p, f.info.size)};
        return;
    case FieldType::Bytes:
        bytesIn(out).data.assign(p, p + n);
        return;
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::OLE:
    case FieldType::Graphic:
        break;
    }
    out = std::monostate{};
}

BlobRef blobRefOf(const uint8_t* p, size_t size)
{
    const uint8_t* r = p + size - kBlobRefSize;
    BlobRef ref;
    ref.offset = static_cast<uint32_t>(r[0]) | static_cast<uint32_t>(r[1]) << 8
        | static_cast<uint32_t>(r[2]) << 16 | static_cast<uint32_t>(r[3]) << 24;
    ref.length = static_cast<uint32_t>(r[4]) | static_cast<uint32_t>(r[5]) << 8
        | static_cast<uint32_t>(r[6]) << 16 | static_cast<uint32_t>(r[7]) << 24;
    ref.modNumber = getLe16(r + 8);
    return ref;
}

void encodeShort(uint8_t* p, int16_t v)
{
    const uint16_t u = static_cast<uint16_t>(v) ^ 0x8000u;
    p[0] = static_cast<uint8_t>(u >> 8);
    p[1] = static_cast<uint8_t>(u);
}

void encodeLong(uint8_t* p, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v) ^ 0x80000000u;
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(u >> (24 - 8 * i));
}

void encodeDouble(uint8_t* p, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    if (p[0] & 0x80)
        for (int i = 0; i < 8; ++i)
            p[i] = static_cast<uint8_t>(~p[i]);
    else
        p[0] |= 0x80;
}

} // namespace paradox
