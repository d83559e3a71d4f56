/*
 * Builds the formatter page, whose controls are bound to m_formatter and whose reset puts the
 * whole of m_formatter back to its defaults.
 */
#include "options/editor/editor_dialog.h"

namespace quillon {

void TfmOraEditorOptions::AddFormatterPage()
{
    const QStringList cases{"Unchanged", "Upper case", "Lower case", "First upper"};
    // The two clause groups share this list but write to different options. They get captions and
    // no value names, so position alone links a box to its option: "INTO" has to stay last, after
    // "Others", and a caption inserted midway would shift those behind it.
    const QStringList clauses{"SELECT", "WHERE",  "GROUP BY", "ORDER BY", "INSERT",  "VALUES", "UPDATE",
                              "FROM",   "HAVING", "SET",      "DELETE",   "EXECUTE", "Others", "INTO"};
    auto* general = New.Checks("cgFormat", "Formatting",
                               {"Format subqueries", "Space before a bracket", "Format queries", "Format BEGIN ... END",
                                "Spaces inside brackets", "Format the selection only"},
                               m_formatter.Option);
    auto* inLine = New.Checks("cgInLine", "Keep the clause on one line", clauses, m_formatter.OptionInLine);
    auto* lineBreak =
        New.Checks("cgLineBreak", "Break the line after the keyword", clauses, m_formatter.OptionCRLFFirstElement);
    // Two columns suit the fourteen clauses, which then take seven rows.
    for (TCheckGroup* group : {general, inLine, lineBreak})
        group->SetColumns(2);
    Lay(AddOptionsPage("tsFormatter", "SQL Formatter", 5000, "format-justify-left", 0, [this] { m_formatter.Init(); }),
        Column{
            Form{{"Keywords case", New.Combo("cbKeywordCase", cases, m_formatter.CaseReservedWord), "Identifiers case",
                  New.Combo("cbIdentifierCase", cases, m_formatter.CaseIdentifier)},
                 {"AND and OR",
                  New.Combo("cbAndOr", {"On a line of their own", "At the start of a line", "At the end of a line"},
                            m_formatter.OptionOrAnd),
                  "List indent", New.Spin("seListIndent", 0, 40, m_formatter.ListIndent)}},
            general,
            Row{inLine, lineBreak},
        });
}

} // namespace quillon
