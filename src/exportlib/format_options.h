#pragma once

// The data formats of an export as a group of options, which templates and the settings store. One group serves each
// place that keeps such formats: the export that is being set up, and the defaults of the next one.

#include "foundation/option.h"

namespace quillon {

class TZundelFormats;

/// How an export writes its values: the formats of numbers, dates, Booleans and nulls, and the four separators.
/// It is a value, and may be copied to the thread that runs the export.
struct TExportFormats : TSettingsGroup {
    /// With the defaults of the export library, and so of the user's locale; the null text is empty.
    TExportFormats();

    Option<QString> IntegerFormat{this, "IntegerFormat"};
    Option<QString> FloatFormat{this, "FloatFormat"};
    Option<QString> DateFormat{this, "DateFormat"};
    Option<QString> TimeFormat{this, "TimeFormat"};
    Option<QString> DateTimeFormat{this, "DateTimeFormat"};
    Option<QString> CurrencyFormat{this, "CurrencyFormat"};
    Option<QString> BooleanTrue{this, "BooleanTrue", "true"};
    Option<QString> BooleanFalse{this, "BooleanFalse", "false"};
    Option<QString> NullString{this, "NullString"};
    Option<QChar> DecimalSeparator{this, "DecimalSeparator"};
    Option<QChar> ThousandSeparator{this, "ThousandSeparator"};
    Option<QChar> DateSeparator{this, "DateSeparator"};
    Option<QChar> TimeSeparator{this, "TimeSeparator"};

    /// Into the export library's form, through its setters: the separators first, so that they rewrite none of the
    /// formats that are set after them.
    void ApplyTo(TZundelFormats& formats) const;
};

/// The nine formats that are texts, in the order of the wizard's fields.
inline constexpr Option<QString> TExportFormats::*ExportFormatTexts[] = {
    &TExportFormats::IntegerFormat, &TExportFormats::FloatFormat,    &TExportFormats::DateFormat,
    &TExportFormats::TimeFormat,    &TExportFormats::DateTimeFormat, &TExportFormats::CurrencyFormat,
    &TExportFormats::BooleanTrue,   &TExportFormats::BooleanFalse,   &TExportFormats::NullString,
};

/// The four separators, in the order of the wizard's fields.
inline constexpr Option<QChar> TExportFormats::*ExportFormatSeparators[] = {
    &TExportFormats::DecimalSeparator,
    &TExportFormats::ThousandSeparator,
    &TExportFormats::DateSeparator,
    &TExportFormats::TimeSeparator,
};

} // namespace quillon
