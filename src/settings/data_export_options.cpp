/*
 * Replaces the defaults of the export formats with ones built from the system's regional settings
 * when the object is constructed.
 */
#include "settings/data_export_options.h"

#include "foundation/format_settings.h"

namespace quillon {

TBaseDataExportOptions::TBaseDataExportOptions()
{
    const TFormatSettings& regional = TFormatSettings::System();
    // A null character would still make a string of length one, hence the test. With a comma the
    // integer format is "#,###,##0", without a separator "######0".
    const QString thousand = regional.ThousandSeparator.isNull() ? QString() : QString(regional.ThousandSeparator);
    IntegerFormat.SetDefault("#" + thousand + "###" + thousand + "##0");
    FloatFormat.SetDefault({});
    DateFormat.SetDefault(regional.ShortDateFormat);
    TimeFormat.SetDefault(regional.ShortTimeFormat);
    DateTimeFormat.SetDefault(regional.ShortDateFormat + u' ' + regional.ShortTimeFormat);
    CurrencyFormat.SetDefault({});
    NullString.SetDefault("null");
    DecimalSeparator.SetDefault(regional.DecimalSeparator);
    ThousandSeparator.SetDefault(regional.ThousandSeparator);
    DateSeparator.SetDefault(regional.DateSeparator);
    TimeSeparator.SetDefault(regional.TimeSeparator);
}

} // namespace quillon
