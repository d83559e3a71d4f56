// A key press in a long script against a short one, opening 50 MB against the bare editing component, completion
// over 100,000 names against 10,000, and the memory that the undo history holds after many edits against a few.

#include "controls/core/application.h"
#include "foundation/files.h"
#include "sqleditor/completion/code_insight.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/support/editor_window.h"
#include "support/figures.h"

#include <QTemporaryDir>
#include <Qsci/qsciscintilla.h>

using namespace quillon;

namespace {

constexpr int Runs = 5;
/// Rounds of a key, each of which types a line into both scripts so many times.
constexpr int KeyRounds = 3;
/// A completion of 10,000 names takes a few milliseconds: the two sizes take turns of a few runs, so that a busy spell
/// of the machine slows both. Both sides run as often in a turn: a dozen completions of 10,000 names in a row take a
/// fifth less each than the fastest of a few, where those of 100,000 gain nothing, so more runs of the smaller side
/// would count its caches warmer than a user finds them.
constexpr int CompletionTurns = 15;
constexpr int CompletionRunsInTurn = 3;
const QString Statement = "SELECT e.ename, nvl(e.sal, 0) FROM emp e WHERE e.job = 'Büro'; -- pay\n";

FormPtr<test::TEditorWindow> OpenEditor()
{
    FormPtr<test::TEditorWindow> window = CreateForm<test::TEditorWindow>();
    test::TDriver(*window).Focus("smmEdit");
    return window;
}

/// An editor holding a script of so many lines, its caret near the end.
struct TKeys {
    explicit TKeys(int lines)
    {
        Memo.SetText(Statement.repeated(lines));
        Memo.SetBookmarkPos(1, 0);
        Memo.SetCaret(0, lines - 10);
        test::Settle();
    }

    /// The milliseconds of a key, with everything that follows it: the marks, the painting and the actions.
    bench::TMeasure Typing()
    {
        const auto type = bench::Timed([this] {
            for (const QChar key : Keys) {
                key == u'\n' ? test::PressKeys(Memo, "Return") : test::TypeText(Memo, key);
                test::Settle();
            }
        });
        return [this, type] {
            test::TDriver(*Window).Focus("smmEdit");
            return bench::Fastest(Runs, type) * 1000 / double(Keys.size());
        };
    }

    static inline const QString Keys = "select count(*) from dual;\n";
    const FormPtr<test::TEditorWindow> Window = OpenEditor();
    TSQLUniMemo& Memo = *Window->frmEdit->smmEdit;
};

void MeasureOpening()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("large.sql");
    const QByteArray line = Statement.toUtf8();
    WriteFileSafely(path, line.repeated(50'000'000 / line.size()));

    const bench::TMeasure bare = [&] {
        QsciScintilla editor;
        editor.show();
        return bench::Seconds([&] {
            editor.setText(QString::fromUtf8(ReadFileBytes(path)));
            test::Settle();
        });
    };
    const bench::TMeasure ours = [&] {
        const auto window = OpenEditor();
        TEditFrame& frame = *window->frmEdit;
        return bench::Seconds([&] {
            frame.LoadTextFromFile(path, false);
            if (!test::WaitFor([&] { return !frame.IsLoading(); }) || frame.smmEdit->IsEmpty())
                qFatal("The file was not loaded");
        });
    };
    bench::Report("editor: opening 50 MB, against the bare component", ours, bare, "s", 2.0, Runs);
}

/// An editor on a database of so many tables, whose completion lists their names.
struct TCompletion {
    TCompletion(const QString& service, int names) : Server(service), Names(names)
    {
        Server.StopJournal();
        Server.AddTables("BLANK", names);
        test::RegisterSandbox(Database, Server);
        Database.ConnectOrThrow();
        Window->frmEdit->SetDatabaseItem(&Database);
        Insight.ShowCompletion();
        Check();
    }

    void Check() const
    {
        if (Insight.ListedTexts().size() < Names)
            qFatal("The names are not listed");
    }

    bench::TMeasure Opening()
    {
        return bench::Timed([this] {
            Insight.ShowCompletion();
            test::Settle();
        });
    }

    TSandboxDatabase Server;
    const int Names;
    TOraDatabase Database;
    const FormPtr<test::TEditorWindow> Window = OpenEditor();
    TCodeInsight& Insight = Window->frmEdit->Insight();
};

void MeasureCompletion()
{
    TCompletion few("ORCL", 10'000);
    TCompletion many("ORCL2", 100'000);
    const auto milliseconds = [](const bench::TMeasure& seconds) -> bench::TMeasure {
        return [seconds] { return bench::Fastest(CompletionRunsInTurn, seconds) * 1000; };
    };
    const bench::TRounds rounds =
        bench::Alternate(CompletionTurns, milliseconds(many.Opening()), milliseconds(few.Opening()));
    many.Check();
    few.Check();
    bench::Report("editor: completion of 100,000 names, against 10,000", rounds, "ms", 12.0);
}

/// The megabytes that the process holds more after so many replacements of a block of 4 KB, at the default undo
/// limit.
double UndoMegabytes(int edits)
{
    const auto window = OpenEditor();
    TSQLUniMemo& memo = *window->frmEdit->smmEdit;
    const QString block = Statement.repeated(4096 / Statement.size());
    memo.SetText(block + Statement.repeated(1000));
    test::Settle();
    const double before = bench::ResidentMegabytes();
    for (int edit = 0; edit < edits; ++edit) {
        const TDocPos end = memo.PosOfOffset(block.size());
        memo.ReplaceRange(0, end, edit % 2 == 0 ? block.toUpper() : block);
    }
    test::Settle();
    if (memo.History().StepCount() != std::size_t(std::min(edits, *GlobalEditorProperties().General.UndoLimit)))
        qFatal("The undo history does not hold the steps it should");
    return bench::ResidentMegabytes() - before;
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TApplication application(argc, argv);

    {
        TKeys longScript(100'000);
        TKeys shortScript(100);
        bench::Report("editor: a key in 100,000 lines, against 100", longScript.Typing(), shortScript.Typing(), "ms",
                      2.0, KeyRounds);
    }
    MeasureOpening();
    MeasureCompletion();
    const double fewEdits = UndoMegabytes(1000);
    bench::Report("editor: memory of the undo history after 10,000 edits, against 1,000", UndoMegabytes(10'000),
                  fewEdits, "MB", 1.3);
    return bench::ExitCode();
}
