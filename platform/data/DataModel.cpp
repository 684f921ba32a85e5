/*
 * Presents the active dataset behind a data source as a read-only table model whose cell texts are
 * fetched on demand in segments of rows. Dataset notifications rebuild the layout, drop cached
 * texts, remove one row or move the selection. The bound selection and the dataset cursor follow
 * each other; syncing_, shared by both directions, stops one side's move from coming back as a new
 * move. Model rows count from 0 and record numbers from 1, so each crossing between them adds or
 * subtracts one.
 */
#include "platform/data/DataModel.h"

#include <QItemSelectionModel>
#include <QScopedValueRollback>

TDataModel::TDataModel(QObject* parent) : QAbstractTableModel(parent) {}

// Null unless a source is set and active, so callers must test it; a closed dataset therefore
// shows as a model without rows.
TTable* TDataModel::table() const {
    return source_ && source_->isActive() ? source_->DataSet() : nullptr;
}

void TDataModel::setDataSource(TDataSource* source) {
    // Of these handlers, a moved record touches just the selection, while reset rebuilds columns,
    // rows and cache. The rebuild below runs only when relinkDataSource() returns true.
    if (!relinkDataSource(this, source_, source,
                          {.reset = [this] { reset(); },
                           .recordMoved = [this] { onRecordMoved(); },
                           .dataChanged = [this] { onDataChanged(); },
                           .recordDeleted = [this](int row) { onRecordDeleted(row); }}))
        return;
    reset();
}

void TDataModel::setFieldNames(const QStringList& names) {
    names_ = names;
    reset();
}

QStringList TDataModel::fieldNames() const {
    if (!names_.isEmpty()) return names_;
    QStringList all;
    if (TTable* t = table())
        for (int i = 0; i < t->FieldCount(); ++i) all << t->Fields(i)->FieldName();
    return all;
}

void TDataModel::reset() {
    {
        // The view's own moves of its current row while the rows change must not move the
        // dataset's cursor.
        QScopedValueRollback quiet(syncing_, true);
        beginResetModel();
        segments_.clear();
        order_.clear();
        columns_.clear();
        TTable* t = table();
        if (t && names_.isEmpty()) {
            for (int i = 0; i < t->FieldCount(); ++i) columns_ << i;
        } else {
            for (const QString& name : names_) {
                const TField* f = t ? t->FindField(name) : nullptr;
                // FieldNo counts from 1, the columns from 0. An unknown name keeps its column with
                // -1, so later columns stay aligned with names_; data() leaves its cells empty.
                columns_ << (f ? f->FieldNo() - 1 : -1);
            }
        }
        rows_ = t ? t->RecordCount() : 0;
        endResetModel();
    }
    // Must come after the scope above has closed: syncSelection() does nothing while syncing_ is
    // set.
    syncSelection();
    emit currentRowChanged(currentRow());
}

int TDataModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TDataModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// Returns the texts of one segment, row after row, reading the records on a miss. order_ lists the
// cached segments from least to most recently used, so the first is the one evicted. The reference
// holds only until the cache next changes.
const QVector<QString>& TDataModel::segment(int index) const {
    auto it = segments_.find(index);
    if (it != segments_.end()) {
        order_.removeOne(index);
        order_.append(index);
        return *it;
    }
    if (order_.size() >= kMaxSegments) segments_.remove(order_.takeFirst());

    const int first = index * kSegmentRows;
    // The last segment may be shorter: with 250 rows and segments of 100, segment 2 starts at row
    // 200 and holds 50.
    const int count = std::min(kSegmentRows, rows_ - first);
    const int cols = static_cast<int>(columns_.size());
    QVector<QString> texts(static_cast<qsizetype>(count) * cols);
    TTable* t = table();
    try {
        for (int r = 0; t && r < count; ++r) {
            ++recordsRead_;
            for (int c = 0; c < cols; ++c) {
                const int field = columns_[c];
                if (field >= 0)
                    texts[r * cols + c] =
                        t->Fields(field)->textOf(t->valueAt(first + r, field), true);
            }
        }
    } catch (const std::exception& e) {
        // A damaged record leaves the cells after it empty; the error is reported once here.
        ReportDataError(e);
    }
    // Stored even after an error, so repaints do not read the damaged record again until the
    // segment is dropped.
    order_.append(index);
    return *segments_.insert(index, std::move(texts));
}

QVariant TDataModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_.size()) return {};
    const int field = columns_[index.column()];
    if (role == Qt::TextAlignmentRole) {
        TTable* t = table();
        const bool numeric = t && field >= 0 && t->Fields(field)->IsNumeric();
        return QVariant::fromValue(
            Qt::Alignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole || field < 0) return {};
    const QVector<QString>& seg = segment(index.row() / kSegmentRows);
    // With segments of 100 rows and 4 columns, row 250, column 3 lies in segment 2 at 50 * 4 + 3 =
    // 203.
    const qsizetype at =
        static_cast<qsizetype>(index.row() % kSegmentRows) * columns_.size() + index.column();
    return at < seg.size() ? seg[at] : QString();
}

QVariant TDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columns_.size())
        return {};
    // A title set through setHeaderData() wins, then the configured name, then the dataset's own
    // field name.
    if (auto it = titles_.find(section); it != titles_.end()) return *it;
    if (section < names_.size()) return names_[section];
    TTable* t = table();
    return t ? t->Fields(columns_[section])->FieldName() : QString();
}

bool TDataModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                               int role) {
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) ||
        section < 0)
        return false;
    titles_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags TDataModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int TDataModel::currentRow() const {
    TTable* t = table();
    return t ? t->RecNo() - 1 : -1;
}

void TDataModel::onRecordDeleted(int row) {
    if (row < 0 || row >= rows_) return reset();
    {
        // The view moves its current row off the removed one by itself; that must not move
        // the cursor, which the dataset has already placed.
        QScopedValueRollback quiet(syncing_, true);
        beginRemoveRows({}, row, row);
        // Cached texts at and after the row have shifted; drop those segments.
        const int from = row / kSegmentRows;
        for (auto it = segments_.begin(); it != segments_.end();) {
            if (it.key() >= from) {
                order_.removeOne(it.key());
                it = segments_.erase(it);
            } else {
                ++it;
            }
        }
        rows_ = table() ? table()->RecordCount() : 0;
        endRemoveRows();
    }
    syncSelection();
    emit currentRowChanged(currentRow());
}

void TDataModel::onDataChanged() {
    segments_.clear();
    order_.clear();
    if (rows_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, static_cast<int>(columns_.size()) - 1));
}

void TDataModel::onRecordMoved() {
    syncSelection();
    emit currentRowChanged(currentRow());
}

void TDataModel::bindSelection(QItemSelectionModel* selection) {
    if (selection_) disconnect(selection_, nullptr, this, nullptr);
    selection_ = selection;
    if (selection) {
        connect(selection, &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    TTable* t = table();
                    if (syncing_ || !t || !current.isValid()) return;
                    // If setRecNo() leads back to onRecordMoved(), syncSelection() then leaves the
                    // selection alone, while currentRowChanged still goes out.
                    QScopedValueRollback quiet(syncing_, true);
                    t->setRecNo(current.row() + 1);
                });
    }
    syncSelection();
}

void TDataModel::syncSelection() {
    if (!selection_ || selection_->model() != this || syncing_) return;
    const int row = currentRow();
    QScopedValueRollback quiet(syncing_, true);
    if (row < 0 || columns_.isEmpty())
        selection_->clear();
    else
        selection_->setCurrentIndex(index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
}
