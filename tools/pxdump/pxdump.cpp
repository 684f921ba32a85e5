// pxdump: prints a Paradox table through the engine, as JSON lines: first the header, then one
// array per record in the table's order. `pxdump --delete N FILE` deletes record N instead.

#include "platform/paradox/Table.h"

#include <QCryptographicHash>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// Works on single bytes: quotes, backslashes and control codes are escaped, and bytes from 0x80 up
// pass through as they are, so the output has the same encoding as the input.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // The loop variable must be unsigned: where char is signed, a byte such as 0xE3 would be
    // negative, pass the c < 0x20 test and come out as a bogus escape.
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string jsonNumber(double d) {
    // JSON has no notation for NaN or infinity, so both become null and look the same as an empty
    // field.
    if (!std::isfinite(d)) return "null";
    char buf[40];
    // 17 significant digits let a reader get back the identical double, at the price of longer
    // text: 0.1 prints as 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

// The order of the tests matters: 3 and 4 must be picked out before the ranges, because id <= 9
// would take them too. So 5 gives 4.x, 10 gives 5.x and 12 gives 7.x.
std::string versionText(int id) {
    if (id == 3) return "3.0";
    if (id == 4) return "3.5";
    if (id <= 9) return "4.x";
    if (id <= 11) return "5.x";
    return "7.x";
}

// Gives the length and a SHA-256 digest in place of the contents, so two dumps still differ when a
// blob differs while the lines stay short. An empty value gives 0 bytes and the digest of empty
// input.
std::string bytesJson(const std::vector<uint8_t>& b) {
    const QByteArray data(reinterpret_cast<const char*>(b.data()),
                          static_cast<qsizetype>(b.size()));
    const QByteArray hex = QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
    return "{\"bytes\": " + std::to_string(b.size()) + ", \"sha256\": \"" + hex.toStdString() +
           "\"}";
}

std::string valueJson(const paradox::Value& v) {
    using namespace paradox;
    // std::visit picks the overload by the type the variant holds. A new alternative in
    // paradox::Value needs its own overload here, or it fails to compile or slips into another one
    // by conversion.
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(const std::string& s) const { return jsonString(s); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return jsonNumber(d); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(Date d) const { return jsonString(formatDate(d)); }
        std::string operator()(Time t) const { return jsonString(formatTime(t)); }
        std::string operator()(Timestamp t) const { return jsonString(formatTimestamp(t)); }
        std::string operator()(const Bytes& b) const { return bytesJson(b.data); }
        // The decimal text goes out unquoted, as a JSON number, and never passes through double,
        // which could round its digits.
        std::string operator()(const Bcd& b) const { return b.decimal; }
    };
    return std::visit(Visitor{}, v);
}

// A record number is plain decimal digits: no sign, no blanks, nothing after, at most 2^32 - 1
// (strtoul would take " 3", "+3" and "-1").
bool parseRecordNumber(const char* text, uint32_t& out) {
    const char* end = text + std::strlen(text);
    const auto [p, ec] = std::from_chars(text, end, out, 10);
    // p == end rejects "12x", and ec rejects 4294967296, which overflows and leaves out unchanged.
    // 0 passes, and nothing here compares the number with the table's record count.
    return text != end && text[0] >= '0' && text[0] <= '9' && ec == std::errc{} && p == end;
}

int usage() {
    std::cerr << "usage: pxdump FILE\n       pxdump --delete N FILE\n";
    return 1;
}

// Lines go out as they are built, so an exception midway leaves the header and some records
// already printed; the exit code tells a full dump from a partial one.
int dump(const std::string& path) {
    auto t = paradox::Table::open(path, true);
    std::string head = "{\"table\": " + jsonString(t->tableName()) +
                       ", \"version\": " + jsonString(versionText(t->versionId())) +
                       ", \"codepage\": " + std::to_string(t->codePage()) + ", \"fields\": [";
    for (size_t i = 0; i < t->fields().size(); ++i) {
        const paradox::FieldInfo& f = t->fields()[i];
        head += (i ? ", " : "") + std::string("{\"name\": ") + jsonString(f.name) +
                ", \"type\": " + jsonString(paradox::fieldTypeName(f.type)) +
                ", \"size\": " + std::to_string(f.size) + "}";
    }
    head += "], \"records\": " + std::to_string(t->recordCount()) + "}";
    std::cout << head << '\n';
    const int cols = static_cast<int>(t->fields().size());
    for (uint32_t r = 0; r < t->recordCount(); ++r) {
        std::string line = "[";
        for (int c = 0; c < cols; ++c) line += (c ? ", " : "") + valueJson(t->value(r, c));
        std::cout << line << "]\n";
    }
    // Buffered output may fail only when it is written, on a full disk for instance. Flushing
    // before the stream is tested turns that into exit code 1.
    std::cout.flush();
    return std::cout ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // rfind with position 0 tests only the start of the text. A lone option such as --help
        // thus falls through to the usage text; a file whose name begins with two dashes can be
        // given as ./--name.
        if (argc == 2 && std::string(argv[1]).rfind("--", 0) != 0) return dump(argv[1]);
        if (argc == 4 && std::string(argv[1]) == "--delete") {
            uint32_t n = 0;
            // The number is checked before the table is opened, so a mistyped one leaves the file
            // untouched.
            if (!parseRecordNumber(argv[2], n)) {
                std::cerr << "pxdump: bad record number: " << argv[2] << '\n';
                return 1;
            }
            auto t = paradox::Table::open(argv[3], true);
            t->deleteRecord(n);
            return 0;
        }
        return usage();
    } catch (const std::exception& e) {
        std::cerr << "pxdump: " << e.what() << '\n';
        return 1;
    }
}
