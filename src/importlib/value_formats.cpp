/*
 * Turns the raw text of a field into the text to import. Apply runs its steps in a fixed order:
 * default for a null, constant, function, replacements, quotes, letter case, character set. A
 * constant displaces a default, and a function displaces both. The last three steps work on
 * whatever value came out of the earlier ones.
 */
#include "importlib/value_formats.h"

#include "foundation/file_names.h"
#include "foundation/text.h"
#include "importlib/import_messages.h"
#include "importlib/import_text.h"

namespace quillon {
namespace {

QString Unmarked(const QString& value)
{
    // An empty setting counts as not set, so two single quotes are the way to ask for an empty
    // text.
    return value == u"''" ? QString() : value;
}

QString WithLineBreaks(QString text)
{
    // The text #13#10 becomes CR LF. Digits that follow do not matter: #100 becomes LF and a 0.
    return text.contains(u'#') ? text.replace("#10", "\n").replace("#13", "\r") : text;
}

QString ValueOfFunction(TFennickFunctions function, const TFormatSettings& settings, const QString& fileName)
{
    if (function == ifLongFileName || function == ifShortFileName)
        return function == ifLongFileName ? fileName : ExtractFileName(fileName);
    const QString pattern = function == ifDate   ? settings.ShortDateFormat
                            : function == ifTime ? settings.LongTimeFormat
                                                 : settings.ShortDateFormat + u' ' + settings.LongTimeFormat;
    return FormatDateTime(pattern, QDateTime::currentDateTime(), settings);
}

QString InCase(const QString& value, TFennickCharCase charCase)
{
    switch (charCase) {
    case iccUpper:
        return value.toUpper();
    case iccLower:
        return value.toLower();
    case iccUpperFirst:
        return UpperFirst(value);
    case iccUpperFirstWord:
        return UpperFirstOfWords(value);
    default:
        return value;
    }
}

QString InCharSet(const QString& value, TFennickCharSet charSet)
{
    if (charSet == icsNone)
        return value;
    thread_local TTextConverter ansi = AnsiConverter();
    thread_local std::optional<TTextConverter> oem = TTextConverter::ForCodePage(GetOemCodePage());
    if (!oem)
        return value;
    // This changes the characters themselves: the bytes of one code page are read as if they
    // belonged to the other.
    return charSet == icsAnsi ? oem->Decode(ansi.Encode(value)) : ansi.Decode(oem->Encode(value));
}

} // namespace

TFennickFormats::TFennickFormats()
    : TFormatSettings(System()),
      BooleanTrue{FennickMessage(ImportMessage::True)},
      BooleanFalse{FennickMessage(ImportMessage::False)},
      NullValues{FennickMessage(ImportMessage::Null)}
{
}

QString TFennickReplacement::DisplayText() const
{
    return Format("%s - %s", TextToFind, ReplaceWith);
}

QString TFennickFieldFormat::ApplyReplacements(QString value) const
{
    // Each rule sees the result of the one before, so a to b and then b to c turn a into c. An
    // empty search text is passed over, since Qt would match it between all characters.
    for (const TFennickReplacement& replacement : Replacements)
        if (!replacement.TextToFind.isEmpty())
            value.replace(WithLineBreaks(replacement.TextToFind), WithLineBreaks(replacement.ReplaceWith),
                          replacement.IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return value;
}

QString TFennickFieldFormat::Apply(QString value, const TFormatSettings& settings, const QString& fileName) const
{
    // A null value of two single quotes matches an empty text. Unless both a default and a null
    // value are set, nothing is replaced.
    const bool takesDefault = !DefaultValue.isEmpty() && !NullValue.isEmpty()
                              && (SameText(value, Unmarked(NullValue)) || SameText(value, NullValue));
    if (takesDefault)
        value = Unmarked(DefaultValue);
    if (!ConstantValue.isEmpty())
        value = Unmarked(ConstantValue);
    if (Functions != ifNone)
        value = ValueOfFunction(Functions, settings, fileName);
    // Defaults and constants are exempt from the replacements, while a source text goes through
    // them.
    if (!takesDefault && ConstantValue.isEmpty())
        value = ApplyReplacements(std::move(value));
    if (QuoteAction != qaNone)
        value =
            QuoteAction == qaAdd ? AddQuotes(value, LeftQuote, RightQuote) : RemoveQuotes(value, LeftQuote, RightQuote);
    return InCharSet(InCase(value, CharCase), CharSet);
}

int TFennickFieldFormats::IndexOf(const QString& fieldName) const
{
    for (int index = 0; index < size(); ++index)
        if (SameText(at(index).FieldName, fieldName))
            return index;
    return -1;
}

qint64 TFennickGenerator::Next()
{
    // While First is set, the call gives Value itself: from 10 with a step of 5 come 10, 15 and
    // 20. Unsigned addition lets an overflow wrap, where a signed one would be undefined.
    if (!std::exchange(First, false))
        Value = qint64(quint64(Value) + quint64(Step));
    return Value;
}

} // namespace quillon
