/*
 * Opens a table through the paradox engine and keeps a cursor over its records, with rows counted
 * from 0 and -1 for no record. Opening builds the field objects; cursor moves go through moveTo,
 * which empties the cache of the current record's values. Reads refill that cache one field at a
 * time, through currentValue, valueAt and fieldValueOf. Engine errors caught on opening, reading
 * and deleting leave as EDatabaseError, so callers need not know the engine.
 */
#include "platform/data/Table.h"

#include "platform/paradox/Table.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

// Day number of 30 December 1899 (TDateTime 0) on the engine's scale, where 1 = 0001-01-01.
constexpr int32_t kDateDelta = 693594;
// A double, so that dividing by it keeps the fraction for floor to round down.
constexpr double kMsPerDay = 86400000.0;

// The engine's value in the data layer's terms.
TFieldValue fieldValueOf(paradox::Value&& v) {
    return std::visit(
        [](auto&& x) -> TFieldValue {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return QString::fromStdString(x);
            } else if constexpr (std::is_same_v<T, paradox::Bcd>) {
                return TBcdValue{QString::fromStdString(x.decimal)};
            } else if constexpr (std::is_same_v<T, paradox::Date>) {
                // Engine day 693595 becomes 1, which is 31 December 1899.
                return TDateValue{static_cast<double>(x.days - kDateDelta)};
            } else if constexpr (std::is_same_v<T, paradox::Time>) {
                return TTimeValue{x.ms};
            } else if constexpr (std::is_same_v<T, paradox::Timestamp>) {
                // Splits the count into whole days and the rest: 90000000 ms gives day 1 and
                // 3600000 ms, one hour past midnight. floor keeps the rest from going negative
                // even for a negative count.
                const double days = std::floor(x.ms / kMsPerDay);
                return TTimestampValue{days - kDateDelta,
                                       static_cast<int32_t>(x.ms - days * kMsPerDay)};
            } else if constexpr (std::is_same_v<T, paradox::Bytes>) {
                // This constructor copies the bytes, so the result does not depend on the engine's
                // buffer.
                return QByteArray(reinterpret_cast<const char*>(x.data.data()),
                                  static_cast<qsizetype>(x.data.size()));
            } else {
                return x;
            }
        },
        std::move(v));
}

TFieldType fieldTypeOf(paradox::FieldType t) {
    using paradox::FieldType;
    // Without a default label the compiler can warn when an enumerator has no case; a value
    // outside the list ends as ftUnknown.
    switch (t) {
    case FieldType::Alpha:
        return ftString;
    case FieldType::Date:
        return ftDate;
    case FieldType::Short:
        return ftSmallint;
    case FieldType::Long:
        return ftInteger;
    case FieldType::Currency:
        return ftCurrency;
    case FieldType::Number:
        return ftFloat;
    case FieldType::Logical:
        return ftBoolean;
    case FieldType::Memo:
        return ftMemo;
    case FieldType::Blob:
        return ftBlob;
    case FieldType::FormattedMemo:
        return ftFmtMemo;
    case FieldType::OLE:
        return ftParadoxOle;
    case FieldType::Graphic:
        return ftGraphic;
    case FieldType::Time:
        return ftTime;
    case FieldType::Timestamp:
        return ftDateTime;
    case FieldType::AutoInc:
        return ftAutoInc;
    case FieldType::BCD:
        return ftBCD;
    case FieldType::Bytes:
        return ftBytes;
    }
    return ftUnknown;
}

} // namespace

TTable::TTable(QObject* owner) : QObject(owner) {}

// Defined here because destroying engine_ needs the complete paradox::Table, which the header only
// declares.
TTable::~TTable() = default;

void TTable::raise(const QString& message) const {
    const QString text = Name().isEmpty() ? message : Name() + QStringLiteral(": ") + message;
    throw EDatabaseError(text.toStdString());
}

void TTable::checkInactive() const {
    if (Active()) raise(QStringLiteral("Cannot change this property while the table is open"));
}

void TTable::checkActive() const {
    if (!Active()) raise(QStringLiteral("Table is not open"));
}

void TTable::setDatabaseName(const QString& folder) {
    // The comparison comes first, so assigning the present value is accepted even while the table
    // is open. The other property setters keep the same order.
    if (folder == databaseName_) return;
    checkInactive();
    databaseName_ = folder;
}

void TTable::setTableName(const QString& name) {
    if (name == tableName_) return;
    checkInactive();
    tableName_ = name;
}

void TTable::setTableType(TTableType type) {
    if (type == tableType_) return;
    checkInactive();
    tableType_ = type;
}

void TTable::setExclusive(bool exclusive) {
    if (exclusive == exclusive_) return;
    checkInactive();
    exclusive_ = exclusive;
}

void TTable::setActive(bool active) {
    if (active == Active()) return;
    if (!active) {
        // Destroys the field objects, so TField pointers obtained earlier become invalid and their
        // display formats are lost. Everything is cleared before closed is emitted, so its slots
        // see an inactive table.
        fields_.clear();
        current_.clear();
        engine_.reset();
        row_ = -1;
        bof_ = eof_ = true;
        emit closed();
        return;
    }

    if (tableName_.isEmpty()) raise(QStringLiteral("No table name given"));
    QString path = databaseName_;
    if (!path.isEmpty() && !path.endsWith(u'/')) path += u'/';
    path += tableName_;
    // Engine and fields are built in locals first: if opening throws, the table stays closed and
    // no signal is sent.
    std::unique_ptr<paradox::Table> engine;
    try {
        engine = paradox::Table::open(QFile::encodeName(path).toStdString(), exclusive_);
    } catch (const paradox::Error& e) {
        throw EDatabaseError(e.what());
    }

    std::vector<std::unique_ptr<TField>> fields;
    const auto& infos = engine->fields();
    fields.reserve(infos.size());
    for (size_t i = 0; i < infos.size(); ++i)
        fields.push_back(std::unique_ptr<TField>(
            new TField(this, static_cast<int>(i), QString::fromStdString(infos[i].name),
                       fieldTypeOf(infos[i].type), infos[i].size)));

    engine_ = std::move(engine);
    fields_ = std::move(fields);
    // One empty slot per field; currentValue relies on this size for its range check.
    current_.assign(fields_.size(), std::nullopt);
    const bool empty = engine_->recordCount() == 0;
    row_ = empty ? -1 : 0;
    bof_ = true;
    eof_ = empty;
    emit opened();
}

TField* TTable::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) raise(QStringLiteral("Field index out of range"));
    return fields_[index].get();
}

TField* TTable::FindField(const QString& name) const {
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

TField* TTable::FieldByName(const QString& name) const {
    TField* f = FindField(name);
    if (!f) raise(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

int TTable::RecordCount() const {
    return engine_ ? static_cast<int>(engine_->recordCount()) : 0;
}

void TTable::moveTo(int row) {
    // Staying on the same row keeps the cached values and sends no signal.
    if (row == row_) return;
    row_ = row;
    // The cache must be emptied before the signal, or slots reading fields would get the previous
    // record's values.
    std::fill(current_.begin(), current_.end(), std::nullopt);
    emit recordMoved();
}

void TTable::First() {
    checkActive();
    const int count = RecordCount();
    moveTo(count > 0 ? 0 : -1);
    bof_ = true;
    eof_ = count == 0;
}

void TTable::Last() {
    checkActive();
    const int count = RecordCount();
    // With no records this gives -1, the row that stands for no current record.
    moveTo(count - 1);
    eof_ = true;
    bof_ = count == 0;
}

void TTable::Next() {
    MoveBy(1);
}

void TTable::Prior() {
    MoveBy(-1);
}

int TTable::MoveBy(int distance) {
    checkActive();
    const int count = RecordCount();
    if (count == 0) {
        bof_ = eof_ = true;
        return 0;
    }
    // Added as long long so that a very large distance cannot overflow int before the clamp. From
    // row 8 of 10 records, a distance of 5 wants 13, is clamped to 9 and moves 1.
    const long long wanted = static_cast<long long>(row_) + distance;
    const int target = static_cast<int>(std::clamp<long long>(wanted, 0, count - 1));
    const int moved = target - row_;
    if (distance > 0) {
        bof_ = false;
        // Eof is set only when the move was cut short, as in 1 < 5. A step that lands exactly on
        // the last record leaves it false, so a loop running until Eof still visits that record.
        eof_ = moved < distance;
    } else if (distance < 0) {
        eof_ = false;
        bof_ = moved > distance;
    }
    moveTo(target);
    return moved;
}

void TTable::setRecNo(int recNo) {
    checkActive();
    const int count = RecordCount();
    // Needed before the clamp, whose upper bound must not be below 1.
    if (count == 0) return;
    moveTo(std::clamp(recNo, 1, count) - 1);
    bof_ = eof_ = false;
}

void TTable::Delete() {
    checkActive();
    if (IsEmpty()) raise(QStringLiteral("Cannot delete a record from an empty table"));
    // Kept because row_ changes below, while recordDeleted must report the old row.
    const int deleted = row_;
    try {
        engine_->deleteRecord(static_cast<uint32_t>(deleted));
    } catch (const paradox::Error& e) {
        throw EDatabaseError(e.what());
    }
    // Needed even when row_ keeps its number, since that row now holds the following record.
    std::fill(current_.begin(), current_.end(), std::nullopt);
    const int count = RecordCount();
    // Deleting row 4 of 10 leaves row_ at 4 with Eof false; deleting row 9 moves it to 8 with Eof
    // true. Deleting the sole record gives -1 with both flags set.
    row_ = std::min(deleted, count - 1);
    bof_ = count == 0;
    eof_ = deleted >= count;
    // Row removal is announced before dataChanged, so listeners can adjust their row numbers
    // before reading values again. recordMoved is not sent here.
    emit recordDeleted(deleted);
    emit dataChanged();
}

TFieldValue TTable::valueAt(int row, int fieldIndex) const {
    checkActive();
    if (row < 0 || row >= RecordCount() || fieldIndex < 0 || fieldIndex >= FieldCount())
        raise(QStringLiteral("Record or field out of range"));
    try {
        return fieldValueOf(engine_->value(static_cast<uint32_t>(row), fieldIndex));
    } catch (const paradox::Error& e) {
        throw EDatabaseError(e.what());
    }
}

const TFieldValue& TTable::currentValue(int fieldIndex) const {
    // Shared null value returned when there is no current record, so fields of an empty table read
    // as null instead of raising.
    static const TFieldValue kEmpty;
    if (row_ < 0 || fieldIndex < 0 || fieldIndex >= static_cast<int>(current_.size()))
        return kEmpty;
    auto& slot = current_[fieldIndex];
    // Read once per record and field. If the read throws, the slot stays empty and the next call
    // tries again.
    if (!slot) slot = valueAt(row_, fieldIndex);
    return *slot;
}
