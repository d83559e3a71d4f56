#pragma once

// The look-up of user-visible texts. It may be used from any thread.

#include "foundation/format.h"

#include <functional>

namespace quillon {

/// The section of a language file that holds the texts of the code.
inline constexpr char MessageStringsSection[] = "Message Strings";

/// Answers the translation of an identifier, or the default text. It is called on whichever thread needs the text.
using TLocalizedTextHook =
    std::function<QString(const QString& identifier, const QString& defaultText, const QString& section)>;

void SetLocalizedTextHook(TLocalizedTextHook hook);

/// The text of the active language; the default when it has none.
QString GetLocalizedText(const QString& identifier, const QString& defaultText,
                         const QString& section = MessageStringsSection);

/// The identifier that Tr() looks a text up by: "s", its first words, and a checksum unless it is one plain word.
QString IdentifierOfText(const QString& english);

QString FormatLocalizedList(const QString& identifier, const QString& defaultText,
                            std::span<const TFormatArgument> arguments);

/// The localized text with its marks filled; the bare text when a translation's marks do not fit the arguments.
template <class... Args>
QString FormatLocalizedText(const QString& identifier, const QString& defaultText, const Args&... args)
{
    const std::array<TFormatArgument, sizeof...(Args)> arguments{TFormatArgument(args)...};
    return FormatLocalizedList(identifier, defaultText, arguments);
}

/// The translation of a text that has no identifier of its own.
QString Tr(const QString& english);

template <class First, class... Rest>
QString Tr(const QString& english, const First& first, const Rest&... rest)
{
    return FormatLocalizedText(IdentifierOfText(english), english, first, rest...);
}

} // namespace quillon
