#pragma once

#include "netfiles/parameter.h"

#include <functional>

namespace quillon {

/// The parameter tree of an Oracle Net file, read from its text and written back. Writing keeps every character
/// outside the parameters that were changed. Lines end with CR LF.
class TOraFileParser {
public:
    /// Replaces the tree. False when the text is malformed; the tree is then empty. A text of nothing but blanks and
    /// comments is well formed. Throws ETooLargeRecursion for absurd nesting.
    bool Parse(const QString& text);
    /// The same, handing each top-level parameter to `read` as soon as it stands in the tree, while what it was read
    /// from is still at hand. What `read` throws ends the parsing and leaves the tree incomplete.
    bool Parse(const QString& text, const std::function<void(TOraFileParameter&)>& read);

    /// The line at which the last Parse() failed.
    qsizetype ErrorLine() const { return m_errorLine; }

    QString Text() const;

    TOraFileParameter& Root() { return m_root; }
    const TOraFileParameter& Root() const { return m_root; }

private:
    TOraFileParameter m_root;
    /// What stands before the first parameter, the comments after the last, and the blanks after those.
    QString m_header;
    QString m_footer;
    QString m_ending = "\r\n";
    qsizetype m_errorLine = 0;
};

/// A parameter on one line, without enclosing parentheses: "A = (B = 1) (C = 2)".
QString ParameterLine(const TOraFileParameter& parameter);

/// The text with each run of white space made one blank, and none at its ends.
QString NormalizeSpaces(const QString& text);

} // namespace quillon
