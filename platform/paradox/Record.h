#pragma once
// Decoding of field values from a record's bytes. Values are big-endian with the sign bit
// flipped (integers, dates, times) or, for doubles, fully complemented when negative; an
// all-zero field is empty.

#include "platform/paradox/CodePage.h"
#include "platform/paradox/Header.h"
#include "platform/paradox/Value.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace paradox {

// The part of a memo or blob field that points into the .MB file: the last 10 bytes of the field.
struct BlobRef {
    uint32_t offset = 0; // .MB offset; its low byte is the slot in a sub-allocated block
    uint32_t length = 0;
    uint16_t modNumber = 0;
};
constexpr size_t kBlobRefSize = 10;

// True when every byte of the field is zero: the empty value.
bool isEmptyField(const uint8_t* p, size_t n);

// Decodes one field that is not a memo or blob from its bytes into `out`, reusing the storage of
// the text or bytes it already holds.
using FieldDecoder = void (*)(const FieldLayout& f, const uint8_t* p, const TextCodec& codec,
                              Value& out);
// The decoder of fields of type t, chosen once per column rather than per value; null for
// memos and blobs (those need the .MB file: see Table).
FieldDecoder decoderFor(FieldType t);

// Decodes a field that is not a memo or blob (those need the .MB file: see Table).
Value decodeField(const FieldLayout& f, const uint8_t* p, const TextCodec& codec);
// The same into `out`, reusing the storage of the text or bytes it already holds.
void decodeField(const FieldLayout& f, const uint8_t* p, const TextCodec& codec, Value& out);

// The text or bytes alternative of v, made current (keeping its storage when it already was).
inline std::string& textIn(Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return v.emplace<std::string>();
}
inline Bytes& bytesIn(Value& v) {
    if (auto* b = std::get_if<Bytes>(&v)) return *b;
    return v.emplace<Bytes>();
}

// Big-endian words as numeric fields store them.
inline uint32_t loadBe32(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return std::endian::native == std::endian::little ? __builtin_bswap32(w) : w;
}
inline uint64_t loadBe64(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return std::endian::native == std::endian::little ? __builtin_bswap64(w) : w;
}
// The double of a number, currency or timestamp field's eight bytes read as loadBe64: the sign
// bit is set on positive values, and negative ones are complemented whole.
inline double doubleOfField(uint64_t w) {
    w = (w >> 63) != 0 ? w & ~(uint64_t{1} << 63) : ~w;
    double d;
    std::memcpy(&d, &w, sizeof d);
    return d;
}

// The .MB pointer at the end of a memo or blob field of `size` bytes (little-endian words).
inline BlobRef blobRefOf(const uint8_t* p, size_t size) {
    const uint8_t* r = p + size - kBlobRefSize;
    BlobRef ref;
    std::memcpy(&ref.offset, r, 4);
    std::memcpy(&ref.length, r + 4, 4);
    std::memcpy(&ref.modNumber, r + 8, 2);
    if constexpr (std::endian::native == std::endian::big) {
        ref.offset = __builtin_bswap32(ref.offset);
        ref.length = __builtin_bswap32(ref.length);
        ref.modNumber = __builtin_bswap16(ref.modNumber);
    }
    return ref;
}

// A short's two bytes as the number they hold (no empty check): field values and the block
// numbers and counts of index entries.
int16_t decodeShort(const uint8_t* p);

// Encoders, the inverse of decodeField, for writers of tables.
void encodeShort(uint8_t* p, int16_t v);
void encodeLong(uint8_t* p, int32_t v);
void encodeDouble(uint8_t* p, double v);

} // namespace paradox
