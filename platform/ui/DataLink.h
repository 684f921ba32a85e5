#pragma once
// What every data-aware control has: the data source it is bound to (by qualified name, as
// a form description gives it) and the field it shows, and a call back when either the record
// or the binding changes.

#include "platform/data/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

class TFieldDataLink : public QObject {
    Q_OBJECT
public:
    // control: the widget that owns the link (its name begins binding errors);
    // changed: called whenever what the control shows may have changed.
    TFieldDataLink(QWidget* control, std::function<void()> changed);

    QString dataSourceName() const { return sourceName_; }
    // Stores the name; the source is looked up now if it exists, and by bind() at the latest.
    void setDataSourceName(const QString& name);
    TDataSource* dataSource() const { return source_; }
    void setDataSource(TDataSource* source);

    QString fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);

    // Resolves the source by name and checks the field against the open dataset, raising
    // "<control>: Data source '<name>' not found" or "<control>: Field '<name>' not found".
    void bind();

    // The field shown, from the source's open dataset; nullptr when unbound or closed.
    TField* field() const;

private:
    void notify();

    QWidget* control_;
    std::function<void()> changed_;
    QString sourceName_;
    QPointer<TDataSource> source_;
    QString fieldName_;
};

// Implemented by the data-aware controls, so a form can bind them all at once.
class TDataAwareControl {
public:
    virtual ~TDataAwareControl() = default;
    virtual TFieldDataLink& dataLink() = 0;
};

// Binds every data-aware control on the form (in creation order) to its data source and field;
// the first failure raises EDatabaseError with that control's name. Forms call this right after
// building their controls.
void bindDataControls(QWidget* form);
