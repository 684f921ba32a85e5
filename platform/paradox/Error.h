#pragma once
// The engine's one error type: every failure of the Paradox engine, its message naming the file
// and its kind telling a caller what happened without parsing the message.

#include <stdexcept>
#include <string>

namespace paradox {

// What went wrong, for callers that act differently on each.
enum class ErrorKind {
    NotFound,           // the table, or a file it needs, does not exist
    InUse,              // another opener holds the file
    Damaged,            // the file contradicts itself or the format (header, blocks, memo, index)
    ReadOnly,           // a change was asked of a file that may only be read
    UnsupportedVersion, // a Paradox table of a version the engine does not read
    PasswordProtected,  // an encrypted table
    MemoFileMissing,    // a memo is stored in the .MB, and the table has none
    NotATable,          // not a Paradox table at all (a text file, a folder, an index file)
    System,             // the system refused a read, write, flush or open, or lacks a code page
    OutOfRange,         // the caller asked for a record or field that does not exist
};

// The kind's name as tests and tools print it ("damaged", "in use", ...).
inline const char* errorKindName(ErrorKind k) {
    switch (k) {
    case ErrorKind::NotFound:
        return "not found";
    case ErrorKind::InUse:
        return "in use";
    case ErrorKind::Damaged:
        return "damaged";
    case ErrorKind::ReadOnly:
        return "read-only";
    case ErrorKind::UnsupportedVersion:
        return "unsupported version";
    case ErrorKind::PasswordProtected:
        return "password protected";
    case ErrorKind::MemoFileMissing:
        return "memo file missing";
    case ErrorKind::NotATable:
        return "not a table";
    case ErrorKind::System:
        return "system";
    case ErrorKind::OutOfRange:
        return "out of range";
    }
    return "unknown";
}

// A failure of the engine; what() is the UTF-8 message, which names the file concerned.
class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const { return kind_; }

private:
    ErrorKind kind_;
};

// Builds the error "<what>: <file>" that every engine failure raises.
inline Error fileError(ErrorKind kind, const std::string& what, const std::string& file) {
    return Error(kind, what + ": " + file);
}

// A damaged file: the commonest failure, "Damaged table (...)" and its kin.
inline Error damaged(const std::string& what, const std::string& file) {
    return fileError(ErrorKind::Damaged, what, file);
}

} // namespace paradox
