#include "metadata/synonyms/synonym.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraSynonyms>();

class TOraSynonymScript : public TOraScript<TOraSynonym> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override { WriteCreate(Properties().OrReplace); }

    void GenerateDrop() override
    {
        const bool force = Item().HasLoadedProperties() && Properties().DropParameters.Force;
        const bool isPublic = Item().IsNew() ? IsPublic() : Item().NameSpace() == PublicOwner;
        Line("DROP %sSYNONYM %s%s;", isPublic ? "PUBLIC " : "", isPublic ? BareName() : GetQualifiedName(),
             force ? " FORCE" : "");
    }

    void GenerateRename() override
    {
        if (!IsPublic())
            return WriteRenameStatement();
        // RENAME does not reach a public synonym. The new one is made first, so that a failure loses nothing.
        WriteCreate(false);
        FinishStatement();
        Line("DROP PUBLIC SYNONYM %s", QuoteQualifiedName(Item().GetOriginalName()));
    }

    void GenerateAlter() override
    {
        if (ServerVersion() >= Oracle9i)
            return WriteCreate(true);
        if (Item().HasDependencies())
            return;
        GenerateDrop();
        WriteCreate(false);
    }

private:
    bool IsPublic() const { return Properties().IsPublic || Item().NameSpace() == PublicOwner; }
    QString BareName() const { return QuoteQualifiedName(Item().GetName()); }

    void WriteCreate(bool replace)
    {
        const TOraSynonymProperties& synonym = Properties();
        Line("%s%s SYNONYM %s FOR %s", CreateWord(replace), IsPublic() ? " PUBLIC" : "",
             IsPublic() ? BareName() : GetScriptQualifiedName(),
             QuoteQualifiedName(synonym.TargetName, synonym.TargetOwner));
        AppendIfSet("@%s", QuoteLinkName(synonym.DBLink));
    }
};

} // namespace

TPropertySets TOraSynonymProperties::GetPropertySetSQL() const
{
    return {{DictionarySQL(
        "SELECT TABLE_OWNER, TABLE_NAME, DB_LINK FROM SYS.%s_SYNONYMS WHERE (OWNER = '%s') AND (SYNONYM_NAME = '%s')",
        ItemOwner(), ItemName())}};
}

TPropertySets TOraSynonymProperties::GetBulkPropertySetSQL() const
{
    return {{.SQL = DictionarySQL("SELECT TABLE_OWNER, TABLE_NAME, DB_LINK, SYNONYM_NAME, OWNER FROM SYS.%s_SYNONYMS "
                                  "%sORDER BY OWNER, SYNONYM_NAME",
                                  SchemaFilter("WHERE OWNER IN (%s) ")),
             .Name = "SYNONYM_NAME"}};
}

void TOraSynonymProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    IsPublic = ItemOwner() == PublicOwner;
}

std::unique_ptr<TOraScriptGeneratorBase> TOraSynonym::CreateScriptGenerator()
{
    return std::make_unique<TOraSynonymScript>(*this);
}

bool TOraSynonyms::HasSynonymsFor(const QString& name, const QString& owner) const
{
    const QString sql =
        FormatSQL("SELECT Count(*) ISEXISTS FROM SYS.ALL_SYNONYMS WHERE   TABLE_OWNER = '%s' AND   TABLE_NAME = '%s'",
                  owner, name);
    return GetDatabase().QueryText(sql).toLongLong() != 0;
}

} // namespace quillon
