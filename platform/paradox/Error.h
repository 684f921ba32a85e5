#pragma once
// The engine's one error type: every failure of the Paradox engine, its message naming the file.

#include <stdexcept>
#include <string>

namespace paradox {

// A failure of the engine; what() is the UTF-8 message, which names the file concerned.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the message "<what>: <file>" used by every engine error.
inline Error fileError(const std::string& what, const std::string& file) {
    return Error(what + ": " + file);
}

} // namespace paradox
