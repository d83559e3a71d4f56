#pragma once

#include "sqltext/format/format_options.h"
#include "sqltext/format/string_builder.h"

namespace quillon::sqlformat {

/// Lays out a SELECT, INSERT, UPDATE, DELETE or EXECUTE: clause words start lines, their lists are aligned, subqueries
/// are indented, and words get the chosen case.
class TQueryLayout {
public:
    TQueryLayout(const TSQLFormatOptions& options, TSimpleSqlParser& parser, TStringBuilder& output);

    bool InQuery() const { return m_state.InQuery; }
    /// Writes the query's first word after the given white space. Further clause words stand at the indent or, without
    /// one, under that word; firstColumn is where the output's first line starts in the document.
    void Start(TPiece lead, std::optional<qsizetype> indent, qsizetype firstColumn = 0);
    /// Writes the current token, or the whole subquery that starts with it.
    void Continue();
    void End() { m_state = {}; }

private:
    /// What a subquery has of its own.
    struct TLevel {
        TBigTokenKind Clause = bkNoSection;
        bool ClauseBreak = false;
        bool ClauseInLine = false;
        int BracketDepth = 0;
        QString BaseIndent;
        QString ListIndent;
    };
    struct TState : TLevel {
        bool InQuery = false;
        bool AtLineStart = true;
        bool SubQueryPending = false;
        int SubQueryDepth = 0;
        std::vector<qsizetype> CaseIndents;
    };

    bool Has(TOption option) const { return m_options.Option.Contains(option); }
    void WriteToken(bool formatted);
    void FormatSubQuery();
    void ReadQueryToken();
    void EnterClause();
    void SetListIndent();

    TPiece Compose(bool formatted);
    QString Separator() const;
    QString CasedText() const;
    bool BreaksLists() const;
    void ComposeSection(TPiece& piece);
    void ComposeComma(TPiece& piece, bool formatted);
    void ComposeOpenBracket(TPiece& piece, bool formatted) const;
    void ComposeLogical(TPiece& piece, bool formatted);
    void ComposeComment(TPiece& piece);
    void ComposeCaseWord(TPiece& piece, bool formatted, bool atLineStart);
    bool NextStartsLine(bool formatted) const;

    const TSQLFormatOptions& m_options;
    TSimpleSqlParser& m_parser;
    TStringBuilder& m_output;
    TState m_state;
};

} // namespace quillon::sqlformat
