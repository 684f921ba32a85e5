/*
 * Relays a table's signals to the listeners of a data source and keeps a process-wide list of live
 * sources for lookup by name. Constructor and destructor maintain the list; FindDataSource walks
 * it. setDataSet wires the lower link, from table to source, and relinkDataSource the upper one,
 * from source to receiver, so a change in the table passes through both.
 */
#include "platform/data/DataSource.h"

#include <QList>
#include <QtDebug>

namespace {

// A function-local static is built on first use, so a source created during static initialization
// can already register itself.
QList<TDataSource*>& registry() {
    static QList<TDataSource*> sources;
    return sources;
}

DataErrorHandler& errorHandler() {
    static DataErrorHandler handler;
    return handler;
}

} // namespace

TDataSource::TDataSource(QObject* owner) : QObject(owner) {
    registry().append(this);
}

TDataSource::~TDataSource() {
    registry().removeOne(this);
}

QString TDataSource::QualifiedName() const {
    const QObject* owner = parent();
    if (!owner || owner->objectName().isEmpty()) return Name();
    return owner->objectName() + u'.' + Name();
}

void TDataSource::setDataSet(TTable* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet) {
        connect(dataSet, &TTable::opened, this, &TDataSource::dataSetOpened);
        connect(dataSet, &TTable::closed, this, &TDataSource::dataSetClosed);
        connect(dataSet, &TTable::recordMoved, this, &TDataSource::recordMoved);
        connect(dataSet, &TTable::recordDeleted, this, &TDataSource::recordDeleted);
        connect(dataSet, &TTable::dataChanged, this, &TDataSource::dataChanged);
        // QPointer is cleared before destroyed is emitted, so listeners that react already see
        // DataSet() as nullptr.
        connect(dataSet, &QObject::destroyed, this, &TDataSource::dataSetChanged);
    }
    emit dataSetChanged();
}

bool relinkDataSource(QObject* receiver, QPointer<TDataSource>& current, TDataSource* next,
                      const TDataSourceListener& on) {
    if (next == current) return false;
    if (current) QObject::disconnect(current, nullptr, receiver, nullptr);
    current = next;
    if (next) {
        QObject::connect(next, &TDataSource::dataSetOpened, receiver, on.reset);
        QObject::connect(next, &TDataSource::dataSetClosed, receiver, on.reset);
        QObject::connect(next, &TDataSource::dataSetChanged, receiver, on.reset);
        // Calling an empty std::function throws, so optional handlers are connected only when set.
        // reset is connected unchecked and must be set.
        if (on.recordDeleted)
            QObject::connect(next, &TDataSource::recordDeleted, receiver, on.recordDeleted);
        if (on.recordMoved)
            QObject::connect(next, &TDataSource::recordMoved, receiver, on.recordMoved);
        if (on.dataChanged)
            QObject::connect(next, &TDataSource::dataChanged, receiver, on.dataChanged);
        QObject::connect(next, &QObject::destroyed, receiver, on.reset);
    }
    return true;
}

TDataSource* FindDataSource(const QString& name) {
    // A dot selects the form compared: "DM_BL.DS_BL" is matched against qualified names, "DS_BL"
    // against plain ones. Among equal names the source constructed first wins.
    const bool qualified = name.contains(u'.');
    for (TDataSource* ds : registry()) {
        const QString candidate = qualified ? ds->QualifiedName() : ds->Name();
        if (!candidate.isEmpty() && candidate.compare(name, Qt::CaseInsensitive) == 0) return ds;
    }
    return nullptr;
}

void SetDataErrorHandler(DataErrorHandler handler) {
    errorHandler() = std::move(handler);
}

void ReportDataError(const std::exception& e) {
    if (errorHandler())
        errorHandler()(e);
    else
        qWarning("%s", e.what());
}
