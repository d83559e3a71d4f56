// INSERT, UPDATE and DELETE: the target table, the columns and their values.

#include "querybuilder/model/select_parser.h"

#include "sqltext/word_set.h"

namespace quillon {

// Puts the table into Tables, whose first entry ParseDmlColumnList and ParseInsertValues then
// fill, and leaves in State what has to be read next: columns, values, the WHERE clause or nothing
// more. A DELETE may leave out FROM.
void TQBSelectParser::ParseTargetTable()
{
    if (StatementKind == qskDelete && Is("FROM"))
        Next();
    if (!IsNameStart()) {
        State = qpsError;
        return;
    }
    TQBTableDef table;
    table.SetParser(this);
    if (!ReadDottedName(table.Name))
        return;
    // MergeTable searches by alias, so a table without one has to carry its name there. An alias
    // read further down replaces it.
    table.Alias = table.Name;
    Next();
    TQBTableDef* target = MergeTable(table);
    LastTableName = target->Name;
    CurrentTableRef = target->Reference();
    // The builder supplies the columns of the table written to, for an INSERT without a column list and an UPDATE
    // without assignments.
    if (Builder && (StatementKind == qskInsert || StatementKind == qskUpdate))
        TableColumns = Builder->TableColumns(target->Name);
    if (Is("DEFAULT")) {
        Next();
        if (!Is("VALUES")) {
            State = qpsError;
            return;
        }
        Next();
        // DEFAULT VALUES has to end the statement: a keyword after it gives qpsUnexpected, other
        // text qpsError.
        State = AtEnd() ? qpsDone : (Kinds() & qtkKeyword) ? qpsUnexpected : qpsError;
        if (State == qpsDone && StatementKind == qskInsert)
            Values->DefaultValues = true;
        return;
    }
    // A name after the table is its alias, unless it is the word that opens the next clause.
    // INSERT takes none, so there a further name matches no case below and stays an error.
    if ((StatementKind == qskUpdate && (Kinds() & qtkIdentifier) && !Is("SET"))
        || (StatementKind == qskDelete && (Kinds() & qtkIdentifier) && !Is("WHERE"))) {
        target->SetAlias(AliasText());
        CurrentTableRef = target->Reference();
        Next();
    }
    // Set ahead of the switch, so that a token no case accepts ends as an error without a branch
    // of its own.
    State = qpsError;
    switch (StatementKind) {
    case qskInsert:
        if (IsChar(Token(), u'(')) {
            State = qpsColumns;
        } else if (Is("SELECT")) {
            State = qpsValues;
        } else if (Is("VALUES")) {
            // Without a column list the table's own columns become the fields, since
            // ParseInsertValues assigns values to fields by position. If TableColumns is empty,
            // there is no field to take the first value and the statement is refused there.
            for (const QString& entry : TableColumns) {
                // The column of a qualified name, without its quotes.
                const QString column = Scanner->UnquoteName(Scanner->SplitQualifier(entry).second);
                TQBFieldDef* field = target->Fields->Add();
                field->Name = column;
                field->Kind = qikField;
                field->SetAlias(column);
            }
            State = qpsValues;
        }
        break;
    case qskUpdate:
        if (Is("SET"))
            State = qpsColumns;
        break;
    case qskDelete:
        if (AtEnd())
            State = qpsDone;
        else if (Is("WHERE"))
            State = qpsWhere;
        else if (Kinds() & qtkKeyword)
            State = qpsUnexpected;
        break;
    default:
        break;
    }
}

// Joins the tokens of one value into text and leaves the token that ended it as the current one
// for the caller to check. Commas and brackets inside quotes do not count, because a token with a
// TokenQuote is no word.
QString TQBSelectParser::ReadValueText(bool insert)
{
    QString text;
    int depth = 0;
    int caseDepth = 0;
    int steps = 0;
    bool first = true;
    for (;;) {
        CountStep(steps);
        if (AtEnd())
            break;
        const bool word = Scanner->TokenQuote.isNull();
        const QString& token = Token();
        // The value can end only outside brackets and outside CASE ... END: in F(A, B), 2 the
        // first comma is read at depth 1 and kept, the second at depth 0 ends the value.
        if (word && depth == 0 && caseDepth == 0) {
            if (IsChar(token, u',') || (insert && IsChar(token, u')')))
                break;
            if ((Kinds() & qtkKeyword) && !(Kinds() & qtkFunction) && !Is("NULL") && !IsLiteralPrefix())
                break;
        }
        if (word && IsChar(token, u'('))
            ++depth;
        else if (word && IsChar(token, u')'))
            --depth;
        else if (word && IsWord(token, "CASE"))
            ++caseDepth;
        else if (word && caseDepth > 0 && IsWord(token, "END"))
            --caseDepth;
        // The blanks before the first token are dropped, those between later tokens are kept by
        // number.
        if (!first)
            text += QString(Scanner->BlankCount, u' ');
        // The token comes without its quotes, so both are put back; otherwise 'A' would turn into
        // the name A.
        if (!word)
            text += Scanner->TokenQuote + token + Scanner->CloseQuoteOf(Scanner->TokenQuote);
        else
            text += token;
        first = false;
        Next();
    }
    // In an UPDATE a stray closing bracket takes depth to -1, which also ends up here. The text is
    // still returned, so callers have to test State first.
    if (depth != 0 || caseDepth != 0)
        State = qpsError;
    return text;
}

// Reads the bracketed column list of an INSERT or the assignments of an UPDATE and adds a field to
// the target for each entry. The opening bracket or SET is the current token on entry and is
// skipped.
void TQBSelectParser::ParseDmlColumnList()
{
    TQBTableDef* target = Tables->IsEmpty() ? nullptr : Tables->Items(0);
    if (!target) {
        State = qpsError;
        return;
    }
    Next();
    int steps = 0;
    for (;;) {
        CountStep(steps);
        if (AtEnd()) {
            // The list of an INSERT has to be closed, so the end of the text is an error there; an
            // UPDATE needs at least one column.
            State = StatementKind == qskUpdate && !target->Fields->IsEmpty() ? qpsDone : qpsError;
            return;
        }
        // A column may be named like a keyword: in the list of an INSERT, or before "=" in an UPDATE.
        const bool keywordColumn = StatementKind == qskInsert || Peek() == u"=";
        if ((Kinds() & qtkKeyword) && Scanner->TokenQuote.isNull() && !Is("NULL") && !keywordColumn) {
            if (StatementKind == qskUpdate && !target->Fields->IsEmpty())
                State = Is("WHERE") ? qpsWhere : qpsUnexpected;
            else
                State = qpsError;
            return;
        }
        if (!IsNamePart()) {
            State = qpsError;
            return;
        }
        QString name = Token();
        QString qualifier;
        // Each further part pushes the last one into the qualifier: A.B.C passes through A and B
        // to the qualifier A.B and the name C.
        while (IsChar(Peek(), u'.')) {
            Next();
            Next();
            if (!IsNamePart()) {
                State = qpsError;
                return;
            }
            qualifier = qualifier.isEmpty() ? name : qualifier + u'.' + name;
            name = Token();
        }
        // A qualifier has to name the target table itself; its alias is accepted in an UPDATE
        // alone. The field keeps the bare column name.
        if (!qualifier.isEmpty() && !Tables->SameName(qualifier, target->Name)
            && !(StatementKind == qskUpdate && Tables->SameName(qualifier, target->Alias))) {
            State = qpsError;
            return;
        }
        Next();
        QString value;
        if (StatementKind == qskUpdate) {
            if (!IsChar(Token(), u'=')) {
                State = qpsError;
                return;
            }
            Next();
            value = ReadValueText(false);
            // Emptiness has to be tested before NULL is cleared below, because from then on an
            // empty ValueText means NULL, and TQBFieldDef::GetSQL writes it back that way.
            if (State == qpsError || value.isEmpty()) {
                State = qpsError;
                return;
            }
            if (value.compare(FormatKeyword(QStringLiteral("NULL")), Qt::CaseInsensitive) == 0)
                value.clear();
        }
        // Added after the value has been read, so a failed assignment leaves no field behind.
        TQBFieldDef* field = target->Fields->Add();
        field->Name = name;
        field->Kind = qikField;
        field->SetAlias(name);
        field->ValueText = value;
        if (IsChar(Token(), u',') && Scanner->TokenQuote.isNull()) {
            Next();
            continue;
        }
        if (StatementKind == qskInsert) {
            if (!IsChar(Token(), u')')) {
                State = qpsError;
                return;
            }
            Next();
            State = Is("VALUES") || Is("VALUE") || Is("SELECT") ? qpsValues : qpsError;
            return;
        }
        if (AtEnd()) {
            State = qpsDone;
            return;
        }
        State = Is("WHERE") ? qpsWhere : (Kinds() & qtkKeyword) ? qpsUnexpected : qpsError;
        return;
    }
}

// Fills the fields of the target by position from one bracketed row, or hands a SELECT over to a
// page of its own.
void TQBSelectParser::ParseInsertValues()
{
    TQBTableDef* target = Tables->IsEmpty() ? nullptr : Tables->Items(0);
    if (!target) {
        State = qpsError;
        return;
    }
    if (Is("SELECT")) {
        const qsizetype start = Scanner->TokenStart;
        const int line = Scanner->TokenLine;
        const int column = Scanner->TokenColumn;
        // The page gets the rest of the text together with its place in this one. The loop below
        // then skips the same tokens here, as they belong to the page.
        TQBSelectParser* page = ParseSubquery(Scanner->Text.mid(start), start, line, column, false);
        if (!page) {
            State = qpsError;
            return;
        }
        Values->IsSubquery = true;
        Values->SubqueryParser = page;
        while (!AtEnd())
            Next();
        State = qpsDone;
        return;
    }
    Next();
    if (!IsChar(Token(), u'(')) {
        State = qpsError;
        return;
    }
    Next();
    int index = 0;
    int steps = 0;
    for (;;) {
        CountStep(steps);
        const QString value = ReadValueText(true);
        // An empty value, as between the commas of (1, , 2), is an error, and so is a value beyond
        // the last column.
        if (State == qpsError || value.isEmpty() || index >= target->Fields->Count()) {
            State = qpsError;
            return;
        }
        target->Fields->Items(index++)->ValueText =
            value.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0 ? QString() : value;
        if (IsChar(Token(), u',') && Scanner->TokenQuote.isNull()) {
            Next();
            continue;
        }
        if (!IsChar(Token(), u')')) {
            State = qpsError;
            return;
        }
        break;
    }
    Next();
    // The counts must agree and nothing may follow the bracket: three columns with VALUES (1, 2)
    // leave index at 2 and give an error, and so does a second row.
    State = AtEnd() && index == target->Fields->Count() ? qpsDone : qpsError;
}

} // namespace quillon
