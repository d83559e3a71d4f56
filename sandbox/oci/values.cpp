// The functions that make and take apart numbers, timestamps, intervals and ROWIDs.

#include "sandbox/oci/external.h"

using namespace quillon::sandbox;

namespace {

// OCI's flag for a signed integer; the functions below take any other value as unsigned.
constexpr unsigned SignedFlag = 2;

// Goes through a TValue, so one pair of slot functions serves integers and floating-point numbers
// of each width. Errors thrown on the way are left to Guarded.
int ToNumber(TErrorHandle* error, const TSlot& source, void* number)
{
    return Guarded(error, [&] {
        TValue value = ReadSlot(source);
        WriteSlot({External::CountedNumber, number, NumberSize}, value);
    });
}

int FromNumber(TErrorHandle* error, void* number, const TSlot& target)
{
    return Guarded(error, [&] {
        TValue value = ReadSlot({External::CountedNumber, number, NumberSize});
        WriteSlot(target, value);
    });
}

// The offset in minutes. A moment without a zone takes the current one of this machine's clock,
// which relies on Now() to carry a zone.
int ZoneOf(const TMoment& moment)
{
    return moment.ZoneMinutes ? *moment.ZoneMinutes : *TMoment::Now().ZoneMinutes;
}

} // namespace

extern "C" {

int OCINumberFromInt(TErrorHandle* error, void* integer, unsigned size, unsigned sign, void* number)
{
    return ToNumber(error, {sign == SignedFlag ? External::Integer : External::Unsigned, integer, size}, number);
}

// The size alone tells a float from a double.
int OCINumberFromReal(TErrorHandle* error, void* real, unsigned size, void* number)
{
    return ToNumber(error, {External::Float, real, size}, number);
}

int OCINumberToInt(TErrorHandle* error, void* number, unsigned size, unsigned sign, void* integer)
{
    return FromNumber(error, number, {sign == SignedFlag ? External::Integer : External::Unsigned, integer, size});
}

int OCINumberToReal(TErrorHandle* error, void* number, unsigned size, void* real)
{
    return FromNumber(error, number, {External::Float, real, size});
}

int OCIDateTimeConstruct(void*, TErrorHandle* error, TMomentDescriptor* target, sb2 year, ub1 month, ub1 day, ub1 hour,
                         ub1 minute, ub1 second, ub4 nanosecond, const char* zone, std::size_t zoneLength)
{
    return Guarded(error, [&] {
        TMoment moment{year, month, day, hour, minute, second, static_cast<int>(nanosecond)};
        // Without a zone text the moment's offset stays unset, and ZoneOf later fills in the
        // current one.
        if (zone && zoneLength > 0)
            moment.ZoneMinutes = ParseZone({zone, zoneLength});
        // The result is dropped. Converting before the assignment means that a moment for which
        // this throws leaves the target as it was.
        moment.ToValue();
        target->Moment = moment;
    });
}

int OCIDateTimeGetDate(void*, TErrorHandle*, const TMomentDescriptor* source, sb2* year, ub1* month, ub1* day)
{
    Put(year, source->Moment.Year);
    Put(month, source->Moment.Month);
    Put(day, source->Moment.Day);
    return Success;
}

int OCIDateTimeGetTime(void*, TErrorHandle*, const TMomentDescriptor* source, ub1* hour, ub1* minute, ub1* second,
                       ub4* nanosecond)
{
    Put(hour, source->Moment.Hour);
    Put(minute, source->Moment.Minute);
    Put(second, source->Moment.Second);
    Put(nanosecond, source->Moment.Nanosecond);
    return Success;
}

int OCIDateTimeGetTimeZoneOffset(void*, TErrorHandle*, const TMomentDescriptor* source, sb1* hours, sb1* minutes)
{
    // The outside driver expects the sign on the hours alone.
    const int zone = ZoneOf(source->Moment);
    Put(hours, zone / 60);
    // For -330 the hours are -5 and the minutes 30. Less than an hour west, the hours are 0 and
    // cannot carry the sign, so -30 gives 0 and -30.
    Put(minutes, zone <= -60 ? -zone % 60 : zone % 60);
    return Success;
}

// Takes over the moment with its zone, or the lack of one; the target keeps its own descriptor
// type.
int OCIDateTimeConvert(void*, TErrorHandle*, const TMomentDescriptor* source, TMomentDescriptor* target)
{
    target->Moment = source->Moment;
    return Success;
}

int OCIDateTimeToText(void*, TErrorHandle* error, const TMomentDescriptor* source, const char* model, ub1 modelLength,
                      ub1 fractionDigits, const char*, std::size_t, ub4* size, char* buffer)
{
    return Guarded(error, [&] {
        const DataType type = source->Type == HandleType::TimestampTz ? DataType::TimestampTz : DataType::Timestamp;
        // A model of length 0 means the default one for the type, taken from fresh NLS settings
        // and not from a session.
        const std::string text = source->Moment.Format(
            modelLength > 0 ? TextOf(model, modelLength) : TNlsSettings().ModelFor(type), fractionDigits);
        // The size comes in as the buffer's capacity and goes out as the text's length, capped at
        // that capacity, so the copy has to come first.
        CopyTerminated(text, buffer, *size);
        *size = static_cast<ub4>(std::min<std::size_t>(text.size(), *size));
    });
}

int OCIDateTimeIntervalAdd(void*, TErrorHandle* error, const TMomentDescriptor* source, const TIntervalDescriptor* step,
                           TMomentDescriptor* target)
{
    return Guarded(error, [&] {
        // Months are added before seconds, since a month has no fixed length. A day-second
        // interval has 0 months and skips that step.
        const TMoment start =
            step->Interval.Months == 0 ? source->Moment : source->Moment.PlusMonths(step->Interval.Months);
        target->Moment = start.Plus(step->Interval.Seconds, step->Interval.Nanoseconds);
    });
}

int OCIDateTimeSubtract(void*, TErrorHandle*, const TMomentDescriptor* later, const TMomentDescriptor* earlier,
                        TIntervalDescriptor* target)
{
    // Taking off the offset makes moments of different zones comparable: 12:00 at +02:00 and 10:00
    // at +00:00 are the same instant.
    const auto instant = [](const TMoment& moment) { return moment.Seconds() - ZoneOf(moment) * 60; };
    TInterval span{0, instant(later->Moment) - instant(earlier->Moment),
                   later->Moment.Nanosecond - earlier->Moment.Nanosecond};
    // Makes both parts agree in sign. A span of 2 s and -700000000 ns becomes 1 s and 300000000
    // ns; -2 s and 700000000 ns becomes -1 s and -300000000 ns. With 0 seconds the nanoseconds
    // keep their own sign.
    const int borrow = span.Seconds > 0 && span.Nanoseconds < 0 ? 1 : span.Seconds < 0 && span.Nanoseconds > 0 ? -1 : 0;
    target->Interval = {0, span.Seconds - borrow, span.Nanoseconds + borrow * NanosecondsPerSecond};
    return Success;
}

int OCIIntervalSetYearMonth(void*, TErrorHandle*, sb4 years, sb4 months, TIntervalDescriptor* target)
{
    // Widened before the multiplication, so that a large number of years does not overflow 32
    // bits. 2 years and 3 months are stored as 27.
    target->Interval = {.Months = sb8{years} * 12 + months};
    return Success;
}

int OCIIntervalGetYearMonth(void*, TErrorHandle*, sb4* years, sb4* months, const TIntervalDescriptor* source)
{
    // Division truncates toward zero, so both parts carry the sign: -18 months give -1 year and -6
    // months.
    Put(years, source->Interval.Months / 12);
    Put(months, source->Interval.Months % 12);
    return Success;
}

int OCIIntervalSetDaySecond(void*, TErrorHandle*, sb4 days, sb4 hours, sb4 minutes, sb4 seconds, sb4 nanoseconds,
                            TIntervalDescriptor* target)
{
    // 1 day, 2:03:04 is stored as 93784 seconds. The parts are not held to their usual ranges: 90
    // minutes are accepted and read back as 1 hour and 30 minutes.
    target->Interval = {0, days * SecondsPerDay + (sb8{hours} * 60 + minutes) * 60 + seconds, nanoseconds};
    return Success;
}

int OCIIntervalGetDaySecond(void*, TErrorHandle*, sb4* days, sb4* hours, sb4* minutes, sb4* seconds, sb4* nanoseconds,
                            const TIntervalDescriptor* source)
{
    // The reverse of the sum above: 93784 gives 1, 2, 3 and 4. A negative interval gives negative
    // parts.
    const sb8 all = source->Interval.Seconds;
    Put(days, all / SecondsPerDay);
    Put(hours, all / 3600 % 24);
    Put(minutes, all / 60 % 60);
    Put(seconds, all % 60);
    Put(nanoseconds, source->Interval.Nanoseconds);
    return Success;
}

// The length comes in as the capacity and goes out as the length needed, also on failure, so the
// caller can try again with a larger buffer. An 18-character ROWID with a capacity of 10 sets 18
// and copies nothing. No terminator is written.
int OCIRowidToChar(const TRowidDescriptor* rowid, char* buffer, ub2* length, TErrorHandle* error)
{
    const bool fits = rowid->Text.size() <= *length;
    if (fits)
        rowid->Text.copy(buffer, *length);
    *length = static_cast<ub2>(rowid->Text.size());
    return fits ? Success : Report(error, EServerError(Ora::FetchedNull));
}
}
