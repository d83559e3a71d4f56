// The DDL of a table's column.

#include "metadata/columns/clauses.h"
#include "metadata/kind.h"
#include "metadata/tables/table.h"
#include "sqltext/tokens/ora_tokenizer.h"

namespace quillon {
namespace {

/// The dictionary's "START WITH: 1, MAX_VALUE: 9, CYCLE_FLAG: N" as the options of an identity clause, one a line
/// from INCREMENT BY on. Each word is replaced where it first stands, and the blanks around a flag that is left out
/// stay. The scale and extend flags of later servers, which the server would not take back, are rewritten too.
QString FormatIdentityOptions(const QString& options)
{
    static const std::pair<QString, QString> words[] = {
        {"INCREMENT BY", "\r\nINCREMENT BY"},
        {"MAX_VALUE", "\r\nMAXVALUE"},
        {"MIN_VALUE", "\r\nMINVALUE"},
        {"CACHE_SIZE 0", "\r\nNOCACHE"},
        {"CACHE_SIZE", "\r\nCACHE"},
        {"CYCLE_FLAG Y", "\r\nCYCLE"},
        {"CYCLE_FLAG N", ""},
        {"ORDER_FLAG Y", "\r\nORDER"},
        {"ORDER_FLAG N", ""},
        {"SCALE_FLAG Y", "\r\nSCALE"},
        {"SCALE_FLAG N", ""},
        {"EXTEND_FLAG Y", "\r\nEXTEND"},
        {"EXTEND_FLAG N", ""},
        {"SESSION_FLAG Y", "\r\nSESSION"},
        {"SESSION_FLAG N", "GLOBAL"},
        {"KEEP_VALUE Y", "\r\nKEEP"},
        {"KEEP_VALUE N", "NOKEEP"},
    };
    QString text = QString(options).remove(u':').remove(u',');
    for (const auto& [stored, written] : words) {
        if (const qsizetype place = text.indexOf(stored); place >= 0)
            text.replace(place, stored.size(), written);
    }
    return text.trimmed();
}

bool IsLargeOrBinary(OraDataType type)
{
    using enum OraDataType;
    return type == Raw || type == LongRaw || (type >= Blob && type <= BFile);
}

/// The clause of a column: whole when it is created, and in a MODIFY without what the server refuses to hear again.
class TColumnClause {
public:
    enum Use { InCreateTable, InAdd, InModify };

    TColumnClause(TOraTableField& field, Use use) : m_field(field), m_use(use) {}

    QString Text() const
    {
        QString text = m_use == InCreateTable ? ColumnStatementName(m_field) : NameOnServer(m_field);
        if (m_use != InModify || !IsLargeOrBinary(m_field.DataType) || !m_field.Nullable.IsChanged() || IsResized())
            text += u' ' + m_field.GetDataTypeText();
        const bool isIdentity = m_field.AutoIncrement && m_field.Identity && m_field.ServerVersion() > Oracle12c;
        text += isIdentity ? IdentityClause() : DefaultClause();
        text += Nullability();
        return m_field.Unique && m_field.Unique.IsChanged() ? text + " UNIQUE" : text;
    }

    static QString NameOnServer(const TOraTableField& field)
    {
        // Older servers cannot rename a column.
        return field.ServerVersion() < Oracle10g && field.IsRenamed() ? QuoteQualifiedName(field.GetOriginalName())
                                                                      : ColumnStatementName(field);
    }

private:
    bool IsResized() const { return m_field.DataType == OraDataType::Raw && m_field.Length.IsChanged(); }

    QString IdentityClause() const
    {
        const QString when = m_field.GeneratedAlways ? "ALWAYS"
                             : m_field.DefaultOnNull ? "BY DEFAULT ON NULL"
                                                     : "BY DEFAULT";
        const QString clause = Format(" GENERATED %s AS IDENTITY", when);
        // Restating START WITH would hand out the used numbers again.
        const bool stated = m_use != InModify || m_field.IdentityOptions.IsChanged();
        const QString options = stated ? FormatIdentityOptions(m_field.IdentityOptions) : QString();
        // The options stand four steps in, and the parenthesis closes on a line of its own.
        return options.isEmpty() ? clause : Format("%s(\r\n        %s\r\n)", clause, options);
    }

    QString DefaultClause() const
    {
        const QString value = CloseLineComment(TrimText(*m_field.DefaultValue));
        if (value.isEmpty())
            return m_use == InModify && m_field.DefaultValue.IsChanged() ? " DEFAULT NULL" : "";
        return Format(m_field.Virtual         ? " AS (%s) VIRTUAL"
                      : m_field.DefaultOnNull ? " DEFAULT ON NULL %s"
                                              : " DEFAULT %s",
                      value);
    }

    QString Nullability() const
    {
        if (m_use == InModify && !m_field.Nullable.IsChanged())
            return {};
        if (m_field.Nullable)
            return m_use == InModify ? " NULL" : "";
        TOraTableConstraint* key = m_field.GetTable().GetConstraints().FindPrimaryKey();
        return key && key->GetFields().FindLoadedItem(m_field.GetOriginalName()) ? "" : " NOT NULL";
    }

    TOraTableField& m_field;
    Use m_use;
};

class TOraTableFieldScript : public TOraScript<TOraTableField> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateFullDefinition() override { Line(Item().GetDefinitionText()); }
    void GenerateCreate() override { WriteColumn("ADD", TColumnClause::InAdd); }

    void GenerateAlter() override
    {
        WriteColumn("MODIFY", TColumnClause::InModify);
        if (Item().Unique || !Item().Unique.IsChanged())
            return;
        if (auto* key = Item().GetTable().FindSingleColumnConstraint(Item().GetOriginalName(), ConstraintKind::Unique))
            WriteScript(*this, key->GetDropDDL());
    }

    void GenerateDrop() override
    {
        WriteHead();
        Line("DROP COLUMN %s", GetQualifiedName());
    }

    void GenerateRename() override
    {
        if (ServerVersion() < Oracle10g)
            return;
        WriteHead();
        Line("RENAME COLUMN %s TO %s", QuoteQualifiedName(Item().GetOriginalName()), GetQualifiedName());
    }

    void GenerateOtherChange() override
    {
        if (CurrentChange().Kind == Change::Comment)
            Line(ColumnCommentStatement(Item()));
    }

    bool SeparateStatements() const override { return false; }

private:
    void WriteHead() { Line("ALTER TABLE %s", StatementName(Item().GetTable())); }

    void WriteColumn(const QString& verb, TColumnClause::Use use)
    {
        WriteHead();
        Line(verb);
        Line("(%s)", TColumnClause(Item(), use).Text());
        FinishStatement();
        if (ServerVersion() < Oracle12c && Item().AutoIncrement && Item().AutoIncrement.IsChanged())
            WriteScript(*this, Item().GetAutoIncrementScript());
    }
};

} // namespace

QString TOraTableField::GetDefinitionText()
{
    return TColumnClause(*this, TColumnClause::InCreateTable).Text();
}

QString TOraTableField::GetAutoIncrementScript() const
{
    const auto inQuotes = [](QString name) { return name.replace(u'"', "\"\""); };
    // The sequence is not qualified in the body, which the server resolves in the trigger's own schema.
    return Format("CREATE SEQUENCE \"%2:s\".\"SQ_%1:s_%0:s\"; \r\n\r\n"
                  "CREATE OR REPLACE TRIGGER \"%2:s\".\"TBIUR_%1:s_%0:s\" \r\nBEFORE INSERT OR UPDATE ON %3:s \r\n"
                  "FOR EACH ROW \r\nBEGIN \r\n  IF :new.\"%0:s\" IS NULL THEN \r\n"
                  "    SELECT \"SQ_%1:s_%0:s\".NEXTVAL INTO :new.\"%0:s\" FROM dual; \r\n  END IF; \r\nEND;\r\n/",
                  inQuotes(GetName()), inQuotes(GetTable().GetName()), inQuotes(GetTable().NameSpace()),
                  StatementName(GetTable()));
}

std::unique_ptr<TOraScriptGeneratorBase> TOraTableField::CreateScriptGenerator()
{
    return std::make_unique<TOraTableFieldScript>(*this);
}

} // namespace quillon
