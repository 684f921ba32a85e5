#include "platform/paradox/CodePage.h"

#include "platform/paradox/Error.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

namespace paradox {

namespace {
// The sort order id of the HP Roman-8 ordering, which marks tables written in that set.
constexpr int kRoman8SortOrder = 20;
// DOS code page assumed for tables that carry none (3.x) or an unknown one.
constexpr int kDefaultCodePage = 437;

iconv_t openConverter(const std::string& to, const std::string& from) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw Error(ErrorKind::System, "Unsupported character set " + from + " -> " + to);
    return cd;
}

// Runs one conversion, replacing what cannot be converted with `replacement` and skipping one
// input byte, so that any input gives some text.
std::string convert(void* handle, std::string_view in, std::string_view replacement) {
    iconv_t cd = static_cast<iconv_t>(handle);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: one unconvertible byte or sequence start.
            out.append(replacement);
            ++src;
            --srcLeft;
            if (errno == EILSEQ && replacement == "?") {
                // Skip the rest of a UTF-8 sequence that the target set lacks.
                while (srcLeft > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80) {
                    ++src;
                    --srcLeft;
                }
            }
        }
    }
    return out;
}

constexpr uint64_t kHighBits = 0x8080808080808080ull;
constexpr uint64_t kLowBits = 0x0101010101010101ull;
// A byte of a single-byte set becomes at most 4 in UTF-8.
// Texts up to this long (every alpha field) are converted through a buffer on the stack.
constexpr size_t kShortText = 256;
constexpr size_t kMaxUtf8PerByte = TextCodec::kMaxUtf8PerByte;

uint64_t load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// A word with bit 7 of each byte that is zero or above 0x7F set. Bits above the lowest one may
// be spurious (the borrow of a zero byte), so only the lowest set bit is to be trusted.
uint64_t zeroOrHighBytes(uint64_t w) {
    return ((w - kLowBits) & ~w & kHighBits) | (w & kHighBits);
}

std::string iconvNameOf(int codePage) {
    switch (codePage) {
    case 437:
    case 737:
    case 775:
    case 850:
    case 852:
    case 855:
    case 857:
    case 860:
    case 861:
    case 862:
    case 863:
    case 864:
    case 865:
    case 866:
    case 869:
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 1250:
    case 1251:
    case 1252:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
        return "CP" + std::to_string(codePage);
    default:
        return "CP" + std::to_string(kDefaultCodePage);
    }
}

} // namespace

std::string charsetName(int codePage, int sortOrder) {
    if (codePage == 0 && sortOrder == kRoman8SortOrder) return "HP-ROMAN8";
    return iconvNameOf(codePage == 0 ? kDefaultCodePage : codePage);
}

// Sixteen or eight bytes at a time, the last ones (overlapping) at once.
size_t asciiPrefix(std::string_view s) {
    const char* p = s.data();
    const size_t n = s.size();
    size_t i = 0;
#if defined(__SSE2__)
    if (n >= 16) {
        for (;; i += 16) {
            const size_t at = i + 16 <= n ? i : n - 16;
            const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)))) >>
                                  (i - at);
            if (high != 0) return i + static_cast<size_t>(std::countr_zero(high));
            if (at + 16 == n) return n;
        }
    }
#endif
    for (; i + 8 <= n; i += 8)
        if (load8(p + i) & kHighBits) break;
    if (i + 8 > n && n >= 8 && (load8(p + n - 8) & kHighBits) == 0) return n;
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
    return i;
}

TextExtent textExtentByWords(const uint8_t* p, size_t n) {
    const char* c = reinterpret_cast<const char*>(p);
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Skip whole words of nonzero ASCII bytes, then the last eight bytes (overlapping the
        // ones already seen, which cannot flag) at once.
        uint64_t flags = 0;
        for (; i + 8 <= n; i += 8)
            if ((flags = zeroOrHighBytes(load8(c + i))) != 0) break;
        if (flags == 0 && i < n && n >= 8) {
            flags = zeroOrHighBytes(load8(c + n - 8));
            if (flags == 0) return {n, n};
            i = n - 8;
        }
        if (flags != 0) i += static_cast<size_t>(std::countr_zero(flags)) / 8;
    }
    for (; i < n; ++i) {
        if (p[i] == 0) return {i, i};
        if (p[i] >= 0x80) break;
    }
    if (i == n) return {n, n};
    const void* nul = std::memchr(p + i, 0, n - i);
    const size_t len = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : n;
    return {len, i};
}

// The UTF-8 form of each byte of a single-byte character set.
struct ByteTable {
    bool singleByte = true;
    uint8_t len[256] = {};
    char utf8[256][kMaxUtf8PerByte] = {};
};

namespace {
// Converts each byte on its own; a set where some byte starts a longer sequence is not
// single-byte.
std::unique_ptr<ByteTable> makeByteTable(iconv_t cd) {
    auto t = std::make_unique<ByteTable>();
    for (int b = 0; b < 256 && t->singleByte; ++b) {
        const char c = static_cast<char>(b);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(&c);
        size_t srcLeft = 1;
        char out[8];
        char* dst = out;
        size_t dstLeft = sizeof out;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        std::string_view u8;
        if (r != static_cast<size_t>(-1))
            u8 = std::string_view(out, static_cast<size_t>(dst - out));
        else if (errno == EILSEQ)
            u8 = "\xEF\xBF\xBD";
        else
            t->singleByte = false;
        if (u8.size() > sizeof t->utf8[b]) {
            t->singleByte = false;
        } else {
            t->len[b] = static_cast<uint8_t>(u8.size());
            std::copy(u8.begin(), u8.end(), t->utf8[b]);
        }
    }
    return t;
}

const ByteTable* byteTableFor(const std::string& charset, void* toUtf8) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<ByteTable>> tables;
    std::lock_guard<std::mutex> lock(mutex);
    auto& t = tables[charset];
    if (!t) t = makeByteTable(static_cast<iconv_t>(toUtf8));
    return t.get();
}

// Writes the UTF-8 form of `in` at o, which has room for kMaxUtf8PerByte bytes per input byte;
// returns the end. Runs of ASCII are copied eight bytes at a time (a word written whole, then
// the end moved on by the run's length); each other byte copies its four table bytes and moves
// on by its length.
char* writeConverted(const ByteTable& table, std::string_view in, char* o) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    size_t i = 0;
    auto convertOne = [&](unsigned char b) {
        std::memcpy(o, table.utf8[b], kMaxUtf8PerByte);
        o += table.len[b];
    };
    if constexpr (std::endian::native == std::endian::little) {
        while (i + 8 <= n) {
            const uint64_t w = load8(in.data() + i);
            const uint64_t high = w & kHighBits;
            // Room for four bytes per byte left covers the eight written here.
            std::memcpy(o, &w, 8);
            if (high == 0) {
                o += 8;
                i += 8;
                continue;
            }
            const size_t run = static_cast<size_t>(std::countr_zero(high)) / 8;
            o += run;
            i += run;
            convertOne(p[i++]);
        }
        // The last bytes from the word that ends the text (its first bytes were done already).
        const size_t left = n - i;
        if (n >= 8 && left >= 2) {
            const uint64_t w = load8(in.data() + n - 8) >> (8 * (8 - left));
            if ((w & kHighBits) == 0) {
                std::memcpy(o, &w, 8);
                return o + left;
            }
        }
    }
    for (; i < n; ++i) convertOne(p[i]);
    return o;
}
} // namespace

TextCodec::TextCodec(std::string charset)
    : charset_(std::move(charset)), toUtf8_(openConverter("UTF-8", charset_)),
      fromUtf8_(openConverter(charset_, "UTF-8")), table_(byteTableFor(charset_, toUtf8_)),
      asciiAsIs_(table_->singleByte) {}

TextCodec::~TextCodec() {
    iconv_close(static_cast<iconv_t>(toUtf8_));
    iconv_close(static_cast<iconv_t>(fromUtf8_));
}

std::string TextCodec::toUtf8(std::string_view bytes) const {
    std::string out;
    toUtf8(bytes, out);
    return out;
}

void TextCodec::toUtf8(std::string_view bytes, std::string& out) const {
    if (!table_->singleByte) {
        out = convert(toUtf8_, bytes, "\xEF\xBF\xBD");
        return;
    }
    toUtf8(bytes, asciiPrefix(bytes), out);
}

void TextCodec::toUtf8(std::string_view bytes, size_t ascii, std::string& out) const {
    if (!table_->singleByte) {
        out = convert(toUtf8_, bytes, "\xEF\xBF\xBD");
        return;
    }
    // Texts are mostly ASCII: the run before the first other byte is copied as it is; the rest
    // is written in place into room for the longest conversion, then cut to what it took.
    ascii = std::min(ascii, bytes.size());
    const std::string_view rest = bytes.substr(ascii);
    if (bytes.size() <= kShortText) {
        // Written on the stack and copied once: no resizing of `out` beyond its final length.
        char buf[kShortText * kMaxUtf8PerByte];
        std::memcpy(buf, bytes.data(), ascii);
        copyText(buf, static_cast<size_t>(writeConverted(*table_, rest, buf + ascii) - buf), out);
        return;
    }
    out.resize(ascii + rest.size() * kMaxUtf8PerByte);
    std::memcpy(out.data(), bytes.data(), ascii);
    out.resize(static_cast<size_t>(writeConverted(*table_, rest, out.data() + ascii) - out.data()));
}

size_t TextCodec::toUtf8At(std::string_view bytes, size_t ascii, char* out) const {
    ascii = std::min(ascii, bytes.size());
    std::memcpy(out, bytes.data(), ascii);
    return static_cast<size_t>(writeConverted(*table_, bytes.substr(ascii), out + ascii) - out);
}

std::string TextCodec::fromUtf8(std::string_view utf8) const {
    return convert(fromUtf8_, utf8, "?");
}

} // namespace paradox
