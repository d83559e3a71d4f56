/*
 * Runs CSV imports on a worker thread against a sandbox database and checks the progress messages,
 * the rows left in the table and whether the host noted errors. Tests set the shared Engine and
 * then call the fixture's Run(), which writes the CSV file, starts the thread and waits for it, so
 * the code after Run() sees a finished import. Messages go to a TRecorder, which adds up counts,
 * or to the real progress frame. The first test needs no database and drives the progress reporter
 * alone.
 */
#include "metadata/database/database.h"
#include "oracle/errors.h"
#include "shell/support/shell_test.h"
#include "transfer/import/import_progress_frame.h"
#include "transfer/import/import_thread.h"
#include "transfer/import/ora_import_engine.h"
#include "transfer/support/import_host.h"

#include <QFile>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

/// What a progress frame is told, with the counts added up.
struct TRecorder : IImportProgressReceiver {
    void HandleImportProgress(const TImportProgressMessage& message) override
    {
        // Keeps the code of each message in the order of arrival, while the branches below keep
        // sums and contents.
        Codes << message.Code;
        switch (message.Code) {
        case ImportProgressCode::State:
            States << ImportRunState(message.Value);
            break;
        case ImportProgressCode::Error:
            Errors << message.Text;
            break;
        case ImportProgressCode::Record:
            // The map creates an entry at the first use of an action, so an action that did not
            // occur is missing rather than 0, and expected maps must leave it out.
            Written[message.Record.Action] += message.Record.Count;
            break;
        case ImportProgressCode::Processed:
            Processed += message.Value;
            break;
        case ImportProgressCode::Commit:
            ++Commits;
            break;
        default:
            break;
        }
    }

    QList<ImportProgressCode> Codes;
    QList<ImportRunState> States;
    QStringList Errors;
    // Row counts by action. In the imports below, 1 stands for inserted rows and 2 for updated
    // ones.
    QMap<int, int> Written;
    qint64 Processed = 0;
    int Commits = 0;
};

TEST(ImportProgressReporter, AddsUpCountsButKeepsStatesErrorsAndCommitsInOrder)
{
    TRecorder recorder;
    TTaskThread worker([&](TSafeThread& thread) {
        TImportProgressReporter progress(thread, &recorder);
        progress.State(ImportRunState::Preparing);
        for (int row = 1; row <= 3000; ++row) {
            progress.Processed();
            // Each third row gets action 2, which makes 1000 of the 3000 rows and leaves 2000 for
            // action 1.
            progress.Record({static_cast<quint8>(row % 3 == 0 ? 2 : 1), 1});
            if (row % 1000 == 0)
                progress.Commit();
            if (row == 1500)
                progress.Error("row 1500");
        }
        progress.State(ImportRunState::Finished);
        progress.End();
        // An empty synchronised call holds the worker until the receiving side has had its turn,
        // because the recorder is read as soon as the worker has ended.
        thread.Synchronize([] {});
    });
    worker.Resume();
    ASSERT_TRUE(worker.WaitFor(std::chrono::seconds(20)));
    EXPECT_EQ(recorder.Processed, 3000);
    EXPECT_EQ(recorder.Written, (QMap<int, int>{{1, 2000}, {2, 1000}}));
    QList<ImportProgressCode> others;
    // Counts may arrive in any number of bundles, so only their sums are compared; the order is
    // checked for the other messages.
    for (const ImportProgressCode code : std::as_const(recorder.Codes))
        if (code != ImportProgressCode::Processed && code != ImportProgressCode::Record)
            others << code;
    using enum ImportProgressCode;
    // Commits follow rows 1000, 2000 and 3000 and the error row 1500, so the error has to appear
    // between the first and second commit.
    EXPECT_EQ(others, (QList<ImportProgressCode>{State, Commit, Error, Commit, Commit, State, End}));
}

class ImportThread : public TShellTest {
protected:
    ImportThread()
    {
        // The primary key makes a second row with ID 1 fail, and the three rows are the starting
        // state that most expected lists below build on.
        Sandbox.Execute("CREATE TABLE IMPORTED (ID NUMBER(5) PRIMARY KEY, NAME VARCHAR2(20))");
        Sandbox.Execute("INSERT INTO IMPORTED VALUES (1, 'Ann'), (2, 'Ben'), (3, 'Cid')");
        Engine.ImportType = TImportType::itCSV;
        Engine.Delimiter = u';';
        Engine.Map = QStringList{"ID=1", "NAME=2"};
        Engine.DestinationObjectName = "SCOTT.IMPORTED";
        // The mode for tests that do not choose one; those that compare modes overwrite it.
        Engine.ImportModeType = TImportModeType::imtSingleCommands;
    }

    // Runs one import to its end. An empty askCommit leaves a manual commit to the dialog,
    // stopAtOnce requests a stop during the run's preparation, and a receiver takes the place of
    // Progress. The ASSERT macros only leave this method, so a calling test goes on after a
    // failure here.
    void Run(const QByteArray& csv, std::function<bool()> askCommit = {}, bool stopAtOnce = false,
             IImportProgressReceiver* receiver = nullptr)
    {
        QFile file(Folder.filePath("rows.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv);
        // The text must be on disk before the thread opens the file.
        file.close();
        Engine.FileName = file.fileName();
        // Counts from an earlier run would otherwise be added to, as several tests call Run() more
        // than once.
        Progress = {};
        // The request only points to the engine and the database. Both outlive the thread, which
        // is waited for below.
        TImportRunRequest request{
            .CreateEngine = [] { return std::make_unique<TOraImportEngine>(); },
            .Engine = &Engine,
            .Database = &Database,
            .DestinationSQL = DestinationSQL,
            .AskCommit = std::move(askCommit),
        };
        // The request is built before the thread exists, so the callback captures this variable by
        // reference. It is filled before Resume(), which means the callback finds a valid pointer
        // when the run calls it.
        TOraImportDataThread* running = nullptr;
        if (stopAtOnce)
            request.FillEngineMap = [&](TImportEngine&) { running->Terminate(); };
        TThreadPtr<TOraImportDataThread> thread(
            new TOraImportDataThread(Host, receiver ? receiver : &Progress, std::move(request)));
        running = thread.get();
        thread->Resume();
        // The time limit turns a hanging import into a failed test.
        ASSERT_TRUE(thread->WaitFor(std::chrono::seconds(20)));
    }

    QStringList Names() const { return Sandbox.Column("SELECT NAME FROM IMPORTED ORDER BY ID"); }

    QTemporaryDir Folder;
    FormPtr<TfmImportHost> HostForm = CreateForm<TfmImportHost>();
    // Members are initialised in the order of declaration, so this reference has to stay below
    // HostForm.
    TfmImportHost& Host = *HostForm;
    TOraImportEngine Engine;
    TRecorder Progress;
    // Opens the destination. A test that imports into another table has to change this together
    // with Engine.DestinationObjectName.
    QString DestinationSQL = "SELECT T.*, ROWID FROM IMPORTED T";
};

TEST_F(ImportThread, AManualCommitIsAskedForAndNoRollsEverythingBack)
{
    Engine.Options.ImportMode = qimUpdateOrInsert;
    Engine.Options.KeyColumns = QStringList{"ID"};
    Engine.Options.CommitType = TCommitType::ctCommitManually;
    for (const TImportModeType mode : {TImportModeType::imtSingleCommands, TImportModeType::imtUniversal}) {
        Engine.ImportModeType = mode;
        int asked = 0;
        // Answers no to the first question and yes to any further one, so a run that asked twice
        // would commit and be caught by the checks below.
        Run("2;Bob\n4;Dan\n", [&] { return ++asked > 1; });
        EXPECT_EQ(asked, 1);
        // The counts tell what was written during the run; the rollback afterwards does not take
        // them back.
        EXPECT_EQ(Progress.Written, (QMap<int, int>{{1, 1}, {2, 1}})) << EnumName(mode);
        EXPECT_EQ(Progress.Commits, 0);
        EXPECT_EQ(Names(), (QStringList{"Ann", "Ben", "Cid"})) << EnumName(mode);

        Run("2;Bob\n4;Dan\n", [] { return true; });
        EXPECT_EQ(Names(), (QStringList{"Ann", "Bob", "Cid", "Dan"})) << EnumName(mode);
        EXPECT_EQ(Progress.States, (QList<ImportRunState>{ImportRunState::Preparing, ImportRunState::Finished}));
        EXPECT_EQ(Progress.Processed, 2);
        EXPECT_TRUE(Progress.Errors.isEmpty()) << Progress.Errors.join('\n').toStdString();
        EXPECT_FALSE(Host.HadErrors);
        // Restores the three starting rows for the next mode.
        Sandbox.Execute("DELETE FROM IMPORTED WHERE ID = 4");
        Sandbox.Execute("UPDATE IMPORTED SET NAME = 'Ben' WHERE ID = 2");
    }
}

TEST_F(ImportThread, TheFrameShowsACsvImportInEitherMode)
{
    for (const TImportModeType mode : {TImportModeType::imtSingleCommands, TImportModeType::imtUniversal}) {
        Sandbox.Execute("DELETE FROM IMPORTED");
        Engine.ImportModeType = mode;
        // The file starts with a line of column names, which must not become a row.
        Engine.CSVSkipLines = 1;
        // A new frame for each mode, since its counters would carry over.
        TImportProgressFrame frame;
        // The apostrophe would end a text literal in a single SQL statement, and the last name
        // contains the delimiter and is held together only by its quotes.
        Run("ID;NAME\r\n1;Ann\r\n2;O'Brien\r\n3;\"a;b\"\r\n", {}, false, &frame);
        EXPECT_EQ(Names(), (QStringList{"Ann", "O'Brien", "a;b"})) << EnumName(mode);
        EXPECT_EQ(frame.laProcessedValue->text(), "3");
        EXPECT_EQ(frame.laInsertedValue->text(), "3");
        EXPECT_EQ(frame.laErrorsValue->text(), "0");
        EXPECT_EQ(frame.laCommitedValue->text(), "3");
        EXPECT_EQ(frame.paInfo->text(), "Import finished successfully!");
    }
}

TEST_F(ImportThread, AValueThatIsNoNumberIsAnErrorInEveryMode)
{
    Sandbox.Execute("CREATE TABLE AMOUNTS (ID NUMBER, N NUMBER)");
    Engine.DestinationObjectName = "SCOTT.AMOUNTS";
    // Object name and query both move to the new table, as the two have to agree.
    DestinationSQL = "SELECT T.*, ROWID FROM AMOUNTS T";
    Engine.Map = QStringList{"ID=1", "N=2"};
    Engine.Options.CommitType = TCommitType::ctCommitWhenDone;
    for (const TImportModeType mode :
         {TImportModeType::imtUniversal, TImportModeType::imtSingleCommands, TImportModeType::imtBatchInsert}) {
        Sandbox.Execute("DELETE FROM AMOUNTS");
        Engine.ImportModeType = mode;
        TImportProgressFrame frame;
        // In the first row x cannot become a number: the row is inserted with an empty N and
        // reported once. That gives two inserted rows and one error, and all three modes must
        // agree on it.
        Run("1;x\n2;5\n", {}, false, &frame);
        // The row is written without the value, and the run does not pass for a clean one.
        EXPECT_EQ(Sandbox.Rows("SELECT ID, N FROM AMOUNTS ORDER BY ID"), (QList<QStringList>{{"1", ""}, {"2", "5"}}))
            << EnumName(mode);
        EXPECT_EQ(frame.laInsertedValue->text(), "2") << EnumName(mode);
        EXPECT_EQ(frame.laErrorsValue->text(), "1") << EnumName(mode);
        EXPECT_EQ(frame.paInfo->text(), "Import finished with errors") << EnumName(mode);
        const QString log = frame.mmLog->toPlainText();
        EXPECT_TRUE(log.contains(R"( - Line 1: "x" is not valid floating point value.)")) << log.toStdString();
    }
}

TEST_F(ImportThread, InStatementModesOnlyTheStatementWritesTheRow)
{
    // Each row is written once, by its statement; the reader must leave the destination's rows alone.
    Engine.Options.KeyColumns = QStringList{"ID"};
    Engine.Options.CommitType = TCommitType::ctCommitWhenDone;
    // With rows 1 to 3 in the table and 2;Bob and 4;Dan in the file, deleting removes Ben and
    // finds no 4. Delete-or-insert removes Ben and adds Dan, and update-or-insert renames Ben and
    // adds Dan.
    const struct {
        TFennickMode Mode;
        QStringList Names;
    } cases[] = {
        {qimDelete, {"Ann", "Cid"}},
        {qimDeleteOrInsert, {"Ann", "Cid", "Dan"}},
        {qimUpdateOrInsert, {"Ann", "Bob", "Cid", "Dan"}},
    };
    for (const auto& [mode, names] : cases) {
        Engine.Options.ImportMode = mode;
        Run("2;Bob\n4;Dan\n");
        EXPECT_EQ(Names(), names) << EnumName(mode);
        EXPECT_TRUE(Progress.Errors.isEmpty()) << EnumName(mode) << Progress.Errors.join('\n').toStdString();
        EXPECT_FALSE(Host.HadErrors) << EnumName(mode);
        // Each mode has to start from the same three rows, because the expected names assume them.
        Sandbox.Execute("DELETE FROM IMPORTED");
        Sandbox.Execute("INSERT INTO IMPORTED VALUES (1, 'Ann'), (2, 'Ben'), (3, 'Cid')");
    }
}

TEST_F(ImportThread, CommitsEachBlockAndWhenDone)
{
    Engine.Options.CommitRecCount = 2;
    // In batches the blocks are committed only when each block is asked for; the engine commits its own otherwise.
    using enum TImportModeType;
    // Five rows in blocks of two make three commits: 2, 2 and the remaining 1. A batch run that
    // commits when done reports none, although all five rows are there.
    for (const auto& [mode, type, commits] : {std::tuple{imtUniversal, TCommitType::ctCommitEachBlock, 3},
                                              {imtUniversal, TCommitType::ctCommitWhenDone, 1},
                                              {imtBatchInsert, TCommitType::ctCommitEachBlock, 3},
                                              {imtBatchInsert, TCommitType::ctCommitWhenDone, 0}}) {
        Sandbox.Execute("DELETE FROM IMPORTED");
        Engine.ImportModeType = mode;
        Engine.Options.CommitType = type;
        Run("1;a\n2;b\n3;c\n4;d\n5;e\n");
        EXPECT_EQ(Progress.Commits, commits) << EnumName(mode) << ' ' << EnumName(type);
        EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM IMPORTED"), "5");
        EXPECT_EQ(Progress.Codes.last(), ImportProgressCode::End);
    }
}

TEST_F(ImportThread, AStopEndsTheRunAtTheNextRowAndKeepsWhatWasImported)
{
    Sandbox.Execute("DELETE FROM IMPORTED");
    Engine.Options.CommitType = TCommitType::ctCommitWhenDone;
    // The stop is already requested when the first row is read. That row is still completed, so
    // one of three is written, and the run ends as interrupted without counting as an error.
    Run("1;a\n2;b\n3;c\n", {}, true);
    EXPECT_EQ(Progress.States, (QList<ImportRunState>{ImportRunState::Preparing, ImportRunState::Interrupted}));
    EXPECT_EQ(Progress.Written, (QMap<int, int>{{1, 1}}));
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM IMPORTED"), "1");
    EXPECT_FALSE(Host.HadErrors);
}

TEST_F(ImportThread, AFailureIsReportedAndWhatIsUncommittedIsRolledBack)
{
    Engine.Options.CommitType = TCommitType::ctCommitManually;
    // The exception leaves the callback while row 7 is written but not committed. It is reported
    // with "Failed: " in front, and the table is back at its three rows.
    Run("7;Gus\n", []() -> bool { throw EError("The question could not be asked"); });
    EXPECT_TRUE(Host.HadErrors);
    EXPECT_EQ(Progress.Errors, QStringList{"Failed: The question could not be asked"});
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM IMPORTED"), "3");
}

TEST_F(ImportThread, ADestinationThatCannotBeOpenedFailsTheRun)
{
    // Only the query is wrong, the object name still fits, so the failure comes from opening the
    // destination. ORA-00942 is Oracle's error for a table or view that does not exist.
    DestinationSQL = "SELECT T.*, ROWID FROM NO_SUCH_TABLE T";
    Run("7;Gus\n");
    EXPECT_TRUE(Host.HadErrors);
    ASSERT_EQ(Progress.Errors.size(), 1);
    EXPECT_TRUE(Progress.Errors[0].startsWith("Failed: ORA-00942")) << Progress.Errors[0].toStdString();
}

TEST_F(ImportThread, ALostConnectionIsNoSuccess)
{
    Engine.Options.CommitType = TCommitType::ctCommitWhenDone;
    // The percent signs stand for any text, so the connection breaks at the insert of the row with
    // ID 9, after row 8 has been sent.
    Sandbox.LoseConnectionAt("INSERT INTO SCOTT.IMPORTED%VALUES (9%");
    Run("8;Hal\n9;Ida\n10;Jon\n");
    EXPECT_TRUE(Host.HadErrors);
    // Asserted because last() must not be called on an empty list.
    ASSERT_FALSE(Progress.Errors.isEmpty());
    EXPECT_TRUE(Progress.Errors.last().startsWith("Failed: ")) << Progress.Errors.join('\n').toStdString();
    // Row 8 was written but not yet committed, so it is lost with the connection.
    EXPECT_EQ(Names(), (QStringList{"Ann", "Ben", "Cid"}));
}

TEST_F(ImportThread, ALostConnectionKeepsTheBlocksThatWereCommitted)
{
    Engine.Options.CommitType = TCommitType::ctCommitEachBlock;
    Engine.Options.CommitRecCount = 2;
    // With blocks of two, rows 8 and 9 are committed before row 10 breaks the connection, so Hal
    // and Ida stay.
    Sandbox.LoseConnectionAt("INSERT INTO SCOTT.IMPORTED%VALUES (10%");
    Run("8;Hal\n9;Ida\n10;Jon\n");
    EXPECT_FALSE(Progress.Errors.isEmpty());
    EXPECT_EQ(Names(), (QStringList{"Ann", "Ben", "Cid", "Hal", "Ida"}));
}

TEST_F(ImportThread, RowErrorsAreReportedAndTheRunGoesOn)
{
    Engine.Options.CommitType = TCommitType::ctCommitWhenDone;
    // ID 1 exists already, so the first row violates the primary key, which Oracle reports as
    // ORA-00001. The second row is still inserted, and the run ends as finished.
    Run("1;Again\n8;Hal\n");
    ASSERT_EQ(Progress.Errors.size(), 1);
    EXPECT_TRUE(Progress.Errors[0].contains("ORA-00001")) << Progress.Errors[0].toStdString();
    EXPECT_EQ(Progress.Written, (QMap<int, int>{{1, 1}}));
    EXPECT_EQ(Progress.States.last(), ImportRunState::Finished);
    EXPECT_EQ(Names(), (QStringList{"Ann", "Ben", "Cid", "Hal"}));
}

TEST_F(ImportThread, AManualCommitAskedOfTheUserCommitsOnYesAndRollsBackOnNo)
{
    Engine.Options.ImportMode = qimUpdateOrInsert;
    Engine.Options.KeyColumns = QStringList{"ID"};
    Engine.Options.CommitType = TCommitType::ctCommitManually;
    {
        TDialogScript dialogs;
        // No callback is passed to Run() here, so the question appears as a message box. The
        // script must be in place first, because the answer is needed while Run() is still
        // waiting.
        dialogs.ExpectMessage("Commit transaction?", ModalResult::No);
        Run("2;Bob\n4;Dan\n");
        // Fails if the question was not asked, which the unchanged table alone would not reveal.
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(Progress.Commits, 0);
    EXPECT_EQ(Names(), (QStringList{"Ann", "Ben", "Cid"}));
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Commit transaction?", ModalResult::Yes);
        // The rollback left the starting rows, so the same file can be run again without restoring
        // the table.
        Run("2;Bob\n4;Dan\n");
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(Names(), (QStringList{"Ann", "Bob", "Cid", "Dan"}));
}

} // namespace
} // namespace quillon::test
