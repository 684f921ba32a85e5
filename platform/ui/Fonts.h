#pragma once
// The form fonts. The layouts give a face and a character height in pixels; the font files that
// match the original metrics differ by size, so every font is chosen here.

#include <QFont>
#include <QString>

class QPainter;
class QRect;
class QWidget;

// Registers the bundled-with-the-system font files (MS Sans Serif, Tahoma, Liberation Sans) and
// makes MS Sans Serif 11 px the application font. Safe to call more than once.
void registerFonts();

// The font for face at a character height of px pixels. MS Sans Serif has no bold face: bold is
// emulated by one pixel of letter spacing (auto-sized labels add one pixel of overhang).
QFont uiFont(const QString& face, int px, bool bold = false, bool italic = false);

// A font of a form description, held in points (8 pt if none), as the uiFont of its pixel
// height; a font already in pixels as it is.
QFont pixelFont(const QFont& font);

// True for a font made by uiFont whose bold is emulated (its text gets one pixel of overhang).
bool hasBoldOverhang(const QFont& font);

// Draws text as QPainter::drawText(rect, flags, text) does, in the painter's font; emulated bold
// is drawn twice, one pixel apart, as the original platform overstrikes a face without bold.
void drawUiText(QPainter& painter, const QRect& rect, int flags, const QString& text);

// Form descriptions hold fonts in points (8 pt = 11 px at 96 dpi); this replaces every such font
// set on root and its children by the matching uiFont. registerFonts() makes this happen by itself
// for every widget when it is first shown; forms may call it after building to measure at once.
void applyUiFonts(QWidget* root);

// Character height in pixels of a size in points at 96 dpi, rounded as the original platform did.
int pointsToPixels(int points);
