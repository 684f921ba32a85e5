// Text in the character sets of Paradox tables, to and from UTF-8.

#include "platform/paradox/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>
#include <iconv.h>

namespace {

struct Conversion {
    const char* name;
    int codePage;
    int sortOrder;
    std::string bytes; // in the table's set
    std::string utf8;
};

class CodePages : public testing::TestWithParam<Conversion> {};

TEST_P(CodePages, ConvertBothWays) {
    const Conversion& c = GetParam();
    const paradox::TextCodec codec(paradox::charsetName(c.codePage, c.sortOrder));
    EXPECT_EQ(codec.toUtf8(c.bytes), c.utf8);
    if (c.utf8.find("\xEF\xBF\xBD") == std::string::npos) {
        EXPECT_EQ(codec.fromUtf8(c.utf8), c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CodePages,
    testing::Values(Conversion{"ascii", 1252, 0, "Plain text 123", "Plain text 123"},
                    Conversion{"cp1252", 1252, 0, "S\xE3o Paulo \x80 \xE7", "São Paulo € ç"},
                    Conversion{"cp1252LongRuns", 1252, 0,
                               "ASCII run of 16 \xE9 then more than eight\xE7\xE3 ok",
                               "ASCII run of 16 é then more than eightçã ok"},
                    Conversion{"cp1252Undefined", 1252, 0, "a\x81z", "a\xEF\xBF\xBDz"},
                    Conversion{"cp850", 850, 0, "S\xC6o Paulo \x87 \x90", "São Paulo ç É"},
                    Conversion{"cp437", 437, 0, "caf\x82 \xA4", "café ñ"},
                    Conversion{"noCodePageIs437", 0, 0, "\x82", "é"},
                    Conversion{"roman8", 0, 20, "\xEB\xBD\xBE", "Š§ƒ"},
                    Conversion{"embeddedNul", 1252, 0, std::string("a\0\xE9", 3),
                               std::string("a\0é", 4)},
                    Conversion{"cp932DoubleByte", 932, 0, "\x93\xFA\x96\x7B", "日本"}),
    [](const testing::TestParamInfo<Conversion>& i) { return std::string(i.param.name); });

// Characters the target set lacks become '?', one per character.
TEST(CodePages, MissingCharactersBecomeQuestionMarks) {
    const paradox::TextCodec codec(paradox::charsetName(1252, 0));
    EXPECT_EQ(codec.fromUtf8("a€b日c"), "a\x80"
                                        "b?c");
}

// Single-byte sets convert through a table of each byte's UTF-8 form; iconv, asked byte by byte,
// is the reference (a byte it rejects is U+FFFD). ASCII bytes stay as they are in every set.
std::string iconvByte(const std::string& charset, unsigned char b) {
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
    char in = static_cast<char>(b);
    char out[8];
    char* src = &in;
    char* dst = out;
    size_t srcLeft = 1, dstLeft = sizeof out;
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (b < 0x80) return std::string(1, static_cast<char>(b));
    if (r == static_cast<size_t>(-1)) return "\xEF\xBF\xBD";
    return std::string(out, static_cast<size_t>(dst - out));
}

class SingleByteSets : public testing::TestWithParam<int> {};

TEST_P(SingleByteSets, EveryByteAsIconvConvertsIt) {
    const int cp = GetParam();
    const std::string charset = paradox::charsetName(cp, cp == 0 ? 20 : 0);
    const paradox::TextCodec codec(charset);
    std::string all, expected;
    for (int b = 0; b < 256; ++b) {
        const std::string want = iconvByte(charset, static_cast<unsigned char>(b));
        EXPECT_EQ(codec.toUtf8(std::string(1, static_cast<char>(b))), want)
            << charset << " byte " << b;
        all.push_back(static_cast<char>(b));
        expected += want;
    }
    // The same bytes in one text, and repeated past the converter's chunk, ASCII runs between.
    EXPECT_EQ(codec.toUtf8(all), expected);
    std::string longText, longExpected;
    for (int i = 0; i < 5; ++i) {
        longText += all + "plain ascii run " + std::to_string(i);
        longExpected += expected + "plain ascii run " + std::to_string(i);
    }
    EXPECT_EQ(codec.toUtf8(longText), longExpected);
}

// 0 stands for HP Roman-8 (code page 0 with its sort order).
INSTANTIATE_TEST_SUITE_P(Sets, SingleByteSets,
                         testing::Values(0, 437, 737, 775, 850, 852, 855, 857, 860, 861, 862, 863,
                                         864, 865, 866, 869, 874, 1250, 1251, 1252, 1253, 1254,
                                         1255, 1256, 1257),
                         [](const testing::TestParamInfo<int>& i) {
                             return i.param == 0 ? std::string("roman8")
                                                 : "cp" + std::to_string(i.param);
                         });

// Texts of up to 40 bytes with two bytes above 0x7F at every pair of places (or one, or none),
// converted whole, as a string or in place, give what their bytes give one at a time.
TEST(CodePages, MixedTextsAsByteByByte) {
    const paradox::TextCodec codec(paradox::charsetName(850, 0));
    for (int n = 0; n <= 40; ++n)
        for (int a = -1; a < n; ++a)
            for (int b = a; b < n; ++b) {
                std::string text, want;
                for (int i = 0; i < n; ++i) {
                    const char c = i == a   ? '\xE3'
                                   : i == b ? '\xC7'
                                            : static_cast<char>('A' + i % 26);
                    text.push_back(c);
                    want += codec.toUtf8(std::string(1, c));
                }
                EXPECT_EQ(codec.toUtf8(text), want) << n << " " << a << " " << b;
                std::string room(text.size() * paradox::TextCodec::kMaxUtf8PerByte, '\0');
                const size_t ascii = paradox::asciiPrefix(text);
                EXPECT_EQ(ascii, static_cast<size_t>(a >= 0 ? a : b >= 0 ? b : n));
                EXPECT_EQ(std::string(room.data(), codec.toUtf8At(text, ascii, room.data())), want)
                    << n << " " << a << " " << b;
            }
}

// Converting into a string that held a longer text leaves nothing of it behind.
TEST(CodePages, ConversionIntoAReusedStringReplacesIt) {
    const paradox::TextCodec codec(paradox::charsetName(1252, 0));
    std::string out = std::string(600, 'x') + "\xC3\xA9";
    codec.toUtf8("S\xE3o", out);
    EXPECT_EQ(out, "São");
    codec.toUtf8("", out);
    EXPECT_EQ(out, "");
    const paradox::TextCodec japanese(paradox::charsetName(932, 0));
    out = "left over";
    japanese.toUtf8("\x93\xFA", out);
    EXPECT_EQ(out, "日");
}

} // namespace

// The end and the ASCII run of a text field, found many bytes at a time, against a byte-by-byte
// reading: with a zero byte and a high byte at every place (or none) in fields of up to 66
// bytes (past every size the reader treats its own way), filled with bytes next to those that
// flag (0x01 borrows from a zero byte below it).
TEST(TextExtent, AgreesWithAByteByByteReading) {
    constexpr size_t kNone = SIZE_MAX;
    for (const uint8_t fill : {uint8_t{'a'}, uint8_t{0x01}, uint8_t{0x7F}})
        for (const uint8_t high : {uint8_t{0x80}, uint8_t{0xFF}})
            for (size_t n = 0; n <= 66; ++n)
                for (size_t zeroAt = 0; zeroAt <= n; ++zeroAt)
                    for (size_t highAt = 0; highAt <= n; ++highAt) {
                        // Bytes past the field are ones that would flag if they were read.
                        std::vector<uint8_t> buf(n + 8, 0);
                        std::fill(buf.begin(), buf.begin() + static_cast<ptrdiff_t>(n), fill);
                        if (highAt < n) buf[highAt] = high;
                        if (zeroAt < n) buf[zeroAt] = 0;
                        size_t length = n;
                        size_t ascii = kNone;
                        for (size_t i = 0; i < n && length == n; ++i) {
                            if (buf[i] == 0)
                                length = i;
                            else if (buf[i] >= 0x80 && ascii == kNone)
                                ascii = i;
                        }
                        if (ascii == kNone || ascii > length) ascii = length;
                        const paradox::TextExtent e = paradox::textExtent(buf.data(), n);
                        EXPECT_EQ(e.length, length) << n << " " << zeroAt << " " << highAt;
                        EXPECT_EQ(e.ascii, ascii) << n << " " << zeroAt << " " << highAt;
                    }
}
