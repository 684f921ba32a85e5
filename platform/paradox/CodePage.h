#pragma once
// Conversion of a table's text between its code page and UTF-8 (iconv).

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace paradox {

// The iconv name of a table's character set: the DOS/Windows code page from the header, with
// code page 0 and sort order 20 meaning HP Roman-8; tables that carry none are code page 437.
std::string charsetName(int codePage, int sortOrder);

struct ByteTable;

// The length of the run of ASCII bytes that s starts with.
size_t asciiPrefix(std::string_view s);

// Where a text field of n bytes ends (its first zero byte, or n) and where its first byte above
// 0x7F lies (`ascii`, at most `length`): found together, sixteen or eight bytes at a time. Never
// reads outside the field. Inline: it runs for every text field of every record.
struct TextExtent {
    size_t length = 0;
    size_t ascii = 0;
};
// The same a word at a time, for fields shorter than sixteen bytes.
TextExtent textExtentByWords(const uint8_t* p, size_t n);
#if defined(__SSE2__)
// Bit k set where byte k of the 16 at p is zero, and where it is above 0x7F.
[[gnu::always_inline]] inline void flags16(const uint8_t* p, uint64_t& zeros, uint64_t& high) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
    high = static_cast<unsigned>(_mm_movemask_epi8(v));
}
#endif
[[gnu::always_inline]] inline TextExtent textExtent(const uint8_t* p, size_t n) {
#if defined(__SSE2__)
    if (n >= 16 && n <= 64) {
        // The flags of the whole field in one word each, from four chunks at 0, 16, 32 and the
        // last sixteen bytes, each moved back to stay inside the field (a chunk overlapping
        // another flags the same bytes alike): no loop and no branch on the size.
        const size_t last = n - 16;
        const size_t a1 = std::min<size_t>(16, last), a2 = std::min<size_t>(32, last);
        uint64_t z0, h0, z1, h1, z2, h2, zl, hl;
        flags16(p, z0, h0);
        flags16(p + a1, z1, h1);
        flags16(p + a2, z2, h2);
        flags16(p + last, zl, hl);
        // countr_zero of no flag at all is 64, which min() makes n.
        const uint64_t zeros = z0 | z1 << a1 | z2 << a2 | zl << last;
        const uint64_t high = h0 | h1 << a1 | h2 << a2 | hl << last;
        const size_t length = std::min(n, static_cast<size_t>(std::countr_zero(zeros)));
        return {length, std::min(length, static_cast<size_t>(std::countr_zero(high)))};
    }
    if (n >= 16) {
        size_t ascii = n; // n: no byte above 0x7F seen yet
        for (size_t i = 0;; i += 16) {
            // The last sixteen bytes of the field, overlapping the chunk before, end the walk.
            const size_t at = i + 16 <= n ? i : n - 16;
            uint64_t zeros, high;
            flags16(p + at, zeros, high);
            const unsigned seen = static_cast<unsigned>(i - at);
            zeros >>= seen;
            high >>= seen;
            if (high != 0 && ascii == n) ascii = i + static_cast<size_t>(std::countr_zero(high));
            if (zeros != 0) {
                const size_t length = i + static_cast<size_t>(std::countr_zero(zeros));
                return {length, std::min(ascii, length)};
            }
            if (at + 16 == n) return {n, ascii};
        }
    }
#endif
    return textExtentByWords(p, n);
}

// Converts text in one table's character set to and from UTF-8.
class TextCodec {
public:
    explicit TextCodec(std::string charset);
    ~TextCodec();
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;

    const std::string& charset() const { return charset_; }
    // True when ASCII text is its own UTF-8 form (a single-byte set): such text needs no copy.
    bool asciiAsIs() const { return asciiAsIs_; }
    // Bytes of the table's character set to UTF-8; a byte the set does not define becomes U+FFFD.
    std::string toUtf8(std::string_view bytes) const;
    // The same into `out`, reusing its storage.
    void toUtf8(std::string_view bytes, std::string& out) const;
    // The same when the first `ascii` bytes are known to be ASCII (see textExtent).
    void toUtf8(std::string_view bytes, size_t ascii, std::string& out) const;
    // For a single-byte set (asciiAsIs()): the UTF-8 form of bytes written at out, which has
    // room for kMaxUtf8PerByte bytes per byte; returns its length. The first `ascii` bytes are
    // known to be ASCII.
    static constexpr size_t kMaxUtf8PerByte = 4;
    size_t toUtf8At(std::string_view bytes, size_t ascii, char* out) const;
    // The text field at p whose extent is e into `out`; an all-ASCII text of a single-byte set
    // (the common case) is copied as it is, inline.
    [[gnu::always_inline]] void fieldToUtf8(const uint8_t* p, TextExtent e,
                                            std::string& out) const {
        const char* c = reinterpret_cast<const char*>(p);
        if (e.ascii == e.length && asciiAsIs_)
            copyText(c, e.length, out);
        else
            toUtf8(std::string_view(c, e.length), e.ascii, out);
    }
    // n bytes at p into out, keeping its storage; the copy is inline, in overlapping words.
    [[gnu::always_inline]] static void copyText(const char* p, size_t n, std::string& out) {
        if (out.size() != n) out.resize(n);
        char* d = out.data();
        if (n >= 16) {
            for (size_t i = 0; i + 16 < n; i += 16) std::memcpy(d + i, p + i, 16);
            std::memcpy(d + n - 16, p + n - 16, 16);
        } else if (n >= 8) {
            std::memcpy(d, p, 8);
            std::memcpy(d + n - 8, p + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(d, p, 4);
            std::memcpy(d + n - 4, p + n - 4, 4);
        } else {
            for (size_t i = 0; i < n; ++i) d[i] = p[i];
        }
    }
    // UTF-8 to the table's character set; a character the set lacks becomes '?'.
    std::string fromUtf8(std::string_view utf8) const;

private:
    std::string charset_;
    void* toUtf8_;   // iconv_t
    void* fromUtf8_; // iconv_t
    // For single-byte sets: the UTF-8 form of each byte, so conversion is a table lookup;
    // made once per character set in the process.
    const ByteTable* table_;
    // A single-byte set, whose bytes below 0x80 are ASCII.
    bool asciiAsIs_;
};

} // namespace paradox
