#pragma once
// The dataset layer's table component: a record cursor over a Paradox table, with one field
// object per column while it is open.

#include "platform/data/FieldValue.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace paradox {
class Table;
}

// A failure of the data-access layer or of the engine below it; what() is the message text.
class EDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Types of the fields a table makes for its columns.
enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle
};

// The table types this layer can open; ttDefault opens a Paradox table as well.
enum TTableType { ttDefault, ttParadox };

// Inactive while closed; browsing while open. Nothing ever puts a table into edit mode.
enum TDataSetState { dsInactive, dsBrowse };

class TTable;

// One column of an open table, giving the value of the table's current record.
class TField {
public:
    QString FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    // Size as the file declares it (bytes of alpha and blob fields, decimals of BCD fields).
    int Size() const { return size_; }
    // Position among the table's fields, from 1.
    int FieldNo() const { return index_ + 1; }
    TTable* DataSet() const { return table_; }
    // Short, long, autoincrement, number, currency and BCD fields.
    bool IsNumeric() const;
    // Memo and binary fields, whose values live in the memo file.
    bool IsBlob() const;

    bool IsNull() const;
    // The value as text: empty for an empty value; dates and times in the locale's short formats.
    QString AsString() const;
    // The value of a numeric field; an empty value reads as 0. Any other type raises.
    double AsFloat() const;
    // The value as a data-aware control shows it: numeric fields through DisplayFormat when set.
    QString DisplayText() const;

    // Display pattern of a numeric field (see FormatFloat). Setting one on a field of another
    // type raises EDatabaseError, so a display format never reaches a non-numeric column.
    QString DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& pattern);

    // The text of a value of this field's type, as AsString (display false) or DisplayText
    // (display true) would give it; used for records other than the current one.
    QString textOf(const TFieldValue& value, bool display) const;

private:
    friend class TTable;
    TField(TTable* table, int index, QString name, TFieldType type, int size);
    const TFieldValue& value() const;
    [[noreturn]] void raise(const QString& message) const;

    TTable* table_;
    int index_;
    QString name_;
    TFieldType type_;
    int size_;
    QString displayFormat_;
};

// A table component (e.g. "Tbl_BL"). Properties naming the file change only while it is closed.
// Records are read on demand: only the current record's values are fetched, one field at a time.
class TTable : public QObject {
    Q_OBJECT
public:
    explicit TTable(QObject* owner = nullptr);
    ~TTable() override;

    // The component's name, which begins every error message about it.
    QString Name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }

    // The folder of the file, with its trailing separator, and the file's name with extension.
    QString DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& folder);
    QString TableName() const { return tableName_; }
    void setTableName(const QString& name);
    TTableType TableType() const { return tableType_; }
    void setTableType(TTableType type);
    bool Exclusive() const { return exclusive_; }
    void setExclusive(bool exclusive);

    // Opening makes the fields and puts the cursor on the first record; closing discards the
    // fields. Opening an open table or closing a closed one does nothing.
    bool Active() const { return engine_ != nullptr; }
    void setActive(bool active);
    void Open() { setActive(true); }
    void Close() { setActive(false); }
    TDataSetState State() const { return Active() ? dsBrowse : dsInactive; }

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const;
    // The field of that name (case-insensitive), or nullptr.
    TField* FindField(const QString& name) const;
    // The field of that name; raises "<Name>: Field '<name>' not found" when there is none.
    TField* FieldByName(const QString& name) const;

    // Cursor. RecNo counts from 1 (0 when the table is empty); Bof/Eof tell that a move was
    // stopped by the first or last record, as after First and Last.
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves by up to distance records and returns how many it moved (negative backwards).
    int MoveBy(int distance);
    int RecNo() const { return row_ + 1; }
    // Makes record recNo (from 1, clamped to the table) the current one.
    void setRecNo(int recNo);
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }

    // Deletes the current record from the file. The cursor then stays on the record that
    // followed it, or on the new last record.
    void Delete();

    // Value of field fieldIndex (from 0) on record row (from 0) without moving the cursor.
    TFieldValue valueAt(int row, int fieldIndex) const;

signals:
    void opened();
    void closed();
    // The current record changed to another one.
    void recordMoved();
    // Record row (from 0) left the table; the cursor has already moved on.
    void recordDeleted(int row);
    // What the fields show changed: the current record after a deletion, or a display format.
    void dataChanged();

private:
    friend class TField;
    void checkInactive() const;
    void checkActive() const;
    [[noreturn]] void raise(const QString& message) const;
    void moveTo(int row);
    const TFieldValue& currentValue(int fieldIndex) const;

    QString databaseName_;
    QString tableName_;
    TTableType tableType_ = ttDefault;
    bool exclusive_ = false;

    std::unique_ptr<paradox::Table> engine_;
    std::vector<std::unique_ptr<TField>> fields_;
    int row_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    // Values of the current record fetched so far, one slot per field.
    mutable std::vector<std::optional<TFieldValue>> current_;
};
