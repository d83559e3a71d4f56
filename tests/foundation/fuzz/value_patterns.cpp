// The first line is a pattern, and the rest a text to be read and written with it.

#include "foundation/date_pattern.h"
#include "foundation/number_pattern.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillon;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString pattern = input.section(u'\n', 0, 0);
    const QString text = input.section(u'\n', 1);
    const TFormatSettings& settings = TFormatSettings::Invariant();

    const TNumberPattern number(pattern, settings);
    number.FormatDecimal(number.Parse(text).value_or(text));
    const TDateTimePattern date(pattern, settings);
    if (const auto value = TextToFloat(text, settings)) {
        number.Format(*value);
        date.Format(*value);
    }
    for (const auto& value : {date.Parse(text), ParseDateTime(text, settings)})
        if (value)
            date.Format(*value);
    return 0;
}
