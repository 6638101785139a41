#include "jet/Value.h"

#include "DateText.h"
#include "jet/Error.h"

#include <cmath>
#include <limits>

namespace jet {

namespace {

constexpr double secondsPerDay = 86400.0;

// Text typed by users may use the comma of Spanish settings as decimal mark.
std::optional<double> NumberOfText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Empty or blank text counts as 0, not as an error.
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    double number = trimmed.toDouble(&ok);
    // A comma stands in for the decimal mark only when the plain parse failed and there is exactly
    // one comma and no dot: "1,5" gives 1.5, while "1.234,5" stays unparsed.
    if (!ok && trimmed.count(QLatin1Char(',')) == 1 && !trimmed.contains(QLatin1Char('.')))
        number = QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

QString TwoDigits(int number)
{
    return QString::number(number).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

Value::Value(const QDateTime& moment)
{
    if (moment.isValid()) {
        kind_ = Kind::DateTime;
        seconds_ = detail::SecondsOf(moment.date(), moment.time());
    }
}

Value::Value(const QDate& day)
{
    if (day.isValid()) {
        kind_ = Kind::DateTime;
        seconds_ = detail::SecondsOf(day, QTime(0, 0));
    }
}

Value::Value(const QTime& timeOfDay)
{
    if (timeOfDay.isValid()) {
        kind_ = Kind::DateTime;
        // A time alone is set on 30 December 1899, and toString prints a value whose day number is
        // 0 as a time only.
        seconds_ = detail::SecondsOf(QDate(1899, 12, 30), timeOfDay);
    }
}

Value Value::FromSecondsSinceDayZero(long long seconds)
{
    Value value;
    value.kind_ = Kind::DateTime;
    value.seconds_ = seconds;
    return value;
}

Value Value::ParseDateTime(const QString& text)
{
    if (const auto seconds = detail::ParseDateTimeText(text, detail::DateOrder::DayFirst))
        return FromSecondsSinceDayZero(*seconds);
    return Value();
}

QString Value::toString() const
{
    switch (kind_) {
    case Kind::Null: return QString();
    case Kind::Integer: return QString::number(integer_);
    case Kind::Double:
        // Whole doubles below 1e15 print without decimals, so 3.0 prints as "3"; others print with
        // 15 significant digits, so 0.1 prints as "0.1".
        if (std::isfinite(double_) && double_ == std::trunc(double_) && std::fabs(double_) < 1e15)
            return QString::number(static_cast<long long>(double_));
        return QString::number(double_, 'g', 15);
    case Kind::Text: return text_;
    case Kind::DateTime: {
        // Day 0 prints as a time only and midnight as a date only. A day and a half from day zero
        // (129600 s) prints as the date of day 1 followed by 12:00:00.
        const bool hasDay = detail::DayOf(seconds_) != 0;
        const bool hasTime = detail::SecondOfDay(seconds_) != 0;
        if (!hasDay)
            return toTimeText();
        const QString day = detail::DateOf(seconds_).toString(QStringLiteral("dd/MM/yyyy"));
        if (!hasTime)
            return day;
        return day + QLatin1Char(' ') + toTimeText();
    }
    }
    return QString();
}

double Value::toDouble() const
{
    switch (kind_) {
    case Kind::Null: return 0.0;
    case Kind::Integer: return double(integer_);
    case Kind::Double: return double_;
    // A date-time counts in days with their fraction: 43200 seconds give 0.5.
    case Kind::DateTime: return double(seconds_) / secondsPerDay;
    case Kind::Text:
        if (const auto number = NumberOfText(text_))
            return *number;
        throw Error(QStringLiteral("No coinciden los tipos: «%1» no es un número.").arg(text_));
    }
    return 0.0;
}

long long Value::toLongLong() const
{
    if (kind_ == Kind::Integer)
        return integer_;
    // Rounding follows the current rounding mode, which by default is to even, so 2.5 gives 2 and
    // 3.5 gives 4.
    const double rounded = std::nearbyint(toDouble());
    // The negated range test also catches NaN, which fails every comparison.
    if (!(rounded >= double(std::numeric_limits<long long>::min())
          && rounded <= double(std::numeric_limits<long long>::max())))
        throw Error(QStringLiteral("Desbordamiento: %1 no cabe en un número entero.").arg(toString()));
    return static_cast<long long>(rounded);
}

int Value::toInt() const
{
    const long long number = toLongLong();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Desbordamiento: %1 no cabe en un número entero.").arg(number));
    return int(number);
}

long long Value::SecondsSinceDayZero() const
{
    switch (kind_) {
    case Kind::DateTime: return seconds_;
    case Kind::Text:
        if (const auto seconds = detail::ParseDateTimeText(text_, detail::DateOrder::DayFirst))
            return *seconds;
        throw Error(QStringLiteral("No coinciden los tipos: «%1» no es una fecha ni una hora.").arg(text_));
    case Kind::Null: return 0;
    case Kind::Integer:
    // A number is a count of days: 1.5 gives 129600 seconds, rounded to the nearest second.
    case Kind::Double: return std::llround(toDouble() * secondsPerDay);
    }
    return 0;
}

QDateTime Value::toDateTime() const
{
    // Null is checked first so that it gives an invalid QDateTime rather than day zero at
    // midnight, which SecondsSinceDayZero would give.
    if (kind_ == Kind::Null)
        return QDateTime();
    const long long seconds = SecondsSinceDayZero();
    return QDateTime(detail::DateOf(seconds), detail::TimeOf(seconds));
}

QDate Value::toDate() const
{
    if (kind_ == Kind::Null)
        return QDate();
    return detail::DateOf(SecondsSinceDayZero());
}

QTime Value::toTime() const
{
    if (kind_ == Kind::Null)
        return QTime();
    return detail::TimeOf(SecondsSinceDayZero());
}

QString Value::toTimeText() const
{
    if (kind_ == Kind::Null)
        return QString();
    // The value is split into hours, minutes and seconds of the day: second 3725 prints as
    // 01:02:05.
    const int second = detail::SecondOfDay(SecondsSinceDayZero());
    return TwoDigits(second / 3600) + QLatin1Char(':') + TwoDigits(second / 60 % 60) + QLatin1Char(':')
           + TwoDigits(second % 60);
}

bool Value::operator==(const Value& other) const
{
    if (IsNumber() && other.IsNumber()) {
        // Two integers compare exactly, since values beyond 2^53 can differ yet convert to the
        // same double. An integer and a double compare as doubles, so 2 equals 2.0.
        if (kind_ == Kind::Integer && other.kind_ == Kind::Integer)
            return integer_ == other.integer_;
        return toDouble() == other.toDouble();
    }
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::Null: return true;
    case Kind::Text: return text_ == other.text_;
    case Kind::DateTime: return seconds_ == other.seconds_;
    default: return false;
    }
}

}  // namespace jet
