/*
 * Turns an object's recorded changes, or its whole definition, into DDL script text. Each entry
 * point clears the shared m_lines, lets a generate method fill it through Line() and Append(),
 * then joins the lines and ends the last statement. Change scripts first put the recorded entries
 * into an order the server can run, and FinishStatement() closes each statement before the next
 * begins. Since all the writers share m_lines, text made on the side has to go through Capture().
 */
#include "metadata/core/script_generator.h"

#include "foundation/text.h"
#include "metadata/database/database.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>

namespace quillon {

const QString SystemObjectComment =
    QStringLiteral("-- This is a system object, or it was automatically generated \r\n"
                   "-- by Oracle Instance\r\n"
                   "-- Its DDL should not be performed to create this object and is \r\n"
                   "-- presented only for informational purposes\r\n\r\n");

QString TOraScriptGeneratorBase::GetCreateScript()
{
    m_item.FindProperties();
    if (m_item.InsufficientPrivileges)
        return InsufficientPrivilegesComment();
    // Both guards live until the result is built: the names are quoted strictly and
    // m_fullDefinition is set while the generators run, and an exception restores the old values
    // too.
    const TOraDatabase::StrictQuoting strict(GetDatabase());
    const QScopedValueRollback fullDefinition(m_fullDefinition, true);
    m_lines.clear();
    GenerateFullDefinition();
    return AppendTerminator(TrimText(FormatScript(Output())));
}

// Empty when nothing was modified. Missing privileges replace the script by a comment, except when
// a drop is among the changes, since GenerateDrop() here needs only the kind and the name.
QString TOraScriptGeneratorBase::GetChangeScript()
{
    if (!m_item.HasModifications())
        return {};
    const TModifyList& changes = m_item.GetChanges();
    if (m_item.InsufficientPrivileges && !changes.HasType(Change::Drop))
        return InsufficientPrivilegesComment();
    m_lines.clear();
    GenerateChanges();
    const QString script = AppendTerminator(TrimText(FormatScript(Output())));
    // The warning goes only before a script that creates the object and has text; an empty script
    // stays empty, so callers can still test for it.
    return m_item.GetStateFlag() && changes.HasType(Change::Create) && !script.isEmpty() ? SystemObjectComment + script
                                                                                         : script;
}

// The statement is not passed through FormatScript(), and its terminator comes from
// AppendTerminator() alone.
QString TOraScriptGeneratorBase::GetDropScript()
{
    m_lines.clear();
    GenerateDrop();
    return AppendTerminator(TrimText(Output()));
}

void TOraScriptGeneratorBase::GenerateChanges()
{
    const TModifyList& changes = m_item.GetChanges();
    std::vector<TModifyEntry> entries(changes.begin(), changes.end());
    // Changed parts need an ALTER even if the object itself recorded none. A second Alter entry
    // does no harm, as the loop below writes that kind once.
    if (m_item.GetKind().AltersSubItems && !changes.HasType(Change::Create) && m_item.HasModifiedSubItems())
        entries.push_back({Change::Alter});
    // Literal statements were written when they were recorded, with the name that the object had on the server.
    const auto last = std::find_if(entries.rbegin(), entries.rend(),
                                   [](const TModifyEntry& entry) { return entry.Kind == Change::Rename; });
    // Lower ranks go first: literal SQL under the old name, then the rename, then whatever uses
    // the new name.
    const auto rank = [](const TModifyEntry& entry) {
        return entry.Kind == Change::LiteralSQL ? 0 : entry.Kind == Change::Rename ? 1 : 2;
    };
    // last.base() is the place just after the last rename, so later entries keep their order:
    // Alter, LiteralSQL, Rename, Alter becomes LiteralSQL, Rename, Alter, Alter. Without a rename
    // it equals begin() and nothing is sorted.
    std::stable_sort(entries.begin(), last.base(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    // A part that was dropped must be gone before another of its name is added.
    if (m_item.GetKind().AltersSubItems && !changes.HasType(Change::Create))
        std::stable_partition(entries.begin(), entries.end(), [&](const auto& entry) { return rank(entry) < 2; });

    // The kinds already written. A generator covers all changes of its kind at once, so two Alter
    // entries give one call, while each literal statement is written for itself.
    std::vector<Change> written;
    for (const TModifyEntry& entry : entries) {
        if (entry.Kind != Change::LiteralSQL && std::find(written.begin(), written.end(), entry.Kind) != written.end())
            continue;
        written.push_back(entry.Kind);
        GenerateChange(entry);
        FinishStatement();
        // Nothing recorded after a drop can apply to the object any more.
        if (entry.Kind == Change::Drop)
            break;
    }
}

void TOraScriptGeneratorBase::GenerateChange(const TModifyEntry& entry)
{
    // Generators can read the entry being written from m_entry; the earlier value returns when
    // this call ends.
    const QScopedValueRollback current(m_entry, entry);
    switch (entry.Kind) {
    case Change::Create:
        return GenerateCreate();
    case Change::Drop:
        return GenerateDrop();
    case Change::Rename:
        return GenerateRename();
    case Change::Alter:
        return GenerateAlter();
    case Change::LiteralSQL:
        // The leading line break sets the literal statement off by an empty line.
        return LineIfSet("\r\n%s", entry.SQL);
    default:
        return GenerateOtherChange();
    }
}

void TOraScriptGeneratorBase::GenerateDrop()
{
    Line("DROP %s %s", m_item.GetKind().Caption, GetQualifiedName());
}

void TOraScriptGeneratorBase::WriteRenameStatement()
{
    Line("RENAME %s TO %s", QuoteQualifiedName(m_item.GetOriginalName()), QuoteQualifiedName(m_item.GetName()));
}

QString TOraScriptGeneratorBase::CreateWord(bool replace) const
{
    return replace || DDLOptions().UseCreateOrReplace ? "CREATE OR REPLACE" : "CREATE";
}

// Two blanks go before the text for each indent level, so level 2 gives four; a negative level
// counts as 0. An empty text stays truly empty, and in a text of several lines only the first is
// indented.
void TOraScriptGeneratorBase::Line(const QString& text)
{
    m_lines += text.isEmpty() ? text : QString(2 * std::max(m_indent, 0), u' ') + text;
}

void TOraScriptGeneratorBase::LineIfSet(const QString& pattern, const QString& value)
{
    if (!value.isEmpty())
        Line(pattern, value);
}

void TOraScriptGeneratorBase::Append(const QString& text)
{
    if (m_lines.isEmpty())
        Line(text);
    else
        m_lines.last() += text;
}

void TOraScriptGeneratorBase::AppendIfSet(const QString& pattern, const QString& value)
{
    if (!value.isEmpty())
        Append(pattern, value);
}

// Repeated calls are harmless: once the last line with text ends in the terminator, nothing is
// added. Output without text gets none either.
void TOraScriptGeneratorBase::FinishStatement()
{
    // Only the end of the output counts, and a long script ends many statements.
    QString tail;
    for (auto line = m_lines.crbegin(); line != m_lines.crend() && tail.isEmpty(); ++line)
        tail = TrimText(*line);
    if (!tail.endsWith(u'/') && AppendTerminator(tail) != tail)
        Append(GetTerminator());
}

// The clauses are written first, into a list of their own, so that a statement without clauses
// leaves no bare head behind and does not touch the output.
void TOraScriptGeneratorBase::WriteStatement(const QString& head, const std::function<void()>& writeClauses)
{
    const QStringList clauses = Capture(writeClauses);
    if (clauses.isEmpty())
        return;
    FinishStatement();
    Line(head);
    m_lines += clauses;
    FinishStatement();
}

// While `write` runs, m_lines is an empty list, so Append() and FinishStatement() cannot reach the
// outer output. The result is copied before the guard puts the outer lines back.
QStringList TOraScriptGeneratorBase::Capture(const std::function<void()>& write)
{
    const QScopedValueRollback lines(m_lines, QStringList());
    write();
    return m_lines;
}

QString TOraScriptGeneratorBase::GetTerminator() const
{
    return ";\r\n";
}

QString TOraScriptGeneratorBase::FormatScript(const QString& text) const
{
    return m_item.GetKind().IsSourceBased ? text : FormatDDLText(TrimText(text), SeparateStatements());
}

// Expects trimmed text, as a line break after the mark would hide it. With the terminator used
// here "DROP TABLE T" gets ";" and a line break, while text ending in ";" or "/" and empty text
// come back unchanged.
QString TOraScriptGeneratorBase::AppendTerminator(const QString& text) const
{
    const QString terminator = GetTerminator();
    const QString mark = TrimText(terminator);
    const bool ended = !mark.isEmpty() && (text.endsWith(mark) || text.endsWith(u'/'));
    return text.isEmpty() || ended ? text : text + terminator;
}

QString TOraScriptGeneratorBase::Output() const
{
    return m_lines.join(CrLf);
}

QString TOraScriptGeneratorBase::InsufficientPrivilegesComment() const
{
    // A quoted name may hold the end of a comment.
    return Format("/* CREATE %s %s\r\nInsufficient privileges to retrieve definition */", m_item.GetKindCaption(),
                  GetQualifiedName().replace("*/", "* /"));
}

const TOraExtractDefinitionProperties& TOraScriptGeneratorBase::DDLOptions() const
{
    return GetDatabase().DDLOptions;
}

bool TOraScriptGeneratorBase::ShowStorageParameters() const
{
    return GetDatabase().ShowStorageParameters;
}

QString TOraScriptGeneratorBase::QuoteScriptName(const QString& name, const QString& owner) const
{
    return GetDatabase().QuoteScriptName(name, owner);
}

} // namespace quillon
