// Writes the model of one page back as SQL text: the statement, the column list, the FROM clause with its join tree.

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "querybuilder/model/select_parser.h"

#include <QHash>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <numeric>
#include <set>

namespace quillon {

// ---------------------------------------------------------------------------------------------------------------------
// The statement

QString TQBSelectParser::WherePart() const
{
    return Where->GetSQL();
}

// Adds nothing in this implementation. GetSQL appends the result last, after ORDER BY, and only to
// a SELECT.
QString TQBSelectParser::TailPart() const
{
    return {};
}

// Puts the statement together from parts that the clause objects write themselves. Tables->GetSQL
// supplies columns and tables with their own line breaks, and the code here sets the words around
// them. INSERT, UPDATE and DELETE return from inside the switch; any other kind leaves it and is
// written as a SELECT.
QString TQBSelectParser::GetSQL()
{
    const QString body = Tables->GetSQL();
    // With no table to write, and for a SELECT no column either, there is no statement at all: the
    // hint and the other clauses are dropped too.
    if (body.isEmpty())
        return {};
    // A hint written as a line comment ends its line, so that what follows it is not taken into the comment.
    const QString hint = Hint.isEmpty() ? QString() : Hint + (Hint.startsWith(u"--") ? CrLf : QStringLiteral(" "));
    switch (StatementKind) {
    // The hint stands between INSERT and INTO on one line, so the break or space added to it above
    // has to stay.
    case qskInsert:
        return FormatKeyword(QStringLiteral("INSERT")) + u' ' + hint + FormatKeyword(QStringLiteral("INTO")) + body
               + Values->GetSQL();
    // The body begins with a line break, and that break ends a hint written as a line comment. The
    // one added to the hint is therefore trimmed off, here and for DELETE.
    case qskUpdate:
        return FormatKeyword(QStringLiteral("UPDATE")) + (hint.isEmpty() ? QString() : u' ' + hint.trimmed()) + body
               + WherePart();
    case qskDelete:
        return FormatKeyword(QStringLiteral("DELETE")) + (hint.isEmpty() ? QString() : u' ' + hint.trimmed()) + body
               + WherePart();
    default:
        break;
    }
    // The clauses are joined in one pass: each of them may be long.
    const QString modifier = Distinct    ? FormatKeyword(QStringLiteral("DISTINCT")) + u' '
                             : SelectAll ? FormatKeyword(QStringLiteral("ALL")) + u' '
                                         : QString();
    return FormatKeyword(QStringLiteral("SELECT")) % u' ' % hint % modifier % body % WherePart() % GroupBy->GetSQL()
           % Having->GetSQL() % OrderBy->GetSQL() % TailPart();
}

// ---------------------------------------------------------------------------------------------------------------------
// Column list and FROM clause

void TQBTableDefs::AddJoinText(QString& text, const QString& tableText, const QString& joinWords,
                               const QString& conditions) const
{
    // The break comes before the join words, so each joined table starts a line of its own and the
    // text ends without a break.
    text +=
        CrLf % u"  " % joinWords % u' ' % tableText % u' ' % FormatKeyword(QStringLiteral("ON")) % u' ' % conditions;
}

// Writes the columns and the tables as two separate texts, then arranges them as the statement
// kind demands. An empty result means there is nothing to write, and the parser's GetSQL then
// returns an empty statement. Without a parser the kind counts as SELECT and no joins are
// considered.
QString TQBTableDefs::GetSQL() const
{
    TQBSelectParser* parser = Parser;
    const TQBStatementKind kind = parser ? parser->StatementKind : qskSelect;

    // The columns one to a line, written into one text as they come.
    QString columns;
    for (const TQBFieldDef* field : FieldsByOrder()) {
        if (field->IsParameter())
            continue;
        const QString text = field->GetSQL();
        if (text.isEmpty())
            continue;
        // The comma goes in front of a column, after the checks that skip one, so a parameter or
        // an empty field leaves no stray comma.
        if (!columns.isEmpty())
            columns += u',' % CrLf;
        columns += u"  " % text;
    }

    QStringList tableParts;
    // Only a SELECT may leave its joins to WHERE and list its tables flat. The other kinds get a
    // join tree here whatever JoinsInWhere returns.
    if (!parser || !parser->JoinsInWhere() || kind != qskSelect) {
        // Groups of joined tables, each in the place of its first table.
        std::vector<int> group(static_cast<size_t>(Count()));
        // Union-find over table indexes: group[i] is the parent of table i, and a table that is
        // its own parent is the root of its group. At first each table is a group by itself.
        std::iota(group.begin(), group.end(), 0);
        // Follows the parents up to the root and stores it on the way back, which shortens later
        // lookups. The lambda calls itself through this named std::function.
        const std::function<int(int)> root = [&](int i) {
            return group[size_t(i)] == i ? i : group[size_t(i)] = root(group[size_t(i)]);
        };
        QHash<const TQBTableDef*, int> index;
        for (int i = 0; i < Count(); ++i)
            index.insert(Items(i), i);
        if (parser) {
            const TQBJoinDefs& joins = *parser->Joins;
            for (int j = 0; j < joins.Count(); ++j) {
                const TQBTableDef* left = FindByAlias(joins.Items(j)->LeftTableRef);
                const TQBTableDef* right = FindByAlias(joins.Items(j)->RightTableRef);
                // A join ties nothing together when one of its aliases is not found, when both
                // name the same table, or when a table has no name.
                if (!left || !right || left == right || left->Name.isEmpty() || right->Name.isEmpty())
                    continue;
                const int a = root(index.value(left));
                const int b = root(index.value(right));
                // The smaller index stays root, so a group stands where its first table stood.
                // With tables 0 to 3 and joins 2-3 and 0-2, group[3] becomes 2, then group[2]
                // becomes 0; the FROM clause lists the tree of 0, 2 and 3 first and table 1 after
                // it.
                if (a != b)
                    group[size_t(std::max(a, b))] = std::min(a, b);
            }
        }
        std::vector<std::vector<TQBTableDef*>> groups(static_cast<size_t>(Count()));
        // Running through the tables in index order keeps the members of each group in list order;
        // JoinTreeSQL tries them in that order.
        for (int i = 0; i < Count(); ++i) {
            if (!Items(i)->IsEmpty())
                groups[size_t(root(i))].push_back(Items(i));
        }
        for (const std::vector<TQBTableDef*>& members : groups) {
            // Slots of tables that are not roots stay empty and fall through both branches.
            if (members.size() == 1)
                tableParts += QStringLiteral("  ") + members.front()->GetSQL();
            else if (members.size() > 1)
                tableParts += JoinTreeSQL(members);
        }
    } else {
        for (int i = 0; i < Count(); ++i) {
            if (!Items(i)->IsEmpty())
                tableParts += QStringLiteral("  ") + Items(i)->GetSQL();
        }
    }
    const QString tables = tableParts.join(QStringLiteral(",") + CrLf);
    const auto keyword = [this](const char* word) { return FormatKeyword(QString::fromLatin1(word)); };

    switch (kind) {
    case qskInsert:
        if (tables.isEmpty())
            return {};
        return CrLf + tables + (columns.isEmpty() ? QString() : u'(' + CrLf + columns + u')') + CrLf;
    case qskUpdate:
        if (tables.isEmpty())
            return {};
        // An UPDATE without column texts sets each of the parser's TableColumns to NULL.
        if (columns.isEmpty() && parser) {
            QStringList assignments;
            for (const QString& column : parser->TableColumns)
                assignments += QStringLiteral("  ") + column + QStringLiteral(" = ") + keyword("NULL");
            columns = assignments.join(QStringLiteral(",") + CrLf);
        }
        return CrLf + tables + CrLf + keyword("SET") + CrLf + columns + CrLf;
    case qskDelete:
        if (tables.isEmpty())
            return {};
        return CrLf + keyword("FROM") + CrLf + tables + CrLf;
    default:
        break;
    }
    // The star stays on the line of SELECT, while named columns start on the next line. A SELECT
    // of columns without tables gets no FROM, and one with neither is empty.
    if (columns.isEmpty() && !tables.isEmpty())
        columns = u"*"_qs;
    else if (!columns.isEmpty())
        columns.prepend(CrLf);
    if (!tables.isEmpty())
        return columns % CrLf % keyword("FROM") % CrLf % tables % CrLf;
    if (!columns.isEmpty())
        return columns % CrLf;
    return {};
}

// Finds an order for the tables of one connected group in which each further table can be attached
// by a single JOIN, then writes it. Parser must be set; GetSQL forms groups of several tables only
// when it is. Throws EError when no order works, and nothing in this path catches it.
QString TQBTableDefs::JoinTreeSQL(const std::vector<TQBTableDef*>& group) const
{
    TQBSelectParser* parser = Parser;
    const size_t n = group.size();
    // From here on tables are handled as positions in group, and joins as positions in joins.
    QHash<const TQBTableDef*, size_t> position;
    for (size_t i = 0; i < n; ++i)
        position.insert(group[i], i);

    // The join conditions between members, bound, and for each member those that touch it.
    std::vector<TQBJoinDef*> joins;
    std::vector<std::vector<size_t>> touching(n);
    const TQBJoinDefs& all = *parser->Joins;
    for (int j = 0; j < all.Count(); ++j) {
        TQBJoinDef* join = all.Items(j);
        const TQBTableDef* left = FindByAlias(join->LeftTableRef);
        const TQBTableDef* right = FindByAlias(join->RightTableRef);
        // Joins that belong to other groups are passed over, as are those with an unknown alias.
        if (!left || !right || !position.contains(left) || !position.contains(right) || left == right)
            continue;
        join->Bind();
        // The table pointers must be set, because otherEnd, fits and the choice of the join words
        // compare tables by address.
        join->LeftTable = const_cast<TQBTableDef*>(left);
        join->RightTable = const_cast<TQBTableDef*>(right);
        // joins.size() is the index this join is about to get, so both entries have to be made
        // before the push_back.
        touching[position.value(left)].push_back(joins.size());
        touching[position.value(right)].push_back(joins.size());
        joins.push_back(join);
    }

    // An order in which every table after the first joins tables placed before it; a depth-first search that
    // remembers the sets of placed tables from which no order could be completed. Only a table that a condition ties
    // to a placed one can come next, so those are kept, in order, as tables are placed and taken back.
    std::vector<bool> placed(n, false);
    std::vector<bool> used(joins.size(), false);
    // Counts join conditions, not distinct tables: two conditions with the same placed table count
    // as 2.
    std::vector<int> placedNeighbours(n, 0);
    // Holds exactly the unplaced tables whose placedNeighbours is above zero. setPlaced keeps this
    // true.
    std::set<size_t> reachable;
    std::vector<std::pair<size_t, std::vector<size_t>>> order;
    QSet<QByteArray> failed;
    // One character per table, so tables 0 and 2 of four placed give "1010". The set is enough as
    // a key: the used joins are those with both ends placed, whatever the order of placing was.
    const auto key = [&] {
        QByteArray bytes(qsizetype(n), '0');
        for (size_t i = 0; i < n; ++i)
            bytes[qsizetype(i)] = placed[i] ? '1' : '0';
        return bytes;
    };
    const auto otherEnd = [&](size_t j, size_t table) {
        const TQBJoinDef* join = joins[j];
        return position.value(join->LeftTable == group[table] ? join->RightTable : join->LeftTable);
    };
    // Places a table or takes it back, the second undoing the first exactly. Counts of placed
    // neighbours are updated as well, since they must be right when those tables are taken back in
    // turn.
    const auto setPlaced = [&](size_t table, bool on) {
        placed[table] = on;
        if (on)
            reachable.erase(table);
        else if (placedNeighbours[table] > 0)
            reachable.insert(table);
        for (size_t j : touching[table]) {
            const size_t other = otherEnd(j, table);
            placedNeighbours[other] += on ? 1 : -1;
            if (placed[other])
                continue;
            if (placedNeighbours[other] > 0)
                reachable.insert(other);
            else
                reachable.erase(other);
        }
    };
    // The conditions found for a table share one ON, so they must agree on one join word. Inner
    // joins mix only with inner joins, full ones only with full ones.
    const auto fits = [&](size_t candidate, const std::vector<size_t>& found) {
        const TQBJoinDef* first = joins[found.front()];
        const TQBTableDef* table = group[candidate];
        for (size_t k = 1; k < found.size(); ++k) {
            const TQBJoinDef* other = joins[found[k]];
            switch (first->JoinKind) {
            case qjkInner:
                if (other->JoinKind != qjkInner)
                    return false;
                break;
            case qjkLeft:
                // A LEFT join with the candidate on its right says the same as a RIGHT join with
                // the candidate on its left, so both spellings are accepted.
                if (!((other->JoinKind == qjkLeft && other->RightTable == table)
                      || (other->JoinKind == qjkRight && other->LeftTable == table)))
                    return false;
                break;
            case qjkRight:
                if (!((other->JoinKind == qjkRight && other->LeftTable == table)
                      || (other->JoinKind == qjkLeft && other->RightTable == table)))
                    return false;
                break;
            case qjkFull:
                if (other->JoinKind != qjkFull)
                    return false;
                break;
            }
        }
        return true;
    };
    const std::function<bool(size_t)> place = [&](size_t count) -> bool {
        if (count == n)
            return true;
        if (!failed.isEmpty() && failed.contains(key()))
            return false;
        // setPlaced changes reachable during the search, which can invalidate the iterator. The
        // loop therefore finds its next place by value, with upper_bound, instead of incrementing.
        for (auto next = reachable.begin(); next != reachable.end();) {
            const size_t candidate = *next;
            std::vector<size_t> found;
            for (size_t j : touching[candidate]) {
                if (!used[j] && placed[otherEnd(j, candidate)])
                    found.push_back(j);
            }
            if (found.size() > 1 && joins[found.front()]->FieldsAsText)
                break;
            if (found.empty() || (found.size() > 1 && !fits(candidate, found))) {
                next = reachable.upper_bound(candidate);
                continue;
            }
            setPlaced(candidate, true);
            for (size_t j : found)
                used[j] = true;
            // The joins are stored with the table, because the writer below turns them into its ON
            // conditions.
            order.emplace_back(candidate, found);
            if (place(count + 1))
                return true;
            order.pop_back();
            for (size_t j : found)
                used[j] = false;
            setPlaced(candidate, false);
            next = reachable.upper_bound(candidate);
        }
        // Reached only after the candidates gave no complete order; another path to the same set
        // of tables then stops at once.
        failed.insert(key());
        return false;
    };
    bool done = false;
    // The starting table can decide success. Take A INNER B, A INNER C and B LEFT C: starting from
    // A, the last table would need INNER and LEFT together. Starting from B, C follows by LEFT and
    // then A by two INNER conditions.
    for (size_t first = 0; first < n && !done; ++first) {
        std::fill(placed.begin(), placed.end(), false);
        std::fill(used.begin(), used.end(), false);
        std::fill(placedNeighbours.begin(), placedNeighbours.end(), 0);
        reachable.clear();
        order.clear();
        failed.clear();
        setPlaced(first, true);
        order.emplace_back(first, std::vector<size_t>{});
        done = place(1);
    }
    if (!done)
        throw EError(Tr("Cannot build right JOIN expression for this query"));

    // Indexed by TQBJoinKind, so the entries must keep the order of that enum's values.
    static const char* const words[] = {"INNER JOIN", "LEFT OUTER JOIN", "RIGHT OUTER JOIN", "FULL OUTER JOIN"};
    QString text = QStringLiteral("  ") + group[order.front().first]->GetSQL();
    const QString and_ = CrLf + QStringLiteral("  ") + FormatKeyword(QStringLiteral("AND")) + u' ';
    // Starts at 1 because the first table has no joins, and front() needs at least one.
    for (size_t k = 1; k < order.size(); ++k) {
        const TQBTableDef* table = group[order[k].first];
        const TQBJoinDef* first = joins[order[k].second.front()];
        TQBJoinKind kind = first->JoinKind;
        // The new table is written on the right of the join words. If it is the left side of its
        // condition, the direction turns: A LEFT B with B already placed becomes B RIGHT OUTER
        // JOIN A, which still keeps every row of A.
        if ((kind == qjkLeft || kind == qjkRight) && first->LeftTable == table && first->RightTable)
            kind = kind == qjkLeft ? qjkRight : qjkLeft;
        QStringList conditions;
        for (size_t j : order[k].second)
            conditions += joins[j]->GetSQL();
        AddJoinText(text, table->GetSQL(), FormatKeyword(QString::fromLatin1(words[kind])), conditions.join(and_));
    }
    return text;
}

} // namespace quillon
