#include "platform/data/Table.h"

#include "platform/format/DateTime.h"
#include "platform/format/FormatFloat.h"

#include <QLocale>
#include <QTime>

#include <cmath>

namespace {

// Day number of 30 December 1899 (TDateTime 0) on the engine's scale, where 1 = 0001-01-01.
constexpr int32_t kDateDelta = 693594;
constexpr double kMsPerDay = 86400000.0;

// BCD values come as C-locale decimal text.
double bcdValue(const paradox::Bcd& b) {
    bool ok = false;
    const double v = QLocale::c().toDouble(QString::fromStdString(b.decimal), &ok);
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

const paradox::Value& TField::value() const {
    return table_->currentValue(index_);
}

bool TField::IsNull() const {
    return paradox::isNull(value());
}

QString TField::AsString() const {
    return textOf(value(), false);
}

QString TField::DisplayText() const {
    return textOf(value(), true);
}

double TField::AsFloat() const {
    if (!IsNumeric()) raise(QStringLiteral("Field '%1' is not a numeric field").arg(name_));
    const paradox::Value& v = value();
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* b = std::get_if<paradox::Bcd>(&v)) return bcdValue(*b);
    return 0;
}

void TField::setDisplayFormat(const QString& pattern) {
    if (!IsNumeric()) raise(QStringLiteral("Field '%1' is not a numeric field").arg(name_));
    if (pattern == displayFormat_) return;
    displayFormat_ = pattern;
    // Controls and grids showing this field redraw it in the new format.
    emit table_->dataChanged();
}

QString TField::textOf(const paradox::Value& v, bool display) const {
    const bool formatted = display && !displayFormat_.isEmpty();
    return std::visit(
        [&](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return QString::fromStdString(x);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return formatted ? FormatFloat(displayFormat_, static_cast<double>(x))
                                 : QString::number(x);
            } else if constexpr (std::is_same_v<T, double>) {
                if (formatted) return FormatFloat(displayFormat_, x);
                if (display && type_ == ftCurrency) return QLocale().toCurrencyString(x);
                return FormatFloat(QString(), x);
            } else if constexpr (std::is_same_v<T, paradox::Bcd>) {
                if (formatted) return FormatFloat(displayFormat_, bcdValue(x));
                return QString::fromStdString(x.decimal).replace(u'.', QLocale().decimalPoint());
            } else if constexpr (std::is_same_v<T, bool>) {
                return x ? QStringLiteral("True") : QStringLiteral("False");
            } else if constexpr (std::is_same_v<T, paradox::Date>) {
                return DateToStr(static_cast<TDateTime>(x.days - kDateDelta));
            } else if constexpr (std::is_same_v<T, paradox::Time>) {
                return timeText(x.ms);
            } else if constexpr (std::is_same_v<T, paradox::Timestamp>) {
                const double days = std::floor(x.ms / kMsPerDay);
                const auto ms = static_cast<int32_t>(x.ms - days * kMsPerDay);
                QString text = DateToStr(days - kDateDelta);
                if (ms != 0) text += u' ' + timeText(ms);
                return text;
            } else if constexpr (std::is_same_v<T, paradox::Bytes>) {
                return QString::fromLatin1(reinterpret_cast<const char*>(x.data.data()),
                                           static_cast<qsizetype>(x.data.size()));
            }
        },
        v);
}
