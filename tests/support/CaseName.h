#pragma once
// Names for parameterised GoogleTest cases, so a failing case is named by what it tests
// ("Formats/dd_mm_yy") rather than by its index.

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace testsupport {

// A case name GoogleTest accepts (letters, digits, '_') made from any text: a minus sign
// becomes "minus", every other run of punctuation one '_'; an empty text is "empty".
inline std::string caseName(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += c;
        } else if (c == '-') {
            if (!out.empty() && out.back() != '_') out += '_';
            out += "minus";
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "empty" : out;
}

// A number as a case name: "1234_5", "minus0_0004", "1e_15", "nan".
inline std::string caseName(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return caseName(std::string_view(text));
}

} // namespace testsupport
