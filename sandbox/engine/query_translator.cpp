/*
 * Turns parsed queries and the tables they name into SQL for SQLite, together with the names and
 * types of the resulting fields. Query translates the WITH queries first, then a plain select
 * through TSelectTranslator or the branches of a set operation. Source turns a FROM item into a
 * subquery, a named query, a stored table or an expanded view, which can lead back into Query.
 * That recursion shares the translator's schema, view flags and named queries, so these are set
 * aside and put back around nested work.
 */
#include "sandbox/engine/select_translator.h"
#include "sandbox/engine/session.h"

#include <utility>

namespace quillon::sandbox {
namespace {

bool NeedsCatalogRights(const TResolvedTable& view)
{
    const std::string& name = view.Table->Name;
    // Only the full sight of a dictionary view is guarded here; narrower sights pass, because
    // Restrict filters their rows afterwards.
    return view.Seen == Sight::Everything && !view.Table->Public
           && (name.starts_with("DBA_") || name.find('$') != std::string::npos);
}

void RenameFields(std::vector<TField>& fields, const TNames& names)
{
    if (names.size() != fields.size())
        throw EServerError(Ora::ColumnNameCount);
    for (std::size_t index = 0; index < names.size(); ++index)
        fields[index].Name = names[index];
}

} // namespace

std::string RowidOfKey(const TTable& table, const std::string& key)
{
    // Table 7 and key "t1.k" give "rowid_text(7, t1.k)". IsRowidOfKey compares with this exact
    // text, so a ROWID column must be built through here to be recognized.
    return "rowid_text(" + std::to_string(table.Id) + ", " + key + ")";
}

bool IsRowidOfKey(const TSql& sql)
{
    return sql.Table && sql.Column == "ROWID" && !sql.Key.empty() && sql.Text == RowidOfKey(*sql.Table, sql.Key);
}

bool TSource::IsNamed(std::span<const std::string> qualifier) const
{
    // A source with an alias has no owner, so the alias alone matches it and "OWNER.ALIAS" does
    // not.
    return qualifier.empty()
           || (qualifier.back() == Name.Name && (qualifier.size() == 1 || qualifier.front() == Name.Owner));
}

TRelation TTranslator::Query(const TQuery& query, TScope* outer, bool keyed)
{
    // Neither a WITH query nor a branch of a view is what the view stands for.
    const bool viewBody = std::exchange(m_viewBody, false);
    // Cleared before any recursion, so the request reaches only the plain select translated below,
    // not a WITH query or a branch.
    const bool rowidsAsKeys = std::exchange(RowidsAsKeys, false);
    const TNesting depth;
    const std::size_t visible = m_namedQueries.size();
    for (const TNamedQuery& named : query.With) {
        TRelation relation = Query(*named.Query, outer);
        if (!named.Columns.empty())
            RenameFields(relation.Fields, named.Columns);
        // Added after its own translation, so a named query sees those before it in the WITH but
        // not itself.
        m_namedQueries.emplace_back(named.Name, std::move(relation));
    }
    TRelation relation = query.Branches.empty()
                             ? TSelectTranslator(*this, query, outer).Translate(keyed, viewBody, rowidsAsKeys)
                             : SetOperation(query, outer);
    // Hides this query's WITH names from the queries around it and keeps theirs.
    m_namedQueries.resize(visible);
    return relation;
}

TRelation TTranslator::SetOperation(const TQuery& query, TScope* outer)
{
    TRelation all;
    for (const TQuery& branch : query.Branches) {
        const TRelation relation = Query(branch, outer);
        if (all.Fields.empty())
            all.Fields = relation.Fields;
        if (relation.Fields.size() != all.Fields.size())
            throw EServerError(Ora::ResultColumnCount);
        for (std::size_t index = 0; index < all.Fields.size(); ++index) {
            TSql& column = all.Fields[index].Sql;
            const TType& type = relation.Fields[index].Sql.Type;
            if (type.GetFamily() != column.Type.GetFamily() && !IsSameForm(type, column.Type))
                throw EServerError(Ora::InconsistentTypes, {column.Type.Name(), type.Name()});
            // Only a type is kept, since the column's text belonged to a single branch. The type
            // widens as branches go by: the third is checked against the common type of the first
            // two.
            column = {{}, CommonType(column.Type, type)};
        }
        // Each branch is wrapped because SQLite allows no ORDER BY or LIMIT of its own on a member
        // of a compound select.
        all.Sql += " " + branch.SetOperator + " SELECT * FROM (" + relation.Sql + ")";
    }
    TScope scope{.Sources = {FromRelation(all, {})}};
    const auto key = [&](const TExpression& expression) {
        // An ordering by position becomes the column of the wrapped relation; another expression
        // is translated with only the result's columns in scope.
        const auto position = OrderPosition(expression, all.Fields);
        return position ? scope.Sources[0].Fields[*position].Sql : Expression(expression, scope);
    };
    if (const std::string tail = Orderings(query.OrderBy, key) + RowLimits(query); !tail.empty())
        all.Sql = "SELECT * FROM " + scope.Sources[0].Sql + tail;
    return all;
}

std::string TTranslator::RowLimits(const TQuery& query)
{
    if (!query.FetchedRows && !query.SkippedRows)
        return {};
    if (m_session.Database.CurrentRelease() < Release(12) && !m_session.Setup)
        throw EServerError(Ora::NotProperlyEnded, {},
                           (query.SkippedRows ? query.SkippedRows : query.FetchedRows)->Offset);
    TScope constants;
    const auto count = [&](const TExpression& rows) {
        // The cast cuts 2.7 to 2. max lifts a negative count to 0, since SQLite takes a negative
        // LIMIT as none at all. For NULL, max gives NULL, and coalesce turns that into 0 rows.
        return "coalesce(max(CAST(" + Expression(rows, constants).Text + " AS INTEGER), 0), 0)";
    };
    // SQLite has no OFFSET without a LIMIT, so skipping alone is written with LIMIT -1, which
    // means no limit.
    return " LIMIT " + (query.FetchedRows ? count(*query.FetchedRows) : "-1")
           + (query.SkippedRows ? " OFFSET " + count(*query.SkippedRows) : "");
}

std::string TTranslator::Filter(const std::optional<TExpression>& where, TScope& scope)
{
    std::string limit;
    const std::string conditions = TSelectTranslator::Where(*this, TSelectTranslator::Conjuncts(where), scope, limit);
    return limit.empty() ? conditions : conditions + " LIMIT " + limit;
}

TResolvedTable TTranslator::Resolve(const TNames& path, std::size_t offset, const std::string& privilege)
{
    TResolvedTable found = m_session.Database.Catalog.Resolve(path, m_schema);
    // A table that the user may not see is reported like one that does not exist. With SELECT but
    // not DELETE, a DELETE passes this test and fails below for lack of privileges; with neither,
    // it ends in NoSuchTable. Inside a view the caller's rights are not asked for.
    const auto isVisible = [&](const TTable& table) {
        if (!table.InDictionary)
            return m_insideView || m_session.May(privilege, table) || m_session.May("SELECT", table);
        return m_insideView || m_session.Setup
               || (table.Since <= m_session.Database.CurrentRelease()
                   && (!NeedsCatalogRights(found) || m_session.Rights().HasCatalog()));
    };
    if (!found.Table || !isVisible(*found.Table))
        throw EServerError(Ora::NoSuchTable, {}, offset);
    if (privilege != "SELECT"
        && (found.Table->InDictionary ? !m_session.Setup : !m_session.May(privilege, *found.Table)))
        throw EServerError(Ora::InsufficientPrivileges, {}, offset);
    // A view is recorded itself, but not the tables beneath it, which are resolved with
    // m_insideView set.
    if (!m_insideView && !found.Table->InDictionary)
        Mentioned.insert(*found.Table);
    return found;
}

TSource TTranslator::Source(const TFromItem& item, TScope* outer)
{
    if (item.Query)
        return FromRelation(Query(*item.Query, outer), {{}, item.Alias});
    // Searched from the back, so the innermost WITH hides outer ones of the same name, and before
    // the catalog, so it hides tables too.
    for (auto named = m_namedQueries.rbegin(); named != m_namedQueries.rend(); ++named)
        if (item.Path == TNames{named->first})
            return FromRelation(named->second, {{}, item.Alias.empty() ? named->first : item.Alias});

    TSource source;
    std::string owner = "SYS";
    if (item.Path.back() == "DUAL") {
        source = FromRelation({"SELECT 'X' AS c0", {{"DUMMY", {{}, {DataType::Varchar, 1}}}}}, {});
    } else {
        const TResolvedTable found = Resolve(item.Path, item.Offset);
        source = found.Table->Query ? FromView(*found.Table, item.Offset) : FromStorage(found.Table, item.AsOf);
        if (found.Table->InDictionary)
            Restrict(source, found);
        // The owner as written goes before the table's own, so that a column qualified in the same
        // way as the table matches in IsNamed.
        owner = item.Path.size() > 1 ? item.Path.front() : found.Table->Owner;
    }
    source.Name = item.Alias.empty() ? TObjectName{owner, item.Path.back()} : TObjectName{{}, item.Alias};
    return source;
}

TSource TTranslator::FromRelation(const TRelation& relation, TObjectName name)
{
    const std::string alias = NextAlias();
    TSource source{std::move(name), "(" + relation.Sql + ") " + alias};
    // The relation's SQL must name its columns c0, c1 and so on in the order of the fields. With
    // the alias t3, the second field becomes "t3.c1". Table and key are not carried over, so such
    // a column no longer counts as one of a stored table.
    for (const TField& field : relation.Fields)
        source.Fields.push_back(
            {field.Name,
             {alias + ".c" + std::to_string(source.Fields.size()), field.Sql.Type, field.Sql.Nullable},
             field.Hidden});
    return source;
}

TSource TTranslator::FromStorage(const TTablePointer& table, bool committed)
{
    m_session.Database.Catalog.PrepareStorage(*table);
    Storages.insert(table->Storage);
    const std::string alias = NextAlias();
    TSource source{.Sql = table->Storage + " " + alias, .Key = alias + ".rowid"};
    if (table->Id != 0) {
        // Rows of a table with an Id carry a tx, by which committed or sees decides whether each
        // one shows. The key moves to the column k, because the subquery does not pass on SQLite's
        // own rowid.
        source.Sql =
            "(SELECT * FROM " + table->Storage + (committed ? " WHERE committed(tx)) " : " WHERE sees(tx)) ") + alias;
        source.Table = table;
        source.Key = alias + ".k";
    }
    source.Fields.reserve(table->Columns.size() + 1);
    for (const TColumn& column : table->Columns)
        if (column.Since <= m_session.Database.CurrentRelease() || m_insideView || m_session.Setup)
            source.Fields.push_back(
                {column.Name, {alias + "." + column.Storage, column.Type, column.Nullable, source.Table, column.Name}});
    if (table->Id != 0) {
        // Hidden and put last: FromView likewise looks for a hidden ROWID only at the end of the
        // fields.
        source.Fields.push_back(
            {"ROWID", {RowidOfKey(*table, source.Key), DataType::Rowid, false, table, "ROWID"}, true});
    }
    return source;
}

TSource TTranslator::FromView(const TTable& view, std::size_t offset)
{
    // The view's text is read as its owner wrote it: names resolve in the owner's schema, and the
    // WITH names of the calling query must not capture its tables.
    const std::string schema = std::exchange(m_schema, view.Owner);
    const bool wasInside = std::exchange(m_insideView, true);
    auto namedQueries = std::exchange(m_namedQueries, {});
    TRelation relation;
    try {
        m_viewBody = !view.InDictionary;
        relation = Query(*view.Query);
        std::optional<TField> rowid;
        // Taken off before the renaming, because the view's stored columns do not include it and
        // the counts must agree.
        if (!relation.Fields.empty() && relation.Fields.back().Hidden) {
            rowid = std::move(relation.Fields.back());
            relation.Fields.pop_back();
        }
        TNames names;
        for (const TColumn& column : view.Columns)
            names.push_back(column.Name);
        if (!view.InDictionary) {
            // The "*" of a view stands for the columns that there were when it was made.
            const std::size_t selected = relation.Fields.size();
            // A view made with 3 columns whose "*" now selects 4 is cut to 3. Its ROWID would be
            // c4 in the SQL, but FromRelation would number it c3, so it is dropped below. Fewer
            // fields than names make RenameFields throw, which ends as ViewHasErrors.
            relation.Fields.resize(std::min(relation.Fields.size(), std::max<std::size_t>(names.size(), 1)));
            RenameFields(relation.Fields, names);
            // The ROWID follows the columns of the query, which the view then no longer all shows.
            if (relation.Fields.size() != selected)
                rowid.reset();
        }
        if (rowid)
            relation.Fields.push_back(std::move(*rowid));
    } catch (const EServerError&) {
        // Errors in a dictionary view pass through unchanged; for another view they are replaced
        // by one that points at the view's name in the calling statement.
        if (view.InDictionary)
            throw;
        throw EServerError(Ora::ViewHasErrors, {view.ToString()}, offset);
    }
    m_schema = schema;
    m_insideView = wasInside;
    m_namedQueries = std::move(namedQueries);
    return FromRelation(relation, {});
}

/// Makes the ALL_ or USER_ form out of a DBA_ view.
void TTranslator::Restrict(TSource& source, const TResolvedTable& view)
{
    const auto find = [&](const std::string& name) {
        return std::find_if(source.Fields.begin(), source.Fields.end(),
                            [&](const TField& field) { return field.Name == name; });
    };
    const auto owner = find(view.Table->OwnerColumn);
    // The source stays whole for full sight, for a view without the owner column, and for a user
    // who may select from any table and asks for what is accessible.
    if (view.Seen == Sight::Everything || owner == source.Fields.end()
        || (view.Seen == Sight::Accessible && m_session.Rights().Has("SELECT ANY TABLE")))
        return;
    std::string condition = owner->Sql.Text + " = " + Parameter(m_session.User, {}).Text;
    if (view.Seen == Sight::Accessible) {
        TNames grantees;
        for (const std::string& grantee : m_session.Rights().Grantees)
            grantees.push_back(Parameter(grantee, {}).Text);
        condition += " OR " + owner->Sql.Text + " IN ('PUBLIC', 'SYS')";
        if (const auto name = find(view.Table->NameColumn); name != source.Fields.end())
            condition += " OR (" + owner->Sql.Text + ", " + name->Sql.Text
                         + ") IN (SELECT OWNER, TABLE_NAME FROM DBA_TAB_PRIVS WHERE GRANTEE IN (" + Join(grantees, ", ")
                         + "))";
    } else if (owner->Name.ends_with("OWNER")) {
        // Only the field goes; the SQL keeps the column. The others hold their own column texts,
        // so none of them shifts.
        source.Fields.erase(owner);
    }
    // Both FromRelation and FromStorage end their SQL with a blank and the alias. Using that alias
    // again outside, as in "(SELECT * FROM (...) t5 WHERE ...) t5", keeps field texts such as
    // "t5.c0" valid.
    source.Sql =
        "(SELECT * FROM " + source.Sql + " WHERE " + condition + ")" + source.Sql.substr(source.Sql.rfind(' '));
    source.Key.clear();
}

} // namespace quillon::sandbox
