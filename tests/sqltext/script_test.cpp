/*
 * Runs small scripts through a TBaseScript that logs its statements instead of sending them to a
 * server, and compares the log with what should have run. A script takes one of two paths:
 * TOraParser splits it first and RunRange picks statements from the result, or Run reads a
 * TScriptSource piece by piece while it executes. The ScriptRun cases with a parameter hold both
 * paths to the same results. The others cover reading ahead, read errors and the choice of
 * statements by position. Where a TRunThread does the work, the test waits for it before it checks
 * the log.
 */
#include "foundation/errors.h"
#include "sqltext/script/base_script.h"
#include "sqltext/script/ora_parser.h"
#include "sqltext/script/parser_thread.h"
#include "support/testing.h"

#include <QBuffer>

#include <thread>

namespace quillon {
namespace {

using enum TBaseScriptOption;

/// Logs the object of each statement that it executes and each error; a statement on "bad" fails.
class TLoggingScript : public TBaseScript {
public:
    // The default handler logs the message and leaves the stop flag as it came, so the script's
    // options decide whether the run goes on. A test that replaces the handler loses the "failed"
    // entries from the log.
    TLoggingScript()
    {
        OnError = [this](const TStatementPtr&, bool&, const std::exception& error) { Log << MessageOf(error); };
    }

    // Takes the same text down either path. The parser has finished splitting before RunRange
    // starts, and it lives in this call, so the run must be over when RunText returns. WholeScript
    // needs no range, hence the empty one.
    void RunText(const QString& text, bool streamed, TBaseParserThread* thread = nullptr)
    {
        TOraParser parser;
        parser.ParseText(text);
        streamed ? Run(TScriptSource::FromText(text), thread) : RunRange(parser, {}, RunMode::WholeScript, thread);
    }

    // Has no lock and grows from run to run: read it after WaitFor when a thread runs the script,
    // and clear it between runs that are compared separately.
    QStringList Log;
    QStringList BlobFiles;
    // Counts over the whole life of the object, so three runs leave 3 here, even if one of them
    // ended by throwing.
    int Endings = 0;

protected:
    std::unique_ptr<TBaseParser> CreateParser() const override { return std::make_unique<TOraParser>(); }
    // OnCanExecute gets its say for this kind: a handler that always asks to skip drops "drop
    // table t" but not the deletes.
    bool IsKindNotExecuted(StatementKind kind) const override { return kind == StatementKind::DropTable; }
    void AfterRun(bool) override { ++Endings; }
    void OpenBlobFile(const QString& name) override { BlobFiles << name; }
    void PassOver(const TBaseStatement& statement) override { Log << "passed over " + statement.Text(); }
    void PassOverAfterEnd(const TBaseStatement& statement) override { Log << "after the end " + statement.Text(); }
    // The order of the checks shapes the log. "ending" ends the run and is still logged, while
    // "bad" throws before its name is added, so that only the handler's message can show it.
    void ExecuteStatement(const TBaseStatement& statement) override
    {
        if (statement.ObjectName == "ending")
            EndRun();
        if (statement.Kind == StatementKind::SetBlobFile)
            SetBlobFileName(statement.ObjectName);
        if (statement.ObjectName == "bad")
            throw EError("failed");
        // A statement without an object, such as "spool off" or the unknown "selct x", leaves an
        // empty entry, which still proves that it was executed.
        Log << statement.ObjectName;
    }
};

// Work has to be set before Resume, since Execute calls it at once and an empty std::function
// throws.
class TRunThread final : public TBaseParserThread {
public:
    // Shutdown belongs here and not in a base destructor: by then Work would be destroyed and
    // Execute no longer overridden, while the thread might still be using them.
    ~TRunThread() override { Shutdown(); }
    std::function<void()> Work;

private:
    void Execute() override { Work(); }
};

// The middle statement fails, so "c" in the log tells whether the run went on after the error.
const QString Failing = "delete from a; delete from bad; delete from c;";

// The parameter is passed on as `streamed`: true reads the text as a stream, false runs it from a
// finished split.
class ScriptRun : public testing::TestWithParam<bool> {
protected:
    TLoggingScript script;
};
INSTANTIATE_TEST_SUITE_P(Streamed, ScriptRun, testing::Bool());

TEST_P(ScriptRun, StopsAtAnErrorAndAsksForARollback)
{
    QList<bool> failures;
    // Called for the failed statement as well, with `failed` set, hence the two entries.
    script.OnAfterExecute = [&](const TStatementPtr&, bool failed) { failures << failed; };
    script.RunText(Failing, GetParam());
    EXPECT_EQ(script.Log, (QStringList{"a", "failed"}));
    EXPECT_EQ(failures, (QList{false, true}));
    EXPECT_TRUE(script.ShouldRollBack());

    // A second run on the same object must start without the error state of the first.
    script.RunText("delete from a;", GetParam());
    EXPECT_FALSE(script.HadErrors());
    EXPECT_FALSE(script.ShouldRollBack());
}

TEST(ScriptRun, AStreamedRunFromAStatementPassesOverThoseBeforeIt)
{
    TLoggingScript script;
    // Counts from 0, so 1 starts at "b". The statement before it leaves no "passed over" entry.
    script.FirstStatement = 1;
    script.RunText("delete from a; delete from b; delete from c;", true);
    EXPECT_EQ(script.Log, (QStringList{"b", "c"}));
    EXPECT_FALSE(script.Stopped());
}

TEST_P(ScriptRun, GoesOnAfterASkippedErrorUnlessAborted)
{
    script.Options.Include(bsoSkipErroneous);
    script.RunText(Failing, GetParam());
    EXPECT_EQ(script.Log, (QStringList{"a", "failed", "c"}));
    EXPECT_TRUE(script.HadErrors());
    EXPECT_FALSE(script.ShouldRollBack());

    script.Log.clear();
    // An abort outweighs bsoSkipErroneous, so "c" does not run. This handler logs nothing, which
    // leaves "a" alone.
    script.OnError = [&](const TStatementPtr&, bool&, const std::exception&) { script.RequestAbort(); };
    script.RunText(Failing, GetParam());
    EXPECT_EQ(script.Log, QStringList{"a"});
}

TEST_P(ScriptRun, LetsHandlersSkipAStatementAndClearAnError)
{
    script.OnError = [](const TStatementPtr&, bool& stop, const std::exception&) { stop = false; };
    script.OnCanExecute = [](const TStatementPtr&, bool& skip) { skip = true; };
    script.RunText("drop table t;" + Failing, GetParam());
    EXPECT_EQ(script.Log, (QStringList{"a", "c"}));
}

TEST_P(ScriptRun, WithoutAHandlerThrowsAfterEndingTheRun)
{
    script.OnError = nullptr;
    EXPECT_THROW(script.RunText("set blobfile f; set blobfile f;" + Failing, GetParam()), EError);
    EXPECT_EQ(script.Endings, 1);
    // The script names f twice, yet OpenBlobFile gets it once, followed by an empty name.
    EXPECT_EQ(script.BlobFiles, (QStringList{"f", ""}));
    EXPECT_TRUE(script.Stopped());
}

// The statement handler terminates the thread after "a". Skipping errors must not carry the run
// past that. The error handler has to run on the test's own thread, which is inside WaitFor by
// then.
TEST_P(ScriptRun, ReportsATerminationOnceAndOnTheGuiThread)
{
    TRunThread thread;
    script.Options.Include(bsoSkipErroneous);
    script.OnAfterExecute = [&](const TStatementPtr&, bool) { thread.Terminate(); };
    script.OnError = [&, gui = std::this_thread::get_id()](const TStatementPtr&, bool&, const std::exception& error) {
        EXPECT_EQ(std::this_thread::get_id(), gui);
        script.Log << MessageOf(error);
    };
    thread.Work = [&] { script.RunText(Failing, GetParam(), &thread); };
    thread.Resume();
    thread.WaitFor();
    EXPECT_EQ(script.Log, (QStringList{"a", "The execution has been terminated."}));
    EXPECT_TRUE(script.ShouldRollBack());
    // A stream cannot know its number of statements ahead, so its progress counts the 46
    // characters of the text; a finished split counts its 3 statements.
    EXPECT_EQ(thread.ProgressMax(), GetParam() ? Failing.size() : 3);
}

TEST_P(ScriptRun, NamesTheUnknownStatementsThatItSkipsAndRunsTheRest)
{
    script.Options.Include(bsoSkipUnknown);
    script.RunText("delete from a; selct x; spool off\ndelete from c;", GetParam());
    EXPECT_EQ(script.Log, (QStringList{"a", "passed over selct x", "", "c"}));
}

TEST_P(ScriptRun, SendsAnUnknownStatementLikeAnyOtherUnlessToldToSkipIt)
{
    script.RunText("delete from a; selct x; delete from c;", GetParam());
    EXPECT_EQ(script.Log, (QStringList{"a", "", "c"}));
}

// Ending a run is not an error: the rest is named but not executed, so "bad" cannot fail and
// neither flag is set.
TEST_P(ScriptRun, NamesEveryStatementAfterTheOneThatEndsItWithoutRunningThem)
{
    script.RunText("delete from a; delete from ending; delete from bad; delete from c;", GetParam());
    EXPECT_EQ(script.Log, (QStringList{"a", "ending", "after the end delete from bad", "after the end delete from c"}));
    EXPECT_FALSE(script.HadErrors());
    EXPECT_FALSE(script.Stopped());
}

/// A script of `count` statements on the objects s0, s1 and so on, of which those named come on "bad".
QString ManyStatements(int count, std::initializer_list<int> failing = {})
{
    QString text;
    for (int index = 0; index < count; ++index)
        text += std::ranges::find(failing, index) != failing.end() ? QString("delete from bad;\n")
                                                                   : QString("delete from s%1;\n").arg(index);
    // The closing comment puts text behind the last terminator that must not count as a statement.
    return text + "-- the end\n";
}

/// The objects s<first> to s<last - 1>, as TLoggingScript logs them.
QStringList Objects(int first, int last)
{
    QStringList objects;
    for (int index = first; index < last; ++index)
        objects << QString("s%1").arg(index);
    return objects;
}

/// A stream of the text that counts the characters read, and then fails, unless it ends as a stream does.
TScriptSource CountingStream(const QString& text, std::atomic<qsizetype>& read, bool fails = false)
{
    // `read` is both the counter and the position in the text. It is held by reference, so it must
    // outlive the source and be set to 0 before another stream uses it. It is atomic because the
    // reading may happen on another thread than the run. A failing stream hands out its whole text
    // first and throws where the end would be.
    return {[text, &read, fails](qsizetype count) {
                const QString piece = text.mid(read, count);
                if (piece.isEmpty() && fails)
                    throw EFileError("The file has been changed while it was being read.");
                read += piece.size();
                return piece;
            },
            text.size()};
}

TEST(ScriptSource, AFileTellsItsSizeInCharactersForTheProgressAndReadsAsItsSetSays)
{
    const QString text = QString::fromUtf8("SELECT 'я' FROM dual;");
    struct Case {
        TCharsetType Charset;
        QByteArray Bytes;
        qint64 Size;
    };
    const QByteArray utf8 = text.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // The size is in characters only as far as the bytes tell it without decoding. The text has 21
    // characters: UTF-8 reports its 22 bytes, as я takes two, and UTF-16 halves 42 bytes to 21. A
    // single-byte set reports 9 for 9.
    for (const auto& [charset, bytes, size] :
         {Case{TCharsetType::ctUtf8, utf8, utf8.size()}, Case{TCharsetType::ctUnicode, utf16, text.size()},
          Case{TCharsetType::ctCp1251, QByteArray("SELECT 1;"), 9}}) {
        QByteArray content = bytes;
        QBuffer file(&content);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const TScriptSource source = TScriptSource::FromStream(file, charset);
        EXPECT_EQ(source.Size, size) << int(charset);
        QString read;
        // An empty piece means the end, so Read must not return one earlier.
        for (QString piece; !(piece = source.Read(5)).isEmpty();)
            read += piece;
        EXPECT_EQ(read, charset == TCharsetType::ctCp1251 ? QString("SELECT 1;") : text) << int(charset);
    }
}

TEST(ScriptStream, StopsItsSplitterWhereTheRunStops)
{
    // Far more statements than the splitter reads ahead, in many chunks.
    const QString text = ManyStatements(20'000);
    TLoggingScript script;
    TRunThread thread;
    int executed = 0;
    script.OnAfterExecute = [&](const TStatementPtr&, bool) {
        if (++executed == 1000)
            thread.Terminate();
    };
    std::atomic<qsizetype> read = 0;
    thread.Work = [&] { script.Run(CountingStream(text, read), &thread); };
    thread.Resume();
    thread.WaitFor();
    EXPECT_EQ(script.Log, Objects(0, 1000) << "The execution has been terminated.");
    EXPECT_TRUE(script.Stopped());
    // The text has about 389,000 characters and the first 1000 statements take about 18,000 of
    // them. The limit leaves the splitter ample room to read ahead, but fails if it reads on to
    // the end after the stop.
    EXPECT_LT(read, text.size() / 2);
}

TEST(ScriptStream, AnErrorAfterManyStatementsStopsTheRunThere)
{
    const QString text = ManyStatements(5000, {3000});
    TLoggingScript script;
    std::atomic<qsizetype> read = 0;
    script.Run(CountingStream(text, read));
    EXPECT_EQ(script.Log, Objects(0, 3000) << "failed");
    EXPECT_TRUE(script.ShouldRollBack());
    // It still reads the rest, to say how much it did not run.
    EXPECT_EQ(script.NotRun(), 1999);
    EXPECT_EQ(read, text.size());

    script.Log.clear();
    script.Options.Include(bsoSkipErroneous);
    script.Run(TScriptSource::FromText(text));
    EXPECT_EQ(script.Log, Objects(0, 3000) << "failed" << Objects(3001, 5000));
    EXPECT_FALSE(script.ShouldRollBack());
    EXPECT_EQ(script.NotRun(), 0);

    // Without a handler the error leaves the run, while the splitter waits for room ahead of it.
    script.Log.clear();
    script.Options.Exclude(bsoSkipErroneous);
    script.OnError = nullptr;
    EXPECT_THROW(script.Run(TScriptSource::FromText(text)), EError);
    EXPECT_EQ(script.Log, Objects(0, 3000));
    EXPECT_EQ(script.Endings, 3);
}

TEST(ScriptStream, AReadErrorComesAfterTheStatementsBeforeItUnlessTheRunHasStopped)
{
    const QString text = ManyStatements(3000);
    TLoggingScript script;
    std::atomic<qsizetype> read = 0;
    try {
        script.Run(CountingStream(text, read, true));
        ADD_FAILURE() << "The read error was lost";
    } catch (const EFileError& error) {
        EXPECT_EQ(MessageOf(error), "The file has been changed while it was being read.");
    }
    // The log holds no message: a read error leaves Run as an exception and does not go through
    // OnError, though one is set.
    EXPECT_EQ(script.Log, Objects(0, 3000));
    EXPECT_EQ(script.Endings, 1);
    EXPECT_TRUE(script.HadErrors());
    EXPECT_TRUE(script.Stopped());

    // A run that stops on a statement before the failing read never reaches it.
    script.Log.clear();
    // Without this the stream would start at its old end and throw on the first read.
    read = 0;
    EXPECT_NO_THROW(script.Run(CountingStream(ManyStatements(3000, {2990}), read, true)));
    EXPECT_EQ(script.Log, Objects(0, 2990) << "failed");
    // Nine statements follow the failing one, but a stream that breaks off before its regular end
    // gives no count to rely on.
    EXPECT_EQ(script.NotRun(), TBaseScript::NotRunUnknown);
}

TEST(ScriptRange, RunsTheStatementsThatTheModeChooses)
{
    struct Case {
        RunMode Mode;
        TScriptRange Range;
        QString Objects;
    };
    TOraParser parser;
    parser.ParseText("delete from a; delete from b; delete from c; selct x.log;");
    // Positions count from 0: "a" fills 0 to 12 with its semicolon at 13, and "b" starts at 15. A
    // selection is a start and a length, so {5, 15} covers 5 to 19 and touches both, while {13,
    // 16} holds just the semicolon of "a" and therefore runs "b" alone.
    for (const auto& [mode, range, objects] :
         std::initializer_list<Case>{{RunMode::StatementAtPosition, {13, 1}, "a"},
                                     {RunMode::StatementAtPosition, {14, 1}, "a"},
                                     {RunMode::StatementAtPosition, {15, 1}, "b"},
                                     {RunMode::StatementAtPosition, {57, 1}, "passed over selct x.log"},
                                     {RunMode::StatementAtPosition, {70, 1}, ""},
                                     {RunMode::Selection, {15, 15}, "b"},
                                     {RunMode::Selection, {15, 16}, "b"},
                                     {RunMode::Selection, {5, 15}, "a,b"},
                                     {RunMode::Selection, {13, 16}, "b"},
                                     {RunMode::FromPosition, {20, 57}, "b,c,passed over selct x.log"},
                                     // A caret right behind a statement's terminator runs from the next one.
                                     {RunMode::FromPosition, {14, 1}, "b,c,passed over selct x.log"},
                                     {RunMode::WholeScript, {-1, 0}, "a,b,c,passed over selct x.log"}}) {
        TLoggingScript script;
        script.Options.Include(bsoSkipUnknown);
        script.RunRange(parser, range, mode);
        EXPECT_EQ(script.Log.join(u','), objects);
    }
}

TEST(ScriptRange, CountsWhatItDidNotRunAfterAStopOnAnError)
{
    TOraParser parser;
    parser.ParseText("delete from a; delete from bad; delete from c; delete from d; delete from e;");
    // Counts only what the mode had chosen. The selection covers 0 to 45 and so ends with "c",
    // which leaves 1, while the whole script also leaves "d" and "e". A single statement leaves
    // nothing behind it.
    for (const auto& [mode, range, notRun] : std::initializer_list<std::tuple<RunMode, TScriptRange, qsizetype>>{
             {RunMode::WholeScript, {}, 3},
             {RunMode::Selection, {0, 46}, 1},
             {RunMode::FromPosition, {15, 1}, 3},
             {RunMode::StatementAtPosition, {16, 1}, 0}}) {
        TLoggingScript script;
        script.RunRange(parser, range, mode);
        EXPECT_TRUE(script.Stopped());
        EXPECT_EQ(script.NotRun(), notRun) << int(mode);
        script.Options.Include(bsoSkipErroneous);
        script.RunRange(parser, range, mode);
        EXPECT_EQ(script.NotRun(), 0);
    }
}

// The result is an index into the split, or -1. White space leads on to the next statement, except
// right behind a terminator, where the one before wins. A comment between the caret and the next
// statement gives -1.
TEST(ScriptRange, TakesTheStatementUnderTheCaretOrRightBehindIt)
{
    // The caret stands at the bar.
    for (const auto& [marked, expected] : std::initializer_list<std::pair<QString, qsizetype>>{
             {"|select 1 from dual;\nselect 2 from dual;", 0},
             {"select 1 fr|om dual;\nselect 2 from dual;", 0},
             {"select 1 from dual|;\nselect 2 from dual;", 0},
             {"select 1 from dual;|\nselect 2 from dual;", 0},
             {"select 1 from dual;\n|select 2 from dual;", 1},
             {"select 1 from dual; |\n  select 2 from dual;", 1},
             {"select 1 from dual;\nselect 2 from dual;|", 1},
             {"select 1 from dual;\nselect 2 from dual;\n|", -1},
             {"select 1 from dual;\nselect 2 from dual; |-- done", -1},
             {"select 1 from dual;\n-- a n|ote\nselect 2 from dual;", -1},
             {"select 1 from dual;\n|-- a note\nselect 2 from dual;", -1},
             {"begin null; end;\n/|\ncommit;", 0},
             {"select 1 from dual|", 0},
             {"|", -1}}) {
        // The index is taken before the bar is removed, so it is also the caret's place in the
        // clean text. Each text may hold just one bar, as remove drops them all.
        const qsizetype caret = marked.indexOf(u'|');
        const QString text = QString(marked).remove(u'|');
        EXPECT_EQ(StatementUnderCaret(SplitOraScript(text), text, caret), expected) << marked;
    }
}

TEST(ScriptRange, WaitsForItsSplitter)
{
    TOraParser parser;
    // Reset marks the split as unfinished before the thread starts. The run then shares this
    // parser with the test's thread, which supplies the text only after Resume.
    parser.Reset();
    // A run that starts before the split must not take it for done.
    EXPECT_FALSE(parser.Finished());
    TLoggingScript script;
    TRunThread thread;
    thread.Work = [&] { script.RunRange(parser, {}, RunMode::WholeScript, &thread); };
    thread.Resume();
    parser.ParseText("delete from a; delete from b;");
    thread.WaitFor();
    EXPECT_EQ(script.Log, (QStringList{"a", "b"}));
}

} // namespace
} // namespace quillon
