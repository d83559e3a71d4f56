#pragma once

#include "foundation/option.h"

namespace quillon {

/// The formats that the export wizards start with. Those without a default here take the regional ones.
struct TBaseDataExportOptions : TSettingsGroup {
    TBaseDataExportOptions();

    Option<QString> IntegerFormat{this, "IntegerFormat"};
    Option<QString> FloatFormat{this, "FloatFormat"};
    Option<QString> DateFormat{this, "DateFormat"};
    Option<QString> TimeFormat{this, "TimeFormat"};
    Option<QString> DateTimeFormat{this, "DateTimeFormat"};
    Option<QString> CurrencyFormat{this, "CurrencyFormat"};
    Option<QString> BooleanFalse{this, "BooleanFalse", "false"};
    Option<QString> BooleanTrue{this, "BooleanTrue", "true"};
    Option<QString> NullString{this, "NullString", "null"};
    Option<QChar> DecimalSeparator{this, "DecimalSeparator"};
    Option<QChar> ThousandSeparator{this, "ThousandSeparator"};
    Option<QChar> DateSeparator{this, "DateSeparator"};
    Option<QChar> TimeSeparator{this, "TimeSeparator"};
    Option<bool> AutoSaveFormat{this, "AutoSaveFormat", true};
};

} // namespace quillon
