#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

/// The line end of generated text.
inline const QString CrLf = QStringLiteral("\r\n");

/// Equality without regard to case.
inline bool SameText(QAnyStringView left, QAnyStringView right)
{
    return QAnyStringView::compare(left, right, Qt::CaseInsensitive) == 0;
}

/// The text between quotes, with the quotes inside it doubled. Every SQL string literal is made here.
QString QuoteStringLiteral(const QString& text, QChar quote = u'\'');
/// Appends the text as QuoteStringLiteral() gives it, without making strings on the way.
void AppendQuoted(QString& to, QStringView text, QChar quote);
/// The digits of a whole number, written over `text`: a column of them then needs no new string for each row.
void WriteWhole(qint64 number, QString& text);

/// The reverse of QuoteStringLiteral(); a text that is not between such quotes comes back as it is.
QString UnquoteStringLiteral(const QString& text, QChar quote = u'\'');

/// The text without the blanks and control characters at its ends.
QString TrimText(QStringView text);
/// The same as a view into the text.
QStringView TrimmedView(QStringView text);
QString TrimLeft(QStringView text);
QString TrimRight(QStringView text);

/// The text without white space at its ends and without the one semicolon that may end it then, as a statement is
/// sent.
QString WithoutFinalSemicolon(QStringView text);

/// The text without the line breaks, blanks and tabs at its end.
QString TrimTrailingLineBreaks(QStringView text);

/// The lines of a text, ended by CR LF, LF or CR. A last line end starts no further line.
QStringList SplitLines(QStringView text);
/// The text up to its first CR or LF; all of it when it has none.
QString FirstLine(QStringView text);

/// The lines as one text, each followed by CR LF.
QString JoinLines(const QStringList& lines);
/// The text with each LF, alone or after a CR, as CR LF; a CR alone stays.
QString WithCrLf(QString text);

/// The items joined by commas; an item with a comma, a double quote or white space stands in double quotes.
QString ToCommaText(const QStringList& items);

/// The items of a comma text. Outside double quotes, white space parts items as a comma does.
QStringList FromCommaText(QStringView text);

} // namespace quillon
