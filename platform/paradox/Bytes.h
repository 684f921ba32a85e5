#pragma once
// A bounds-checked view over bytes read from a file: every read checks its range first and
// throws an Error naming the file when the data is too short.

#include "platform/paradox/Error.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace paradox {

// Little-endian stores and loads on a buffer the caller has sized or checked.
inline void putLe16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void putLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint16_t getLe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t getLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Read-only view of `size` bytes, with little- and big-endian readers that never read past the end.
class ByteView {
public:
    ByteView(const uint8_t* data, size_t size, const std::string& file)
        : data_(data), size_(size), file_(&file) {}

    size_t size() const { return size_; }
    const uint8_t* data() const { return data_; }
    const std::string& file() const { return *file_; }

    // True when [offset, offset + n) lies inside the view, without overflow.
    bool has(size_t offset, size_t n) const { return offset <= size_ && n <= size_ - offset; }

    // Throws "<what>: <file>" (of `kind`) unless [offset, offset + n) lies inside the view.
    void require(size_t offset, size_t n, const char* what,
                 ErrorKind kind = ErrorKind::Damaged) const {
        if (!has(offset, n)) throw fileError(kind, what, *file_);
    }

    ByteView sub(size_t offset, size_t n, const char* what) const {
        require(offset, n, what);
        return ByteView(data_ + offset, n, *file_);
    }

    uint8_t u8(size_t offset, const char* what) const {
        require(offset, 1, what);
        return data_[offset];
    }
    uint16_t le16(size_t offset, const char* what) const {
        require(offset, 2, what);
        return getLe16(data_ + offset);
    }
    uint32_t le32(size_t offset, const char* what) const {
        require(offset, 4, what);
        return getLe32(data_ + offset);
    }

private:
    const uint8_t* data_;
    size_t size_;
    const std::string* file_;
};

} // namespace paradox
