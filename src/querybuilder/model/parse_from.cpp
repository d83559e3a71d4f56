// The FROM clause: table references, procedures used as tables, derived tables and ANSI joins.

#include "querybuilder/model/select_parser.h"

#include "sqltext/word_set.h"

namespace quillon {

void TQBSelectParser::ParseUnionWords()
{
    // At UNION: ALL is remembered; the SELECT after them starts the next page.
    Next();
    if (Is("ALL")) {
        UnionAll = true;
        Next();
    }
    // SELECT is tested but not passed, so it is still the current token when the next page starts.
    State = Is("SELECT") ? qpsUnion : qpsError;
}

// The select list may have made tables before FROM is read, in the order of its qualifiers; here
// each moves to its place in FROM. The first m_tablesRead tables are in that order already. For
// SELECT B.X, A.Y FROM A, B the list is B, A: A moves from 1 to 0, then B is found at 1, where it
// belongs.
void TQBSelectParser::PlaceInReadOrder(TQBTableDef* table)
{
    const int index = Tables->IndexOf(table);
    // The table was named earlier in this FROM, so it keeps its first place and is not counted
    // again.
    if (index < m_tablesRead)
        return;
    if (index > m_tablesRead)
        Tables->MoveEarlier(index, m_tablesRead);
    ++m_tablesRead;
}

// Reads table references and joins until a word that belongs to another clause, a union or the end
// of the text, and leaves the next step in State. On an error the tables are cleared; otherwise
// the joins are bound to the tables that were read.
void TQBSelectParser::ParseTableList()
{
    m_tablesRead = 0;
    int open = 0;
    // A derived table starts with a bracket as well, so the word behind the bracket has to be
    // looked at before the bracket is taken as mere grouping.
    const auto isTableStart = [this] { return IsNameStart() || (IsChar(Token(), u'(') && IsWord(Peek(), "SELECT")); };
    while (IsChar(Token(), u'(') && Scanner->TokenQuote.isNull() && !IsWord(Peek(), "SELECT")) {
        ++open;
        Next();
    }
    if (!isTableStart()) {
        State = qpsError;
        Tables->Clear();
        return;
    }
    int steps = 0;
    while (State == qpsTables) {
        CountStep(steps);
        if (AtEnd()) {
            // The end of the text is accepted only when each grouping bracket has been closed.
            State = open == 0 ? qpsDone : qpsError;
            break;
        }
        const bool word = Scanner->TokenQuote.isNull();
        if (IsUnionStart()) {
            ParseUnionWords();
            break;
        }
        if (word && IsChar(Token(), u',')) {
            Next();
            if (!isTableStart()) {
                State = qpsError;
                break;
            }
            continue;
        }
        if (word && IsChar(Token(), u')')) {
            if (open == 0) {
                State = qpsError;
                break;
            }
            --open;
            Next();
            continue;
        }
        if (word && (Kinds() & qtkKeyword) && IsJoinWord(Token())) {
            ParseJoin();
            // Each AND after a join condition is a further comparison between tables and becomes a
            // join entry of its own.
            while (State == qpsTables && Is("AND"))
                ParseJoin();
            continue;
        }
        // A keyword that is neither SELECT nor a join word ends the clause. The branches choose
        // the state of the clause it opens, and one that none of them knows gives qpsUnexpected.
        if (word && (Kinds() & qtkKeyword) && !Is("SELECT")) {
            if (IsUnionStart())
                ParseUnionWords();
            else if (Is("WHERE"))
                State = qpsWhere;
            else if (Is("HAVING"))
                State = qpsHaving;
            else if (Is("PLAN"))
                ParsePlan();
            else if (!EnterGroupBy() && !EnterOrderBy())
                State = qpsUnexpected;
            break;
        }
        if (Is("FETCH")) {
            State = qpsUnexpected;
            break;
        }
        if (!isTableStart()) {
            if (IsUnionStart()) {
                ParseUnionWords();
                break;
            }
            State = qpsError;
            break;
        }
        ParseTableReference();
        if (State != qpsTables)
            break;
        if (IsChar(Token(), u',') && Scanner->TokenQuote.isNull()) {
            Next();
            if (!isTableStart())
                State = qpsError;
            continue;
        }
        // After CROSS JOIN the next table stands right here without a comma, since
        // ParseTableReference has passed both words. In A CROSS JOIN B the current token is now B,
        // which would be an error without the flag.
        if (!(AtEnd() || IsChar(Token(), u')') || (Kinds() & qtkKeyword) || IsUnionStart() || Is("FETCH")
              || m_crossJoined))
            State = qpsError;
        m_crossJoined = false;
    }
    // A bracket still open when the clause ends makes the whole list invalid, even if the
    // following clause was recognised.
    if (State == qpsError || (open > 0 && State != qpsTables)) {
        if (open > 0)
            State = qpsError;
        Tables->Clear();
        return;
    }
    // Bound only now, because Bind throws when a reference names no table, and all tables of the
    // clause have to be in the list first.
    Joins->BindAll();
}

// Reads one table with its parameters, its alias and a CROSS JOIN behind it. ParseTableList and
// ParseJoin both call it; they find the result in CurrentTableRef and m_crossJoined and any
// failure in State.
void TQBSelectParser::ParseTableReference()
{
    m_crossJoined = false;
    if (IsChar(Token(), u'(') && IsWord(Peek(), "SELECT")) {
        ParseDerivedTable();
        return;
    }
    if (!IsNameStart()) {
        State = qpsError;
        return;
    }
    // Collected in a local table first, since the alias that decides which entry of Tables it
    // belongs to comes last.
    TQBTableDef table;
    table.SetParser(this);
    if (!ReadDottedName(table.Name))
        return;
    Next();
    const bool word = Scanner->TokenQuote.isNull();
    if (word && IsChar(Token(), u'(')) {
        ParseProcedureParams(table);
        if (State == qpsError)
            return;
        if (!IsChar(Token(), u')')) {
            State = qpsError;
            return;
        }
        Next();
    }
    if (!(AtEnd() || IsChar(Token(), u',') || IsChar(Token(), u'(') || IsChar(Token(), u')')
          || (Kinds() & (qtkKeyword | qtkIdentifier)))) {
        State = qpsError;
        return;
    }
    if (Is("AS"))
        Next();
    // Tested ahead of the alias, so that CROSS before JOIN is not taken for one.
    if (Is("CROSS") && IsWord(Peek(), "JOIN")) {
        Next();
        Next();
        m_crossJoined = true;
    } else if (IsAliasCandidate()) {
        table.Alias = AliasText();
        Next();
        if (Is("CROSS") && IsWord(Peek(), "JOIN")) {
            Next();
            Next();
            m_crossJoined = true;
        }
    }
    // A table without an alias goes by its name, which is what a qualifier in the select list
    // would have used. GetSQL leaves out an alias equal to the name.
    if (table.Alias.isEmpty())
        table.Alias = table.Name;
    TQBTableDef* target = MergeTable(table);
    PlaceInReadOrder(target);
    LastTableName = target->Name;
    CurrentTableRef = target->Reference();
}

// Returns the entry of Tables that stands for the table, with the columns the select list already
// gave it. In SELECT X FROM A, B the placeholder holding X becomes A; it then has a name and is a
// placeholder no longer, so B is added anew.
TQBTableDef* TQBSelectParser::MergeTable(const TQBTableDef& table)
{
    // A table of the same alias that a qualifier of the select list made, else the placeholder of unqualified columns.
    TQBTableDef* target = Tables->FindByAlias(table.Alias);
    if (!target)
        target = Tables->Placeholder(false);
    if (!target) {
        target = Tables->Add();
        target->Assign(table);
        target->SetParser(this);
        return target;
    }
    for (int i = 0; i < table.Fields->Count(); ++i)
        target->Fields->Add()->Assign(*table.Fields->Items(i));
    target->Kind = table.Kind;
    // The name goes first, because SetName takes along an alias equal to the old name. With both
    // at X, SetName(T) makes both T and SetAlias(X) restores the alias; in the other order the
    // alias would end as T.
    target->SetName(table.Name);
    target->SetAlias(table.Alias);
    return target;
}

// Adds each argument as an input parameter to the fields of the table and stops on the closing
// bracket, which the caller checks. Kind 1 makes GetSQL write the arguments behind the name.
void TQBSelectParser::ParseProcedureParams(TQBTableDef& table)
{
    table.Kind = 1;
    Next();
    int steps = 0;
    while (!AtEnd() && !(IsChar(Token(), u')') && Scanner->TokenQuote.isNull())) {
        CountStep(steps);
        TQBFieldDef* parameter = table.Fields->Add();
        // Noted before ParseExpression moves past the colon.
        const bool reference = IsChar(Token(), u':');
        TQBTableDef* unused = nullptr;
        TQBFieldDef value;
        value.SetParser(this);
        ParseExpression(value, unused, 0, QStringLiteral("NULL"), qtkKeyword);
        if (State == qpsError || value.Name.isEmpty()) {
            State = qpsError;
            return;
        }
        parameter->ParamType = TParamType::ptInput;
        // The parameter is already in the list, so the count is its number: the first is P1, the
        // second P2.
        parameter->SetAlias(QStringLiteral("P%1").arg(table.Fields->Count()));
        if (reference && value.Kind == qikParameter) {
            parameter->Name = value.Name;
            // GetParamsSQL tells three cases apart by Value: an invalid variant is written as a
            // named parameter, a null one as NULL and the others as literals.
            parameter->Value = QVariant();
        } else if (value.Kind != qikString && IsWord(value.Name, "NULL")) {
            parameter->Name = parameter->GetAlias();
            parameter->Value = QVariant(QMetaType::fromType<QString>());
        } else if (value.Kind == qikInteger) {
            parameter->Name = parameter->GetAlias();
            parameter->DataType = TFieldType::ftInteger;
            parameter->Value = value.Name.toLongLong();
        } else if (value.Kind == qikString) {
            parameter->Name = parameter->GetAlias();
            parameter->DataType = TFieldType::ftString;
            // Value holds the plain text, so 'it''s' is kept as it's; GetParamsSQL quotes it again
            // when writing.
            parameter->Value = value.Name.replace(u"''"_qs, u"'"_qs);
        } else {
            parameter->Name = parameter->GetAlias();
            parameter->DataType = TFieldType::ftUnknown;
            parameter->Value = value.Name;
        }
        if (IsChar(Token(), u','))
            Next();
    }
}

// The bracketed SELECT becomes a page of the builder, and the table kept here is an entry that
// refers to this page by its alias.
void TQBSelectParser::ParseDerivedTable()
{
    QString text;
    int line = 0;
    int column = 0;
    qsizetype start = 0;
    if (!CutParenthesised(text, line, column, start))
        return;
    TQBSelectParser* page = ParseSubquery(text, start, line, column, true);
    if (!page) {
        State = qpsError;
        return;
    }
    Next();
    if (Is("AS"))
        Next();
    QString alias;
    if (IsAliasCandidate()) {
        alias = AliasText();
        Next();
    } else {
        // Without an alias the caption of the page serves. Its periods are replaced, because a
        // period in an alias would read as a qualifier.
        alias = Builder->PageCaption(*page).replace(u'.', u'_');
    }
    // The page has to get the same alias, since TQBTableDef::GetSQL asks the builder for the page
    // by the alias of the table.
    Builder->SetPageAlias(*page, alias);
    TQBTableDef* table = Tables->FindByAlias(alias);
    if (!table)
        table = Tables->Add();
    PlaceInReadOrder(table);
    table->Name = alias;
    table->Alias = alias;
    table->IsDerived = true;
    LastTableName = alias;
    CurrentTableRef = alias;
    if (Is("CROSS") && IsWord(Peek(), "JOIN")) {
        Next();
        Next();
        m_crossJoined = true;
    }
}

// Reads one join with its condition, or a further comparison after AND. The latter takes over
// LastJoinKind and the two references of the join before, so A JOIN B ON ... AND ... gives two
// entries of one kind.
void TQBSelectParser::ParseJoin()
{
    TQBJoinKind kind = qjkInner;
    bool continued = false;
    if (Is("AND")) {
        kind = LastJoinKind;
        continued = true;
    } else {
        if (Is("LEFT"))
            kind = qjkLeft;
        else if (Is("RIGHT"))
            kind = qjkRight;
        else if (Is("FULL"))
            kind = qjkFull;
        if (kind != qjkInner) {
            Next();
            if (Is("OUTER"))
                Next();
        } else if (Is("INNER")) {
            Next();
        }
        if (!Is("JOIN") || !(Tables->FindByAlias(CurrentTableRef) || Tables->FindByName(CurrentTableRef))) {
            State = qpsError;
            return;
        }
        Next();
        if (IsChar(Token(), u'(') && !IsWord(Peek(), "SELECT")) {
            // A bracketed join tree is not held by the model.
            State = qpsError;
            return;
        }
        // ParseTableReference overwrites CurrentTableRef, so the left side is saved before the
        // call.
        JoinLeftRef = CurrentTableRef;
        ParseTableReference();
        if (State != qpsTables)
            return;
        JoinRightRef = CurrentTableRef;
        // The left table is current while the condition is read. At the end the right one is, so
        // that in A JOIN B ON ... JOIN C the second join starts from B.
        CurrentTableRef = JoinLeftRef;
        if (m_crossJoined) {
            // A cross join is only a comma; no condition follows it.
            CurrentTableRef = JoinRightRef;
            return;
        }
        if (!Is("ON")) {
            State = qpsError;
            return;
        }
    }
    if (!ParseJoinCondition(kind, continued))
        return;
    LastJoinKind = kind;
    CurrentTableRef = JoinRightRef;
}

// Reads one comparison between columns of two different tables and adds it to Joins; ON or AND is
// the current token on entry. False comes with qpsError in State.
bool TQBSelectParser::ParseJoinCondition(TQBJoinKind kind, bool continued)
{
    Next();
    int open = 0;
    while (IsChar(Token(), u'(') && Scanner->TokenQuote.isNull()) {
        ++open;
        Next();
    }
    const TQBTokenKinds stopKinds = qtkKeyword | qtkComparison | qtkSpecial;
    TQBFieldDef left;
    left.SetParser(this);
    TQBTableDef* leftTable = nullptr;
    ParseExpression(left, leftTable, 0, QStringLiteral("not"), stopKinds);
    if (State == qpsError)
        return false;
    if (!(Kinds() & qtkComparison)) {
        State = qpsError;
        return false;
    }
    const QString op = Token().trimmed().toUpper();
    Next();
    TQBFieldDef right;
    right.SetParser(this);
    TQBTableDef* rightTable = nullptr;
    ParseExpression(right, rightTable, 0, {}, stopKinds);
    if (State == qpsError)
        return false;
    // Brackets opened before the left side have to close behind the right one, so they enclose
    // exactly one comparison.
    for (; open > 0; --open) {
        if (!IsChar(Token(), u')')) {
            State = qpsError;
            return false;
        }
        Next();
    }
    const auto isTable = [](const TQBTableDef* table) { return table && !table->IsEmpty(); };
    // If the parser allows it, a side without a table gets one by position: the left side the
    // table before JOIN, the right side the one after it.
    if (AllowImplicitJoinTables()) {
        if (!isTable(leftTable))
            leftTable = Tables->FindByAlias(JoinLeftRef);
        if (!isTable(rightTable))
            rightTable = Tables->FindByAlias(JoinRightRef);
    }
    if (!isTable(leftTable) || !isTable(rightTable) || left.GetName().isEmpty() || right.GetName().isEmpty()
        || left.Kind != qikField || right.Kind != qikField || leftTable == rightTable) {
        PresetErrorCode = 5;
        State = qpsError;
        return false;
    }
    CurrentTableRef = leftTable->Reference();
    const QString leftRef = leftTable->Reference();
    const QString rightRef = rightTable->Reference();
    // Decides whether the sides are stored as written or swapped, so that the joined table ends up
    // on the right. For A JOIN B ON B.X = A.X the left side names B, the joined table, and the
    // right side names A, so keep is false: A.X is stored as left, B.X as right. Reversed lets
    // GetSQL write them in the order they were read, which is why the operator needs no turning.
    bool keep;
    if (continued)
        keep = !Tables->SameName(leftRef, JoinRightRef);
    else
        keep = (!Tables->SameName(leftRef, JoinRightRef) && !Tables->SameName(rightRef, JoinLeftRef))
               || Tables->SameName(rightRef, JoinRightRef);
    TQBJoinDef* join = Joins->Add();
    const TQBFieldDef& first = keep ? left : right;
    const TQBFieldDef& second = keep ? right : left;
    join->SetLeftTableRef(keep ? leftRef : rightRef);
    join->SetRightTableRef(keep ? rightRef : leftRef);
    join->LeftField = first.GetName();
    join->RightField = second.GetName();
    join->LeftIsExpression = first.Kind >= qikInteger && first.Kind <= qikExpression;
    join->RightIsExpression = second.Kind >= qikInteger && second.Kind <= qikExpression;
    join->Reversed = !keep;
    join->Operator = op;
    // Assigned last, because the setters above may move MasterRef along with a reference that
    // equalled it.
    join->MasterRef = join->RightTableRef;
    join->JoinKind = kind;
    return true;
}

// Takes up a condition at AND or ON outside ParseJoin, with the references of the last join still
// set. A failure is seen in State, and later AND parts count as inner.
void TQBSelectParser::ContinueJoinCondition()
{
    if (Is("AND") || Is("ON"))
        ParseJoinCondition(qjkInner, false);
    LastJoinKind = qjkInner;
}

} // namespace quillon
