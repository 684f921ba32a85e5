/*
 * Lays out and paints push buttons that combine a caption with a glyph, and lets a bare letter or
 * digit press the button whose caption marks it. A glyph is a horizontal strip of equally wide
 * images, of which the first serves the enabled state and the second, if there is one, the
 * disabled state. Setters store their value and request a repaint; paintContent() then takes both
 * rectangles from layoutContent() and the image from currentGlyph(). The key filter works
 * application-wide, and InstallDialogChars() does nothing until the application object exists.
 */
#include "platform/ui/GlyphButton.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Glyphs.h"
#include "platform/ui/TypedText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>

namespace {

// A letter alone presses the button whose caption marks it, while the focused control takes no
// typed characters; Alt+letter is Qt's own mnemonic shortcut.
class DialogCharFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl, Alt and Meta combinations are left to shortcuts; Shift and the keypad still count
        // as plain typing.
        if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
        const QString text = key->text();
        if (text.size() != 1 || !text.at(0).isLetterOrNumber()) return false;
        QWidget* target = static_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        // Without a focus widget, a key is accepted only when it is delivered to a window itself.
        if (target != focus && !(focus == nullptr && target->isWindow()))
            return false; // only the event as first delivered, not its propagation
        if (focus && takesTypedCharacters(focus)) return false;
        QWidget* window = target->window();
        for (TGlyphButton* b : window->findChildren<TGlyphButton*>()) {
            // findChildren() also descends into child windows such as owned dialogs, whose buttons
            // must not react here.
            if (b->window() != window || !b->isVisible() || !b->isEnabled()) continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
            if (mnemonic.isEmpty()) continue;
            // "&Yes" yields the sequence Alt+Y, whose last part "Y" matches a typed "y".
            const QString letter = mnemonic.toString().section(QLatin1Char('+'), -1);
            if (letter.compare(text, Qt::CaseInsensitive) == 0) {
                b->click();
                return true;
            }
        }
        return false;
    }
};

// Greyed image of a one-image glyph: dark pixels as shadow with a highlight down and right.
QPixmap greyed(const QPixmap& src) {
    const QImage in = src.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage out(in.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QRgb light = clBtnHighlight().rgb();
    const QRgb shadow = clBtnShadow().rgb();
    auto dark = [&](int x, int y) {
        const QRgb c = in.pixel(x, y);
        // Mostly opaque pixels with a grey value below 160 count as dark: black or mid grey 128 is
        // kept, while light grey 192 disappears from the result.
        return qAlpha(c) > 127 && qGray(c) < 160;
    };
    // Highlights go first, so that the shadow pass overwrites them wherever a dark pixel lies down
    // and right of another.
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x)
            if (dark(x, y) && x + 1 < in.width() && y + 1 < in.height())
                out.setPixel(x + 1, y + 1, light);
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x)
            if (dark(x, y)) out.setPixel(x, y, shadow);
    return QPixmap::fromImage(out);
}

} // namespace

void InstallDialogChars() {
    static bool installed = false;
    if (!installed && qApp) {
        installed = true;
        qApp->installEventFilter(new DialogCharFilter(qApp));
    }
}

TGlyphButton::TGlyphButton(QWidget* parent) : QPushButton(parent) {
    // Qt makes push buttons in a dialog auto-default, which would let Enter press them.
    setAutoDefault(false);
}

void TGlyphButton::setGlyphName(const QString& name) {
    glyphName_ = name;
    setGlyph(Glyph(name));
}

void TGlyphButton::setGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    numGlyphs_ = 1;
    // The image count follows from square images: 32 by 16 gives two, while 20 by 16 is no whole
    // multiple and stays one. Because each new glyph sets the count again, a differing
    // setNumGlyphs() has to come after it.
    if (!glyph.isNull() && glyph.height() > 0 && glyph.width() % glyph.height() == 0)
        numGlyphs_ = qBound(1, glyph.width() / glyph.height(), 4);
    update();
}

void TGlyphButton::setNumGlyphs(int n) {
    numGlyphs_ = qBound(1, n, 4);
    update();
}

void TGlyphButton::setLayout(TButtonLayout layout) {
    layout_ = layout;
    update();
}

void TGlyphButton::setSpacing(int spacing) {
    spacing_ = spacing;
    update();
}

void TGlyphButton::setMargin(int margin) {
    margin_ = margin;
    update();
}

QColor TGlyphButton::FontColor() const {
    return fontColorOf(this, QPalette::ButtonText);
}

void TGlyphButton::setFontColor(const QColor& color) {
    setFontColorOf(this, QPalette::ButtonText, color);
}

QPixmap TGlyphButton::currentGlyph() const {
    if (glyph_.isNull()) return {};
    const int w = glyph_.width() / numGlyphs_;
    if (!isEnabled()) {
        // The disabled image is the second in the strip; a single image is greyed on the fly
        // instead.
        if (numGlyphs_ >= 2) return glyph_.copy(w, 0, w, glyph_.height());
        return greyed(glyph_.copy(0, 0, w, glyph_.height()));
    }
    return glyph_.copy(0, 0, w, glyph_.height());
}

void TGlyphButton::layoutContent(const QRect& rect, QRect* glyphRect, QRect* textRect) const {
    const QFontMetrics fm(font());
    QString caption = text();
    // Drops each ampersand not followed by another, so the width is that of the visible text:
    // "&Save" measures as "Save" and "A && B" as "A & B".
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const QSize textSize =
        caption.isEmpty() ? QSize(0, 0) : QSize(fm.horizontalAdvance(caption), fm.height());
    const QSize glyphSize =
        glyph_.isNull() ? QSize(0, 0) : QSize(glyph_.width() / numGlyphs_, glyph_.height());
    const bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
    const QPoint client(rect.width(), rect.height());
    QPoint glyphPos, textPos;
    if (horizontal) {
        // Adding 1 rounds an odd remainder up: a 16-pixel glyph in 25 pixels starts at 5, not 4.
        glyphPos.setY((client.y() - glyphSize.height() + 1) / 2);
        textPos.setY((client.y() - textSize.height() + 1) / 2);
    } else {
        glyphPos.setX((client.x() - glyphSize.width() + 1) / 2);
        textPos.setX((client.x() - textSize.width() + 1) / 2);
    }
    int spacing = spacing_;
    int margin = margin_;
    // With only a glyph or only a caption there is no gap to share out, and an automatic margin
    // then centres that one item.
    if (textSize.isEmpty() || glyphSize.isEmpty()) spacing = 0;
    const int extent = horizontal ? client.x() : client.y();
    const int glyphExtent = horizontal ? glyphSize.width() : glyphSize.height();
    const int textExtent = horizontal ? textSize.width() : textSize.height();
    // A value of -1 means automatic. For extent 75, glyph 16 and text 29, both automatic give (75
    // - 45) / 3 = 10 for margin and gap alike; with a fixed spacing of 4, the margin is (75 - 49 +
    // 1) / 2 = 13.
    if (margin == -1) {
        if (spacing == -1) {
            margin = (extent - (glyphExtent + textExtent)) / 3;
            spacing = margin;
        } else {
            margin = (extent - (glyphExtent + spacing + textExtent) + 1) / 2;
        }
    } else if (spacing == -1) {
        // A fixed margin with automatic spacing centres the text in what remains beside the glyph:
        // with margin 5 and the same sizes, (75 - 5 - 16 - 29) / 2 = 12.
        spacing = (extent - margin - glyphExtent - textExtent) / 2;
    }
    switch (layout_) {
    case blGlyphLeft:
        glyphPos.setX(margin);
        textPos.setX(glyphPos.x() + glyphSize.width() + spacing);
        break;
    case blGlyphRight:
        // Here the margin counts from the far edge and the text is placed back from the glyph,
        // mirroring the left case.
        glyphPos.setX(client.x() - margin - glyphSize.width());
        textPos.setX(glyphPos.x() - spacing - textSize.width());
        break;
    case blGlyphTop:
        glyphPos.setY(margin);
        textPos.setY(glyphPos.y() + glyphSize.height() + spacing);
        break;
    case blGlyphBottom:
        glyphPos.setY(client.y() - margin - glyphSize.height());
        textPos.setY(glyphPos.y() - spacing - textSize.height());
        break;
    }
    // Either pointer may be null when the caller needs just one rectangle. Results are in the
    // coordinates of rect, not relative to its corner.
    if (glyphRect) *glyphRect = QRect(rect.topLeft() + glyphPos, glyphSize);
    if (textRect) *textRect = QRect(rect.topLeft() + textPos, textSize);
}

void TGlyphButton::paintContent(QPainter& p, const QRect& rect) const {
    QRect glyphRect, textRect;
    layoutContent(rect, &glyphRect, &textRect);
    const QPixmap image = currentGlyph();
    if (!image.isNull()) p.drawPixmap(glyphRect.topLeft(), image);
    if (text().isEmpty()) return;
    p.setFont(font());
    const int flags = Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    if (isEnabled()) {
        // The Active group is named explicitly, so the caption keeps its colour when the window
        // loses activation.
        p.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
        // Two extra pixels on the right keep text that overruns its measured width, such as
        // overstruck bold, from being clipped.
        drawUiText(p, textRect.adjusted(0, 0, 2, 0), flags, text());
    } else {
        // A disabled caption looks engraved: the highlight copy, one pixel down and right, must be
        // drawn before the shadow copy that covers it.
        p.setPen(clBtnHighlight());
        drawUiText(p, textRect.translated(1, 1).adjusted(0, 0, 2, 0), flags, text());
        p.setPen(clBtnShadow());
        drawUiText(p, textRect.adjusted(0, 0, 2, 0), flags, text());
    }
}

// Draws two nested one-pixel rings, so the frame takes two pixels from each side of r. Pressing
// swaps the light and dark sides of both rings, which makes the button look sunken.
void TGlyphButton::drawButtonFrame(QPainter& p, const QRect& r, bool down) {
    const QColor outerTL = down ? clWindowFrame() : clBtnHighlight();
    const QColor outerBR = down ? clBtnHighlight() : clWindowFrame();
    const QColor innerTL = down ? clBtnShadow() : clBtnFace();
    const QColor innerBR = down ? clBtnFace() : clBtnShadow();
    auto frame = [&p](const QRect& f, const QColor& tl, const QColor& br) {
        p.setPen(tl);
        // The top and left lines stop one pixel short, leaving the top-right and bottom-left
        // corners to the other colour.
        p.drawLine(f.left(), f.bottom() - 1, f.left(), f.top());
        p.drawLine(f.left(), f.top(), f.right() - 1, f.top());
        p.setPen(br);
        p.drawLine(f.right(), f.top(), f.right(), f.bottom());
        p.drawLine(f.left(), f.bottom(), f.right(), f.bottom());
    };
    frame(r, outerTL, outerBR);
    frame(r.adjusted(1, 1, -1, -1), innerTL, innerBR);
}
