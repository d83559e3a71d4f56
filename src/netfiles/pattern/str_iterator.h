#pragma once

#include "netfiles/pattern/grammar.h"

namespace quillon {

/// Misuse of a TStrIterator.
class EStrIterator : public EError {
public:
    using EError::EError;
};

class ERestorePosition : public EStrIterator {
public:
    ERestorePosition() : EStrIterator("Called RestorePosition method before SavePosition") {}
};

class ECurrentPosition : public EStrIterator {
public:
    ECurrentPosition() : EStrIterator("Reach end of string") {}
};

/// A cursor over one text that counts lines and columns as it goes, with a stack of places to go back to.
class TStrIterator {
public:
    /// Back to the first character; the saved places are forgotten.
    void SetText(QString text);

    const TTextPosition& Where() const { return m_at; }
    qsizetype Position() const { return m_at.Position; }
    qsizetype Line() const { return m_at.Line; }
    qsizetype Column() const { return m_at.Column; }

    bool AtEnd() const { return m_at.Position > m_text.size(); }
    /// Throws ECurrentPosition past the end.
    QChar CurrentChar() const;

    /// Steps over the current character: LF starts a line, CR takes no column. From the last character the step goes
    /// past the end without counting it, and is false.
    bool Next();
    void Skip(qsizetype count);
    /// Whether it stopped on a character outside the set.
    bool SkipWhile(const TPatternCharSet& set);
    /// Whether it stopped on a character of the set.
    bool SkipUntil(const TPatternCharSet& set);

    /// The run of characters in the set from here; the cursor stays.
    QString ReadWhile(const TPatternCharSet& set) const;
    QString Copy(qsizetype count) const { return CopyFrom(m_at.Position, count); }
    QString CopyFrom(qsizetype from, qsizetype count) const { return m_text.mid(from - 1, count); }

    void SavePosition() { m_saved.push_back(m_at); }
    /// Both throw ERestorePosition when nothing was saved.
    void RestorePosition();
    void DropPosition();

private:
    QString m_text;
    TTextPosition m_at{1, 1, 1};
    std::vector<TTextPosition> m_saved;
};

} // namespace quillon
