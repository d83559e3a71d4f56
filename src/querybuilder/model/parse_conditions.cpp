// Conditions of WHERE, HAVING and CASE, and the lists of GROUP BY and ORDER BY.

#include "querybuilder/model/select_parser.h"

#include "sqltext/word_set.h"

namespace quillon {

namespace {

// The first three values are also stored as PostfixKind. cnOpen marks an open parenthesis on the
// pending stack and does not reach the postfix list.
enum TConnective { cnNot = 0, cnAnd = 1, cnOr = 2, cnOpen = 3 };

// A higher number binds tighter. An open parenthesis gets 0, below every connective, so the loop
// that pops pending connectives stops at it.
int Precedence(int connective)
{
    switch (connective) {
    case cnNot:
        return 4;
    case cnAnd:
        return 3;
    case cnOr:
        return 2;
    default:
        return 0;
    }
}

// Limits the connectives and parentheses waiting at one time, not the length of a condition: in a
// AND b AND c each AND takes the previous one off the stack.
constexpr int MaxPending = 1024;

} // namespace

// Reads the condition and then chooses the next state from the token that ended it. HAVING is
// accepted directly after WHERE, without a GROUP BY.
void TQBSelectParser::ParseWhere()
{
    ParseCondition(*Where);
    if (State == qpsError)
        return;
    // Nothing may follow the WHERE of an UPDATE or DELETE, so any remaining token is unexpected.
    if (StatementKind == qskUpdate || StatementKind == qskDelete) {
        State = AtEnd() ? qpsDone : qpsUnexpected;
        return;
    }
    if (AtEnd())
        State = qpsDone;
    else if (Is("HAVING"))
        State = qpsHaving;
    else if (IsUnionStart())
        ParseUnionWords();
    else if (!EnterGroupBy() && !EnterOrderBy())
        State = qpsUnexpected;
}

// Tells whether the parenthesis at the current token encloses a value or a bracketed condition, by
// looking at the token after its partner. In (a + b) > 5 a comparison follows, so it is a value;
// in (a = 1) at the end of the text nothing follows, so it is a condition. The scanner is put back
// where it was.
bool TQBSelectParser::ParenthesisedExpressionAhead()
{
    const TQBSQLScanner::TState state = Scanner->SaveState();
    int depth = 0;
    bool expression = false;
    for (;;) {
        if (AtEnd())
            break;
        // A quoted token may consist of a parenthesis, and must not change the depth.
        if (Scanner->TokenQuote.isNull()) {
            if (IsChar(Token(), u'('))
                ++depth;
            else if (IsChar(Token(), u')') && --depth == 0)
                break;
        }
        // Only the brackets and the token after them matter here.
        Scanner->SkipToken();
    }
    // If the text ended before the partner was found, the answer stays false.
    if (depth == 0 && !AtEnd()) {
        Next();
        const TQBTokenKinds kinds = Kinds();
        expression = Scanner->TokenQuote.isNull()
                     && ((kinds & (qtkComparison | qtkOperator | qtkSpecial)) || Is("IN") || Is("NOT") || Is("LIKE")
                         || Is("BETWEEN") || Is("IS"));
    }
    Scanner->RestoreState(state);
    return expression;
}

// Works in three stages: the tokens become a postfix list, that list becomes a tree, and the tree
// is simplified and moved into the given list. For a OR b AND NOT c the postfix order is a, b, c,
// NOT, AND, OR. The list is cleared only once the tree stands, so a failed parse leaves its former
// content.
void TQBSelectParser::ParseCondition(TQBCriterions& list)
{
    // Predicates and connectives in postfix order, through a stack of pending connectives.
    std::vector<std::unique_ptr<TQBCriterion>> postfix;
    std::vector<int> pending;
    const auto push = [&](int connective) {
        if (int(pending.size()) >= MaxPending) {
            State = qpsError;
            return;
        }
        pending.push_back(connective);
    };
    const auto popInto = [&](int connective) {
        auto entry = std::make_unique<TQBCriterion>();
        entry->SetParser(this);
        entry->PostfixKind = connective;
        postfix.push_back(std::move(entry));
    };
    int steps = 0;
    // True at the start, after a connective and after an opening parenthesis; false once a
    // predicate or a closed bracket is complete.
    bool expectOperand = true;
    while (!AtEnd() && State != qpsError) {
        CountStep(steps);
        const bool word = Scanner->TokenQuote.isNull();
        const TQBTokenKinds kinds = Kinds();
        if (word && (Is("NOT") || Is("AND") || Is("OR")) && (kinds & qtkKeyword)) {
            const int connective = Is("NOT") ? cnNot : Is("AND") ? cnAnd : cnOr;
            // NOT may stand only where an operand is due, AND and OR only after one. So a leading
            // AND fails, as does a AND OR b.
            if ((connective == cnNot) != expectOperand) {
                State = qpsError;
                break;
            }
            // Pending connectives that bind at least as tightly are finished first, which groups
            // equal ones from the left. NOT pops nothing because its operand is still to come, so
            // NOT NOT a leaves both waiting.
            if (connective != cnNot) {
                while (!pending.empty() && Precedence(pending.back()) >= Precedence(connective)) {
                    popInto(pending.back());
                    pending.pop_back();
                }
            }
            push(connective);
            expectOperand = true;
            Next();
            continue;
        }
        if (word && IsChar(Token(), u')')) {
            // Nothing stands before this parenthesis, as in an empty pair or after a trailing AND.
            // The checks after the loop turn that into an error.
            if (expectOperand)
                break;
            while (!pending.empty() && pending.back() != cnOpen) {
                popInto(pending.back());
                pending.pop_back();
            }
            if (pending.empty())
                break; // the parenthesis belongs to the caller
            pending.pop_back();
            Next();
            continue;
        }
        // A complete operand followed by anything but a connective or a closing parenthesis ends
        // the condition. The token is left for the caller.
        if (!expectOperand)
            break;
        // Only a parenthesis around conditions is opened here. One that starts a subquery or a
        // value expression belongs to the predicate, and ParseCriterion reads it.
        if (word && IsChar(Token(), u'(') && !IsWord(Peek(), "SELECT") && !ParenthesisedExpressionAhead()) {
            push(cnOpen);
            Next();
            continue;
        }
        const bool starts =
            (word && (IsChar(Token(), u'(') || IsChar(Token(), u':') || IsChar(Token(), u'-') || IsChar(Token(), u'+')))
            || (kinds & qtkFunction) || IsLiteralPrefix() || IsKeywordCall()
            || (!(kinds & qtkKeyword) && (kinds & (qtkNumber | qtkFloat | qtkString | qtkIdentifier | qtkBoolean)))
            || (!word) || (kinds & qtkNumber);
        if (!starts) {
            if (kinds & qtkKeyword)
                break;
            State = qpsError;
            break;
        }
        auto entry = std::make_unique<TQBCriterion>();
        entry->SetParser(this);
        ParseCriterion(*entry);
        if (State == qpsError)
            return;
        postfix.push_back(std::move(entry));
        expectOperand = false;
    }
    if (State == qpsError)
        return;
    while (!pending.empty()) {
        // A parenthesis that was opened but not closed.
        if (pending.back() == cnOpen) {
            State = qpsError;
            return;
        }
        popInto(pending.back());
        pending.pop_back();
    }
    // Catches an empty condition and one that breaks off after a connective, such as a AND.
    if (postfix.empty() || expectOperand) {
        State = qpsError;
        return;
    }

    // The postfix list into a tree; the nodes move, nothing is copied.
    std::vector<std::unique_ptr<TQBCriterion>> stack;
    for (auto& entry : postfix) {
        if (entry->PostfixKind < 0) {
            stack.push_back(std::move(entry));
            continue;
        }
        const int connective = entry->PostfixKind;
        // NOT takes the last entry of the stack, AND and OR take the last two.
        const size_t needed = connective == cnNot ? 1 : 2;
        if (stack.size() < needed)
            continue;
        entry->PostfixKind = -1;
        const TQBGroupKind kind = connective == cnNot ? qgkNot : connective == cnAnd ? qgkAll : qgkAny;
        std::unique_ptr<TQBCriterion>& firstOperand = stack[stack.size() - needed];
        // Brackets that change nothing disappear here: (a AND b) AND c and a AND (b AND c) both
        // become one group of three. NOT is left out, since joining two NOT groups would change
        // the meaning.
        if (connective != cnNot && firstOperand->IsGroup() && firstOperand->Children->GroupKind == kind) {
            // a AND b AND c: the group of the first two takes the third, so that a long chain costs linear time.
            std::unique_ptr<TQBCriterion> second = std::move(stack.back());
            stack.pop_back();
            TQBCriterions& members = *stack.back()->Children;
            if (second->IsGroup() && second->Children->GroupKind == kind)
                members.TakeAll(*second->Children);
            else
                members.Put(members.Count(), std::move(second));
            continue;
        }
        TQBCriterions& children = *entry->Children;
        children.GroupKind = kind;
        // Operands lie on the stack in source order, so going upwards keeps the members as they
        // were written.
        for (size_t i = stack.size() - needed; i < stack.size(); ++i) {
            std::unique_ptr<TQBCriterion>& operand = stack[i];
            if (connective != cnNot && operand->IsGroup() && operand->Children->GroupKind == children.GroupKind)
                children.TakeAll(*operand->Children);
            else
                children.Put(children.Count(), std::move(operand));
        }
        // The slots hold moved or emptied operands by now and must go before the new group takes
        // their place.
        stack.resize(stack.size() - needed);
        stack.push_back(std::move(entry));
    }
    if (stack.size() != 1) {
        State = qpsError;
        return;
    }

    // NOT of a single AND or OR group is a group of its own kind.
    const std::function<void(TQBCriterions&)> simplify = [&](TQBCriterions& group) {
        // NOT (a AND b) becomes a "not all" group of a and b, NOT (a OR b) a "none" group. NOT of
        // a single predicate stays as it is. In NOT NOT (a AND b) only the inner NOT merges, when
        // the recursion reaches it.
        if (group.GroupKind == qgkNot && group.Count() == 1 && group.Items(0)->IsGroup()) {
            TQBCriterions& inner = *group.Items(0)->Children;
            if (inner.GroupKind == qgkAll || inner.GroupKind == qgkAny) {
                const TQBGroupKind kind = inner.GroupKind == qgkAll ? qgkNotAll : qgkNone;
                // member keeps the removed group alive while its children move out. After Take,
                // inner is owned by nothing else, so the new kind is worked out beforehand.
                std::unique_ptr<TQBCollectionItem> member = group.Take(0);
                group.TakeAll(*static_cast<TQBCriterion*>(member.get())->Children);
                group.GroupKind = kind;
            }
        }
        // Runs after the merge, so that members just taken over are simplified too.
        for (int i = 0; i < group.Count(); ++i) {
            if (group.Items(i)->IsGroup())
                simplify(*group.Items(i)->Children);
        }
    };
    std::unique_ptr<TQBCriterion> top = std::move(stack.front());
    list.Clear();
    if (top->IsGroup()) {
        simplify(*top->Children);
        list.TakeAll(*top->Children);
        list.GroupKind = top->Children->GroupKind;
    } else {
        // A single predicate needs no connective and becomes an "all" list with one member.
        list.GroupKind = qgkAll;
        list.Put(0, std::move(top));
    }
    list.SetParser(this);
}

// Reads one predicate: EXISTS with a subquery, an expression alone, or an expression with an
// operator and its operands, which may be a subquery. Failure is reported through State, which
// ParseCondition tests after the call.
void TQBSelectParser::ParseCriterion(TQBCriterion& entry)
{
    // The expressions must stop before these kinds, otherwise the left side would run on into the
    // operator, or an operand into the next AND.
    const TQBTokenKinds stopKinds = qtkKeyword | qtkComparison | qtkSpecial;
    entry.Operator.clear();
    const auto cutSubquery = [&]() {
        QString text;
        int line = 0;
        int column = 0;
        qsizetype start = 0;
        if (!CutParenthesised(text, line, column, start))
            return false;
        TQBSelectParser* page = ParseSubquery(text, start, line, column, false);
        if (!page) {
            State = qpsError;
            return false;
        }
        entry.Operands->IsSubquery = true;
        entry.Operands->SubqueryParser = page;
        Next();
        return true;
    };
    const auto outerJoinSign = [&](TQBFunctionDef& operand) {
        if ((Kinds() & qtkSpecial) && Scanner->TokenQuote.isNull()) {
            operand.OuterJoinSign = true;
            Next();
        }
    };

    // A word before a subquery in parentheses: EXISTS, or a quantifier such as ANY after the operator.
    const auto wordAndSubquery = [&] {
        // The word is kept as FunctionWord beside the subquery, and what follows its parenthesis
        // has to be a SELECT.
        entry.Operands->Clear();
        entry.Operands->FunctionWord = Token();
        Next();
        if (IsWord(Peek(), "SELECT"))
            cutSubquery();
        else
            State = qpsError;
    };

    // EXISTS (subquery)
    if (Scanner->TokenQuote.isNull() && Scanner->ExistsWords.Contains(Token()) && IsChar(Peek(), u'(')) {
        wordAndSubquery();
        return;
    }

    TQBTableDef* unused = nullptr;
    ParseExpression(*entry.Left, unused, 0, {}, stopKinds);
    if (State == qpsError)
        return;
    if (entry.Left->Name.isEmpty()) {
        State = qpsError;
        return;
    }
    outerJoinSign(*entry.Left);

    // The operator, word by word.
    const TQBSQLScanner::TState before = Scanner->SaveState();
    QString text;
    const TQBOperator* op = nullptr;
    int steps = 0;
    // Adds one word at a time while the table still knows an operator that begins so. If the table
    // holds NOT LIKE, then NOT is only partial and the loop reads on; op is set only by a complete
    // match.
    while (!AtEnd() && Scanner->TokenQuote.isNull() && (Kinds() & (qtkKeyword | qtkComparison))) {
        CountStep(steps);
        const QString candidate = text.isEmpty() ? Token().trimmed() : text + u' ' + Token().trimmed();
        bool partial = false;
        const TQBOperator* match = Operators.MatchPrefix(candidate.toUpper(), partial);
        if (!match)
            break;
        text = candidate;
        Next();
        if (!partial) {
            op = match;
            break;
        }
    }
    // An expression may stand alone as a predicate, for example a boolean column. Words read in
    // the search for an operator are given back, because they may belong to whatever follows the
    // predicate.
    if (!op) {
        Scanner->RestoreState(before);
        return;
    }
    // Stores the caption from the table, not the words as typed, so upper and lower case in the
    // source make no difference.
    entry.Operator = op->Caption;

    if (Scanner->TokenQuote.isNull() && SubqueryQuantifiers().contains(Token(), Qt::CaseInsensitive)
        && IsChar(Peek(), u'(')) {
        wordAndSubquery();
        return;
    }
    if (Scanner->TokenQuote.isNull() && Scanner->ExistsWords.Contains(Token())) {
        State = qpsError;
        return;
    }
    // Must come before the operand loop, where a prefix such as an opening parenthesis would be
    // taken as the start of a value list. An operator with several operands does not take this
    // way.
    if (IsChar(Token(), u'(') && Scanner->TokenQuote.isNull() && IsWord(Peek(), "SELECT") && op->Count == 1) {
        cutSubquery();
        return;
    }
    // An empty text demands nothing and succeeds without moving on. This lets the loop below ask
    // for each part without first testing whether the operator has it.
    const auto expect = [&](const QString& text) {
        if (text.isEmpty())
            return true;
        if (Scanner->TokenQuote.isNull() && Token().trimmed().compare(text, Qt::CaseInsensitive) == 0) {
            Next();
            return true;
        }
        State = qpsError;
        return false;
    };
    // Each round reads prefix, operand and postfix, with Relate between rounds. For BETWEEN 1 AND
    // 5, with a Count of 2 and AND as Relate, the AND is used up here and does not reach
    // ParseCondition as a connective. An operator with a Count of 0 reads nothing.
    for (int i = 0; i < op->Count; ++i) {
        if (!expect(op->Prefix))
            return;
        for (;;) {
            TQBFunctionDef* operand = entry.Operands->Add();
            ParseExpression(*operand, unused, 0, QStringLiteral("."), stopKinds);
            if (State == qpsError)
                return;
            if (operand->Name.isEmpty()) {
                State = qpsError;
                return;
            }
            outerJoinSign(*operand);
            // With CommaList one round collects several operands: the list (1, 2, 3) adds three
            // entries to Operands.
            if (!op->CommaList || !(IsChar(Token(), u',') && Scanner->TokenQuote.isNull()))
                break;
            Next();
        }
        if (!expect(op->Postfix))
            return;
        if (i + 1 < op->Count && !expect(op->Relate))
            return;
    }
}

// Reads expressions separated by commas for GROUP BY and ORDER BY and hands the text of each one
// to take. A false result means that State is already qpsError, so callers simply return.
bool TQBSelectParser::ParseExpressionList(int emptyCode, const std::function<void(const QString&)>& take)
{
    int steps = 0;
    int items = 0;
    for (;;) {
        CountStep(steps);
        if (AtEnd() || ((Kinds() & qtkKeyword) && !(Kinds() & qtkFunction) && Scanner->TokenQuote.isNull()))
            break;
        TQBFunctionDef item;
        item.SetParser(this);
        TQBTableDef* unused = nullptr;
        ParseExpression(item, unused, 0, {}, qtkKeyword);
        if (State == qpsError)
            return false;
        const QString text = item.GetSQL();
        if (text.isEmpty()) {
            PresetErrorCode = emptyCode;
            State = qpsError;
            return false;
        }
        // Called before the comma is looked for, so that take may read words belonging to the
        // entry; ParseOrderBy picks up ASC or DESC this way.
        take(text);
        ++items;
        if (IsChar(Token(), u',') && Scanner->TokenQuote.isNull()) {
            Next();
            continue;
        }
        // The next part of a union may follow the list, also in a dialect where UNION is no keyword.
        if (!AtEnd() && !(Kinds() & qtkKeyword) && !Is("FETCH") && !IsUnionStart()) {
            State = qpsError;
            return false;
        }
        break;
    }
    // The clause words were there but no expression followed them.
    if (items == 0) {
        State = qpsError;
        return false;
    }
    return true;
}

void TQBSelectParser::ParseGroupBy()
{
    const bool listed = ParseExpressionList(10, [this](const QString& text) {
        if (State == qpsHaving)
            State = qpsGroupBy;
        // Repeated entries are dropped by comparing the generated text: GROUP BY a, b, a keeps a
        // and b.
        if (!GroupBy->Entries.contains(text))
            GroupBy->Entries += text;
    });
    if (!listed)
        return;
    if (AtEnd())
        State = qpsDone;
    else if (IsUnionStart())
        ParseUnionWords();
    else if (Is("HAVING"))
        State = qpsHaving;
    else if (!EnterOrderBy())
        State = qpsUnexpected;
}

void TQBSelectParser::ParseHaving()
{
    ParseCondition(*Having);
    if (State == qpsError)
        return;
    // Follows the same pattern as ParseWhere, but only a union or ORDER BY may come next.
    if (AtEnd())
        State = qpsDone;
    else if (IsUnionStart())
        ParseUnionWords();
    else if (!EnterOrderBy())
        State = qpsUnexpected;
}

void TQBSelectParser::ParseOrderBy()
{
    const bool listed = ParseExpressionList(9, [this](const QString& text) {
        bool descending = false;
        // The direction is read before the check for duplicates, so its word is used up even when
        // the entry is dropped.
        if (Is("ASC") || Is("DESC")) {
            descending = Is("DESC");
            Next();
        }
        // The first mention wins: ORDER BY a DESC, a keeps a single descending entry.
        if (OrderBy->IndexOf(text) < 0)
            OrderBy->AddEntry(text, descending);
    });
    if (!listed)
        return;
    if (AtEnd())
        State = qpsDone;
    else if (IsUnionStart())
        ParseUnionWords();
    else
        State = qpsUnexpected;
}

} // namespace quillon
