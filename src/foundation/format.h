#pragma once

#include <QString>

#include <array>
#include <concepts>
#include <span>
#include <type_traits>
#include <variant>

namespace quillon {

/// One argument of Format(): a text, a whole number, an enumerator or a floating-point number.
struct TFormatArgument {
    TFormatArgument(QString text) : Value(std::move(text)) {}
    TFormatArgument(QStringView text) : Value(text.toString()) {}
    TFormatArgument(QLatin1String text) : Value(QString(text)) {}
    TFormatArgument(const char* text) : Value(QString::fromUtf8(text)) {}
    TFormatArgument(const char16_t* text) : Value(QString::fromUtf16(text)) {}
    TFormatArgument(QChar character) : Value(QString(character)) {}
    TFormatArgument(char character) : Value(QString(QLatin1Char(character))) {}
    TFormatArgument(std::floating_point auto number) : Value(static_cast<double>(number)) {}
    template <class T>
        requires std::integral<T> || std::is_enum_v<T>
    TFormatArgument(T number) : Value(static_cast<qint64>(number))
    {
    }
    /// An option or a property stands for its value.
    template <class T>
        requires std::is_class_v<T> && requires(const T& holder) { TFormatArgument(holder.Get()); }
    TFormatArgument(const T& holder) : TFormatArgument(holder.Get())
    {
    }

    std::variant<QString, qint64, double> Value;
};

/// Format() for a list of arguments that is made at run time.
QString FormatList(QStringView pattern, std::span<const TFormatArgument> arguments);

/// Fills the marks "%[index:][-][width][.precision]type" of a pattern in one pass, so that a "%" inside an argument
/// stays as it is. Types: s (any argument), d and u (whole number; the precision pads with zeros), x (hexadecimal),
/// f, n (with thousands separators), e and g. "%%" is a percent sign, and "*" takes a width or precision from the
/// arguments. Throws EConvertError when a mark is malformed or has no fitting argument.
template <class... Args>
QString Format(const QString& pattern, const Args&... args)
{
    const std::array<TFormatArgument, sizeof...(Args)> arguments{TFormatArgument(args)...};
    return FormatList(pattern, arguments);
}

} // namespace quillon
