/*
 * Carries out the statements of a script on an Oracle session, or reports why one is passed over.
 * ExecuteStatement notes the statement in m_running before it hands the text to m_script, whose
 * AfterCommand callback leads to HandleAfterCommand, which reads m_running to know what just ran.
 * Lines from DBMS_OUTPUT gather in m_output and go to OnServerOutput as ExecuteStatement ends;
 * FinishRun fetches those that a long row of INSERT statements left behind.
 */
#include "sqleditor/script/ora_script.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "oracle/server_output.h"
#include "sqltext/script/ora_parser.h"

#include <QDir>
#include <QScopeGuard>

namespace quillon {

TOraScript::TOraScript(TOracleSession& session) : m_session(session), m_script(session)
{
    m_script.AfterCommand = [this](const TOracleCommand& command) { HandleAfterCommand(command); };
}

std::unique_ptr<TBaseParser> TOraScript::CreateParser() const
{
    auto parser = std::make_unique<TOraParser>();
    parser->KeepStatements = false;
    return parser;
}

void TOraScript::BeforeRun()
{
    if (OnServerOutput)
        EnableServerOutput(m_session);
}

void TOraScript::OpenBlobFile(const QString& name)
{
    // An empty name just closes the current file. QDir::filePath returns an absolute name
    // unchanged, so Folder counts for relative names alone.
    m_blobFile.reset();
    if (!name.isEmpty())
        m_blobFile.emplace(QDir(Folder).filePath(name));
}

void TOraScript::ExecuteStatement(const TBaseStatement& statement)
{
    if (statement.Kind == StatementKind::SetBlobFile)
        return SetBlobFileName(UnquoteStringLiteral(UnquoteStringLiteral(statement.ObjectName), u'"'));
    if (statement.EndedUnrun)
        return NotCarriedOut(statement, PassOverReason::EndedByPeriod);
    // The runner asks the splitter's kind of it, not its text.
    m_running = &statement;
    // The guard also runs when the statement throws, so lines already collected reach the handler
    // ahead of the error; the exchange empties m_output for the next statement.
    const auto report = qScopeGuard([&] {
        if (!m_output.isEmpty())
            OnServerOutput(&statement, std::exchange(m_output, {}));
    });
    if (statement.IsCommand())
        return ExecuteCommand(statement);
    // Values bound for an earlier INSERT must not carry over; BindBlobs declares those of this one
    // afresh.
    if (m_script.Variables.Count() > 0)
        m_script.Variables.Clear();
    if (m_blobFile && statement.Kind == StatementKind::Insert)
        BindBlobs(statement.Text());
    m_script.ExecuteSQL(statement.Continuations.empty() ? statement.Text() : statement.SqlText(),
                        statement.StartPosition - 1);
}

void TOraScript::PassOver(const TBaseStatement& statement)
{
    NotCarriedOut(statement, PassOverReason::Command);
}

void TOraScript::PassOverAfterEnd(const TBaseStatement& statement)
{
    NotCarriedOut(statement, PassOverReason::AfterExit);
}

void TOraScript::NotCarriedOut(const TBaseStatement& statement, PassOverReason reason) const
{
    if (OnNotCarriedOut)
        OnNotCarriedOut(statement, reason);
}

void TOraScript::ExecuteCommand(const TBaseStatement& statement)
{
    using enum ScriptCommand;
    const QString command = JoinCommandLines(statement.TextView());
    switch (statement.Command) {
    case Remark:
        return;
    case Prompt: {
        // "PROMPT Load done" gives "Load done"; a bare PROMPT has no blank, so an empty text is
        // reported.
        const auto blank = std::ranges::find_if(command, [](QChar character) { return character.isSpace(); });
        if (OnPrompt)
            OnPrompt(statement, TrimText(QStringView(blank, command.end())));
        return;
    }
    case Connect:
    case Disconnect:
    case Execute:
        return m_script.ExecuteCommand(command, statement.StartPosition - 1);
    case Exit:
        return EndRun();
    default:
        NotCarriedOut(statement, PassOverReason::Command);
    }
}

void TOraScript::HandleAfterCommand(const TOracleCommand& command)
{
    if (command.Type == CommandType::Unknown)
        throw EError(Tr("Unknown statement"));
    // An object that compiled with errors comes back as a mere warning; thrown here, it counts as
    // a failure of the statement.
    if (command.Warning && command.Warning->ErrorCode == ora::CompiledWithErrors)
        throw *command.Warning;
    if (!OnServerOutput)
        return;
    if (command.Type == CommandType::Client) {
        // The session may just have changed, so the reader is dropped, and after a CONNECT the
        // output has to be enabled anew, as it is a setting of each session.
        m_outputReader.reset();
        if (m_running->Command == ScriptCommand::Connect && m_session.Connected())
            EnableServerOutput(m_session);
    } else if (command.Type == CommandType::SQL) {
        CollectOutput(m_running->Kind == StatementKind::Insert);
    }
}

void TOraScript::CollectOutput(bool afterInsert)
{
    // Asking after each row would double the round trips of a load, so in a long run of INSERT statements that print
    // nothing we only ask now and then; the session is looked at only when we ask.
    constexpr qint64 Stride = 200;
    const qint64 silent = afterInsert ? m_silentInserts + 1 : 0;
    // Silent INSERTs 1 to 200 are each followed by a look; 201 to 399 are only counted, 400 looks
    // again, then 600. Any other statement brings the count back to 0.
    if (silent > Stride && silent % Stride != 0) {
        m_silentInserts = silent;
        return;
    }
    if (!m_session.Connected())
        return;
    m_silentInserts = silent;
    m_output += ReadOutput();
    if (!m_output.isEmpty())
        m_silentInserts = 0;
}

QStringList TOraScript::ReadOutput()
{
    if (!m_outputReader)
        m_outputReader.emplace(m_session);
    return m_outputReader->Read();
}

void TOraScript::FinishRun(bool)
{
    const auto release = qScopeGuard([this] { m_outputReader.reset(); });
    // After 450 silent INSERTs the last look was at 400, so lines of the other 50 are fetched
    // here, with no statement to name.
    if (m_silentInserts == 0 || !m_session.Connected())
        return;
    if (const QStringList lines = ReadOutput(); !lines.isEmpty())
        OnServerOutput(nullptr, lines);
}

void TOraScript::BindBlobs(const QString& sql)
{
    try {
        for (const QString& name : FindVariables(sql)) {
            const auto reference = TBlobReference::Parse(name);
            if (!reference)
                throw EError(Tr("%s is no reference into the file.", name));
            const QByteArray bytes = m_blobFile->ReadBlob(*reference);
            const auto type = static_cast<TFieldType>(reference->FieldType);
            // Anything but a memo is bound as raw bytes. A wide memo holds UTF-16, so 10 bytes
            // give 5 characters; other memos are read in the local 8-bit encoding.
            if (FamilyOf(type) != FieldFamily::Memo)
                m_script.Variables.Declare(name, OracleType::LongRaw).Value = bytes;
            else if (type == TFieldType::ftWideMemo)
                m_script.Variables.Declare(name, OracleType::Long).Value =
                    QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
            else
                m_script.Variables.Declare(name, OracleType::Long).Value = QString::fromLocal8Bit(bytes);
        }
    } catch (const EError& error) {
        throw EError(Tr("BLOB file error.") + u' ' + error.Message());
    }
}

} // namespace quillon
