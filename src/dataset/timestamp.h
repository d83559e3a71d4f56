#pragma once

#include <QDateTime>

#include <compare>
#include <optional>

namespace quillon {

/// A date and time as a database holds it: to the nanosecond, and in no time zone unless it carries its own offset.
struct TTimestamp {
    TTimestamp() = default;
    /// An invalid date stands for the zero date, and an invalid time for midnight.
    TTimestamp(QDate date, QTime time = {});
    TTimestamp(const QDateTime& value) : TTimestamp(value.date(), value.time()) {}

    /// Reads "2024-02-29", optionally followed by " 13:05", ":07", ".123456789" and " +02:00".
    static std::optional<TTimestamp> Parse(QStringView text);
    /// The form that Parse() reads, without the parts that are zero.
    QString ToString() const;

    /// To the millisecond.
    QTime Time() const { return QTime::fromMSecsSinceStartOfDay(Seconds * 1000 + Nanoseconds / 1'000'000); }
    QDateTime ToDateTime() const { return {Date, Time()}; }

    /// Two values that both have an offset compare as instants.
    std::weak_ordering operator<=>(const TTimestamp& other) const;
    bool operator==(const TTimestamp& other) const = default;

    QDate Date;
    /// Since midnight.
    qint32 Seconds = 0;
    qint32 Nanoseconds = 0;
    std::optional<qint16> OffsetMinutes;
};

} // namespace quillon
