#pragma once
// The data source: the link between one dataset and the data-aware controls and grids bound to
// it, passing on the dataset's changes. Forms find a source by its qualified name.

#include "platform/data/Table.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>

// A data source component (e.g. "DS_BL" in the data module "DM_BL").
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    QString Name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    // "<owner name>.<name>", e.g. "DM_BL.DS_BL"; just the name when the owner has none.
    QString QualifiedName() const;

    TTable* DataSet() const { return dataSet_; }
    void setDataSet(TTable* dataSet);

    // Whether a control may put the dataset into edit mode. Nothing in this layer edits, so
    // the dataset stays in browse mode either way; false is what the program sets.
    bool AutoEdit() const { return autoEdit_; }
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }

    TDataSetState State() const { return dataSet_ ? dataSet_->State() : dsInactive; }
    // The dataset is set and open.
    bool isActive() const { return dataSet_ && dataSet_->Active(); }

signals:
    void dataSetOpened();
    void dataSetClosed();
    void recordMoved();
    // Record row (from 0) was deleted; the cursor is on its successor (or the new last).
    void recordDeleted(int row);
    void dataChanged();
    // DataSet now names another dataset (or none).
    void dataSetChanged();

private:
    QPointer<TTable> dataSet_;
    bool autoEdit_ = true;
};

// The data source whose qualified name ("DM_BL.DS_BL") or plain name matches, ignoring case;
// nullptr when none exists.
TDataSource* FindDataSource(const QString& name);

// What a data-aware control or grid listens to on its data source: reset when the dataset
// opens, closes or is replaced, or the source goes away; the others, when set, on their signal.
struct TDataSourceListener {
    std::function<void()> reset;
    std::function<void()> recordMoved;
    std::function<void()> dataChanged;
    std::function<void(int)> recordDeleted;
};

// Moves receiver's source from current to next: drops every connection from the old source to
// receiver and connects next's signals to the listener. False (and nothing done) when current
// already is next.
bool relinkDataSource(QObject* receiver, QPointer<TDataSource>& current, TDataSource* next,
                      const TDataSourceListener& on);

// Where failures go that arise while a control or grid reads data outside any handler (for
// instance while repainting). The application installs its error box here; by default they
// are logged.
using DataErrorHandler = std::function<void(const std::exception&)>;
void SetDataErrorHandler(DataErrorHandler handler);
void ReportDataError(const std::exception& e);
