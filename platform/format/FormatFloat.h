#pragma once
// Number formatting with a picture pattern, as the data layer's display formats use it.

#include <QLocale>
#include <QString>

// Formats v with a pattern of digit placeholders: "0" (a digit always written), "#" (a digit
// written when significant), "," anywhere before the decimal point (thousands grouping) and one
// "." (the decimal point). Characters before the first and after the last placeholder are
// copied as they stand. The value is taken to 15 significant digits and rounded at the last
// decimal place, halves away from zero. An empty pattern gives the shortest general form.
// Separators come from the default locale, which is the system's unless a test sets another.
QString FormatFloat(const QString& pattern, double v);

// The same with the separators of the given locale.
QString FormatFloat(const QString& pattern, double v, const QLocale& locale);
