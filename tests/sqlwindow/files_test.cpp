/*
 * Drives an SQL editor window through loading a file, dropping files on it, writing an overlong
 * query to a file and double-clicking the tab strip. Each test opens its own editor, keeps its
 * files in the fixture's temporary folder and scripts the picker and message answers before the
 * action that raises them. A load goes on after the command that started it, so Settled() stands
 * between such an action and a look at the text.
 */
#include "controls/support/dialog_script.h"
#include "controls/support/picker_script.h"
#include "foundation/files.h"
#include "sqlwindow/queries/editor_query.h"
#include "sqlwindow/support/sql_window_test.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace quillon::test {
namespace {

class EditorWindowFiles : public TSqlWindowTest {
protected:
    // On a timeout the ASSERT ends only this helper, and the calling test goes on with its own
    // expectations.
    void Settled()
    {
        ASSERT_TRUE(WaitFor([this] { return !Editor->frmEdit->IsLoading(); }));
    }

    QTemporaryDir Folder;
};

TEST_F(EditorWindowFiles, LoadPutsTheFileIntoTheCurrentTabWhichTakesItsFileAndOthersKeepTheirs)
{
    const QString path = WriteBytes(Folder.filePath("staff.sql"), "select ename\r\nfrom emp");
    Open("first");
    Editor->AddQueryTab("second");
    TPickerScript pickers;
    pickers.AnswerFile(path);
    Ui().Click("aLoadFile");
    Settled();
    EXPECT_EQ(pickers.LastKind, FileDialogKind::Open);
    EXPECT_EQ(Memo().Text(), "select ename\r\nfrom emp");
    EXPECT_TRUE(Editor->Caption().endsWith("staff.sql")) << Editor->Caption().toStdString();
    // The second tab was current when the file was loaded, so the path belongs to index 1 and not
    // to index 0.
    EXPECT_EQ(Editor->tcHistory->tabToolTip(1), path);
    EXPECT_EQ(Editor->tcHistory->tabToolTip(0), "") << "the other tab has no file";

    // A save of the loaded tab goes to its file without a dialog (none is scripted).
    Memo().InsertText("-- ");
    Ui().Press("Ctrl+S");
    EXPECT_EQ(ReadTextFile(path).left(3), "-- ");
    Editor->tcHistory->setCurrentIndex(0);
    EXPECT_EQ(Memo().Text(), "first");
}

TEST_F(EditorWindowFiles, OneDroppedFileIsLoadedAndADropOfSeveralIsRefused)
{
    const QString one = WriteBytes(Folder.filePath("one.sql"), "select 1 from dual");
    const QString two = WriteBytes(Folder.filePath("two.sql"), "select 2 from dual");
    Open("kept");
    // Sends the drop even after a refused enter, so that the refusal is tested at both events, and
    // returns the answer to the enter.
    const auto drop = [this](const QStringList& paths) {
        QMimeData dragged;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls += QUrl::fromLocalFile(path);
        dragged.setUrls(urls);
        const QPoint point = Memo().PointOf(0) + QPoint(1, 3);
        QDragEnterEvent enter(point, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QDropEvent event(point, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Memo().viewport(), &enter);
        QCoreApplication::sendEvent(Memo().viewport(), &event);
        return enter.isAccepted();
    };
    EXPECT_FALSE(drop({one, two}));
    Settled();
    EXPECT_EQ(Memo().Text(), "kept");
    EXPECT_TRUE(drop({two}));
    Settled();
    EXPECT_EQ(Memo().Text(), "select 2 from dual");
    EXPECT_TRUE(Editor->Caption().endsWith("two.sql")) << Editor->Caption().toStdString();
}

TEST_F(EditorWindowFiles, AQueryTooLongToStoreIsOfferedToAFileAndWrittenThereWhenTheUserSaysSo)
{
    Options.SQLEditorKeepContents = true;
    // One character over the limit is the shortest text that the store turns away.
    const QString longText(TEditorQuery::LongestStoredText + 1, u'x');
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        // The path differs by round, so a file left by one answer can't pass for the other's.
        const QString path = Folder.filePath(save ? "kept.sql" : "never.sql");
        Open("short");
        Editor->AddQueryTab("");
        Memo().SetText(longText);
        TDialogScript dialogs;
        TPickerScript pickers;
        dialogs.ExpectMessage("Can't save the query from tab", save ? ModalResult::Yes : ModalResult::No);
        if (save)
            pickers.AnswerFile(path);
        // Closing the window stores its queries.
        Editor->Close();
        Settle();
        EXPECT_EQ(QFileInfo::exists(path), save);
        if (save)
            EXPECT_EQ(ReadTextFile(path), longText);
    }
}

TEST_F(EditorWindowFiles, ADoubleClickOnTheEmptyStripAddsATabButNotOnATabNorNearTheRightEdge)
{
    Open("first");
    Editor->resize(900, 600);
    Editor->show();
    TQueryTabBar& strip = *Editor->tcHistory;
    // Three tab widths leave room for a spot right of the tabs and a separate one near the edge.
    ASSERT_GT(strip.width(), 3 * strip.tabRect(0).width());
    const int y = strip.tabRect(0).center().y();
    const auto doubleClick = [&](int x) {
        QTest::mouseDClick(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        return strip.count();
    };
    EXPECT_EQ(doubleClick(strip.tabRect(0).center().x()), 1) << "on the tab";
    // With a strip of 600 and a tab of 60 this clicks at 570, inside the last 60 pixels, where no
    // tab is added.
    EXPECT_EQ(doubleClick(strip.width() - strip.tabRect(0).width() / 2), 1) << "within a tab's width of the edge";
    EXPECT_EQ(doubleClick(strip.tabRect(0).right() + 10), 2);
    EXPECT_EQ(strip.currentIndex(), 1) << "the new tab is shown";
    EXPECT_EQ(doubleClick(strip.tabRect(1).center().x()), 2) << "on the last tab";
    EXPECT_EQ(doubleClick(strip.tabRect(1).right() + 10), 3);
}

} // namespace
} // namespace quillon::test
