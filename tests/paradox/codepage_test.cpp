// Text in the character sets of Paradox tables, to and from UTF-8.

#include "platform/paradox/CodePage.h"

#include <gtest/gtest.h>

namespace {

struct Conversion {
    const char* name;
    int codePage;
    int sortOrder;
    std::string bytes; // in the table's set
    std::string utf8;
};

class CodePages : public testing::TestWithParam<Conversion> {};

TEST_P(CodePages, ConvertBothWays)
{
    const Conversion& c = GetParam();
    const paradox::TextCodec codec(paradox::charsetName(c.codePage, c.sortOrder));
    EXPECT_EQ(codec.toUtf8(c.bytes), c.utf8);
    if (c.utf8.find("\xEF\xBF\xBD") == std::string::npos) {
        EXPECT_EQ(codec.fromUtf8(c.utf8), c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CodePages,
    testing::Values(
        Conversion{"ascii", 1252, 0, "Plain text 123", "Plain text 123"},
        Conversion{"cp1252", 1252, 0, "S\xE3o Paulo \x80 \xE7", "São Paulo € ç"},
        Conversion{"cp1252LongRuns", 1252, 0, "ASCII run of 16 \xE9 then more than eight\xE7\xE3 ok",
                   "ASCII run of 16 é then more than eightçã ok"},
        Conversion{"cp1252Undefined", 1252, 0, "a\x81z", "a\xEF\xBF\xBDz"},
        Conversion{"cp850", 850, 0, "S\xC6o Paulo \x87 \x90", "São Paulo ç É"},
        Conversion{"cp437", 437, 0, "caf\x82 \xA4", "café ñ"},
        Conversion{"noCodePageIs437", 0, 0, "\x82", "é"},
        Conversion{"roman8", 0, 20, "\xEB\xBD\xBE", "Š§ƒ"},
        Conversion{"embeddedNul", 1252, 0, std::string("a\0\xE9", 3), std::string("a\0é", 4)},
        Conversion{"cp932DoubleByte", 932, 0, "\x93\xFA\x96\x7B", "日本"}),
    [](const testing::TestParamInfo<Conversion>& i) { return std::string(i.param.name); });

// Characters the target set lacks become '?', one per character.
TEST(CodePages, MissingCharactersBecomeQuestionMarks)
{
    const paradox::TextCodec codec(paradox::charsetName(1252, 0));
    EXPECT_EQ(codec.fromUtf8("a€b日c"), "a\x80" "b?c");
}

} // namespace
