/*
 * Writes the clauses of a statement from the lists that the query builder edits: WHERE, HAVING,
 * GROUP BY, ORDER BY and VALUES. Conditions form a tree in which a criterion is either one
 * comparison or a group with children, and the GetSQL methods of criterion and list call each
 * other down that tree. An entry that yields no text is left out by the list that holds it, and a
 * condition clause with no entries left is not written at all. The Parser pointer supplies keyword
 * format, quoting, operators and tables; without it conditions and ORDER BY fall back to plain
 * text, while HAVING and VALUES stay empty.
 */
#include "querybuilder/model/conditions.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "querybuilder/model/select_parser.h"

#include <QStringBuilder>

namespace quillon {

QString GroupKindCaption(int kind)
{
    switch (kind) {
    case qgkAll:
        return Tr("All");
    case qgkAny:
        return Tr("Any");
    case qgkNone:
        return Tr("None");
    case qgkNotAll:
        return Tr("Not all");
    case qgkNot:
        return Tr("Not");
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBCriterion

TQBCriterion::TQBCriterion()
    : Children(std::make_unique<TQBCriterions>(this, nullptr)),
      Operands(std::make_unique<TQBFunctionDefs>(this)),
      Left(std::make_unique<TQBFunctionDef>())
{
    // TQBCriterions::GetSQL reads this flag: a nested list must not end in a line break, since its
    // text goes on inside the condition around it.
    Children->m_ownerIsCriterion = true;
}

TQBCriterion::~TQBCriterion() = default;

bool TQBCriterion::IsGroup() const
{
    // Having children is what makes a group; there is no other mark. Once the last child is gone,
    // the entry counts again as a comparison of Left and Operands.
    return !Children->IsEmpty();
}

void TQBCriterion::SetParser(TQBSelectParser* parser)
{
    TQBCollectionItem::SetParser(parser);
    Left->SetParser(parser);
    Operands->SetParser(parser);
    Children->SetParser(parser);
    // An operator that the new parser's table does not know is replaced by the first of that
    // table. An empty operator stays empty, and without a parser or with an empty table nothing is
    // replaced.
    if (parser && !parser->Operators.IsEmpty() && !parser->Operators.FindByCaption(Operator) && !Operator.isEmpty())
        Operator = parser->Operators.Items(0).Caption;
}

QString TQBCriterion::QuoteIdent(const QString& text) const
{
    const TQBSelectParser* parser = GetParser();
    if (!parser)
        return TQBCollectionItem::QuoteIdent(text);
    const auto [qualifier, name] = parser->Scanner->SplitQualifier(text);
    if (qualifier.isEmpty())
        return TQBCollectionItem::QuoteIdent(name);
    // Each side is quoted by itself, as quotes around the whole would make one name with a period
    // in it. The star stays bare, since in quotes it would name a column.
    return TQBCollectionItem::QuoteIdent(qualifier) + u'.'
           + (name == QStringLiteral("*") ? name : parser->Scanner->QuoteNamePart(name));
}

void TQBCriterion::Assign(const TQBCriterion& source)
{
    TQBCollectionItem::Assign(source);
    Left->Assign(*source.Left);
    Operator = source.Operator;
    Operands->Assign(*source.Operands);
    Children->Assign(*source.Children);
    PostfixKind = source.PostfixKind;
}

// Works in three steps: the text of the operands by the shape of the operator, the text of the
// left side, then the two joined around the operator's word. For SAL, an operator named = with one
// operand and no prefix or postfix, and the operand 100, that gives SAL = 100. An empty result
// tells the list above to skip the entry.
QString TQBCriterion::GetSQL() const
{
    if (IsGroup())
        return Children->GetSQL();
    const TQBSelectParser* parser = Collection ? Collection->Parser : nullptr;
    const TQBOperator* op = parser ? parser->Operators.FindByCaption(Operator) : nullptr;
    QString word = op ? op->Name : Operator;
    const auto operandText = [this](const TQBFunctionDef* operand) {
        // Only a bare column goes through QuoteIdent; a call with arguments or a subquery writes
        // its own SQL, which must not be quoted as one name.
        QString text = operand->Kind == qikField && operand->Args->IsEmpty() && !operand->IsSubquery
                           ? QuoteIdent(operand->GetName())
                           : operand->GetSQL();
        if (operand->OuterJoinSign)
            text += QStringLiteral(" (+)");
        return text;
    };
    QString operands;
    bool noValue = false;
    if (!parser) {
        operands = Operands->GetSQL();
        word.clear();
    } else if (Operands->IsSubquery) {
        operands = Operands->GetSQL();
    } else if (op) {
        if (op->CommaList) {
            QStringList parts;
            for (int i = 0; i < Operands->Count(); ++i)
                parts += operandText(Operands->Items(i));
            operands = parts.join(QStringLiteral(", "));
        } else {
            // The operator's count decides, not the number of operands at hand: surplus ones are
            // ignored and a missing one becomes a blank. The relating word is written only between
            // two operands that exist, so a count of 2 with AND and the operands 1 and 5 gives 1
            // AND 5.
            for (int i = 0; i < op->Count; ++i) {
                operands += i < Operands->Count() ? operandText(Operands->Items(i)) : u" "_qs;
                if (i + 1 < op->Count && i + 1 < Operands->Count())
                    operands += u' ' + FormatKeyword(op->Relate) + u' ';
            }
        }
        // This has to be tested before the prefix and postfix are added, since brackets around
        // nothing would look like a value.
        noValue = (op->Count > 0 || op->CommaList) && operands.trimmed().isEmpty();
        if (op->Count > 0 || !op->Prefix.isEmpty())
            operands = op->Prefix + operands + op->Postfix;
    } else {
        // An operator of no table is written as it stands, with its operands after it.
        operands = Operands->GetSQL();
    }
    QString left = operandText(Left.get());
    if (Left->GetName().trimmed().isEmpty())
        left.clear();
    // A column or a literal is no condition by itself: while its operator still waits for its value, the entry is
    // left out rather than written as a condition that the server refuses.
    const bool plainLeft = (Left->Kind == qikField && Left->Args->IsEmpty() && !Left->IsSubquery)
                           || Left->Kind == qikInteger || Left->Kind == qikFloat || Left->Kind == qikString;
    if (noValue && plainLeft)
        return {};
    QString text;
    const bool hasOperands = !operands.trimmed().isEmpty();
    // Without a left side the operator leads, as in EXISTS with its subquery. An operator that
    // takes one value and has none leaves the left side alone, and one that needs no value, such
    // as IS NULL, follows the left side.
    if (hasOperands && left.isEmpty())
        text = FormatKeyword(word) % u' ' % operands;
    else if (hasOperands)
        text = left % u' ' % FormatKeyword(word) % u' ' % operands;
    else if (op && op->Count == 1)
        text = left;
    else
        text = word.isEmpty() ? left : left + u' ' + FormatKeyword(word);
    if (text.trimmed().isEmpty())
        text.clear();
    // The last resort when the steps above gave nothing: operands introduced by one of the
    // scanner's ExistsWords make a whole condition by themselves.
    if (text.isEmpty() && parser && parser->Scanner->ExistsWords.Contains(Operands->FunctionWord))
        text = Operands->GetSQL();
    return text;
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBCriterions and its kinds

TQBCriterions::TQBCriterions(const void* owner, TQBSelectParser* parser)
    : TQBCollection([] { return std::make_unique<TQBCriterion>(); }), Owner(owner)
{
    Parser = parser;
}

void TQBCriterions::Assign(const TQBCriterions& source)
{
    // The source must be another list, since this one is emptied before the copying starts.
    // Children are copied in turn by TQBCriterion::Assign, so the whole tree below is duplicated.
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
    GroupKind = source.GroupKind;
}

void TQBCriterions::TakeAll(TQBCriterions& source)
{
    MoveAllFrom(source);
}

QString TQBCriterions::GetSQL() const
{
    // None is written as NOT over an OR list and not-all as NOT over an AND list: for a = 1 and b
    // = 2 they give NOT (a = 1 OR b = 2) and NOT (a = 1 AND b = 2).
    const bool any = GroupKind == qgkAny || GroupKind == qgkNone;
    const QString connective =
        Parser ? u' ' + Parser->FormatKeyword(any ? u"OR"_qs : u"AND"_qs) + u' ' : (any ? u" OR "_qs : u" AND "_qs);
    QString text;
    // Counts the members that gave text, not all entries, so that a blank first entry leaves no
    // connective at the start.
    int members = 0;
    // Holds the state of the last member written. That is enough, because it matters only when a
    // single member was written.
    bool unbracketedGroup = false;
    for (int i = 0; i < Count(); ++i) {
        const TQBCriterion* member = Items(i);
        QString memberText = member->GetSQL();
        if (memberText.isEmpty())
            continue;
        // AND binds more tightly than OR, so an any-group of several entries needs brackets inside
        // another list: x AND (a OR b). A group joined with AND keeps its meaning without them,
        // and the kinds with NOT bring their own.
        const bool severalInGroup = member->IsGroup() && member->Children->Count() > 1;
        const bool bracket = !Parser || Parser->ScriptFormat.AlwaysBracketConditions()
                             || (severalInGroup && member->Children->GroupKind == qgkAny);
        if (bracket)
            memberText = u'(' % memberText % u')';
        // A single member of several entries is bracketed after NOT, so that NOT covers all of it.
        unbracketedGroup = severalInGroup && !bracket;
        if (members > 0)
            text += connective % CrLf % u"  " % memberText;
        else
            text += memberText;
        ++members;
    }
    if (!text.isEmpty() && (GroupKind == qgkNone || GroupKind == qgkNotAll || GroupKind == qgkNot)) {
        const QString notWord = Parser ? Parser->FormatKeyword(QStringLiteral("NOT")) : QStringLiteral("NOT");
        // One comparison, or one group already in brackets, takes NOT directly: NOT a = 1. Two
        // members, or a lone group of several entries without brackets, are wrapped here, as NOT
        // would otherwise cover only the first condition.
        const bool single = members < 2 && !unbracketedGroup;
        text = single ? notWord + u' ' + text : notWord + QStringLiteral(" (") + text + u')';
    }
    if (!text.isEmpty() && !m_ownerIsCriterion)
        text += CrLf;
    return text;
}

TQBWhereItems::TQBWhereItems(TQBSelectParser* parser) : TQBCriterions(parser, parser) {}

QString TQBWhereItems::GetSQL() const
{
    const QString list = TQBCriterions::GetSQL();
    if (list.isEmpty())
        return {};
    return (Parser ? Parser->FormatKeyword(QStringLiteral("WHERE")) : u"WHERE"_qs) % CrLf % u"  " % list;
}

TQBHavingItems::TQBHavingItems(TQBSelectParser* parser) : TQBCriterions(parser, parser) {}

QString TQBHavingItems::GetSQL() const
{
    // Written also without GROUP BY: the whole result is then one group.
    if (!Parser)
        return {};
    const QString list = TQBCriterions::GetSQL();
    if (list.isEmpty())
        return {};
    return Parser->FormatKeyword(QStringLiteral("HAVING")) + CrLf + QStringLiteral("  ") + list;
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBCriterias

TQBCriterions* TQBCriterias::Add()
{
    m_lists.push_back(std::make_unique<TQBCriterions>(nullptr, Parser));
    // The collection keeps ownership. The pointer outlives later calls of Add, since each list is
    // a separate heap object, but not the removal of its list.
    return m_lists.back().get();
}

void TQBCriterias::Assign(const TQBCriterias& source)
{
    Clear();
    Parser = source.Parser;
    for (const auto& list : source.m_lists)
        Add()->Assign(*list);
}

void TQBCriterias::SetParser(TQBSelectParser* parser)
{
    Parser = parser;
    for (const auto& list : m_lists)
        list->SetParser(parser);
}

// ---------------------------------------------------------------------------------------------------------------------
// ORDER BY

int TQBOrderByItems::AddEntry(const QString& text, bool descending)
{
    // Entries and Descending run in parallel: index i in one belongs to index i in the other, so
    // every change must touch both.
    Entries += text;
    Descending += descending;
    return int(Entries.size()) - 1;
}

void TQBOrderByItems::Delete(int index)
{
    Entries.removeAt(index);
    Descending.removeAt(index);
}

void TQBOrderByItems::Clear()
{
    Entries.clear();
    Descending.clear();
}

void TQBOrderByItems::Assign(const TQBOrderByItems& source)
{
    Entries = source.Entries;
    Descending = source.Descending;
}

QString TQBOrderByItems::GetSQL() const
{
    if (Entries.isEmpty())
        return {};
    QStringList parts;
    for (int i = 0; i < Count(); ++i) {
        QString entry = Entries[i];
        bool isNumber = false;
        entry.toInt(&isNumber);
        // Only a single bare name is a candidate for quoting. A position such as 2 would turn into
        // a column name in quotes, and an expression would become one long name, so these are
        // written as they stand.
        if (Parser && !HasOperatorChar(entry) && !isNumber && !NormalizeText(entry).contains(u' ')) {
            const TQBSQLScanner& scanner = *Parser->Scanner;
            const auto [qualifier, column] = scanner.SplitQualifier(entry);
            // A qualifier counts only if it is the alias of a table in the query; then both sides
            // are quoted apart. Any other name is taken as one piece and quoted whole if the
            // scanner quotes aliases.
            if (!qualifier.isEmpty() && !column.isEmpty() && Parser->Tables->FindByAlias(qualifier))
                entry = scanner.QuoteName(qualifier) + u'.' + scanner.QuoteNamePart(column);
            else if (scanner.GetQuoteAliases())
                entry = scanner.QuoteName(entry);
        }
        if (IsDescending(i))
            entry += u' ' + (Parser ? Parser->FormatKeyword(QStringLiteral("DESC")) : u"DESC"_qs);
        parts += entry;
    }
    const auto keyword = [this](const char* word) {
        return Parser ? Parser->FormatKeyword(QString::fromLatin1(word)) : QString::fromLatin1(word);
    };
    return keyword("ORDER") + u' ' + keyword("BY") + CrLf + QStringLiteral("  ")
           + parts.join(QStringLiteral(",") + CrLf + QStringLiteral("  ")) + CrLf;
}

// ---------------------------------------------------------------------------------------------------------------------
// GROUP BY

QString TQBGroupByItems::GetSQL()
{
    // A list that was written or built stays as it is, since its groups are the query's rows; an empty one follows the
    // select list.
    const auto hasTable = [this] {
        for (int i = 0; i < Parser->Tables->Count(); ++i) {
            if (!Parser->Tables->Items(i)->Name.isEmpty())
                return true;
        }
        return false;
    };
    // The test of Parser must come first, because hasTable uses it unchecked. A derived list is
    // stored in Entries, so later calls find it filled and do not derive it again until Entries is
    // emptied.
    if (Parser && Entries.isEmpty() && hasTable()) {
        const std::vector<TQBFieldDef*> fields = Parser->Tables->FieldsByOrder();
        const QStringList aggregates = Parser->Aggregates.Items();
        // A function counts by its own name or by an aggregate call within its text, so both
        // SUM(SAL) and an expression such as SUM(SAL) / 2 are aggregates when SUM is in the
        // parser's list.
        const auto isAggregate = [&](const TQBFieldDef* field) {
            if (field->Kind == qikFunction && Parser->Aggregates.Contains(field->Name))
                return true;
            return (field->Kind == qikExpression || field->Kind == qikFunction || field->Kind == qikFloat
                    || field->Kind == qikInteger)
                   && HoldsCallOf(field->Kind == qikFunction ? field->GetSQLNoAlias() : field->Name, aggregates);
        };
        int plain = 0;
        int aggregated = 0;
        for (const TQBFieldDef* field : fields) {
            if (field->IsParameter())
                continue;
            if (isAggregate(field))
                ++aggregated;
            else
                ++plain;
        }
        // Grouping is needed only when plain columns meet an aggregate or a HAVING. DEPT with
        // SUM(SAL) counts 1 and 1 and gives GROUP BY DEPT; SUM(SAL) alone has no plain column, and
        // DEPT alone has nothing to group for, so neither derives a list.
        if (plain > 0 && (aggregated > 0 || !Parser->Having->IsEmpty())) {
            const TQBSQLScanner& scanner = *Parser->Scanner;
            Entries.clear();
            for (const TQBFieldDef* field : fields) {
                if (field->IsParameter() || field->IsSubquery || isAggregate(field)
                    || field->Name == QStringLiteral("*") || field->IsCase)
                    continue;
                QString entry;
                switch (field->Kind) {
                case qikField:
                    if (field->Unqualified || field->GetTableAlias().isEmpty())
                        entry = scanner.QuoteName(field->Name);
                    else
                        entry = scanner.QuoteName(field->GetTableAlias()) + u'.' + scanner.QuoteName(field->Name);
                    break;
                case qikFunction:
                    entry = scanner.UnquoteName(field->GetSQLNoAlias());
                    break;
                case qikString:
                case qikInteger:
                case qikFloat:
                case qikParameter:
                case qikNone:
                    // A constant groups nothing.
                    break;
                default:
                    entry = field->Name;
                }
                if (!entry.isEmpty() && !Entries.contains(entry))
                    Entries += entry;
            }
        }
    }
    // Blank entries would leave a comma with nothing beside it; a list of blanks alone writes no
    // clause.
    Entries.removeAll(QString());
    if (Entries.isEmpty())
        return {};
    const auto keyword = [this](const char* word) {
        return Parser ? Parser->FormatKeyword(QString::fromLatin1(word)) : QString::fromLatin1(word);
    };
    return keyword("GROUP") + u' ' + keyword("BY") + CrLf + QStringLiteral("  ")
           + Entries.join(QStringLiteral(",") + CrLf + QStringLiteral("  ")) + CrLf;
}

// ---------------------------------------------------------------------------------------------------------------------
// VALUES

QString TQBValuesItems::GetSQL()
{
    // A subquery whose page has been deleted is forgotten for good, and the method goes on with
    // the list of values.
    if (IsSubquery && (!SubqueryParser || SubqueryParser->PageDeleted)) {
        IsSubquery = false;
        SubqueryParser = nullptr;
    }
    // The query takes the place of the whole VALUES clause, as in INSERT ... SELECT.
    if (IsSubquery && Parser)
        return Parser->Builder ? Parser->Builder->PageSQL(*SubqueryParser) : SubqueryParser->GetSQL();
    if (!Parser)
        return {};
    const QString null = Parser->FormatKeyword(QStringLiteral("NULL"));
    QStringList values;
    // SQL pairs values with columns by position, so the order of FieldsByOrder matters, and a
    // field skipped here must have no place in the column list.
    for (const TQBFieldDef* field : Parser->Tables->FieldsByOrder()) {
        if (field->IsParameter() || field->Name.isEmpty())
            continue;
        QString value = field->ValueText;
        const FieldFamily family = FamilyOf(field->DataType);
        // An empty value becomes NULL. For text columns O'Brien is turned into a literal, while
        // 'abc' in its quotes is kept; for other types the value is written as entered, so that a
        // number or a call such as SYSDATE works.
        if (value.isEmpty()) {
            value = null;
        } else if (family == FieldFamily::Text || family == FieldFamily::Memo) {
            // A text that is one whole literal stands as it is; any other is made one.
            if (!IsOneStringLiteral(value))
                value = QuoteStringLiteral(value);
        }
        values += value;
    }
    // NULLs in place of the defaults would put NULL where a column has a default, or fail where it may not be NULL.
    if (values.isEmpty() && DefaultValues)
        return Parser->FormatKeyword(QStringLiteral("DEFAULT")) + u' ' + Parser->FormatKeyword(QStringLiteral("VALUES"))
               + CrLf;
    // With no field chosen and no DEFAULT VALUES wanted, each column of the table gets a NULL:
    // three columns give three.
    if (values.isEmpty()) {
        for (qsizetype i = 0; i < Parser->TableColumns.size(); ++i)
            values += null;
    }
    return Parser->FormatKeyword(QStringLiteral("VALUES")) + u'(' + CrLf + QStringLiteral("  ")
           + values.join(QStringLiteral(",") + CrLf + QStringLiteral("  ")) + u')' + CrLf;
}

bool IsOneStringLiteral(const QString& text)
{
    // The length test rules out a lone quote, which would serve as both opening and closing quote.
    if (text.size() < 2 || !text.startsWith(u'\'') || !text.endsWith(u'\''))
        return false;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        if (text[i] != u'\'')
            continue;
        // A quote inside must be doubled, and the closing one may not serve as its partner. So
        // 'it''s' passes, while 'a' || 'b' fails at the quote after a, which a space follows.
        if (i + 1 < text.size() - 1 && text[i + 1] == u'\'')
            ++i;
        else
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBOperators

const TQBOperator* TQBOperators::FindByCaption(const QString& text) const
{
    for (const TQBOperator& op : m_items) {
        // Case is folded a character at a time: texts of other lengths never match.
        if (op.Caption.size() == text.size() && op.Caption.compare(text, Qt::CaseInsensitive) == 0)
            return &op;
    }
    return nullptr;
}

const TQBOperator* TQBOperators::FindByName(const QString& text) const
{
    for (const TQBOperator& op : m_items) {
        // Case is folded a character at a time: texts of other lengths never match.
        if (op.Name.size() == text.size() && op.Name.compare(text, Qt::CaseInsensitive) == 0)
            return &op;
    }
    return nullptr;
}

// Finds the operator that a text names or begins, in this order: a name or synonym equal to the
// text, the first name that starts with it, the first synonym that starts with it. `partial` tells
// whether more text could still follow; it is also false when nothing matches, so the returned
// pointer must be checked first.
const TQBOperator* TQBOperators::MatchPrefix(const QString& text, bool& partial) const
{
    const TQBOperator* remembered = nullptr;
    bool rememberedPartial = false;
    for (const TQBOperator& op : m_items) {
        if (op.Name.startsWith(text, Qt::CaseInsensitive)) {
            if (!remembered) {
                remembered = &op;
                rememberedPartial = op.Name.compare(text, Qt::CaseInsensitive) != 0;
            }
            // Case is folded a character at a time: texts of other lengths never match.
            if (op.Name.size() == text.size() && op.Name.compare(text, Qt::CaseInsensitive) == 0) {
                partial = false;
                return &op;
            }
        } else {
            for (const QString& synonym : op.Synonyms) {
                if (!synonym.startsWith(text, Qt::CaseInsensitive))
                    continue;
                if (synonym.compare(text, Qt::CaseInsensitive) == 0) {
                    partial = false;
                    return &op;
                }
                if (!remembered) {
                    remembered = &op;
                    rememberedPartial = true;
                }
            }
        }
    }
    // A name that begins with the text wins over a remembered synonym, even one that stands
    // earlier in the table. Here the text is complete only if it equals the caption.
    for (const TQBOperator& op : m_items) {
        if (op.Name.startsWith(text, Qt::CaseInsensitive)) {
            partial = op.Caption.compare(text, Qt::CaseInsensitive) != 0;
            return &op;
        }
    }
    // No name begins with the text at this point, so what was remembered is either the beginning
    // of a synonym, with partial true, or null.
    partial = rememberedPartial;
    return remembered;
}

} // namespace quillon
