#pragma once

#include "sqltext/tokens/simple_parser.h"

namespace quillon::sqlformat {

/// A token with the white space that the layout wants before it.
struct TPiece {
    QString Lead; ///< white space, which may hold line breaks
    QString Text;
    bool NewLine = false;    ///< it starts a line, whether or not the piece before has asked for that
    bool BreakAfter = false; ///< the next piece starts a line
};

/// That many blanks, within reason.
QString Blanks(qsizetype count);

/// The text of a token without the line end of a line comment, which belongs to the layout.
QStringView TextWithoutLineEnd(const TBigToken& token);

/// The formatter's output. Every token passes through here, and whatever a layout asks for, it does not let the white
/// space change what the text means: it keeps ":=" whole, words apart, a line comment closed, a slash line alone and
/// the signs that would make a line of a script mean more off the end of one.
class TStringBuilder {
public:
    explicit TStringBuilder(const TSimpleSqlParser& parser) : m_parser(parser) {}

    QString LineEnd;
    QString WrapIndent;
    bool UseWrapIndent = true;
    /// SQL*Plus reads the text by lines: it joins the next line to one that ends in a hyphen, and a line of a lone
    /// slash or period ends a statement. So no line ends in a minus sign, nor holds a slash or a period alone.
    bool ReadByLines = false;
    qsizetype RightMargin = 0;

    void Clear();
    /// Writes the parser's current token, on a new line when it would pass the right margin.
    void Add(TPiece piece);
    /// Writes it as the source has it.
    void Copy();
    void ForceLineBreak() { m_pendingBreak = true; }

    const QString& Text() const { return m_text; }
    bool PendingBreak() const { return m_pendingBreak; }
    bool IsOnFirstLine() const { return m_lineStart == 0; }
    qsizetype LineLength() const { return m_text.size() - m_lineStart; }
    /// The column of the last piece's text, counted from 0.
    qsizetype LastPieceColumn() const { return m_lastPieceColumn; }
    /// The column of the innermost open bracket; negative when there is none.
    qsizetype BracketColumn() const { return m_bracketColumns.empty() ? -1 : m_bracketColumns.back(); }

private:
    void Write(TPiece piece, bool mayWrap);
    void KeepMeaning(TPiece& piece) const;
    void Wrap(TPiece& piece, bool attached, bool keepsLead);
    void Append(QStringView text);
    void TrackBrackets();

    const TSimpleSqlParser& m_parser;
    QString m_text;
    qsizetype m_lineStart = 0;
    qsizetype m_runStart = 0; ///< where the pieces start that must move to a new line together
    qsizetype m_lastPieceColumn = 0;
    std::vector<qsizetype> m_bracketColumns;
    bool m_pendingBreak = false;
    bool m_wrapped = false;
};

} // namespace quillon::sqlformat
