#pragma once
// The button glyphs, by role name: "folder", "openfolder", "calendar", "calculator", "question",
// "exit", "print", "ok", "cancel" (pictures made by scripts/make-glyphs.py). A glyph of two
// images holds them side by side: normal, then disabled.

#include <QPixmap>
#include <QString>

// The glyph of that name; a null pixmap when there is none.
QPixmap Glyph(const QString& name);
