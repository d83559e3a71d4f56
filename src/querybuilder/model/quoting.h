#pragma once

// Quoting of names and texts by a pair of quote characters given by the caller: the same character twice (the double
// quote) or an opening and a closing one (square brackets).

#include <QString>

namespace quillon {

/// The text in the quotes; with equal quotes every quote inside is doubled, with a pair nothing is doubled.
QString QuoteName(const QString& text, QChar open, QChar close);
/// The text as it stands when it is already enclosed in the quotes, else QuoteName.
QString EnsureQuoted(const QString& text, QChar open, QChar close);
/// A text longer than one character that starts with the opening quote, without its quotes. With equal quotes the
/// text runs to the quote that closes the opening one, each doubled quote before it standing for one, and whatever
/// follows that quote is dropped; with a pair the text must end with the closing quote. Any other text comes back as
/// it stands.
QString UnquoteName(const QString& text, QChar open, QChar close);

} // namespace quillon
