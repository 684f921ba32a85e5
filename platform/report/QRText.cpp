#include "platform/report/QRText.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace qr {

namespace {

// Metrics are taken from a large pixel size without hinting, then scaled: close to the font's
// design metrics, so a width is the same on paper, in a PDF and on screen.
constexpr int kMeasurePixels = 2048;

QFont measureFont(const QFont& font) {
    QFont f = reportFont(font);
    f.setPixelSize(kMeasurePixels);
    return f;
}

double scaleOf(const QFont& font) {
    return fontSizeMM(font) / kMeasurePixels;
}

// Width of a candidate line, not counting the blanks it ends with.
double visibleWidthMM(const QFontMetricsF& fm, double scale, const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    return fm.horizontalAdvance(s.left(n)) * scale;
}

} // namespace

QFont reportFont(const QFont& designFont) {
    QFont f(designFont);
    const QStringList families = f.families().isEmpty() ? QStringList{f.family()} : f.families();
    if (families.value(0).compare(u"Arial", Qt::CaseInsensitive) == 0 &&
        !QFontDatabase::families().contains(u"Arial"_qs)) {
        f.setFamilies({u"Liberation Sans"_qs});
    }
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Every stored character printed as itself, no ligatures.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    return f;
}

double fontSizeMM(const QFont& font) {
    if (font.pointSizeF() > 0) return font.pointSizeF() * kMMPerPoint;
    // A pixel size is taken at 96 pixels per inch, the screen the layouts were made on.
    return font.pixelSize() * 25.4 / 96.0;
}

double textWidthMM(const QFont& font, const QString& text) {
    const QFontMetricsF fm(measureFont(font));
    return fm.horizontalAdvance(text) * scaleOf(font);
}

double ascentMM(const QFont& font) {
    const QFontMetricsF fm(measureFont(font));
    return fm.ascent() * scaleOf(font);
}

double lineHeightMM(const QFont& font) {
    const QFontMetricsF fm(measureFont(font));
    return (fm.ascent() + fm.descent()) * scaleOf(font);
}

QStringList wrapLine(const QFont& font, const QString& line, double widthMM) {
    const QFontMetricsF fm(measureFont(font));
    const double scale = scaleOf(font);
    QStringList out;
    QString rest = line;
    while (!rest.isEmpty()) {
        if (visibleWidthMM(fm, scale, rest) <= widthMM) {
            out << rest;
            break;
        }
        // The longest head that fits and ends after a blank or a hyphen.
        qsizetype cut = 0;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            const QChar c = rest.at(i);
            if (c != u' ' && c != u'-') continue;
            // A run of blanks stays together on the upper line.
            qsizetype end = i + 1;
            while (c == u' ' && end < rest.size() && rest.at(end) == u' ') ++end;
            if (visibleWidthMM(fm, scale, rest.left(end)) > widthMM) break;
            cut = end;
            i = end - 1;
        }
        if (cut == 0) {
            // No break point fits: split the first word between characters.
            cut = 1;
            while (cut < rest.size() && fm.horizontalAdvance(rest.left(cut + 1)) * scale <= widthMM)
                ++cut;
        }
        out << rest.left(cut);
        rest = rest.mid(cut);
    }
    return out;
}

} // namespace qr
