#pragma once
// Conversion of a table's text between its code page and UTF-8 (iconv).

#include <cstdint>
#include <string>
#include <string_view>

namespace paradox {

// The iconv name of a table's character set: the DOS/Windows code page from the header, with
// code page 0 and sort order 20 meaning HP Roman-8; tables that carry none are code page 437.
std::string charsetName(int codePage, int sortOrder);

struct ByteTable;

// Where a text field of n bytes ends (its first zero byte, or n) and where its first byte above
// 0x7F lies (`ascii`, at most `length`): found together, eight bytes at a time.
struct TextExtent {
    size_t length = 0;
    size_t ascii = 0;
};
TextExtent textExtent(const uint8_t* p, size_t n);

// Converts text in one table's character set to and from UTF-8.
class TextCodec {
public:
    explicit TextCodec(std::string charset);
    ~TextCodec();
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;

    const std::string& charset() const { return charset_; }
    // Bytes of the table's character set to UTF-8; a byte the set does not define becomes U+FFFD.
    std::string toUtf8(std::string_view bytes) const;
    // The same into `out`, reusing its storage.
    void toUtf8(std::string_view bytes, std::string& out) const;
    // The same when the first `ascii` bytes are known to be ASCII (see textExtent).
    void toUtf8(std::string_view bytes, size_t ascii, std::string& out) const;
    // UTF-8 to the table's character set; a character the set lacks becomes '?'.
    std::string fromUtf8(std::string_view utf8) const;

private:
    std::string charset_;
    void* toUtf8_;   // iconv_t
    void* fromUtf8_; // iconv_t
    // For single-byte sets: the UTF-8 form of each byte, so conversion is a table lookup;
    // made once per character set in the process.
    const ByteTable* table_;
};

} // namespace paradox
