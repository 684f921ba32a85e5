#pragma once
// The message-dialog component: a stay-on-top box with Portuguese captions, built from its
// settings each time its message call runs. It sits on a form as a hidden widget so that the
// form description can hold its settings.

#include "platform/ui/MessageDialogs.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class TMsgDlg : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TBeepSound BeepSound READ BeepSound WRITE setBeepSound)
    Q_PROPERTY(int BtnHeight READ BtnHeight WRITE setBtnHeight)
    Q_PROPERTY(int BtnSpace READ BtnSpace WRITE setBtnSpace)
    Q_PROPERTY(int BtnWidth READ BtnWidth WRITE setBtnWidth)
    Q_PROPERTY(QFont ButtonFont READ ButtonFont WRITE setButtonFont)
    Q_PROPERTY(QColor ButtonFontColor READ ButtonFontColor WRITE setButtonFontColor)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(int Indent READ Indent WRITE setIndent)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE setHelpContext)
    Q_PROPERTY(QString LineSeparator READ LineSeparator WRITE setLineSeparator)
    Q_PROPERTY(QFont MessageFont READ MessageFont WRITE setMessageFont)
    Q_PROPERTY(QColor MessageFontColor READ MessageFontColor WRITE setMessageFontColor)
    Q_PROPERTY(int PosLeft READ PosLeft WRITE setPosLeft)
    Q_PROPERTY(int PosTop READ PosTop WRITE setPosTop)
    Q_PROPERTY(bool ShowIcon READ ShowIcon WRITE setShowIcon)
    Q_PROPERTY(bool ShowGlyph READ ShowGlyph WRITE setShowGlyph)
    Q_PROPERTY(TMsgStyle Style READ Style WRITE setStyle)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
public:
    // The sound before the box shows; each the MessageBeep value of the original platform.
    enum TBeepSound { bsNone, bsAsterix, bsExclamation, bsHand, bsQuestion, bsOk };
    Q_ENUM(TBeepSound)
    // msCenter: centred on the screen; msPos: at PosLeft, PosTop.
    enum TMsgStyle { msCenter, msPos };
    Q_ENUM(TMsgStyle)

    explicit TMsgDlg(QWidget* parent = nullptr);

    // The message call: stores text, type, buttons and help context, clears Title, shows the
    // box modally and returns the pressed button's modal result (Esc: cancel).
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

    TBeepSound BeepSound() const { return beep_; }
    void setBeepSound(TBeepSound s) { beep_ = s; }
    int BtnHeight() const { return btnHeight_; }
    void setBtnHeight(int h) { btnHeight_ = h; }
    int BtnSpace() const { return btnSpace_; }
    void setBtnSpace(int s) { btnSpace_ = s; }
    int BtnWidth() const { return btnWidth_; }
    void setBtnWidth(int w) { btnWidth_ = w; }
    QFont ButtonFont() const { return buttonFont_; }
    void setButtonFont(const QFont& f) { buttonFont_ = f; }
    QColor ButtonFontColor() const { return buttonFontColor_; }
    void setButtonFontColor(const QColor& c) { buttonFontColor_ = c; }
    QColor Color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; }
    int Indent() const { return indent_; }
    void setIndent(int i) { indent_ = i; }
    int HelpContext() const { return helpContext_; }
    void setHelpContext(int h) { helpContext_ = h; }
    QString LineSeparator() const { return lineSeparator_; }
    void setLineSeparator(const QString& s) { lineSeparator_ = s; }
    QFont MessageFont() const { return messageFont_; }
    void setMessageFont(const QFont& f) { messageFont_ = f; }
    QColor MessageFontColor() const { return messageFontColor_; }
    void setMessageFontColor(const QColor& c) { messageFontColor_ = c; }
    int PosLeft() const { return posLeft_; }
    void setPosLeft(int x) { posLeft_ = x; }
    int PosTop() const { return posTop_; }
    void setPosTop(int y) { posTop_ = y; }
    bool ShowIcon() const { return showIcon_; }
    void setShowIcon(bool on) { showIcon_ = on; }
    bool ShowGlyph() const { return showGlyph_; }
    void setShowGlyph(bool on) { showGlyph_ = on; }
    TMsgStyle Style() const { return style_; }
    void setStyle(TMsgStyle s) { style_ = s; }
    QString Text() const { return text_; }
    void setText(const QString& t) { text_ = t; }
    QString Title() const { return title_; }
    void setTitle(const QString& t) { title_ = t; }
    TMsgDlgType MessageType() const { return type_; }
    void setMessageType(TMsgDlgType t) { type_ = t; }
    TMsgDlgButtons Buttons() const { return buttons_; }
    void setButtons(TMsgDlgButtons b) { buttons_ = b; }
    TMsgDlgBtn DefaultButton() const { return defaultButton_; }
    void setDefaultButton(TMsgDlgBtn b) { defaultButton_ = b; }

    // The caption the box takes for a type when Title is empty.
    static QString TypeCaption(TMsgDlgType type);

private:
    TBeepSound beep_ = bsNone;
    int btnHeight_ = 25;
    int btnSpace_ = 8;
    int btnWidth_ = 75;
    QFont buttonFont_;
    QColor buttonFontColor_;
    QColor color_;
    int indent_ = 14;
    int helpContext_ = 0;
    QString lineSeparator_ = QStringLiteral("\\");
    QFont messageFont_;
    QColor messageFontColor_;
    int posLeft_ = 0;
    int posTop_ = 0;
    bool showIcon_ = true;
    bool showGlyph_ = true;
    TMsgStyle style_ = msCenter;
    QString text_;
    QString title_;
    TMsgDlgType type_ = mtWarning;
    TMsgDlgButtons buttons_ = {mbOK};
    TMsgDlgBtn defaultButton_ = mbYes;
};
