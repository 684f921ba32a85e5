#pragma once
// A data-aware edit: shows one field of the current record of its data source as one line of
// text. Its data source never enters edit mode, so the text cannot be changed.

#include "platform/ui/DataLink.h"

#include <QLineEdit>

class TDBEdit : public QLineEdit, public TDataAwareControl {
    Q_OBJECT
    // Qualified name of the data source ("DM_BL.DS_BL"), as the form description sets it.
    Q_PROPERTY(QString DataSource READ DataSource WRITE setDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(TEditCharCase CharCase READ CharCase WRITE setCharCase)
    // Limits only what could be typed: the field's whole text is always shown.
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    // false: a flat one-pixel border instead of the sunken 3-D frame.
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)
public:
    // Letter case in which the edit shows its text.
    enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
    Q_ENUM(TEditCharCase)

    explicit TDBEdit(QWidget* parent = nullptr);

    QString DataSource() const { return link_->dataSourceName(); }
    void setDataSource(const QString& qualifiedName) { link_->setDataSourceName(qualifiedName); }
    QString DataField() const { return link_->fieldName(); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    TEditCharCase CharCase() const { return charCase_; }
    void setCharCase(TEditCharCase charCase);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }
    bool Ctl3D() const { return ctl3D_; }
    void setCtl3D(bool on);

    // The field shown, or nullptr while unbound or the dataset is closed.
    TField* Field() const { return link_->field(); }
    TFieldDataLink& dataLink() override { return *link_; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void refresh();

    TFieldDataLink* link_;
    TEditCharCase charCase_ = ecNormal;
    int maxLength_ = 0;
    bool ctl3D_ = true;
};

// The platform's names for the letter cases, usable without the class name.
using TEditCharCase = TDBEdit::TEditCharCase;
inline constexpr TEditCharCase ecNormal = TDBEdit::ecNormal;
inline constexpr TEditCharCase ecUpperCase = TDBEdit::ecUpperCase;
inline constexpr TEditCharCase ecLowerCase = TDBEdit::ecLowerCase;
