#pragma once
// A bitmap button: a push button with a glyph, a kind with its standard glyph and modal result,
// and the window's default (Enter) and cancel (Esc) roles.

#include "platform/ui/Forms.h"
#include "platform/ui/GlyphButton.h"

class TBitBtn : public TGlyphButton {
    Q_OBJECT
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE setKind)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)
    Q_PROPERTY(bool Default READ Default WRITE setDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
public:
    enum TBitBtnKind {
        bkCustom,
        bkOK,
        bkCancel,
        bkHelp,
        bkYes,
        bkNo,
        bkClose,
        bkAbort,
        bkRetry,
        bkIgnore,
        bkAll
    };
    Q_ENUM(TBitBtnKind)

    explicit TBitBtn(QWidget* parent = nullptr);

    // bkOK: OK glyph, modal result mrOk, default. bkCancel: cancel glyph, mrCancel, cancel.
    TBitBtnKind Kind() const { return kind_; }
    void setKind(TBitBtnKind kind);
    // Non-zero: pressing the button sets it as its window's modal result before the click
    // handlers run, and a modal window then closes with it once they have run (Forms.h).
    int ModalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }
    bool Default() const { return isDefault(); }
    void setDefault(bool on) { QPushButton::setDefault(on); }
    bool Cancel() const { return cancel_; }
    void setCancel(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateDefaultButtons();

    TBitBtnKind kind_ = bkCustom;
    int modalResult_ = mrNone;
    bool cancel_ = false;
    bool wiredAfterHandlers_ = false;
    QWidget* escapeWindow_ = nullptr;
};
