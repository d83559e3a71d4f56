// The DDL of a trigger.

#include "metadata/columns/clauses.h"
#include "metadata/kind.h"
#include "metadata/triggers/trigger.h"
#include "sqltext/tokens/ora_tokenizer.h"

namespace quillon {
namespace {

// Writes the statements that create, replace or rename a trigger. Create and alter share
// WriteTrigger, which leaves the part between the timing and the optional clauses to
// WriteDMLTarget or WriteSystemTarget.
class TOraTriggerScript : public TOraScript<TOraTriggerBase> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override { WriteTrigger(Properties().OrReplace, GetScriptQualifiedName()); }
    // A change is written as a full replacement, whatever OrReplace says.
    void GenerateAlter() override { WriteTrigger(true, StatementName(Item())); }

    void GenerateRename() override
    {
        Line("ALTER TRIGGER %s", QuoteQualifiedName(Item().GetOriginalName(), Item().NameSpace()));
        // The new name goes without a schema, as RENAME TO accepts a bare name.
        Line("  RENAME TO %s", QuoteQualifiedName(Item().GetName()));
    }

    QString GetTerminator() const override { return ";"; }

private:
    void WriteTrigger(bool replace, const QString& name)
    {
        using enum TriggerTiming;
        const TOraTriggerPropertiesBase& trigger = Properties();
        const TriggerTiming timing = trigger.TriggerType;
        // Oracle allows INSTEAD OF on views alone. The check stands before the first Line, so a
        // refused trigger leaves no partial text.
        if (timing == InsteadOf && trigger.BaseObjectType != TriggerBaseObject::View)
            throw EOraMetaException("The object has incompatible values of properties");
        Line("%s TRIGGER %s", CreateWord(replace), name);
        // A compound trigger has no timing word, so FOR takes its place.
        if (timing != Undefined)
            Line(timing == Compound ? "FOR" : " %s", trigger.GetTimingWord());
        if (timing == BeforeEvent || timing == AfterEvent)
            WriteSystemTarget();
        else if (timing != Undefined)
            WriteDMLTarget();
        if (!trigger.FollowsOwner->isEmpty())
            LineIfSet("FOLLOWS %s", QuoteQualifiedName(trigger.FollowsName, trigger.FollowsOwner));
        // A line comment at the end of the condition would otherwise swallow the closing
        // parenthesis.
        LineIfSet("WHEN (%s)", CloseLineComment(trigger.WhenClause));
        // The header is added just when the stored body does not contain it, in any case of
        // letters.
        if (timing == Compound && !trigger.TriggerBody->contains(u"COMPOUND TRIGGER", Qt::CaseInsensitive))
            Line("COMPOUND TRIGGER");
        Line(trigger.ActionType == TriggerAction::Call ? "CALL %s" : "%s", TrimText(*trigger.TriggerBody));
        // The body contains semicolons of its own, so a slash ends the statement.
        Line("/");
        // Oracle creates triggers enabled, so a disabled one needs a second statement after the
        // slash.
        if (trigger.Status == TriggerStatus::Disabled)
            Line("ALTER TRIGGER %s DISABLE;", name);
    }

    void WriteDMLTarget()
    {
        const TOraTriggerPropertiesBase& trigger = Properties();
        AppendIfSet(" %s", EventNamesOf(trigger.DMLEvents->toInt(), DMLEventNames()).join(" OR "));
        // The column list belongs to UPDATE, which EventNamesOf puts last: "INSERT OR UPDATE" is
        // followed by OF and the columns. Without the Update event any columns are left out.
        if (!trigger.UpdateColumns->isEmpty() && trigger.DMLEvents->testFlag(DMLEvent::Update)) {
            Line(" OF");
            QStringList columns;
            for (const QString& column : *trigger.UpdateColumns)
                columns += QuoteQualifiedName(column);
            WriteList(*this, columns);
        }
        Line(" ON");
        AppendIfSet(" NESTED TABLE %s OF", QuoteQualifiedName(trigger.NestedTableColumn));
        Append(" %s", QuoteQualifiedName(trigger.TableName, trigger.TableOwner));
        // REFERENCING may not stand alone, so it is written when at least one name is set.
        if (!trigger.NewName->isEmpty() || !trigger.OldName->isEmpty() || !trigger.ParentName->isEmpty()) {
            Line("REFERENCING");
            AppendIfSet(" NEW AS %s", trigger.NewName);
            AppendIfSet(" OLD AS %s", trigger.OldName);
            AppendIfSet(" PARENT AS %s", trigger.ParentName);
        }
        if (trigger.IsForEachRow())
            Append(" FOR EACH ROW");
    }

    void WriteSystemTarget()
    {
        const TOraTriggerPropertiesBase& trigger = Properties();
        const bool onSchema = trigger.BaseObjectType == TriggerBaseObject::Schema;
        // For any other base object nothing is written, neither events nor ON.
        if (!onSchema && trigger.BaseObjectType != TriggerBaseObject::Database)
            return;
        QStringList events = EventNamesOf(trigger.DDLEvents, DDLEventNames());
        // The dictionary says ERROR where the DDL wants SERVERERROR. No other database event
        // contains that word, so the replacement touches nothing else.
        events += EventNamesOf(trigger.DatabaseEvents, DatabaseEventNames()).replaceInStrings("ERROR", "SERVERERROR");
        AppendIfSet(" %s", events.join(" OR "));
        // A schema trigger names its schema in front of the keyword, as in HR.SCHEMA.
        Append(" ON %s", onSchema ? MakeQualifiedName("SCHEMA", QuoteQualifiedName(trigger.TableOwner)) : "DATABASE");
    }
};

} // namespace

std::unique_ptr<TOraScriptGeneratorBase> TOraTriggerBase::CreateScriptGenerator()
{
    return std::make_unique<TOraTriggerScript>(*this);
}

} // namespace quillon
