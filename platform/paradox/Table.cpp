/*
 * Opens a table with its companion files and reads its records, either as owned values or as views
 * into cached blocks. Table passes its calls on to TableImpl, where record finds the bytes of a
 * row and the field readers decode them. Columns are sorted once by how they are decoded, so
 * whole-record reads run one loop per group. All reads share the one cached row and its block, so
 * a record pointer or a view is good only until the next read.
 */
#include "platform/paradox/Table.h"

#include "platform/paradox/Journal.h"
#include "platform/paradox/Record.h"
#include "platform/paradox/TableImpl.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace paradox {

const char* fieldTypeName(FieldType t) {
    switch (t) {
    case FieldType::Alpha:
        return "alpha";
    case FieldType::Date:
        return "date";
    case FieldType::Short:
        return "short";
    case FieldType::Long:
        return "long";
    case FieldType::Currency:
        return "currency";
    case FieldType::Number:
        return "number";
    case FieldType::Logical:
        return "logical";
    case FieldType::Memo:
        return "memo";
    case FieldType::Blob:
        return "blob";
    case FieldType::FormattedMemo:
        return "fmemo";
    case FieldType::OLE:
        return "ole";
    case FieldType::Graphic:
        return "graphic";
    case FieldType::Time:
        return "time";
    case FieldType::Timestamp:
        return "timestamp";
    case FieldType::AutoInc:
        return "autoinc";
    case FieldType::BCD:
        return "bcd";
    case FieldType::Bytes:
        return "bytes";
    }
    // Covers a value that is none of the enumerators.
    return "unknown";
}

namespace {
// Bytes read at open: the whole header, which never exceeds 64 KiB.
constexpr size_t kMaxHeaderRead = 0xFFFF;

} // namespace

const uint8_t* TableImpl::record(uint32_t row) {
    // Reading several fields of one row finds the block only once.
    if (row == cachedRow_) return cachedRecord_;
    if (row >= header.recordCount)
        throw fileError(ErrorKind::OutOfRange, "Record " + std::to_string(row) + " out of range",
                        path);
    // Cleared before the chain is asked for a block: if that throws, the old row must not stay
    // paired with a pointer into a block that may be gone.
    cachedRow_ = kNoRow;
    const Block& b = chain->blockFor(row);
    // Rows are counted from the first one in the block. Row 57 in a block that starts at row 50,
    // with 40-byte records, lies 280 bytes after the block header.
    cachedRecord_ = b.bytes.data() + kBlockHeaderSize +
                    static_cast<size_t>(row - b.firstRow) * static_cast<size_t>(header.recordSize);
    cachedRow_ = row;
    return cachedRecord_;
}

// Finds the stored bytes without copying them and returns false for an empty field. On return kept
// tells whether data stays valid while the other fields of the same record are read, which decides
// whether a view may point at it.
bool TableImpl::blobBytes(const FieldLayout& f, const uint8_t* p, std::span<const uint8_t>& data,
                          bool keepsCache, bool* kept) {
    const size_t n = static_cast<size_t>(f.recordBytes);
    // An empty field is all zeros, so its length is 0 too: no need to test every byte.
    const BlobRef ref = blobRefOf(p, n);
    if (ref.length == 0) return false;
    // Short data lies in the field itself, before the 10-byte reference. A field of 30 bytes holds
    // up to 20 bytes this way, and 21 or more come from the memo file.
    if (ref.length <= n - kBlobRefSize) {
        data = std::span<const uint8_t>(p, ref.length);
        if (kept) *kept = true;
        return true;
    }
    // Raised only when a value needs the memo file, so short memos and the other columns can be
    // read without it.
    if (!memo)
        throw fileError(ErrorKind::MemoFileMissing, "Memo file not found",
                        companionName(path, ".MB"));
    bool inCache = false;
    data = memo->view(ref, &inCache);
    // Data from the memo file is kept only if it lies in a cached block and the caller has said
    // that reading the record's other blobs will not push that block out.
    if (kept) *kept = inCache && keepsCache;
    return true;
}

void TableImpl::readBlob(const FieldLayout& f, const uint8_t* p, Value& out) {
    std::span<const uint8_t> data;
    // The data is copied out before anything else is read, so it does not matter here how long the
    // memo file keeps it.
    if (!blobBytes(f, p, data, false, nullptr)) {
        out = std::monostate{};
        return;
    }
    switch (f.info.type) {
    case FieldType::Memo:
    case FieldType::FormattedMemo:
        codec->toUtf8(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                      textIn(out));
        return;
    case FieldType::Graphic:
        // A graphic shorter than the prefix is passed on whole; one of exactly that length becomes
        // an empty byte value, not a null.
        if (data.size() >= mb::kGraphicPrefix) data = data.subspan(mb::kGraphicPrefix);
        break;
    default:
        break;
    }
    bytesIn(out).data.assign(data.begin(), data.end());
}

void TableImpl::readText(const FieldLayout& f, const uint8_t* p, Value& out) {
    const TextExtent e = textExtent(p, static_cast<size_t>(f.recordBytes));
    if (e.length == 0)
        out = std::monostate{};
    else
        codec->fieldToUtf8(p, e, textIn(out));
}

void TableImpl::readDouble(const uint8_t* p, Value& out) {
    const uint64_t w = loadBe64(p);
    // Tested before decoding, as the all-zero word would otherwise be complemented into a double
    // that is not a number.
    if (w == 0)
        out = std::monostate{};
    else
        out = doubleOfField(w);
}

void TableImpl::readLong(const uint8_t* p, Value& out) {
    const uint32_t w = loadBe32(p);
    if (w == 0)
        out = std::monostate{};
    else
        out = static_cast<int64_t>(static_cast<int32_t>(w ^ 0x80000000u));
}

namespace {
// How a column of type t is decoded: readField, readRecord and viewRecord all go by this.
constexpr TableImpl::Group groupOf(FieldType t) {
    switch (t) {
    case FieldType::Alpha:
        return TableImpl::kText;
    case FieldType::Number:
    case FieldType::Currency:
        return TableImpl::kDouble;
    case FieldType::Long:
    case FieldType::AutoInc:
        return TableImpl::kLong;
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::OLE:
    case FieldType::Graphic:
        // These must be the same types for which decoderFor returns null; one that fell into the
        // default group would be called through a null pointer.
        return TableImpl::kBlob;
    default:
        return TableImpl::kOther;
    }
}
} // namespace

// An all-zero field is empty in every type.
void TableImpl::readField(size_t col, const uint8_t* rec, Value& out) {
    // Neither col nor rec is checked here, so the caller does both, as read does.
    const FieldLayout& f = header.fields[col];
    const uint8_t* p = rec + f.offset;
    switch (groupOf(f.info.type)) {
    case kText:
        return readText(f, p, out);
    case kDouble:
        return readDouble(p, out);
    case kLong:
        return readLong(p, out);
    case kBlob:
        return readBlob(f, p, out);
    default:
        return decoders[col](f, p, *codec, out);
    }
}

void TableImpl::group() {
    for (auto& g : groups) g.clear();
    // Needs header.fields to be filled in. Each column lands in exactly one group and keeps its
    // order there, which is how whole-record reads reach every column once.
    for (size_t c = 0; c < header.fields.size(); ++c)
        groups[groupOf(header.fields[c].info.type)].push_back(static_cast<uint32_t>(c));
    textColumns.clear();
    // Holds the offset and width beside the column number, so the text loop of viewRecord need not
    // look into the field layouts.
    for (uint32_t c : groups[kText])
        textColumns.push_back({c, static_cast<uint32_t>(header.fields[c].offset),
                               static_cast<uint32_t>(header.fields[c].recordBytes)});
}

Value TableImpl::value(uint32_t row, int col) {
    Value v;
    read(row, col, v);
    return v;
}

void TableImpl::read(uint32_t row, int col, Value& out) {
    // The column is checked before the row is looked up, so a bad column number loads no block.
    if (col < 0 || col >= static_cast<int>(header.fields.size()))
        throw fileError(ErrorKind::OutOfRange, "Field " + std::to_string(col) + " out of range",
                        path);
    readField(static_cast<size_t>(col), record(row), out);
}

void TableImpl::readRecord(uint32_t row, std::vector<Value>& out) {
    const uint8_t* rec = record(row);
    const size_t n = header.fields.size();
    // The values already there are kept, so strings from the previous record lend their storage to
    // this one.
    if (out.size() != n) out.resize(n);
    Value* values = out.data();
    const FieldLayout* f = header.fields.data();
    // The groups are read one after another, but each value goes to its own column's place, so the
    // result is in column order.
    for (uint32_t c : groups[kText]) readText(f[c], rec + f[c].offset, values[c]);
    for (uint32_t c : groups[kDouble]) readDouble(rec + f[c].offset, values[c]);
    for (uint32_t c : groups[kLong]) readLong(rec + f[c].offset, values[c]);
    for (uint32_t c : groups[kBlob]) readBlob(f[c], rec + f[c].offset, values[c]);
    for (uint32_t c : groups[kOther]) decoders[c](f[c], rec + f[c].offset, *codec, values[c]);
}

// Points v at the stored bytes when they need no conversion and will last, and otherwise at copy,
// which belongs to this column alone. Memos can be converted; the other blob types are shown as
// raw bytes.
void TableImpl::viewBlob(const FieldLayout& f, const uint8_t* p, bool keepsCache, FieldView& v,
                         std::string& copy) {
    std::span<const uint8_t> data;
    bool kept = false; // data outlives the rest of the record's reads
    if (!blobBytes(f, p, data, keepsCache, &kept)) {
        // Only the kind is set, leaving the old data pointer and size in place; text and bytes
        // show nothing for this kind.
        v.kind = FieldView::Kind::Null;
        return;
    }
    const char* c = reinterpret_cast<const char*>(data.data());
    switch (f.info.type) {
    case FieldType::Memo:
    case FieldType::FormattedMemo: {
        v.kind = FieldView::Kind::Text;
        const std::string_view text(c, data.size());
        const size_t ascii = asciiPrefix(text);
        // All three conditions are needed: a byte outside ASCII needs converting, a codec may
        // change even ASCII, and data that is not kept may vanish when the next memo is read.
        if (ascii == text.size() && codec->asciiAsIs() && kept) {
            v.data = c;
            v.size = text.size();
            return;
        }
        if (codec->asciiAsIs()) {
            const size_t room = text.size() * TextCodec::kMaxUtf8PerByte;
            // The buffer only grows, and it may be longer than the text in it, so the length has
            // to be taken from v.size and not from the string.
            if (copy.size() < room) copy.resize(room);
            v.data = copy.data();
            v.size = codec->toUtf8At(text, ascii, copy.data());
            return;
        }
        codec->toUtf8(text, ascii, copy);
        break;
    }
    case FieldType::Graphic:
        if (data.size() >= mb::kGraphicPrefix) data = data.subspan(mb::kGraphicPrefix);
        [[fallthrough]];
    default:
        v.kind = FieldView::Kind::Bytes;
        if (kept) {
            v.data = reinterpret_cast<const char*>(data.data());
            v.size = data.size();
            return;
        }
        copy.assign(reinterpret_cast<const char*>(data.data()), data.size());
        break;
    }
    // Set after the copy has its final content, since growing the string can move its storage.
    v.data = copy.data();
    v.size = copy.size();
}

void TableImpl::viewRecord(uint32_t row, RecordView& out) {
    const uint8_t* rec = record(row);
    const size_t n = header.fields.size();
    // Happens on first use, or when the view was last used on a table with another number of
    // columns. The three vectors are sized together because all are indexed by column.
    if (out.fields_.size() != n) {
        out.fields_.assign(n, FieldView{});
        out.text_.resize(n);
        out.other_.resize(n);
    }
    FieldView* views = out.fields_.data();
    const FieldLayout* f = header.fields.data();
    const bool asIs = codec->asciiAsIs();
    for (const TextColumn& t : textColumns) {
        const uint32_t c = t.col;
        const uint8_t* p = rec + t.offset;
        const TextExtent e = textExtent(p, t.size);
        FieldView& v = views[c];
        if (e.length == 0) {
            v.kind = FieldView::Kind::Null;
            continue;
        }
        v.kind = FieldView::Kind::Text;
        // Shown straight from the table's block, with nothing copied.
        if (e.ascii == e.length && asIs) {
            v.data = reinterpret_cast<const char*>(p);
            v.size = e.length;
        } else {
            std::string& s = out.text_[c];
            const std::string_view raw(reinterpret_cast<const char*>(p), e.length);
            if (asIs) {
                // Converted in place into room kept from record to record.
                const size_t room = size_t{t.size} * TextCodec::kMaxUtf8PerByte;
                // The room depends on the column's width and not on this text, so within one table
                // each column's buffer grows at most once.
                if (s.size() < room) s.resize(room);
                v.size = codec->toUtf8At(raw, e.ascii, s.data());
            } else {
                codec->toUtf8(raw, e.ascii, s);
                v.size = s.size();
            }
            // Taken after the conversion, because either branch above may have moved the string's
            // storage.
            v.data = s.data();
        }
    }
    for (uint32_t c : groups[kDouble]) {
        const uint64_t w = loadBe64(rec + f[c].offset);
        FieldView& v = views[c];
        v.kind = w == 0 ? FieldView::Kind::Null : FieldView::Kind::Number;
        // Computed for an empty field too, where the result means nothing and kind tells the
        // reader to ignore it.
        v.number = doubleOfField(w);
    }
    for (uint32_t c : groups[kLong]) {
        const uint32_t w = loadBe32(rec + f[c].offset);
        FieldView& v = views[c];
        v.kind = w == 0 ? FieldView::Kind::Null : FieldView::Kind::Integer;
        v.integer = static_cast<int32_t>(w ^ 0x80000000u);
    }
    // The memo file keeps the blocks of this many memos of one record at once.
    const bool keepsCache = groups[kBlob].size() <= MemoFile::kCachedBlocks;
    // With more blob columns than cached blocks, reading a later memo could drop the block behind
    // an earlier view, so memo file data is then copied for each of these columns.
    for (uint32_t c : groups[kBlob])
        viewBlob(f[c], rec + f[c].offset, keepsCache, views[c], out.text_[c]);
    for (uint32_t c : groups[kOther]) {
        // The decoded value stays in the RecordView, because views of bytes and decimal text point
        // into it. They last until the same column is decoded into this RecordView again.
        Value& val = out.other_[c];
        decoders[c](f[c], rec + f[c].offset, *codec, val);
        FieldView& v = views[c];
        using K = FieldView::Kind;
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    v.kind = K::Null;
                } else if constexpr (std::is_same_v<T, std::string>) {
                    v.kind = K::Text;
                    v.data = x.data();
                    v.size = x.size();
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    v.kind = K::Integer;
                    v.integer = x;
                } else if constexpr (std::is_same_v<T, double>) {
                    v.kind = K::Number;
                    v.number = x;
                } else if constexpr (std::is_same_v<T, bool>) {
                    v.kind = K::Logical;
                    v.integer = x ? 1 : 0;
                } else if constexpr (std::is_same_v<T, Date>) {
                    v.kind = K::Date;
                    v.integer = x.days;
                } else if constexpr (std::is_same_v<T, Time>) {
                    v.kind = K::Time;
                    v.integer = x.ms;
                } else if constexpr (std::is_same_v<T, Timestamp>) {
                    v.kind = K::Timestamp;
                    v.number = x.ms;
                } else if constexpr (std::is_same_v<T, Bytes>) {
                    v.kind = K::Bytes;
                    v.data = reinterpret_cast<const char*>(x.data.data());
                    v.size = x.data.size();
                } else {
                    // Only Bcd is left for this branch; a new alternative in Value needs a branch
                    // of its own above.
                    v.kind = K::Bcd;
                    v.data = x.decimal.data();
                    v.size = x.decimal.size();
                }
            },
            val);
    }
}

Table::Table(std::unique_ptr<TableImpl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the full definition of TableImpl.
Table::~Table() = default;

std::unique_ptr<Table> Table::open(const std::string& path, bool exclusive) {
    auto t = std::make_unique<TableImpl>();
    t->path = path;
    t->db = File::open(path, exclusive);
    t->exclusive = exclusive;
    // Before anything is read: a deletion cut short is undone (Journal.h).
    recoverInterruptedDeletion(*t->db, exclusive);
    // Taken after the recovery, which may have changed the file; the header and the block limits
    // below rest on this size.
    const uint64_t fileSize = t->db->size();
    // A file smaller than the limit is read whole, and parseHeader is told how many bytes there
    // are.
    std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(fileSize, kMaxHeaderRead)));
    t->db->readExact(0, head.data(), head.size(), "Cannot read the table header");
    t->header = parseHeader(head.data(), head.size(), fileSize, true, path);
    Header& h = t->header;
    t->codec = std::make_unique<TextCodec>(charsetName(h.codePage, h.sortOrder));
    // Names are stored in the table's own code page, so the codec has to exist before this loop.
    // The fields and decoders run parallel to header.fields, with a null decoder for memo and blob
    // columns.
    for (size_t i = 0; i < h.fields.size(); ++i) {
        FieldInfo info = h.fields[i].info;
        info.name = t->codec->toUtf8(h.rawFieldNames[i]);
        t->fields.push_back(info);
        t->decoders.push_back(decoderFor(info.type));
    }
    t->tableName = t->codec->toUtf8(h.rawTableName);
    t->group();

    BlockGeometry g;
    g.headerSize = static_cast<uint64_t>(h.headerSize);
    g.blockSize = static_cast<uint64_t>(h.blockSize);
    g.recordSize = h.recordSize;
    g.firstBlock = h.firstBlock;
    g.recordCount = h.recordCount;
    const uint64_t dataBytes = fileSize - g.headerSize;
    // Rounds up, so a last block that is cut short still has a number: 5000 bytes of data in
    // blocks of 2048 make 3 blocks.
    g.maxBlocks =
        static_cast<int>(std::min<uint64_t>((dataBytes + g.blockSize - 1) / g.blockSize, 0xFFFF));
    // A header that counts more records than the blocks could hold lies.
    const uint64_t perBlock =
        (g.blockSize - kBlockHeaderSize) / static_cast<uint64_t>(h.recordSize);
    // If 20 records fit in a block and there are 3 blocks, 60 records pass and 61 are refused. The
    // product is taken in 64 bits so that it cannot wrap.
    if (h.recordCount > perBlock * static_cast<uint64_t>(g.maxBlocks))
        throw damaged("Damaged table header (record count larger than the file)", path);
    // The first block is checked only when there are records, so an empty table may hold any
    // number there.
    if (h.recordCount > 0 && (h.firstBlock < 1 || h.firstBlock > g.maxBlocks))
        throw damaged("Damaged table header (first block out of range)", path);
    t->chain = std::make_unique<BlockChain>(*t->db, g);

    const std::string mbPath = companionPath(path, ".MB");
    // A missing memo file is no error at this point; blobBytes reports it when a value turns out
    // to need it.
    if (!mbPath.empty()) t->memo = std::make_unique<MemoFile>(File::open(mbPath, exclusive));
    // The index is looked for only when the header says the table is keyed; px stays null when
    // none is found.
    if (h.fileType == kFileTypeIndexedDb && h.keyFieldCount > 0) {
        const std::string pxPath = companionPath(path, ".PX");
        if (!pxPath.empty()) t->px = File::open(pxPath, exclusive);
    }
    return std::unique_ptr<Table>(new Table(std::move(t)));
}

const std::string& Table::path() const {
    return impl_->path;
}
const std::vector<FieldInfo>& Table::fields() const {
    return impl_->fields;
}

int Table::findField(std::string_view name) const {
    for (size_t i = 0; i < impl_->fields.size(); ++i) {
        const std::string& f = impl_->fields[i].name;
        // The lengths are compared first because std::equal reads as many bytes of name as the
        // field's name has.
        if (f.size() == name.size() &&
            std::equal(f.begin(), f.end(), name.begin(), [](char a, char b) {
                // Case is folded byte by byte, not by whole UTF-8 characters. The cast matters
                // because tolower is undefined for negative char values. The first matching column
                // wins.
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return static_cast<int>(i);
    }
    return -1;
}

uint32_t Table::recordCount() const {
    return impl_->header.recordCount;
}
// Const only in name: the call moves the cached row and may load a block, so threads that share
// one Table must take turns.
Value Table::value(uint32_t row, int col) const {
    return impl_->value(row, col);
}
void Table::read(uint32_t row, int col, Value& out) const {
    impl_->read(row, col, out);
}
void Table::readRecord(uint32_t row, std::vector<Value>& out) const {
    impl_->readRecord(row, out);
}
// The views in out point into blocks the table keeps or into out itself, so finish with them, or
// call toValue, before reading again.
void Table::viewRecord(uint32_t row, RecordView& out) const {
    impl_->viewRecord(row, out);
}
void Table::deleteRecord(uint32_t row) {
    impl_->deleteRecord(row);
}
int Table::versionId() const {
    return impl_->header.versionId;
}
int Table::codePage() const {
    return impl_->header.codePage;
}
int Table::keyFieldCount() const {
    return impl_->header.keyFieldCount;
}
const std::string& Table::tableName() const {
    return impl_->tableName;
}

} // namespace paradox
