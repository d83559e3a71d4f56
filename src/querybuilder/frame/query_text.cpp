/*
 * Works on plain texts for the query builder: it scans statements for DELETE and UPDATE without
 * WHERE, adds or strips terminators, and makes log entries, procedure stubs and stored pane sizes.
 * The functions keep no state between calls; ConfirmUnfilteredDML is the one that also asks the
 * user. ReadPaneSize and StorePaneSize share one bit layout and must change together.
 */
#include "querybuilder/frame/query_text.h"

#include "foundation/date_pattern.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "sqltext/tokens/ora_tokenizer.h"

namespace quillon {
namespace {

/// 0 outside the statement, 1 after its first word, 2 after its second; a WHERE sets 2 back to 0.
class TUnfilteredMachine {
public:
    TUnfilteredMachine(const char* first, const char* second) : m_first(first), m_second(second) {}

    // A word that does not fit the state changes nothing, so the table name between UPDATE and SET
    // is passed over: UPDATE t SET goes through 1, 1, 2 and the statement stays at 2 unless a
    // WHERE follows.
    void Read(QStringView word)
    {
        if (m_state == 0 && SameText(word, m_first))
            m_state = 1;
        else if (m_state == 1 && SameText(word, m_second))
            m_state = 2;
        else if (m_state == 2 && SameText(word, "WHERE"))
            m_state = 0;
    }
    bool Unfiltered() const { return m_state == 2; }

private:
    const char* m_first;
    const char* m_second;
    int m_state = 0;
};

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

TUnfilteredDML FindUnfilteredDML(const QString& text)
{
    TOraTokenizer tokenizer(true);
    tokenizer.LoadText(text);
    TUnfilteredMachine deletes("DELETE", "FROM"), updates("UPDATE", "SET");
    for (const TToken* token = &tokenizer.NextToken(); !token->Is(tkEnd); token = &tokenizer.NextToken()) {
        // A WHERE inside a literal, a comment or a quoted name must not count as the keyword.
        if (token->Is(tkString) || token->Is(tkOperator) || token->Is(tkComment) || token->Is(tkQuoted))
            continue;
        deletes.Read(token->Text);
        updates.Read(token->Text);
    }
    return {deletes.Unfiltered(), updates.Unfiltered()};
}

bool ConfirmUnfilteredDML(const QString& text)
{
    const TUnfilteredDML found = FindUnfilteredDML(text);
    const auto ask = [](const QString& question) {
        return ShowMessageBox(question, MessageType::Warning, YesNoButtons) == ModalResult::Yes;
    };
    if (found.Delete
        && !ask(GetLocalizedText("sRunDeleteQueryWarning",
                                 "You try to execute the DELETE query without WHERE clause.\r\n\r\nALL rows will be "
                                 "DELETED!\r\n\r\nDo you really want to execute the query?\r\n")))
        return false;
    return !found.Update
           || ask(GetLocalizedText("sRunUpdateQueryWarning",
                                   "You try to execute the UPDATE query without WHERE clause.\r\n\r\nAll rows will be "
                                   "UPDATED!\r\n\r\nDo you really want to execute the query?\r\n"));
}

QString TrimStatementTerminators(const QString& text, const QString& terminator)
{
    QString result = TrimRight(text);
    // Every text ends with an empty terminator, so the loop below would never end without this
    // return.
    if (terminator.isEmpty())
        return result;
    const bool wordTerminator = IsWordChar(terminator[0]);
    while (result.endsWith(terminator, Qt::CaseInsensitive)) {
        // With GO as the terminator, a text that ends in CARGO keeps it, since the character
        // before GO is a letter.
        if (wordTerminator && result.size() > terminator.size()
            && result[result.size() - terminator.size() - 1].isLetterOrNumber())
            break;
        result = TrimRight(QStringView(result).chopped(terminator.size()));
    }
    return result;
}

QString SQLLogEntry(const QString& text, const QDateTime& when, const QString& terminator)
{
    QString statement = text;
    // A word terminator goes on a line of its own, as GO joined to the last word would change that
    // word; a sign such as ; follows directly.
    if (!terminator.isEmpty() && !TrimRight(statement).endsWith(terminator, Qt::CaseInsensitive))
        statement += (IsWordChar(terminator[0]) ? CrLf : QString()) + terminator;
    return "\r\n/*------ " + FormatDateTime(u"c", when) + " --------*/\r\n\r\n" + statement + CrLf;
}

bool IsStatementText(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && IsWordChar(trimmed[end]))
        ++end;
    const QStringView word = trimmed.first(end);
    return std::ranges::any_of(std::initializer_list<const char*>{"SELECT", "INSERT", "UPDATE", "DELETE"},
                               [word](const char* keyword) { return SameText(word, keyword); });
}

TSplitTableName SplitTableName(const QString& text)
{
    const qsizetype dot = text.indexOf(u'.');
    // A period at the very end splits nothing: HR.EMP gives HR and EMP, but a name with only a
    // closing period stays whole.
    if (dot < 0 || dot + 1 == text.size())
        return {{}, text};
    return {text.first(dot), text.sliced(dot + 1)};
}

QString ProcedureTemplate(const QString& owner, const QString& name, const QString& sql)
{
    // The two-character break stands first in the pattern; otherwise it would count as two breaks
    // and add an empty line.
    QStringList lines = sql.split(QRegularExpression("\r\n|\n|\r"));
    for (QString& line : lines) {
        if (!line.isEmpty())
            line.prepend("  ");
    }
    return Format("PROCEDURE %s.%s (\r\n  param1 IN datatype DEFAULT default_value,\r\n  param2 IN OUT datatype)\r\n"
                  "IS\r\nBEGIN\r\n%s\r\nEXCEPTION\r\nWHEN exception_name THEN\r\n  statements;\r\nEND;",
                  owner, name, TrimRight(lines.join(CrLf)));
}

QString NewProcedureName(const std::function<bool(const QString&)>& exists)
{
    // There is no upper limit, so `exists` must turn false for some number.
    for (int number = 1;; ++number) {
        if (QString name = "PROCEDURE" + QString::number(number); !exists(name))
            return name;
    }
}

TPaneSize ReadPaneSize(int stored, int limit)
{
    constexpr int ClosedBit = 0x8000, SizeBits = 0x7FFF;
    // With a limit of 600, a stored 0x80C8 reads as 200 and closed, and a stored 700 as 200 and
    // open.
    const int size = stored & SizeBits;
    return {size < limit ? size : limit / 3, (stored & ClosedBit) == 0};
}

int StorePaneSize(const TPaneSize& pane)
{
    // Size must lie between 0 and 0x7FFF, since the next bit means closed: a closed pane of 200 is
    // stored as 32968.
    return pane.Size | (pane.Open ? 0 : 0x8000);
}

} // namespace quillon
