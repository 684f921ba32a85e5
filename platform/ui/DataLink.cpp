/*
 * Ties a control to a data source and one of its fields, and funnels source events and binding
 * changes into one callback to the control. A name may be set before its source exists; bind()
 * then repeats the lookup and raises if it still fails. No field pointer is kept, as field() looks
 * it up at each call.
 */
#include "platform/ui/DataLink.h"

#include <QWidget>

TFieldDataLink::TFieldDataLink(QWidget* control, std::function<void()> changed)
    : QObject(control), control_(control), changed_(std::move(changed)) {}

void TFieldDataLink::setDataSourceName(const QString& name) {
    sourceName_ = name;
    setDataSource(name.isEmpty() ? nullptr : FindDataSource(name));
}

void TFieldDataLink::setDataSource(TDataSource* source) {
    const auto refresh = [this] { notify(); };
    // On a false return neither the stored name nor the control is touched.
    if (!relinkDataSource(this, source_, source,
                          {.reset = refresh, .recordMoved = refresh, .dataChanged = refresh}))
        return;
    // A name already stored stays as written. Passing nullptr keeps it too, so a later bind()
    // looks that source up again.
    if (source && sourceName_.isEmpty()) sourceName_ = source->QualifiedName();
    notify();
}

void TFieldDataLink::setFieldName(const QString& name) {
    fieldName_ = name;
    notify();
}

void TFieldDataLink::bind() {
    const auto fail = [this](const QString& message) {
        throw EDatabaseError(
            (control_->objectName() + QStringLiteral(": ") + message).toStdString());
    };
    if (!sourceName_.isEmpty() && !source_) {
        TDataSource* found = FindDataSource(sourceName_);
        if (!found) fail(QStringLiteral("Data source '%1' not found").arg(sourceName_));
        setDataSource(found);
    }
    // With a closed dataset the field name passes unchecked, and field() gives nullptr.
    if (source_ && source_->isActive() && !fieldName_.isEmpty() &&
        !source_->DataSet()->FindField(fieldName_))
        fail(QStringLiteral("Field '%1' not found").arg(fieldName_));
    notify();
}

TField* TFieldDataLink::field() const {
    if (!source_ || !source_->isActive() || fieldName_.isEmpty()) return nullptr;
    return source_->DataSet()->FindField(fieldName_);
}

void TFieldDataLink::notify() {
    if (changed_) changed_();
}

void bindDataControls(QWidget* form) {
    if (!form) return;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (auto* control = dynamic_cast<TDataAwareControl*>(w)) control->dataLink().bind();
}
