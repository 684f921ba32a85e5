/*
 * Turns values into null checks, numbers and text. A field stores no value: value() asks the
 * owning table each time, so results follow the cursor. AsString and DisplayText both go through
 * textOf, which chooses the conversion by the variant's alternative and takes the value as a
 * parameter, so it also serves records other than the current one.
 */
#include "platform/data/Table.h"

#include "platform/format/DateTime.h"
#include "platform/format/FormatFloat.h"

#include <QLocale>
#include <QTime>

namespace {

// BCD values come as C-locale decimal text.
double bcdValue(const TBcdValue& b) {
    bool ok = false;
    // Text that does not parse counts as 0. The double may round long decimals, which is why
    // unformatted BCD text bypasses this function.
    const double v = QLocale::c().toDouble(b.decimal, &ok);
    return ok ? v : 0;
}

QString timeText(int32_t ms) {
    return QLocale().toString(QTime::fromMSecsSinceStartOfDay(ms), QLocale::ShortFormat);
}

} // namespace

TField::TField(TTable* table, int index, QString name, TFieldType type, int size)
    : table_(table), index_(index), name_(std::move(name)), type_(type), size_(size) {}

void TField::raise(const QString& message) const {
    table_->raise(message);
}

bool TField::IsNumeric() const {
    switch (type_) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return true;
    default:
        return false;
    }
}

bool TField::IsBlob() const {
    switch (type_) {
    case ftMemo:
    case ftFmtMemo:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
        return true;
    default:
        return false;
    }
}

// The reference points into the table's cache of the current record, so it must not be kept across
// a move, a deletion or a close.
const TFieldValue& TField::value() const {
    return table_->currentValue(index_);
}

bool TField::IsNull() const {
    return std::holds_alternative<std::monostate>(value());
}

QString TField::AsString() const {
    return textOf(value(), false);
}

QString TField::DisplayText() const {
    return textOf(value(), true);
}

double TField::AsFloat() const {
    // The type is checked before the value is read, so a non-numeric field raises even when it is
    // null.
    if (!IsNumeric()) raise(QStringLiteral("Field '%1' is not a numeric field").arg(name_));
    const TFieldValue& v = value();
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* b = std::get_if<TBcdValue>(&v)) return bcdValue(*b);
    // A null value matches none of the alternatives above and ends here.
    return 0;
}

void TField::setDisplayFormat(const QString& pattern) {
    if (!IsNumeric()) raise(QStringLiteral("Field '%1' is not a numeric field").arg(name_));
    if (pattern == displayFormat_) return;
    displayFormat_ = pattern;
    // Controls and grids showing this field redraw it in the new format.
    emit table_->dataChanged();
}

QString TField::textOf(const TFieldValue& v, bool display) const {
    // A pattern applies to display text only; AsString never uses it.
    const bool formatted = display && !displayFormat_.isEmpty();
    return std::visit(
        [&](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            // Each alternative of TFieldValue needs its own branch, as there is no final else: a
            // new one without a branch would leave the lambda without a return value.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, QString>) {
                return x;
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return formatted ? FormatFloat(displayFormat_, static_cast<double>(x))
                                 : QString::number(x);
            } else if constexpr (std::is_same_v<T, double>) {
                if (formatted) return FormatFloat(displayFormat_, x);
                // Without a pattern, a currency field shows the locale's currency text, while
                // AsString falls through to the plain number below.
                if (display && type_ == ftCurrency) return QLocale().toCurrencyString(x);
                return FormatFloat(QString(), x);
            } else if constexpr (std::is_same_v<T, TBcdValue>) {
                if (formatted) return FormatFloat(displayFormat_, bcdValue(x));
                // Works on the text itself, so no digit or trailing zero is lost: "-12.50" becomes
                // "-12,50" where the locale uses a comma.
                return QString(x.decimal).replace(u'.', QLocale().decimalPoint());
            } else if constexpr (std::is_same_v<T, bool>) {
                return x ? QStringLiteral("True") : QStringLiteral("False");
            } else if constexpr (std::is_same_v<T, TDateValue>) {
                return DateToStr(x.days);
            } else if constexpr (std::is_same_v<T, TTimeValue>) {
                return timeText(x.ms);
            } else if constexpr (std::is_same_v<T, TTimestampValue>) {
                QString text = DateToStr(x.days);
                // A time of exactly midnight is left out, so such a timestamp shows as a date
                // alone.
                if (x.ms != 0) text += u' ' + timeText(x.ms);
                return text;
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                return QString::fromLatin1(x);
            }
        },
        v);
}
