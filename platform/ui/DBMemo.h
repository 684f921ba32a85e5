#pragma once
// A data-aware memo: shows one field of the current record of its data source as lines of
// text, wrapped at its width. Its data source never enters edit mode, so nothing can change.

#include "platform/ui/DataLink.h"

#include <QPlainTextEdit>
#include <QStringList>

class TDBMemo : public QPlainTextEdit, public TDataAwareControl {
    Q_OBJECT
    Q_PROPERTY(QString DataSource READ DataSource WRITE setDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(TScrollStyle ScrollBars READ ScrollBars WRITE setScrollBars)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    // false: a flat one-pixel border instead of the sunken 3-D frame.
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)
public:
    // Which scroll bars the memo shows.
    enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
    Q_ENUM(TScrollStyle)

    explicit TDBMemo(QWidget* parent = nullptr);

    QString DataSource() const { return link_->dataSourceName(); }
    void setDataSource(const QString& qualifiedName) { link_->setDataSourceName(qualifiedName); }
    QString DataField() const { return link_->fieldName(); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void setScrollBars(TScrollStyle style);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool Ctl3D() const { return ctl3D_; }
    void setCtl3D(bool on);

    // The text as the memo lays it out: one entry per displayed line, split at the text's own
    // line breaks and where the memo wraps at its width and font. An empty text gives no
    // lines; a final line break adds no empty last line.
    QStringList Lines() const;

    TField* Field() const { return link_->field(); }
    TFieldDataLink& dataLink() override { return *link_; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refresh();
    // Width available to a line of text, as the memo's own layout computes it.
    qreal wrapWidth() const;

    TFieldDataLink* link_;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool ctl3D_ = true;
};

// The platform's names for the scroll-bar settings, usable without the class name.
using TScrollStyle = TDBMemo::TScrollStyle;
inline constexpr TScrollStyle ssNone = TDBMemo::ssNone;
inline constexpr TScrollStyle ssHorizontal = TDBMemo::ssHorizontal;
inline constexpr TScrollStyle ssVertical = TDBMemo::ssVertical;
inline constexpr TScrollStyle ssBoth = TDBMemo::ssBoth;
