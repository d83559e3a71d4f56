#pragma once

// Shaping names, durations and long texts for display.

#include <QString>
#include <QStringList>

namespace quillon {

/// "999 ms", "1.000 sec", "00:01:00" or "1 days 01:00:00".
QString FormatElapsedTime(qint64 milliseconds);
/// "h:nn:ss", the hours not bounded by a day: the clock of a long run.
QString FormatElapsedSeconds(qint64 seconds);

/// The text on one line: every run of CR and LF becomes one blank.
QString JoinLinesWithBlanks(const QString& text);
QString RemoveTrailingDots(QString text);
/// Strips one enclosing pair of quotes.
QString RemoveQuotes(const QString& text, QChar quote = u'"');
/// A caption without its "&" marks; "&&" becomes "&".
QString StripHotkey(const QString& caption);
/// A text that a menu or a button shows as it stands: each "&" is doubled, so that none marks a hotkey.
QString EscapeHotkeys(QString text);

/// Lower case but for the first character and the parts in "", '' or []; a text beyond ASCII keeps its case. Trailing
/// dots are removed.
QString LowerCaseOutsideQuotes(const QString& name);

/// The part before the first dot; empty when there is none.
QString ExtractSchemaPrefix(const QString& name);
/// The part after the first dot; the whole name when there is none.
QString RemoveSchemaPrefix(const QString& name);

/// Cuts a long text at its first blank between two positions, else at the second, and appends dots.
QString ShortenWithEllipsis(const QString& text, qsizetype start, qsizetype end);

/// A command's caption as a link of the navigation bar: in sentence case, but for the given phrases.
QString MakeNavItemCaption(const QString& text, const QStringList& keepCaseWords);

/// After how many bytes of a file of this size its progress is reported.
qint64 ProgressStep(qint64 size);

} // namespace quillon
