#pragma once
// A Qt item model over the dataset of a data source, for grids: one row per record in the
// table's order, one column per field shown. Rows are read when a view asks for them and kept
// in a few fixed-size segments, so a table of any size opens at once.

#include "platform/data/DataSource.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QItemSelectionModel;

class TDataModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataModel(QObject* parent = nullptr);

    TDataSource* dataSource() const { return source_; }
    // Follows this source's dataset (none: no rows).
    void setDataSource(TDataSource* source);

    // The columns shown, by field name; a name the table lacks gives a column of empty cells.
    // An empty list shows every field of the table in its own order.
    void setFieldNames(const QStringList& names);
    QStringList fieldNames() const;

    // Row of the dataset's current record, -1 when there is none.
    int currentRow() const;
    // Keeps the selection model's current row and the dataset's cursor together, both ways.
    void bindSelection(QItemSelectionModel* selection);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Horizontal titles default to the field names; setHeaderData replaces them.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Records read from the table so far (for checking that reading stays on demand).
    qint64 recordsRead() const { return recordsRead_; }

    // Rows per cached segment and the number of segments kept.
    static constexpr int kSegmentRows = 64;
    static constexpr int kMaxSegments = 16;

signals:
    // The dataset's current row after it moved, a record was deleted or the rows were reset.
    void currentRowChanged(int row);

private:
    void reset();
    void onRecordDeleted(int row);
    void onRecordMoved();
    void onDataChanged();
    void syncSelection();
    TTable* table() const;
    const QVector<QString>& segment(int index) const;

    QPointer<TDataSource> source_;
    QStringList names_;
    QVector<int> columns_; // field index per column, -1 for a missing field
    QHash<int, QString> titles_;
    int rows_ = 0;
    QPointer<QItemSelectionModel> selection_;
    bool syncing_ = false;

    // Segment number -> display texts, row-major; least recently used first in order_.
    mutable QHash<int, QVector<QString>> segments_;
    mutable QList<int> order_;
    mutable qint64 recordsRead_ = 0;
};
