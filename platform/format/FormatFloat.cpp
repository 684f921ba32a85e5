/*
 * Writes a number by a pattern of 0 and # placeholders. parsePicture splits the pattern into
 * surrounding text and digit counts, roundedDigits turns the value into a digit string with the
 * position of its point, and FormatFloat joins the two with the locale's separators. Rounding is
 * done on the decimal digits, not on the binary value. NaN, infinities and an empty pattern are
 * answered before any of this.
 */
#include "platform/format/FormatFloat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Significant digits taken from a double before rounding, as the platform's formatting does.
constexpr int kSignificantDigits = 15;

bool isPlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}

// What a pattern asks for.
struct Picture {
    QString prefix;
    QString suffix;
    // Set by the count of 0 placeholders before the point; shorter numbers are filled with leading
    // zeros.
    int minIntDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

// The body runs from the first placeholder to the last, and the text around it is copied.
// "$#,##0.00" gives the prefix "$", grouping, at least one integer digit and exactly two decimals.
Picture parsePicture(const QString& pattern) {
    Picture p;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (isPlaceholder(pattern[i])) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) {
        p.prefix = pattern;
        return p;
    }
    const qsizetype bodyEnd = last + 1;
    p.prefix = pattern.left(first);
    const QString body = pattern.mid(first, bodyEnd - first);
    p.suffix = pattern.mid(bodyEnd);

    const qsizetype point = body.indexOf(u'.');
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    // A comma anywhere before the point turns grouping on; where it stands does not matter.
    p.grouping = intPart.contains(u',');
    p.minIntDigits = static_cast<int>(intPart.count(u'0'));
    int placeholders = 0;
    for (QChar c : fracPart) {
        if (!isPlaceholder(c)) continue;
        ++placeholders;
        // The last 0 decides, so a # before it counts as required too: "0.0#" needs one decimal,
        // "0.#0" needs two.
        if (c == u'0') p.minDecimals = placeholders;
    }
    p.maxDecimals = placeholders;
    return p;
}

// The decimal digits of |v| to kSignificantDigits, rounded at maxDecimals places.
// Returns the digits and sets pointPos to the number of digits before the decimal point.
std::string roundedDigits(double v, int maxDecimals, int& pointPos) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", kSignificantDigits - 1, std::fabs(v));
    std::string digits;
    const char* s = buf;
    for (; *s && *s != 'e'; ++s)
        if (*s >= '0' && *s <= '9') digits += *s;
    // 1234.5 prints with exponent 3, so four digits stand before the point. For 0.004 the exponent
    // is -3 and pointPos is -2, meaning two zeros between the point and the first digit.
    const int exponent = *s == 'e' ? std::atoi(s + 1) : 0;
    pointPos = exponent + 1;
    if (digits.find_first_not_of('0') == std::string::npos) {
        pointPos = 1;
        return "0";
    }

    // How many digits survive. It is 0 when the first digit lies just past the last decimal place,
    // and that digit can still round up: 0.006 at two places becomes "1" with pointPos -1, which
    // is 0.01.
    const int keep = pointPos + maxDecimals;
    if (keep >= static_cast<int>(digits.size())) return digits;
    if (keep < 0) return {};
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        // The carry ran through every kept digit: 9.99 at one place goes from "99" to "100" and
        // pointPos from 1 to 2, giving 10.0.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++pointPos;
        }
    }
    return digits;
}

// Works on a copy of the locale, so that turning off group separators does not touch the caller's.
QString generalFormat(double v, const QLocale& locale) {
    QLocale l(locale);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', kSignificantDigits);
}

} // namespace

QString FormatFloat(const QString& pattern, double v, const QLocale& locale) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (pattern.isEmpty()) return generalFormat(v, locale);

    const Picture pic = parsePicture(pattern);
    int pointPos = 0;
    const std::string digits = roundedDigits(v, pic.maxDecimals, pointPos);
    // Positions outside the digit string read as zero, which covers both a negative pointPos and
    // places beyond the 15 digits.
    auto digitAt = [&](int i) -> char {
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0';
    };

    std::string intDigits;
    for (int i = 0; i < pointPos; ++i) intDigits += digitAt(i);
    const size_t nonZero = intDigits.find_first_not_of('0');
    // Leading zeros go first and only the required ones come back, so 0.5 is ".5" with "#.##" and
    // "0.5" with "0.##".
    intDigits.erase(0, nonZero == std::string::npos ? intDigits.size() : nonZero);
    if (static_cast<int>(intDigits.size()) < pic.minIntDigits)
        intDigits.insert(0, pic.minIntDigits - intDigits.size(), '0');

    std::string fracDigits;
    for (int i = 0; i < pic.maxDecimals; ++i) fracDigits += digitAt(pointPos + i);
    // Optional decimals lose their trailing zeros: 1.5 with "0.0##" stays "1.5".
    while (static_cast<int>(fracDigits.size()) > pic.minDecimals && fracDigits.back() == '0')
        fracDigits.pop_back();

    const bool isZero = intDigits.find_first_not_of('0') == std::string::npos &&
                        fracDigits.find_first_not_of('0') == std::string::npos;

    QString out;
    // The sign follows the rounded digits, so -0.001 with "0.00" gives "0.00". It stands before
    // the prefix: -5 with "$0" is "-$5".
    if (v < 0 && !isZero) out += u'-';
    out += pic.prefix;
    const QString group = locale.groupSeparator();
    for (size_t i = 0; i < intDigits.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: 1234567 gets one
        // with six left and one with three left.
        if (pic.grouping && i > 0 && (intDigits.size() - i) % 3 == 0) out += group;
        out += QLatin1Char(intDigits[i]);
    }
    if (!fracDigits.empty()) {
        out += locale.decimalPoint();
        out += QString::fromLatin1(fracDigits.data(), static_cast<qsizetype>(fracDigits.size()));
    }
    out += pic.suffix;
    return out;
}

QString FormatFloat(const QString& pattern, double v) {
    return FormatFloat(pattern, v, QLocale());
}
