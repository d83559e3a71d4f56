#pragma once

// How the texts of a source are read, and reworked column by column, on their way to the destination.

#include "foundation/format_settings.h"

namespace quillon {

/// The conventions of a whole run. A new one has the user's separators and date and time formats.
struct TFennickFormats : TFormatSettings {
    TFennickFormats();

    /// These lists are searched without regard to case.
    QStringList BooleanTrue;
    QStringList BooleanFalse;
    QStringList NullValues;

    bool operator==(const TFennickFormats&) const = default;
};

// The ordinals of these are stored.
enum class TQuoteAction { qaNone, qaAdd, qaRemove };
enum class TFennickCharCase { iccNone, iccUpper, iccLower, iccUpperFirst, iccUpperFirstWord };
enum class TFennickCharSet { icsNone, icsAnsi, icsOem };
enum class TFennickFunctions { ifNone, ifDate, ifTime, ifDateTime, ifLongFileName, ifShortFileName };
using enum TQuoteAction;
using enum TFennickCharCase;
using enum TFennickCharSet;
using enum TFennickFunctions;

/// In both texts "#13" stands for a carriage return and "#10" for a line feed.
struct TFennickReplacement {
    QString TextToFind;
    QString ReplaceWith;
    bool IgnoreCase = false;

    QString DisplayText() const;
    bool operator==(const TFennickReplacement&) const = default;
};

using TFennickReplacements = QList<TFennickReplacement>;

/// The rules of one destination column. In the constant, null and default values, "''" stands for the empty text.
struct TFennickFieldFormat {
    QString FieldName;
    qint64 GeneratorValue = 0;
    /// 0: no generator.
    int GeneratorStep = 0;
    QString ConstantValue;
    QString NullValue;
    QString DefaultValue;
    QString LeftQuote;
    QString RightQuote;
    TQuoteAction QuoteAction = qaNone;
    TFennickCharCase CharCase = iccNone;
    TFennickCharSet CharSet = icsNone;
    TFennickReplacements Replacements;
    TFennickFunctions Functions = ifNone;
    QStringList Script;

    QString ApplyReplacements(QString value) const;
    /// Applies all rules but the script and the generator: default, constant, function, replacements, quotes, case and
    /// character set, in this order. A default or constant is not subject to the replacements.
    QString Apply(QString value, const TFormatSettings& settings, const QString& fileName) const;

    bool operator==(const TFennickFieldFormat&) const = default;
};

class TFennickFieldFormats : public QList<TFennickFieldFormat> {
public:
    using QList::QList;

    TFennickFieldFormat& Add(const QString& fieldName) { return emplace_back(TFennickFieldFormat{fieldName}); }
    /// Ignores case; -1 when there is none.
    int IndexOf(const QString& fieldName) const;
};

/// The running number of a column.
struct TFennickGenerator {
    qint64 Value = 0;
    qint64 Step = 0;
    bool First = true;

    qint64 Next();
};

} // namespace quillon
