/*
 * Checks the model behind the text: how tables, columns, joins and conditions keep in step when
 * one of them changes. Parsed gives a model read from a statement, and Predicate adds a condition
 * to a list by hand, for states that text would not give. The tests then rename, move or delete a
 * part and look at lookups, column order, aliases or the SQL of a single list. Some write a member
 * such as Alias directly instead of calling its setter, so that nothing else follows the change.
 */
#include "querybuilder/model/query_tree.h"
#include "support/testing.h"

using namespace quillon;

namespace {

// Uses a parser without a tree around it. The caller owns the result, and pointers taken from its
// lists are good only while it lives.
std::unique_ptr<TQBSelectParser> Parsed(const QString& sql)
{
    auto parser = TQBSelectParser::Create();
    parser->SetSQL(sql);
    return parser;
}

// Operands are marked as integers, so they are written as they stand, without quotes. An empty
// list of operands gives a condition that still waits for its value.
TQBCriterion& Predicate(TQBCriterions& list, const QString& left, const QString& op, const QStringList& operands)
{
    TQBCriterion& criterion = *list.Add();
    criterion.Left->Name = left;
    criterion.Left->Kind = qikField;
    criterion.Operator = op;
    for (const QString& operand : operands) {
        TQBFunctionDef* item = criterion.Operands->Add();
        item->Name = operand;
        item->Kind = qikInteger;
    }
    return criterion;
}

} // namespace

TEST(Model, RenamingATableAliasFollowsInTheOrder)
{
    const auto parser = Parsed("SELECT a.x FROM t a ORDER BY a.x");
    parser->Tables->FindByAlias("a")->SetAlias("b");
    EXPECT_EQ(parser->OrderBy->Entries, (QStringList{"b.x"}));

    const auto shared = Parsed("SELECT a.x FROM t a ORDER BY a.x");
    // The alias is written to the member, so a second table now shares it without any check. As
    // "a.x" could mean either table, renaming one of them must leave the order as it is.
    shared->Tables->Add()->Alias = "a";
    shared->Tables->Items(0)->SetAlias("b");
    EXPECT_EQ(shared->OrderBy->Entries, (QStringList{"a.x"}));
}

TEST(Model, AnAliasFindsTheFirstTableOfItAlsoAfterATableMovedEarlier)
{
    auto parser = TQBSelectParser::Create();
    TQBTableDefs& tables = *parser->Tables;
    for (const char* alias : {"T", "U", "T", "S.V"}) {
        TQBTableDef* table = tables.Add();
        // Count already includes the table just added, so the names run from N1 to N4 and the one
        // with alias U is N2.
        table->Name = QStringLiteral("N%1").arg(tables.Count());
        table->Alias = QString::fromLatin1(alias);
    }
    // Kept as pointers because the moves below change positions, while the table objects stay the
    // same.
    TQBTableDef* first = tables.Items(0);
    TQBTableDef* second = tables.Items(2);
    TQBTableDef* schema = tables.Items(3);
    // This lookup comes before the moves on purpose: an answer remembered from here would be wrong
    // after them.
    ASSERT_EQ(tables.FindByAlias("T"), first);
    // Moved before the first one of its alias, a table is the one found; moved among others, nothing else changes.
    tables.MoveEarlier(2, 0);
    EXPECT_EQ(tables.FindByAlias("T"), second);
    EXPECT_EQ(tables.Items(1), first);
    // Before this move the aliases stand as T, T, U, S.V, and after it as T, S.V, T, U. The dotted
    // alias has to be found as a whole.
    tables.MoveEarlier(3, 1);
    EXPECT_EQ(tables.FindByAlias("S.V"), schema);
    EXPECT_EQ(tables.FindByAlias("T"), second);
    EXPECT_EQ(tables.FindByAlias("U")->Name, "N2");
    // A table added after the last lookup and moved in is indexed too.
    TQBTableDef* added = tables.Add();
    added->Alias = "W";
    tables.MoveEarlier(tables.Count() - 1, 0);
    EXPECT_EQ(tables.FindByAlias("W"), added);
    EXPECT_EQ(tables.FindByAlias("T"), second);
    EXPECT_EQ(tables.FindByAlias("U")->Name, "N2");
}

TEST(Model, ComparesNames)
{
    const auto parser = TQBSelectParser::Create();
    EXPECT_TRUE(parser->Tables->SameName("Emp", "EMP"));
    // Quotes around one of the names do not count as a difference.
    EXPECT_TRUE(parser->Tables->SameName("\"EMP\"", "EMP"));
    EXPECT_FALSE(parser->Tables->SameName("EMP", "DEPT"));
    parser->SetCaseSensitiveNames(true);
    EXPECT_FALSE(parser->Tables->SameName("Emp", "EMP"));
}

TEST(Model, KeepsTheOrderOfColumnsWithoutGaps)
{
    const auto parser = TQBSelectParser::Create();
    TQBTableDef& first = *parser->Tables->Add();
    TQBTableDef& second = *parser->Tables->Add();
    TQBFieldDef* a = first.Fields->Add();
    TQBFieldDef* b = second.Fields->Add();
    TQBFieldDef* c = first.Fields->Add();
    // The order runs through the columns of all tables, from 0 in the sequence of adding, and not
    // per table.
    EXPECT_EQ(std::tuple(a->GetOrder(), b->GetOrder(), c->GetOrder()), std::tuple(0, 1, 2));
    second.Fields->Delete(0);
    // With b at 1 removed, c moves from 2 to 1 and the numbers stay without a gap.
    EXPECT_EQ(c->GetOrder(), 1);
    EXPECT_EQ(parser->Tables->FieldCount(), 2);
    c->SetOrder(0);
    EXPECT_EQ(std::tuple(a->GetOrder(), c->GetOrder()), std::tuple(1, 0));
    // Two columns are left, so 7 is out of range. The call is ignored and not cut to the last
    // place, which would give 1.
    c->SetOrder(7);
    EXPECT_EQ(c->GetOrder(), 0);
}

TEST(Model, MakesAliasesUnique)
{
    const auto parser = Parsed("SELECT t.id, t.id, t.a + 1 FROM t");
    // Nothing is changed between the two calls; the pair alone is enough for the aliases to be in
    // order afterwards. The repeated t.id has no alias to clash and stays without one, while the
    // expression gets FIELD_1.
    parser->Tables->BeginUpdate();
    parser->Tables->EndUpdate();
    EXPECT_EQ(parser->Tables->FieldByOrder(0)->GetAlias(), "");
    EXPECT_EQ(parser->Tables->FieldByOrder(1)->GetAlias(), "");
    EXPECT_EQ(parser->Tables->FieldByOrder(2)->GetAlias(), "FIELD_1");

    const auto named = Parsed("SELECT t.id AS id, t.id FROM t");
    named->Tables->BeginUpdate();
    named->Tables->EndUpdate();
    // The first column's alias has taken id, so the second, plain id is named apart by a number
    // after its own name.
    EXPECT_EQ(named->Tables->Items(0)->Fields->Items(1)->GetAlias(), "id1");
    EXPECT_EQ(named->Tables->UniqueAlias("FIELD_", true), "FIELD_1");
    // With FIELD_1 now in use, the next free number is 2.
    named->Tables->Items(0)->Fields->Items(0)->SetAlias("FIELD_1");
    EXPECT_EQ(named->Tables->UniqueAlias("FIELD_", true), "FIELD_2");
}

TEST(Model, ATableNameCarriesItsAliasAlongOnlyWhenTheyWereEqual)
{
    TQBTableDef table;
    table.SetName("emp");
    EXPECT_EQ(table.Alias, "emp");
    table.SetName("staff");
    EXPECT_EQ(table.Alias, "staff");
    // Written directly, the alias no longer equals the name, and from here on SetName leaves it
    // alone.
    table.Alias = "s";
    table.SetName("people");
    EXPECT_EQ(table.Alias, "s");
}

TEST(Model, BindingAJoinToAMissingTableFails)
{
    const auto parser = Parsed("SELECT t.a FROM t JOIN u ON t.id = u.id");
    TQBJoinDef& join = *parser->Joins->Items(0);
    // Names a table that does not exist, so Bind cannot find the join's side and has to throw.
    join.MasterRef = "nowhere";
    try {
        join.Bind();
        ADD_FAILURE() << "no error";
    } catch (const EError& error) {
        EXPECT_EQ(error.Message(), "Cannot bind JOIN expression");
    }
}

TEST(Model, RemovingATableTakesWhatNamesItAsQualifier)
{
    // The text is full of near misses: "sale." ends in "e.", and the literal holds "e.a". A plain
    // search for "e." would take both. What has to go is e.a, the expression on e.b, the order by
    // e.a and the condition e.a = 2.
    const auto parser = Parsed("SELECT e.a, sale.id, e.b + 1 AS c FROM e, sale "
                               "WHERE sale.id = 1 AND e.a = 2 AND sale.note = 'see e.a' ORDER BY e.a, sale.id");
    parser->Tables->Delete(parser->Tables->IndexOf(parser->Tables->FindByAlias("e")));
    EXPECT_EQ(parser->Tables->FieldCount(), 1);
    EXPECT_EQ(parser->Tables->FieldByOrder(0)->Name, "id");
    EXPECT_EQ(parser->OrderBy->Entries, (QStringList{"sale.id"}));
    ASSERT_EQ(parser->Where->Count(), 2);
    EXPECT_EQ(parser->Where->Items(0)->GetSQL(), "sale.id = 1");
    EXPECT_EQ(parser->Where->Items(1)->GetSQL(), "sale.note = 'see e.a'");
}

TEST(Conditions, WriteGroupsAndBrackets)
{
    const auto parser = TQBSelectParser::Create();
    TQBWhereItems& where = *parser->Where;
    Predicate(where, "a", "=", {"1"});
    // A criterion becomes a group through its Children: they are joined by the group's own kind,
    // here OR, and bracketed inside the outer AND.
    TQBCriterion& group = *where.Add();
    group.Children->GroupKind = qgkAny;
    Predicate(*group.Children, "b", "=", {"2"});
    Predicate(*group.Children, "c", "=", {"3"});
    EXPECT_EQ(where.GetSQL(), "WHERE\r\n  a = 1 AND \r\n  (b = 2 OR \r\n  c = 3)\r\n");

    where.GroupKind = qgkNotAll;
    // ListSQL gives the conditions without the word WHERE, which GetSQL of the statement's own
    // list puts in front.
    EXPECT_EQ(where.ListSQL(), "NOT (a = 1 AND \r\n  (b = 2 OR \r\n  c = 3))\r\n");
    // "None" is true when no member is: NOT of the members joined by OR.
    where.GroupKind = qgkNone;
    EXPECT_EQ(where.ListSQL(), "NOT (a = 1 OR \r\n  (b = 2 OR \r\n  c = 3))\r\n");

    // NOT of one member that is a list of several brackets it.
    TQBCriterions negated(nullptr, parser.get());
    negated.GroupKind = qgkNot;
    TQBCriterion& both = *negated.Add();
    both.Children->GroupKind = qgkAll;
    Predicate(*both.Children, "a", "=", {"1"});
    Predicate(*both.Children, "b", "=", {"2"});
    EXPECT_EQ(negated.GetSQL(), "NOT (a = 1 AND \r\n  b = 2)\r\n");
    // With one member left the inner list needs no brackets, so they go together with the AND.
    both.Children->Delete(1);
    EXPECT_EQ(negated.GetSQL(), "NOT a = 1\r\n");

    // A copy of a list writes what the list writes, its kind and its groups' kinds with it.
    TQBCriterions copy(nullptr, parser.get());
    copy.Assign(where);
    // Compared with ListSQL, since the copy is a plain list and writes no WHERE. The source still
    // has the kind qgkNone, so the copy must start with NOT too.
    EXPECT_EQ(copy.GetSQL(), where.ListSQL());
}

TEST(Conditions, WriteOperatorsByTheirTable)
{
    const auto parser = TQBSelectParser::Create();
    struct Case {
        const char* Operator;
        QStringList Operands;
        const char* Expected;
    };
    // The operator decides the form: none takes an operand after IS NULL, IN brackets its list,
    // and BETWEEN puts AND between two. With only its first bound, BETWEEN is still written and
    // ends in a blank.
    for (const auto& [op, operands, expected] : {
             Case{"IS NULL", {}, "x IS NULL"},
             Case{"BETWEEN", {"1"}, "x BETWEEN 1 "},
             Case{"BETWEEN", {"1", "5"}, "x BETWEEN 1 AND 5"},
             Case{"IN", {"1", "2", "3"}, "x IN (1, 2, 3)"},
             Case{"SOUNDS LIKE", {"1"}, "x SOUNDS LIKE 1"},
         }) {
        TQBCriterions list(nullptr, parser.get());
        TQBCriterion& criterion = Predicate(list, "x", op, operands);
        EXPECT_EQ(criterion.GetSQL(), expected) << op;
    }
    EXPECT_EQ(GroupKindCaption(qgkNotAll), "Not all");
    // A number that is no group kind gives an empty caption and no error.
    EXPECT_EQ(GroupKindCaption(9), "");
}

TEST(Conditions, AConditionStillWaitingForItsValueIsLeftOut)
{
    const auto parser = TQBSelectParser::Create();
    for (const char* op : {"=", "LIKE", "BETWEEN", "IN"}) {
        TQBCriterions list(nullptr, parser.get());
        Predicate(list, "x", op, {});
        Predicate(list, "y", "=", {"1"});
        // Neither the unfinished condition nor an AND for it may remain, or the statement could
        // not be run while the user is still filling it in.
        EXPECT_EQ(list.GetSQL(), "y = 1\r\n") << op;
    }
    // A call that is a condition in itself stays, as does a test that takes no value.
    const auto parsed = Parsed("SELECT a FROM t WHERE REGEXP_LIKE(a, 'x') AND b IS NULL");
    EXPECT_THAT(parsed->GetSQL().toStdString(), ::testing::HasSubstr("REGEXP_LIKE(a, 'x')"));
    EXPECT_THAT(parsed->GetSQL().toStdString(), ::testing::HasSubstr("b IS NULL"));
}

TEST(Conditions, MatchOperatorsWordByWord)
{
    const auto parser = TQBSelectParser::Create();
    bool partial = false;
    // Returns an operator that begins with the given words; partial tells that more words are
    // needed to complete it. After "IS" a reader has to go on, after "IS NOT NULL" it can stop.
    EXPECT_EQ(parser->Operators.MatchPrefix("IS", partial)->Name, "IS NULL");
    EXPECT_TRUE(partial);
    EXPECT_EQ(parser->Operators.MatchPrefix("IS NOT NULL", partial)->Name, "IS NOT NULL");
    EXPECT_FALSE(partial);
    EXPECT_EQ(parser->Operators.MatchPrefix("NOT", partial)->Name, "NOT LIKE");
    // No operator begins with this word, so there is no entry to return, and callers must test for
    // null before they use the name.
    EXPECT_EQ(parser->Operators.MatchPrefix("WHERE", partial), nullptr);
}
