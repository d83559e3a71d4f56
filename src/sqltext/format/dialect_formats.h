/*
 * Declares the SQL Server, PostgreSQL, InterBase and DB2 formatters as sets of overrides that the
 * TSQLFormat engine calls while it walks through the tokens. The first two also carry state from
 * token to token; the last two change little beyond parser and block words.
 */
#pragma once

// The formatters of the dialects other than Oracle that keep the common layout. MySQL has its own.

#include "sqltext/format/sql_format.h"

namespace quillon {

class TMSSQLFormat : public TSQLFormat {
public:
    TMSSQLFormat();

protected:
    bool CanFormatQuery() const override;
    qsizetype GetRightMargin() const override;
    bool IsBlockOpenWord() const override;
    bool IsBlockCloseWord() const override;
    bool IsBlockStartWord() const override;
    // END closes a level, but the block as a whole lasts until GO.
    bool IsBlockEndWord() const override { return Is({"GO"}); }
    bool IsStatementEnd() const override { return Is({"GO", ";"}); }
    bool IsBreakBeforeWord() const override;
    bool IsWordPair() const override;
    void DetectObjectKind() override;
    void UpdateParamListState() override;
    void UpdateBlockLevel() override;

private:
    static const TKindWords MSSQLObjectWords;

    bool IsBareParameter() const;

    // Kept from the first such parameter until the kind changes.
    bool m_hasBareParameters = false; ///< the routine's parameters stand without brackets
};

/// The dollar-quoted body of a PL/pgSQL routine is formatted too.
class TPgSQLFormat : public TSQLFormat {
public:
    // FormatBody passes false to get at the code between the tags.
    explicit TPgSQLFormat(bool dollarQuoting = true);

protected:
    void StartRun() override;
    bool IsAlterWord() const override { return TSQLFormat::IsAlterWord() || Is({"SET", "COMMENT"}); }
    bool IsBlockOpenWord() const override;
    bool IsBlockCloseWord() const override;
    // The semicolons between declarations do not end a DECLARE section.
    bool IsStatementEnd() const override { return Is({";"}) && Kind() != skDeclare; }
    bool IsBreakBeforeWord() const override;
    bool IsWordPair() const override { return IsObjectWordOf(PgObjectWords); }
    bool KeepsSourceLineBreaks() const override;
    void DetectObjectKind() override;
    void UpdateParamListState() override;
    void UpdateBlockLevel() override;
    TPiece FormatDDLToken() override;

private:
    static const TKindWords PgObjectWords;

    bool IsPlPgSqlRoutine() const;
    QString FormatBody(const QString& body) const;

    // Above 0 inside an array's brackets, where commas do not split the parameter list.
    int m_squareBracketDepth = 0;
    bool m_languageIsPlPgSql = false;
};

class TIBSQLFormat : public TSQLFormat {
public:
    TIBSQLFormat();

protected:
    // Accepts each query word, even after ON.
    bool CanFormatQuery() const override { return true; }
};

class TDB2SQLFormat : public TSQLFormat {
public:
    TDB2SQLFormat();

protected:
    bool CanFormatQuery() const override { return true; }
};

} // namespace quillon
