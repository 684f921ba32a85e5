#pragma once
// What speed buttons and bitmap buttons share: a glyph of one or more images side by side, its
// layout beside the caption, the caption's font colour, and the "&" accelerators.

#include <QPixmap>
#include <QPushButton>

class TGlyphButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString GlyphName READ GlyphName WRITE setGlyphName)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(TButtonLayout Layout READ Layout WRITE setLayout)
    Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
public:
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)

    explicit TGlyphButton(QWidget* parent = nullptr);

    // A glyph by role name (Glyphs.h); its number of images follows from its shape (width a
    // multiple of the height) unless NumGlyphs is set after it.
    QString GlyphName() const { return glyphName_; }
    void setGlyphName(const QString& name);
    QPixmap GlyphPicture() const { return glyph_; }
    void setGlyph(const QPixmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int n);
    TButtonLayout Layout() const { return layout_; }
    void setLayout(TButtonLayout layout);
    using QWidget::setLayout;
    int Spacing() const { return spacing_; }
    void setSpacing(int spacing);
    int Margin() const { return margin_; }
    void setMargin(int margin);
    QColor FontColor() const;
    void setFontColor(const QColor& color);

    // The image shown now: the second one while disabled when there are two, else a greyed copy.
    QPixmap currentGlyph() const;
    // Where glyph and caption go inside rect, as the original platform lays them out.
    void layoutContent(const QRect& rect, QRect* glyphRect, QRect* textRect) const;

protected:
    // Draws glyph and caption into rect (already offset when the button is down).
    void paintContent(QPainter& p, const QRect& rect) const;
    // The classic raised (or, when down, sunken) two-pixel button frame.
    static void drawButtonFrame(QPainter& p, const QRect& r, bool down);

private:
    QString glyphName_;
    QPixmap glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int spacing_ = 4;
    int margin_ = -1;
};

// A letter alone presses the button of its window whose caption marks it, while the focused
// control takes no typed characters. Installed once for the application at start-up.
void InstallDialogChars();
