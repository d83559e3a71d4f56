/*
 * Fills a group of format options with the defaults of the export library and copies such a group
 * back into the library's form.
 */
#include "exportlib/format_options.h"

#include "exportlib/export_formats.h"

namespace quillon {

TExportFormats::TExportFormats()
{
    // BooleanTrue, BooleanFalse and NullString are not taken from the library; they keep the
    // defaults of their declarations.
    const TZundelFormats library;
    IntegerFormat.SetDefault(library.IntegerFormat());
    FloatFormat.SetDefault(library.FloatFormat());
    DateFormat.SetDefault(library.DateFormat());
    TimeFormat.SetDefault(library.TimeFormat());
    DateTimeFormat.SetDefault(library.DateTimeFormat());
    CurrencyFormat.SetDefault(library.CurrencyFormat());
    DecimalSeparator.SetDefault(library.DecimalSeparator());
    ThousandSeparator.SetDefault(library.ThousandSeparator());
    DateSeparator.SetDefault(library.DateSeparator());
    TimeSeparator.SetDefault(library.TimeSeparator());
}

void TExportFormats::ApplyTo(TZundelFormats& formats) const
{
    // A separator's setter may rewrite formats that are already there, so the setter of a new
    // format belongs below these four lines.
    formats.SetDecimalSeparator(DecimalSeparator);
    formats.SetThousandSeparator(ThousandSeparator);
    formats.SetDateSeparator(DateSeparator);
    formats.SetTimeSeparator(TimeSeparator);
    formats.SetIntegerFormat(IntegerFormat);
    formats.SetFloatFormat(FloatFormat);
    formats.SetDateFormat(DateFormat);
    formats.SetTimeFormat(TimeFormat);
    formats.SetDateTimeFormat(DateTimeFormat);
    formats.SetCurrencyFormat(CurrencyFormat);
    formats.SetBooleanTrue(BooleanTrue);
    formats.SetBooleanFalse(BooleanFalse);
    formats.SetNULLString(NullString);
}

} // namespace quillon
