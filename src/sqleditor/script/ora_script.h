#pragma once

#include "metadata/extract/blob_file.h"
#include "oracle/script.h"
#include "oracle/server_output.h"
#include "sqltext/script/base_script.h"

namespace quillon {

/// Why a statement is not carried out.
enum class PassOverReason {
    /// A SQL*Plus command that the runner does not carry out.
    Command,
    /// A lone period ended it.
    EndedByPeriod,
    /// It comes after EXIT.
    AfterExit,
};

/// Executes the statements of a script on a session, on the thread of the run. After SET BLOBFILE, the variables of an
/// INSERT that are references into that file get their values from it. Of the SQL*Plus commands it carries out
/// CONNECT, DISCONNECT, EXIT, EXEC, PROMPT and REM; the others, a statement that a lone period ended and those after
/// EXIT are passed over and named, and the run goes on.
class TOraScript final : public TBaseScript {
public:
    explicit TOraScript(TOracleSession& session);

    void Cancel() override { m_session.BreakExecution(); }

    /// Gets the lines that a statement has written with DBMS_OUTPUT, and with null those that are left at the end.
    /// Without it they are not collected.
    std::function<void(const TBaseStatement* statement, const QStringList& lines)> OnServerOutput;
    /// Gets the text of a PROMPT.
    std::function<void(const TBaseStatement& statement, const QString& text)> OnPrompt;
    /// Gets each statement that is not carried out.
    std::function<void(const TBaseStatement& statement, PassOverReason reason)> OnNotCarriedOut;
    /// Where a BLOB file that is named without a folder is looked for.
    QString Folder;

private:
    std::unique_ptr<TBaseParser> CreateParser() const override;
    bool IsSeparatorChar(QChar character) const override { return character == u';' || character == u'\\'; }
    void BeforeRun() override;
    void FinishRun(bool hadErrors) override;
    void ExecuteStatement(const TBaseStatement& statement) override;
    void PassOver(const TBaseStatement& statement) override;
    void PassOverAfterEnd(const TBaseStatement& statement) override;
    void NotCarriedOut(const TBaseStatement& statement, PassOverReason reason) const;
    void OpenBlobFile(const QString& name) override;

    void ExecuteCommand(const TBaseStatement& statement);
    void HandleAfterCommand(const TOracleCommand& command);
    void CollectOutput(bool afterInsert);
    QStringList ReadOutput();
    void BindBlobs(const QString& sql);

    TOracleSession& m_session;
    TOracleScript m_script;
    /// The statement that runs.
    const TBaseStatement* m_running = nullptr;
    std::optional<TBaseCompressedBlobFile> m_blobFile;
    QStringList m_output;
    /// Made at the first look at the session's output, and let go with the session or at the end of the run.
    std::optional<TServerOutputReader> m_outputReader;
    qint64 m_silentInserts = 0;
};

} // namespace quillon
