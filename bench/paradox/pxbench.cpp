// pxbench: makes B/L tables of any size and times what the engine does with them.
//   pxbench generate N FILE   a B/L table of N records with memos (FILE and its .MB)
//   pxbench open FILE         median time of opening (and closing) the table
//   pxbench scan FILE         time of reading every field of every record, memos included, a
//                             record at a time as views (Table::viewRecord)
//   pxbench scan-values FILE  the same into one value per column reused from record to record
//   pxbench scan-copy FILE    the same with a new value for every field
//   pxbench scan-key FILE     time of reading one field (the B/L number) of every record
//   pxbench delete FILE       time, writes, syncs and bytes written to delete a record in the
//                             middle, journal included
// Times are measured inside the process, so program start-up does not count.

#include "platform/paradox/File.h"
#include "platform/paradox/Table.h"
#include "tests/support/ParadoxWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

uint16_t le16(const std::vector<char>& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}
void put16(char* p, unsigned v) {
    p[0] = static_cast<char>(v);
    p[1] = static_cast<char>(v >> 8);
}

// Writes a small B/L table with full 32 KiB blocks, then repeats its first block's records
// until the table holds n records; every copy points at the same memo blobs.
int generate(uint32_t n, const std::string& path) {
    const size_t dot = path.rfind('.');
    const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    const std::string seedPath = stem + "-seed.db";
    fixture::BLOptions o;
    o.blockSizeKiB = 32;
    std::vector<fixture::BLRecord> recs;
    for (int i = 0; i < 64; ++i) recs.push_back(fixture::sampleBL(i));
    fixture::makeBLTable(seedPath, recs, o);
    std::ifstream in(seedPath, std::ios::binary);
    std::vector<char> seed((std::istreambuf_iterator<char>(in)), {});
    const unsigned recSize = le16(seed, 0), headSize = le16(seed, 2);
    const size_t blockSize = static_cast<size_t>(static_cast<uint8_t>(seed[5])) * 1024;
    const unsigned perBlock = static_cast<unsigned>((blockSize - 6) / recSize);
    const uint32_t blocks = std::max<uint32_t>(1, (n + perBlock - 1) / perBlock);
    if (blocks > 0xFFFF) {
        std::cerr << "pxbench: too many records for 32 KiB blocks\n";
        return 1;
    }
    std::vector<char> head(seed.begin(), seed.begin() + headSize);
    const uint32_t count = n;
    std::memcpy(&head[6], &count, 4);
    put16(&head[0x0A], blocks);
    put16(&head[0x0C], blocks);
    put16(&head[0x0E], n ? 1 : 0);
    put16(&head[0x10], n ? blocks : 0);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    std::vector<char> block(seed.begin() + headSize,
                            seed.begin() + static_cast<long>(headSize + blockSize));
    for (uint32_t b = 1; b <= blocks; ++b) {
        const uint32_t left = n - (b - 1) * perBlock;
        const unsigned inBlock = std::min<uint32_t>(perBlock, left);
        put16(&block[0], b < blocks ? b + 1 : 0);
        put16(&block[2], b - 1);
        put16(&block[4],
              static_cast<unsigned>((static_cast<int>(inBlock) - 1) * static_cast<int>(recSize)));
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    std::rename((stem + "-seed.mb").c_str(), (stem + ".mb").c_str());
    std::remove(seedPath.c_str());
    return out ? 0 : 1;
}

int openTimes(const std::string& path) {
    std::vector<double> t;
    for (int i = 0; i < 200; ++i) {
        const auto t0 = Clock::now();
        auto table = paradox::Table::open(path, true);
        table.reset();
        t.push_back(msSince(t0));
    }
    std::sort(t.begin(), t.end());
    std::printf("open: median %.3f ms, max %.3f ms (200 opens)\n", t[t.size() / 2], t.back());
    return 0;
}

// What a scan reads of each record.
enum class ScanMode {
    Key,       // the first field (the B/L number)
    Views,     // every field, a record at a time as views
    AllFields, // every field, a record at a time into one Value per column, reused
    AllCopies, // every field as a new Value
};

int scan(const std::string& path, ScanMode mode) {
    const auto t0 = Clock::now();
    auto t = paradox::Table::open(path, true);
    const int cols = mode == ScanMode::Key ? 1 : static_cast<int>(t->fields().size());
    std::vector<paradox::Value> row(static_cast<size_t>(cols));
    size_t values = 0, bytes = 0;
    paradox::RecordView view;
    double numbers = 0; // summed, so that no decoded number goes unused
    auto count = [&](const paradox::Value& v) {
        ++values;
        if (const auto* s = std::get_if<std::string>(&v))
            bytes += s->size();
        else if (const auto* d = std::get_if<double>(&v))
            numbers += *d;
        else if (const auto* i = std::get_if<int64_t>(&v))
            numbers += static_cast<double>(*i);
    };
    for (uint32_t r = 0; r < t->recordCount(); ++r) {
        if (mode == ScanMode::Views) {
            t->viewRecord(r, view);
            for (const paradox::FieldView& v : view.fields()) {
                ++values;
                switch (v.kind) {
                case paradox::FieldView::Kind::Text:
                case paradox::FieldView::Kind::Bcd:
                case paradox::FieldView::Kind::Bytes:
                    bytes += v.size;
                    break;
                case paradox::FieldView::Kind::Number:
                case paradox::FieldView::Kind::Timestamp:
                    numbers += v.number;
                    break;
                default:
                    numbers += static_cast<double>(v.integer);
                    break;
                }
            }
            continue;
        }
        if (mode == ScanMode::AllFields) {
            t->readRecord(r, row);
            for (const paradox::Value& v : row) count(v);
            continue;
        }
        for (int c = 0; c < cols; ++c) {
            if (mode == ScanMode::AllCopies) {
                const paradox::Value v = t->value(r, c);
                count(v);
            } else {
                t->read(r, c, row[static_cast<size_t>(c)]);
                count(row[static_cast<size_t>(c)]);
            }
        }
    }
    const char* name = mode == ScanMode::Key         ? "scan-key"
                       : mode == ScanMode::Views     ? "scan"
                       : mode == ScanMode::AllFields ? "scan-values"
                                                     : "scan-copy";
    std::printf("%s: %.1f ms, %u records, %zu values, %zu bytes of text, numbers sum to %.3f\n",
                name, msSince(t0), t->recordCount(), values, bytes, numbers);
    return 0;
}

// What a deletion asks of the file layer.
struct Counts {
    size_t writes = 0, bytes = 0, syncs = 0, folderSyncs = 0, creates = 0, removes = 0;
};

// Passes every operation on to the system's file and counts it.
class CountingFile : public paradox::File {
public:
    CountingFile(std::unique_ptr<paradox::File> f, Counts& c)
        : File(f->path(), f->writable()), f_(std::move(f)), c_(c) {}
    void checkStillAtPath() const override { f_->checkStillAtPath(); }
    uint64_t size() const override { return f_->size(); }
    size_t readSome(uint64_t offset, uint8_t* out, size_t n) const override {
        return f_->readSome(offset, out, n);
    }
    void write(uint64_t offset, const uint8_t* data, size_t n) override {
        ++c_.writes;
        c_.bytes += n;
        f_->write(offset, data, n);
    }
    void sync() override {
        ++c_.syncs;
        f_->sync();
    }

private:
    std::unique_ptr<paradox::File> f_;
    Counts& c_;
};

class CountingFileSystem : public paradox::FileSystem {
public:
    CountingFileSystem(paradox::FileSystem& real, Counts& c) : real_(real), c_(c) {}
    std::unique_ptr<paradox::File> open(const std::string& path, bool exclusive) override {
        return std::make_unique<CountingFile>(real_.open(path, exclusive), c_);
    }
    std::unique_ptr<paradox::File> create(const std::string& path) override {
        ++c_.creates;
        return std::make_unique<CountingFile>(real_.create(path), c_);
    }
    bool exists(const std::string& path) const override { return real_.exists(path); }
    void remove(const std::string& path) override {
        ++c_.removes;
        real_.remove(path);
    }
    void syncFolder(const std::string& folder) override {
        ++c_.folderSyncs;
        real_.syncFolder(folder);
    }
    bool folderWritable(const std::string& folder) const override {
        return real_.folderWritable(folder);
    }
    std::vector<std::string> names(const std::string& folder) const override {
        return real_.names(folder);
    }

private:
    paradox::FileSystem& real_;
    Counts& c_;
};

int deleteOne(const std::string& path) {
    Counts c;
    CountingFileSystem counting(paradox::fileSystem(), c);
    paradox::setFileSystem(&counting);
    auto t = paradox::Table::open(path, true);
    c = Counts{};
    const uint32_t row = t->recordCount() / 2;
    const auto t0 = Clock::now();
    t->deleteRecord(row);
    const double ms = msSince(t0);
    t.reset();
    paradox::setFileSystem(nullptr);
    std::printf("delete: %.3f ms (synced), %zu writes, %zu bytes written, %zu file syncs, "
                "%zu folder syncs, %zu files created, %zu removed\n",
                ms, c.writes, c.bytes, c.syncs, c.folderSyncs, c.creates, c.removes);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string cmd = argc > 1 ? argv[1] : "";
        if (cmd == "generate" && argc == 4)
            return generate(static_cast<uint32_t>(std::stoul(argv[2])), argv[3]);
        if (cmd == "open" && argc == 3) return openTimes(argv[2]);
        if (cmd == "scan" && argc == 3) return scan(argv[2], ScanMode::Views);
        if (cmd == "scan-values" && argc == 3) return scan(argv[2], ScanMode::AllFields);
        if (cmd == "scan-key" && argc == 3) return scan(argv[2], ScanMode::Key);
        if (cmd == "scan-copy" && argc == 3) return scan(argv[2], ScanMode::AllCopies);
        if (cmd == "delete" && argc == 3) return deleteOne(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "pxbench: " << e.what() << '\n';
        return 1;
    }
    std::cerr << "usage: pxbench generate N FILE | open FILE | scan FILE | scan-values FILE | "
                 "scan-copy FILE | scan-key FILE | delete FILE\n";
    return 1;
}
