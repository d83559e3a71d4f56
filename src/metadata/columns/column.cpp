/*
 * Loads columns from the Oracle dictionary and keeps their types and defaults in a form that
 * scripts can use. BuildFieldsSQL composes a query to suit the server version; IteratorFetch then
 * reads the plain properties and lets ReadRow derive the type, length and default. ReloadField
 * takes the same path for one column, LoadSingleColumnKeyFlags adds key flags afterwards, and
 * LoadColumnLists shares one query among many lists.
 */
#include "metadata/columns/column.h"

#include "metadata/core/iterators.h"
#include "metadata/kind.h"
#include "sqltext/tokens/ora_tokenizer.h"

namespace quillon {
namespace {

// Oracle has no clause that takes a default away from a column, so one that is cleared is set to
// NULL instead.
const QString NoDefault = QStringLiteral("NULL");

/// The expression in upper case, except for what stands in quotes.
QString FoldCase(QString expression)
{
    // The quote that is open, or null outside quotes. sysdate||'Ab' becomes SYSDATE||'Ab'; a
    // doubled quote closes and reopens, which leaves the text inside untouched.
    QChar quote;
    for (QChar& character : expression) {
        if (!quote.isNull())
            quote = character == quote ? QChar() : quote;
        else if (character == u'\'' || character == u'"')
            quote = character;
        else
            character = character.toUpper();
    }
    return expression;
}

bool IsNumeric(OraDataType type)
{
    using enum OraDataType;
    // Relies on the order of the enumeration: whatever stands from Numeric on counts as a number.
    return type == Number || type == Long || type == Float || type == BinaryFloat || type == BinaryDouble
           || type >= Numeric;
}

} // namespace

void TOraFieldBase::SetDefaultValue(const QString& value)
{
    // Going from sysdate to SYSDATE is no change, but going from 'a' to 'A' is one. An empty value
    // for a column without a default changes nothing either.
    if (FoldCase(value) != FoldCase(DefaultValue))
        DefaultValue = value.isEmpty() ? NoDefault : value;
}

QString TOraFieldBase::GetDataTypeText() const
{
    if (UserDefinedType)
        return QuoteQualifiedName(DataTypeName, TypeOwner);
    // A column's negative scale is meant: it rounds to tens or hundreds.
    if (DataType == OraDataType::Number && Precision > 0 && Scale < 0)
        return Format("NUMBER(%d,%d)", Precision, Scale);
    return FormatOraDataType(DataType, {Length, Precision, Scale, CharSemantics});
}

void TOraFieldBase::ReadRow(const TOraRow& row)
{
    // DATA_LENGTH counts bytes and CHAR_LENGTH characters: a VARCHAR2(10 CHAR) can have 40 and 10.
    // The query does not select CHAR_LENGTH before Oracle9i, hence the test.
    if (row.Has("CHAR_LENGTH") && DataTypeName->contains(u"CHAR", Qt::CaseInsensitive))
        Length = static_cast<int>(row.Integer("CHAR_LENGTH"));
    if (ServerVersion() >= Oracle10g)
        CharSemantics = row["CHAR_USED"] == u"C";
    // The order matters from here on: an owner of the type makes it user-defined, which settles
    // DataType, which decides how the default is kept.
    UserDefinedType = !TypeOwner->isEmpty();
    DataType = UserDefinedType ? OraDataType::None : OraDataTypeFromColumnType(DataTypeName);

    const QString stored = row["DATA_DEFAULT"];
    const QString trimmed = TrimText(stored);
    // A default of NULL counts as none. A numeric column's default loses the blanks around it,
    // while other types keep the text as stored.
    DefaultValue = trimmed.isEmpty() || SameText(trimmed, NoDefault) ? QString()
                   : IsNumeric(DataType)                             ? trimmed
                                                                     : stored;
    SetComment(row["COMMENTS"]);
}

void TOraFieldBase::ResetState()
{
    TOraColumnBase::ResetState();
    static_cast<TOraFieldsBase&>(GetOwnerCollection()).ReloadField(*this);
}

QStringList TOraColumnsBase::GetNames() const
{
    QStringList names;
    for (const TOraColumnBase& column : *this)
        names += column.GetName();
    return names;
}

QString TOraColumnsBase::GetQuotedNameList() const
{
    return QuoteNameList(GetNames());
}

void TOraColumnsBase::LoadFromColumnList(const QString& text)
{
    ClearItems();
    SetRefreshed(true);
    TOraTokenizerEx tokens(true);
    for (tokens.SetText(text); !tokens.IsEndOfText(); tokens.NextToken()) {
        if (!tokens.Token().Is(tkIdentifier) && !tokens.Token().Is(tkKeyword))
            continue;
        const QString name = tokens.Token().Text.toString();
        AddNewItem(name.size() > 1 && name[1].isDigit() ? name : UnquoteIdentifier(name));
    }
}

QString TOraSimpleClusterColumns::BuildKeyColumnsSQL(const QString& owner, const QString& table) const
{
    // The view has no ALL_ form, so without catalog rights only the login's own tables are known.
    const bool ofAll = GetDatabase().HasCatalogPrivileges;
    const QString condition = table.isEmpty()
                                  ? SchemaFilter("AND TC.OWNER IN (%s) ")
                                  : FormatSQL("AND TC.OWNER = '%s' AND CC.TABLE_NAME = '%s' ", owner, table);
    // TC holds the cluster's columns, so the result has the table's own column names in the order
    // of the cluster key. USER_CLU_COLUMNS has no owner column, hence USER in its place and
    // TC.OWNER in the result.
    return DictionarySQL("SELECT TC.OWNER, CC.TABLE_NAME, CC.TAB_COLUMN_NAME COLUMN_NAME "
                         "FROM SYS.%s CC, SYS.%s_TAB_COLUMNS TC WHERE TC.OWNER = %s "
                         "AND TC.TABLE_NAME = CC.CLUSTER_NAME AND TC.COLUMN_NAME = CC.CLU_COLUMN_NAME "
                         "%sORDER BY TC.OWNER, CC.TABLE_NAME, TC.COLUMN_ID",
                         ofAll ? "DBA_CLU_COLUMNS" : "USER_CLU_COLUMNS", ofAll ? "CC.OWNER" : "USER", condition);
}

QString TOraFieldsBase::ParentCondition() const
{
    return FormatSQL("AND (COL.OWNER = '%s') AND (COL.TABLE_NAME = '%s') ", ParentOwner(), ParentName());
}

TOraListQuery TOraFieldsBase::BuildFieldsSQL(const QString& condition) const
{
    const int version = ServerVersion();
    QString columns =
        "COL.COLUMN_ID, COL.COLUMN_NAME, COL.OWNER, COL.TABLE_NAME, COL.DATA_TYPE, COL.DATA_TYPE_OWNER, "
        "COL.DATA_LENGTH, COL.DATA_SCALE, COL.DATA_PRECISION, COL.DATA_DEFAULT, COL.NULLABLE, COM.COMMENTS";
    // VIRTUAL_COLUMN is in TAB_COLS but not in TAB_COLUMNS.
    QString views = DictionarySQL(version > Oracle11g ? "SYS.%s_TAB_COLS COL, SYS.%s_COL_COMMENTS COM"
                                                      : "SYS.%s_TAB_COLUMNS COL, SYS.%s_COL_COMMENTS COM");
    // Names one view three times through its numbered argument and ends in AND, so that joins can
    // be strung together before the last condition. The outer join keeps columns that have no
    // comment or identity.
    const QString join = "(COL.OWNER = %0:s.OWNER(+)) AND (COL.TABLE_NAME = %0:s.TABLE_NAME(+)) "
                         "AND (COL.COLUMN_NAME = %0:s.COLUMN_NAME(+)) AND ";
    QString joins = Format(join, "COM");
    if (version >= Oracle9i)
        columns += ", COL.CHAR_LENGTH, COL.CHAR_USED";
    if (version > Oracle11g)
        columns += ", COL.VIRTUAL_COLUMN";
    if (version > Oracle12c) {
        columns += ", COL.DEFAULT_ON_NULL, COL.IDENTITY_COLUMN, ITC.GENERATION_TYPE, ITC.IDENTITY_OPTIONS";
        views += DictionarySQL(", SYS.%s_TAB_IDENTITY_COLS ITC");
        joins += Format(join, "ITC");
    }
    // Hidden columns have no ID.
    return {.SQL = Format("SELECT %s FROM %s WHERE %sCOL.COLUMN_ID is not Null "
                          "%sORDER BY COL.OWNER, COL.TABLE_NAME, COL.COLUMN_ID",
                          columns, views, joins, condition),
            .Name = "COLUMN_NAME",
            .ParentName = "TABLE_NAME"};
}

void TOraFieldsBase::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    // ReadRow works on the type name and owner that this call reads, so it has to come second.
    item.ReadProperties(row);
    static_cast<TOraFieldBase&>(item).ReadRow(row);
}

void TOraFieldsBase::ReloadField(TOraFieldBase& field)
{
    const TMetaObject::Loading loading(field);
    // Asks by the original name, as the server does not yet know a changed one.
    const QString condition = ParentCondition() + FormatSQL("AND COL.COLUMN_NAME = '%s' ", field.GetOriginalName());
    GetDatabase().ForEachRow(BuildFieldsSQL(condition).SQL, [&](const TOraRow& row) { IteratorFetch(field, row); });
}

void TOraFieldsBase::LoadSingleColumnKeyFlags()
{
    if (GetOwnerObject().IsWithinNew())
        return;
    RefreshIfExpired();
    QSet<QString> unique;
    QSet<QString> primary;
    // HAVING leaves the constraints with a single column, so MIN is that column: PRIMARY KEY (A,
    // B) flags neither, UNIQUE (C) flags C.
    const QString sql = DictionarySQL(
        "SELECT MIN(F.COLUMN_NAME) COLUMN_NAME, C.CONSTRAINT_TYPE FROM SYS.%s_CONSTRAINTS C, SYS.%s_CONS_COLUMNS F "
        "WHERE (F.OWNER = C.OWNER) AND (F.CONSTRAINT_NAME = C.CONSTRAINT_NAME) AND (C.OWNER = '%s') "
        "AND (C.TABLE_NAME = '%s') AND (C.CONSTRAINT_TYPE = 'U' OR C.CONSTRAINT_TYPE = 'P') "
        "GROUP BY C.CONSTRAINT_NAME, C.CONSTRAINT_TYPE HAVING COUNT(*) = 1",
        ParentOwner(), ParentName());
    GetDatabase().ForEachRow(sql, [&](const TOraRow& row) { (row[1] == u"U" ? unique : primary).insert(row[0]); });
    for (TOraFieldBase& field : *this) {
        // A column with modifications keeps its flags, or the load would overwrite what was
        // edited.
        if (field.HasModifications())
            continue;
        field.Unique.Load(unique.contains(field.GetName()));
        field.PrimaryKey.Load(primary.contains(field.GetName()));
    }
}

void LoadColumnLists(TOraCollectionBase& loading, const TOraListQuery& query,
                     const std::vector<TOraCollectionBase*>& lists)
{
    if (lists.empty())
        return;
    // Finds the list for a row by the owner and name of its parent; a row that belongs to none of
    // the lists gives null.
    QHash<std::pair<QString, QString>, TOraCollectionBase*> byOwner;
    for (TOraCollectionBase* list : lists)
        byOwner.insert({list->GetParent()->NameSpace(), list->GetParent()->GetOriginalName()}, list);
    TOraRefreshingIterator(loading).LoadMany(query, lists, [&](const TOraRow& row) {
        return byOwner.value({row[query.ParentOwner], row[query.ParentName]});
    });
    loading.ReportProgress();
}

} // namespace quillon
