/*
 * Supplies names, lists and comment statements to the generators of DDL scripts. The form of a
 * name depends on whether the object is within a new one, and finished statements are added
 * through WriteScript, which sets them apart with an empty line.
 */
#include "metadata/columns/clauses.h"

#include "foundation/text.h"
#include "metadata/columns/column.h"

namespace quillon {

QString StatementName(const TOraCollectionItemBase& item)
{
    return item.IsWithinNew() ? item.GetScriptQualifiedName() : item.GetQualifiedName();
}

QString ColumnStatementName(const TOraCollectionItemBase& column)
{
    // It is the parent that is asked: a column added to an existing table is new itself, but is no
    // part of that table's CREATE.
    return column.GetParent()->IsWithinNew() ? column.GetScriptName() : column.GetQualifiedName();
}

void WriteList(TOraScriptGeneratorBase& generator, const QStringList& entries)
{
    const TOraScriptGeneratorBase::Indent indent(generator);
    for (qsizetype index = 0; index < entries.size(); ++index)
        generator.Line(index + 1 < entries.size() ? entries[index] + u',' : entries[index]);
}

void WriteScript(TOraScriptGeneratorBase& generator, const QString& script)
{
    // Returns before the separator is written, so that an empty script leaves no stray empty line.
    if (script.isEmpty())
        return;
    QStringList& lines = generator.GetLines();
    if (!lines.isEmpty() && !lines.last().endsWith(u'\n'))
        generator.Line();
    generator.Line(TrimTrailingLineBreaks(script));
}

QString CommentStatement(const QString& kindWord, const QString& name, const QString& comment)
{
    return FormatSQL("COMMENT ON %s %s IS '%s';", kindWord, name, comment);
}

QString ColumnCommentStatement(TOraCollectionItemBase& column)
{
    return CommentStatement("COLUMN", StatementName(*column.GetParent()) + u'.' + ColumnStatementName(column),
                            column.GetComment());
}

void WriteColumnComments(TOraScriptGeneratorBase& generator, TOraFieldsBase& fields)
{
    for (TOraFieldBase& field : fields) {
        if (!field.GetComment().isEmpty())
            WriteScript(generator, ColumnCommentStatement(field));
    }
}

bool IsLoneCommentChange(const TOraScriptGeneratorBase& generator, const TMetaObject& object)
{
    // The whole change list of the object is searched, so it does not matter whether the CREATE or
    // DROP comes before or after the comment.
    const TModifyList& changes = object.GetChanges();
    return generator.CurrentChange().Kind == Change::Comment && !changes.HasType(Change::Create)
           && !changes.HasType(Change::Drop);
}

} // namespace quillon
