#pragma once
// Reads a table's records and primary index straight from the bytes, independently of the
// engine, so tests can check what the engine wrote.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace rawtable {

inline std::vector<uint8_t> slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline unsigned le16(const std::vector<uint8_t>& b, size_t at) {
    if (at + 2 > b.size()) throw std::runtime_error("raw read past the end");
    return b[at] | b[at + 1] << 8;
}

inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return le16(b, at) | static_cast<uint32_t>(le16(b, at + 2)) << 16;
}

// The records in chain order, each as its bytes; also the blocks of the chain.
struct Chain {
    std::vector<std::vector<uint8_t>> records;
    std::vector<unsigned> blocks;
    std::vector<unsigned> counts;
};

// strict: also check the backward links and the header's last block, which a deletion that
// was cut short may leave behind.
inline Chain readChain(const std::string& path, bool strict = true) {
    const auto f = slurp(path);
    const unsigned recSize = le16(f, 0), headSize = le16(f, 2), blockSize = f.at(5) * 1024u;
    Chain c;
    unsigned prev = 0;
    for (unsigned b = le16(f, 0x0E), steps = 0; b != 0;
         b = le16(f, headSize + (b - 1) * blockSize)) {
        if (++steps > 100000) throw std::runtime_error("chain loops");
        const size_t at = headSize + size_t(b - 1) * blockSize;
        if (strict && le16(f, at + 2) != prev)
            throw std::runtime_error("backward link of block " + std::to_string(b) + " is wrong");
        const int last = static_cast<int16_t>(le16(f, at + 4));
        const unsigned n = static_cast<unsigned>(last / int(recSize) + 1);
        for (unsigned r = 0; r < n; ++r)
            c.records.emplace_back(f.begin() + long(at + 6 + r * recSize),
                                   f.begin() + long(at + 6 + (r + 1) * recSize));
        c.blocks.push_back(b);
        c.counts.push_back(n);
        prev = b;
    }
    if (strict && le16(f, 0x10) != prev)
        throw std::runtime_error("last block in the header is wrong");
    return c;
}

// One entry of a one-level primary index.
struct IndexEntry {
    std::vector<uint8_t> key;
    int block;
    int count;
};

inline int flipped16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int16_t>((b.at(at) << 8 | b.at(at + 1)) ^ 0x8000);
}

// The entries of one index block.
inline std::vector<IndexEntry> readIndexBlock(const std::vector<uint8_t>& f, unsigned block) {
    const unsigned recSize = le16(f, 0), headSize = le16(f, 2), blockSize = f.at(5) * 1024u;
    const size_t at = headSize + size_t(block - 1) * blockSize;
    const int last = static_cast<int16_t>(le16(f, at + 4));
    std::vector<IndexEntry> out;
    for (int i = 0; i < last / int(recSize) + 1; ++i) {
        const size_t e = at + 6 + size_t(i) * recSize;
        out.push_back({std::vector<uint8_t>(f.begin() + long(e), f.begin() + long(e + recSize - 6)),
                       flipped16(f, e + recSize - 6), flipped16(f, e + recSize - 4)});
    }
    return out;
}

// The leaf entries of a primary index of one or two levels, in order. A root entry must carry
// its leaf's first key and the sum of its counts; the header counts leaf and root entries.
inline std::vector<IndexEntry> readIndex(const std::string& pxPath) {
    const auto f = slurp(pxPath);
    const unsigned root = le16(f, 0x1E);
    const int levels = f.at(0x20);
    std::vector<IndexEntry> out;
    size_t upper = 0; // entries above the leaves, which the header counts too
    if (levels == 1) {
        out = readIndexBlock(f, root);
    } else if (levels == 2) {
        const auto rootEntries = readIndexBlock(f, root);
        upper = rootEntries.size();
        for (const IndexEntry& r : rootEntries) {
            const auto leaf = readIndexBlock(f, unsigned(r.block));
            int sum = 0;
            for (const IndexEntry& e : leaf) sum += e.count;
            if (leaf.empty() || leaf.front().key != r.key || sum != r.count)
                throw std::runtime_error("root entry for leaf " + std::to_string(r.block) +
                                         " is stale");
            out.insert(out.end(), leaf.begin(), leaf.end());
        }
    } else {
        throw std::runtime_error("unexpected number of index levels");
    }
    if (le32(f, 6) != out.size() + upper)
        throw std::runtime_error("index header counts " + std::to_string(le32(f, 6)) + " entries");
    return out;
}

} // namespace rawtable
