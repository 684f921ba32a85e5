#pragma once
// Text measurement and line breaking of the report, in millimetres, independent of any device.

#include <QFont>
#include <QString>
#include <QStringList>

namespace qr {

// Millimetres per typographic point.
constexpr double kMMPerPoint = 25.4 / 72.0;

// The font as the report draws it: Arial is served by its metric twin, no kerning (the layout
// widths were measured without it).
QFont reportFont(const QFont& designFont);

// Font size in millimetres (the em height).
double fontSizeMM(const QFont& font);

// Advance width of a text in millimetres.
double textWidthMM(const QFont& font, const QString& text);

// Ascent, descent and line height in millimetres.
double ascentMM(const QFont& font);
double lineHeightMM(const QFont& font);

// Breaks one line into lines no wider than widthMM: after a blank or a hyphen, which stay at the
// end of the upper line (trailing blanks do not count against the width); a word wider than the
// box is split between characters, keeping at least one character per line.
QStringList wrapLine(const QFont& font, const QString& line, double widthMM);

} // namespace qr
