/*
 * Builds and runs a message box with Portuguese captions from the settings held in a non-visual
 * widget. MessageDlg lays the box out by hand from top to bottom: icon, message, then a centred
 * row of buttons, each position derived from the sizes before it. Each button closes the dialog
 * with its own modal result, which becomes the return value.
 */
#include "platform/ui/MsgDlg.h"

#include "platform/desktop/Beep.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace {

struct ButtonSpec {
    TMsgDlgBtn button;
    const char* caption;
    const char* glyph;
};

// In the platform's order of the button set.
const ButtonSpec kButtons[] = {
    {mbYes, "&Sim", "ok"},
    {mbNo, "&Não", "cancel"},
    {mbOK, "&OK", "ok"},
    {mbCancel, "&Cancelar", "cancel"},
    {mbAbort, "&Abortar", ""},
    {mbRetry, "&Repetir", ""},
    {mbIgnore, "&Ignorar", ""},
    {mbAll, "&Todos", ""},
    {mbNoToAll, "N&ão para todos", ""},
    {mbYesToAll, "Si&m para todos", ""},
    {mbHelp, "Aj&uda", ""},
};

// bsOk and bsNone both give 0, but MessageDlg makes no sound for bsNone, so only the 0 of bsOk
// reaches MessageBeep.
unsigned beepValue(TMsgDlg::TBeepSound s) {
    switch (s) {
    case TMsgDlg::bsAsterix:
        return 0x40;
    case TMsgDlg::bsExclamation:
        return 0x30;
    case TMsgDlg::bsHand:
        return 0x10;
    case TMsgDlg::bsQuestion:
        return 0x20;
    case TMsgDlg::bsOk:
        return 0;
    case TMsgDlg::bsNone:
        break;
    }
    return 0;
}

// mtCustom has no icon; SP_CustomBase only fills the return value, since MessageDlg skips the icon
// for that type.
QStyle::StandardPixmap iconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case mtError:
        return QStyle::SP_MessageBoxCritical;
    case mtInformation:
        return QStyle::SP_MessageBoxInformation;
    case mtConfirmation:
        return QStyle::SP_MessageBoxQuestion;
    case mtCustom:
        break;
    }
    return QStyle::SP_CustomBase;
}

} // namespace

TMsgDlg::TMsgDlg(QWidget* parent) : QWidget(parent) {
    // Not visual: only its settings live on the form.
    hide();
    // A later show() would undo hide(); with this attribute the widget stays off the screen even
    // then.
    setAttribute(Qt::WA_DontShowOnScreen);
    buttonFont_ = uiFont(QStringLiteral("MS Sans Serif"), 11);
    messageFont_ = uiFont(QStringLiteral("MS Sans Serif"), 11);
}

QString TMsgDlg::TypeCaption(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QStringLiteral("Aviso");
    case mtError:
        return QStringLiteral("Erro");
    case mtInformation:
        return QStringLiteral("Informação");
    case mtConfirmation:
        return QStringLiteral("Confirmação");
    case mtCustom:
        break;
    }
    return Application().Title();
}

int TMsgDlg::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext) {
    text_ = text;
    type_ = type;
    buttons_ = buttons;
    helpContext_ = helpContext;
    title_.clear();

    QDialog box(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                             Qt::MSWindowsFixedSizeDialogHint);
    box.setObjectName(QStringLiteral("MsgDlgBox"));
    box.setWindowTitle(title_.isEmpty() ? TypeCaption(type_) : title_);
    // The box has no parent, so application modality is what blocks the program's other windows.
    box.setWindowModality(Qt::ApplicationModal);
    // An invalid colour means none was set, and the box keeps the default palette.
    if (color_.isValid()) {
        QPalette pal = box.palette();
        pal.setColor(QPalette::Window, color_);
        pal.setColor(QPalette::Button, color_);
        box.setPalette(pal);
    }

    // With an indent_ of 10 and an icon, the text starts at 10 + 32 + 10 = 52 and contentBottom is
    // 42; without an icon both start at 10.
    int textLeft = indent_;
    int contentBottom = indent_;
    if (showIcon_ && type_ != mtCustom) {
        auto* icon = new QLabel(&box);
        icon->setObjectName(QStringLiteral("Icon"));
        icon->setPixmap(box.style()->standardIcon(iconOf(type_)).pixmap(32, 32));
        icon->setGeometry(indent_, indent_, 32, 32);
        textLeft = indent_ + 32 + indent_;
        contentBottom = indent_ + 32;
    }

    QString shown = text_;
    // The test is needed because QString::replace with an empty search text would insert a line
    // break around every character.
    if (!lineSeparator_.isEmpty()) shown.replace(lineSeparator_, QStringLiteral("\n"));
    auto* message = new TLabel(&box);
    message->setObjectName(QStringLiteral("Message"));
    message->setFont(pixelFont(messageFont_));
    // The label takes its size from font and text at once, so its geometry can be used below
    // before the box is shown.
    message->setText(shown);
    if (messageFontColor_.isValid()) {
        QPalette pal = message->palette();
        pal.setColor(QPalette::WindowText, messageFontColor_);
        message->setPalette(pal);
    }
    message->move(textLeft, indent_);
    // QRect::bottom() is the last row inside, hence the + 1. A label 13 high at y 10 ends at 23,
    // so beside an icon ending at 42 the 42 stands.
    contentBottom = qMax(contentBottom, message->geometry().bottom() + 1);

    QList<TBitBtn*> made;
    TBitBtn* def = nullptr;
    for (const ButtonSpec& spec : kButtons) {
        if (!buttons_.contains(spec.button)) continue;
        auto* b = new TBitBtn(&box);
        b->setObjectName(QStringLiteral("Button%1").arg(int(spec.button)));
        // The captions hold letters outside ASCII, as in "&Não", which Latin-1 decoding would turn
        // into two characters each.
        b->setText(QString::fromUtf8(spec.caption));
        b->setFont(pixelFont(buttonFont_));
        if (buttonFontColor_.isValid()) b->setFontColor(buttonFontColor_);
        if (showGlyph_ && *spec.glyph) b->setGlyphName(QString::fromLatin1(spec.glyph));
        b->resize(btnWidth_, btnHeight_);
        const int result = ModalResultOf(spec.button);
        // result is captured by value because it ends with the loop pass; box may be captured by
        // reference, as it outlives its child buttons.
        QObject::connect(b, &QAbstractButton::clicked, &box, [&box, result] { box.done(result); });
        if (spec.button == defaultButton_) def = b;
        made << b;
    }
    // If the chosen default is not in the set, the first button in table order takes its place:
    // Yes for {mbNo, mbYes}.
    if (!def && !made.isEmpty()) def = made.first();

    // Three buttons 75 wide and 6 apart take 3 * 75 + 2 * 6 = 237. An empty row is handled apart,
    // as it would count -1 gaps.
    const int rowWidth =
        made.isEmpty() ? 0 : int(made.size()) * btnWidth_ + (int(made.size()) - 1) * btnSpace_;
    // The wider of message and button row decides. With an indent_ of 10, a row of 237 and a
    // message ending at 200, the width is 257 and the row starts at x 10.
    const int clientWidth = qMax(message->geometry().right() + 1 + indent_, rowWidth + 2 * indent_);
    const int rowTop = contentBottom + indent_;
    int x = (clientWidth - rowWidth) / 2;
    for (TBitBtn* b : made) {
        b->move(x, rowTop);
        x += btnWidth_ + btnSpace_;
    }
    box.setFixedSize(clientWidth, rowTop + (made.isEmpty() ? 0 : btnHeight_) + indent_);
    if (def) {
        def->setDefault(true);
        def->setFocus();
    }

    // Placed only after setFixedSize, because centring needs the final size. The centre is that of
    // the whole primary screen, panels included.
    if (style_ == msCenter) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
        }
    } else {
        box.move(posLeft_, posTop_);
    }

    // Sounded before exec(), which does not return until the box is closed.
    if (beep_ != bsNone) MessageBeep(beepValue(beep_));
    const int result = box.exec();
    // Esc and the close box end the dialog with QDialog::Rejected, so they return mrCancel even
    // when the set has no Cancel button.
    return result == QDialog::Rejected ? mrCancel : result;
}
