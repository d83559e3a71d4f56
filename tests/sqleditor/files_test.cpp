/*
 * Drives an SQL editor frame through opening and saving scripts in a temporary folder, then
 * compares the bytes on disk with the text in the memo. Answers for the file picker and reactions
 * to message boxes are queued before the call that opens them, and a load runs on after its call
 * returns, so the tests wait for IsLoading to turn false before they look at the result. The
 * fixture's frame, memo and options are shared within a test, so later steps often build on text
 * and settings left by earlier ones. The last tests leave the frame's own files aside and put the
 * character set chooser over an in-memory buffer.
 */
#include "foundation/files.h"
#include "sqleditor/dialogs/code_page_dialog.h"
#include "sqleditor/files/script_files.h"
#include "sqleditor/support/editor_window.h"

#include <QBuffer>
#include <QCheckBox>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace quillon::test {
namespace {

class EditorFiles : public TEditFrameTest {
protected:
    QString Write(const QString& name, const QByteArray& content) { return WriteBytes(folder.filePath(name), content); }

    // Goes through the open dialog, so the set named in Frame.dlgOpen applies. It waits for the
    // load to end, not to succeed: callers that expect a failure or a cancelled choice use it too
    // and check the outcome themselves.
    void Load(const QString& path)
    {
        TPickerScript picker;
        picker.AnswerFile(path);
        ASSERT_TRUE(Frame.LoadTextFromFile());
        ASSERT_TRUE(WaitFor([this] { return !Frame.IsLoading(); }));
    }

    // Holds only for a test that typed "mine" into a frame with no file name: the text, the
    // modified flag and the empty name must all outlive the failed action.
    void ExpectUntouched()
    {
        EXPECT_EQ(Memo.Text(), "mine");
        EXPECT_TRUE(Frame.Modified());
        EXPECT_EQ(Frame.FileName, "");
    }

    const QTemporaryDir folder;
    TDialogScript dialogs;
};

TEST_F(EditorFiles, DetectsTheCharsetAndSavesPlainAndCompressed)
{
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the "a" would become part of it.
    Load(Write("a.sql", "\xEF\xBB\xBF"
                        "a\nя"));
    EXPECT_EQ(Window.sbMain->PanelText(5), "Unicode (UTF-8)");
    EXPECT_EQ(Window.sbMain->PanelText(2), "");
    TypeText(Memo, "b");
    EXPECT_EQ(Window.sbMain->PanelText(2), "Modified");

    Frame.SetCharset(ctUnicode);
    TPickerScript picker;
    // The two saves below take these answers in order. The same text goes out plain under the
    // first name and packed under the second, the ending .zsql making the difference.
    picker.AnswerFile(folder.filePath("b.sql")).AnswerFile(folder.filePath("x.zsql"));
    ASSERT_TRUE(Frame.SaveTextToFile() && Frame.SaveTextToFile());
    EXPECT_FALSE(Frame.Modified());
    EXPECT_EQ(*Options.LastSaveFileCharsetName, "Unicode (UCS-2)");
    EXPECT_EQ(ReadFileBytes(folder.filePath("b.sql")).toHex(), "fffe620061000a004f04");
    const QByteArray packed = ReadFileBytes(folder.filePath("x.zsql"));
    EXPECT_EQ(packed.left(9).toHex(), "0100000000000000ff");
    // qUncompress wants a four-byte big-endian size before the zlib data, which the file does not
    // hold, so 256 is put there as an estimate; the real result is 16 bytes. Unlike b.sql, the
    // packed text has CR LF between the lines and after the last.
    EXPECT_EQ(qUncompress(QByteArray::fromHex("00000100") + packed.mid(9)).toHex(), "fffe620061000d000a004f040d000a00");

    // A save marks the changed lines as saved, and keeps the steps to undo only where the options say so.
    EXPECT_TRUE(Memo.HasLineMarker(0, memo::SavedLine));
    EXPECT_FALSE(Memo.HasLineMarker(0, memo::ChangedLine));
    EXPECT_TRUE(Memo.CanUndo());
    Options.General.Options->Exclude(TSyntaxMemoOption::soUndoAfterSave);
    // The changed option is handed to the memo here, before the next save is to drop the undo
    // steps.
    Frame.ApplyEditorProperties();
    TypeText(Memo, "c");
    ASSERT_TRUE(Frame.SaveTextToFile(folder.filePath("b.sql"), false));
    EXPECT_FALSE(Memo.CanUndo());

    // This file was packed before "c" was typed, so "ba" comes back without it, now with the line
    // ends that packing put in.
    Load(folder.filePath("x.zsql"));
    EXPECT_EQ(Memo.Text(), "ba\r\nя\r\n");
}

// A compressed script has CR LF after every line, its last one too, and nothing of a longer script saved before.
TEST_F(EditorFiles, ACompressedScriptEndsEachOfItsLinesOnce)
{
    const QString path = folder.filePath("lines.zsql");
    SaveScriptFile(path, QString(5000, u'x'), ctUtf8, false);
    // An end is added after "b" where it lacks one, and none where it has one. A lone CR counts as
    // a line end, and "a\n\n" is two lines, the second empty, so it gives two ends.
    for (const auto& [text, loaded] : {std::pair{"a\nb", "a\r\nb\r\n"},
                                       {"a\nb\n", "a\r\nb\r\n"},
                                       {"a\rb\r\n", "a\r\nb\r\n"},
                                       {"a\n\n", "a\r\n\r\n"}}) {
        SaveScriptFile(path, text, ctUtf8, false);
        Load(path);
        EXPECT_EQ(Memo.Text(), loaded) << QString(text).toStdString();
    }
}

TEST_F(EditorFiles, ANewFileIsUtf8WithoutAMarkAndOpeningDetectsUnlessTheUserChooses)
{
    // The set and mark of the last save are made to differ from the expected result, so the test
    // fails if a new file takes them over.
    Options.LastSaveFileCharsetName = "Unicode (UCS-2)";
    Options.LastSaveByteOrderMark = true;
    TypeText(Memo, "я");
    EXPECT_EQ(Window.sbMain->PanelText(5), "Unicode (UTF-8)");
    TPickerScript picker;
    picker.AnswerFile(folder.filePath("new.sql"));
    ASSERT_TRUE(Frame.SaveTextToFile());
    EXPECT_EQ(ReadFileBytes(folder.filePath("new.sql")).toHex(), "d18f");

    Load(Write("plain.sql", "select 'я'"));
    EXPECT_EQ(Memo.Text(), "select 'я'");

    // What does not decode in the chosen set is not shown as if it did.
    TypeText(Memo, "mine");
    Frame.FileName.clear();
    Frame.dlgOpen.CharsetName = GetCharsetDisplayName(ctUtf8);
    dialogs.ExpectMessage("is not written in Unicode (UTF-8)");
    // In UTF-8 the byte E4 opens a three-byte character, but E0 cannot continue one, so decoding
    // fails. In CP1251 the same two bytes are "да", which the load after this one shows.
    Load(Write("latin.sql", "select '\xE4\xE0'"));
    EXPECT_TRUE(Frame.LoadFailed());
    // The failed load leaves the text as it was: "mine" typed in front of the script loaded
    // before.
    EXPECT_EQ(Memo.Text(), "mineselect 'я'");

    Frame.dlgOpen.CharsetName = GetCharsetDisplayName(ctCp1251);
    Load(folder.filePath("latin.sql"));
    EXPECT_EQ(Memo.Text(), "select 'да'");
    // A replacement character that the file holds is no failure.
    Frame.dlgOpen.CharsetName = GetCharsetDisplayName(ctUtf8);
    // EF BF BD is the valid UTF-8 form of U+FFFD, so a failure cannot be told just by finding that
    // character in the decoded text.
    Load(Write("replacement.sql", "select '\xEF\xBF\xBD'"));
    EXPECT_EQ(Memo.Text(), u"select '\uFFFD'");
}

TEST_F(EditorFiles, AFileKeepsItsFormAndAnEmptyOneLoads)
{
    const QString path = Write("a.sql", "я  \r\n");
    Load(path);
    ASSERT_TRUE(Frame.SaveTextToFile(path, false));
    EXPECT_EQ(ReadFileBytes(path), "я  \r\n");

    Load(Write("empty.sql", {}));
    EXPECT_TRUE(Memo.IsEmpty());
    // The name is taken over, which tells an empty file that loaded from a load that failed and
    // left the name alone.
    EXPECT_EQ(Frame.FileName, folder.filePath("empty.sql"));
}

TEST_F(EditorFiles, ALineTypedIntoAFileEndsAsTheFilesFirstLineDoes)
{
    using Case = std::pair<QByteArray, QByteArray>;
    // The ends may be mixed, and those already there stay as they are. In the last case the first
    // line ends in LF, so the new end is LF although the line just before it ends in CR LF.
    for (const auto& [content, saved] : {Case{"a\r\nb\r\n", "a\r\nb\r\n\r\n"}, Case{"\r\nb\nc\r\n", "\r\nb\nc\r\n\r\n"},
                                         Case{"a\nb\r\n", "a\nb\r\n\n"}}) {
        const QString path = Write("ends.sql", content);
        Load(path);
        // The end of the text lies after the last line end, so Return adds one line end and
        // nothing else.
        Memo.SetCaretPos(Memo.EndPos());
        PressKeys(Memo, "Return");
        ASSERT_TRUE(Frame.SaveTextToFile(path, false));
        EXPECT_EQ(ReadFileBytes(path), saved) << content.constData();
    }
}

TEST_F(EditorFiles, ASaveDropsTheBlanksAndTabsAtTheEndsOfLinesUnlessTheOptionsKeepThem)
{
    const QString path = Write("blanks.sql", "x");
    Load(path);
    for (const bool keeps : {true, false}) {
        // Each pass sets the option from a known state. ApplyEditorProperties is not called, so
        // the option has to reach the save without it.
        Options.General.Options->Exclude(TSyntaxMemoOption::soKeepTrailingBlanks);
        if (keeps)
            Options.General.Options->Include(TSyntaxMemoOption::soKeepTrailingBlanks);
        Frame.SetEditorText("a \t\n\tb\t \nc");
        ASSERT_TRUE(Frame.SaveTextToFile(path, false));
        // Only blanks at line ends go: the tab before "b" stays in both passes.
        EXPECT_EQ(ReadFileBytes(path), keeps ? "a \t\n\tb\t \nc" : "a\n\tb\nc") << keeps;
    }
}

TEST_F(EditorFiles, TheDialogsStartInTheFolderOfTheFileElseInTheOneGiven)
{
    const QString path = Write("named.sql", "x");
    // A name with a path starts the dialog in that path's folder, here with a closing slash.
    // "Script" has no folder, so the third argument is used.
    for (const auto& [name, start] : {std::pair{path, folder.path() + u'/'}, {QString("Script"), QString("/given")}}) {
        TPickerScript picker;
        // One cancel for the save dialog and one for the open dialog; LastOptions then holds what
        // the latest of them was given.
        picker.Cancel().Cancel();
        EXPECT_FALSE(Frame.SaveTextToFile(name, true, "/given"));
        EXPECT_EQ(picker.LastOptions.InitialDir, start) << name;
        EXPECT_FALSE(Frame.LoadTextFromFile(name, true, "/given"));
        EXPECT_EQ(picker.LastOptions.InitialDir, start) << name;
    }
}

// Save As sets the form that a plain save then keeps, a mark or none, whatever the file had before.
TEST_F(EditorFiles, SaveAsSetsTheMarkThatLaterSavesKeep)
{
    for (const auto& [charset, mark, saved] : {std::tuple{ctUtf8, true, "efbbbf6261"},
                                               {ctUtf8, false, "6261"},
                                               {ctUnicode, true, "fffe62006100"},
                                               {ctUnicode, false, "62006100"}}) {
        // The file starts with the opposite of what is wanted, unmarked when a mark is expected
        // and marked when not, so merely keeping its old form would fail.
        const QString path = Write("form.sql", mark ? QByteArray("a")
                                                    : QByteArray("\xEF\xBB\xBF"
                                                                 "a"));
        Load(path);
        Frame.SetCharset(charset);
        Options.General.DontAddBOM = !mark;
        TPickerScript picker;
        picker.AnswerFile(path);
        ASSERT_TRUE(Frame.SaveTextToFile());
        // Typed at the start, so the text is "ba" when the save without a dialog writes it.
        TypeText(Memo, "b");
        ASSERT_TRUE(Frame.SaveTextToFile(path, false));
        EXPECT_EQ(ReadFileBytes(path).toHex(), saved) << GetCharsetDisplayName(charset).toStdString() << ' ' << mark;
    }
}

TEST_F(EditorFiles, TheSaveDialogsMarkBoxShowsTheOptionAndWhatItIsLeftAtIsSavedAndStored)
{
    // The click inverts the box, so the mark is written exactly when dontAdd equals click. With
    // true and true the box opens checked, the click clears it, and the file gets efbbbf before
    // the 61.
    for (const auto& [dontAdd, click, saved] :
         {std::tuple{true, false, "61"}, {false, false, "efbbbf61"}, {true, true, "efbbbf61"}, {false, true, "61"}}) {
        SCOPED_TRACE(testing::Message() << dontAdd << ' ' << click);
        Memo.SetText("a");
        Frame.SetCharset(ctUtf8);
        Options.General.DontAddBOM = dontAdd;
        const QString path = folder.filePath("mark.sql");
        TPickerScript picker;
        picker.AnswerFile(path);
        // Stays empty if the callback never runs or does not find the box, and the comparison with
        // dontAdd then fails.
        std::optional<bool> shown;
        picker.OnExtra = [&](QWidget& extra) {
            auto* box = extra.findChild<QCheckBox*>("chDontAddBOM");
            ASSERT_TRUE(box);
            shown = box->isChecked();
            if (click)
                box->click();
        };
        ASSERT_TRUE(Frame.SaveTextToFile());
        EXPECT_EQ(shown, dontAdd);
        EXPECT_EQ(ReadFileBytes(path).toHex(), saved);
        EXPECT_EQ(*Options.General.DontAddBOM, dontAdd != click);
        EXPECT_EQ(*Options.LastSaveByteOrderMark, dontAdd == click);
    }
}

TEST_F(EditorFiles, AFailedOrCancelledLoadChangesNothing)
{
    TypeText(Memo, "mine");
    dialogs.ExpectMessage("missing.sql");
    Load(folder.filePath("missing.sql"));
    EXPECT_TRUE(Frame.LoadFailed());
    ExpectUntouched();

    const QString path = Write("a.sql", "other");
    ASSERT_TRUE(Frame.LoadTextFromFile(path, false));
    // Clicked before this thread handles any events, so the load is cancelled while the memo still
    // has its old text.
    Frame.frmWaiting->buCancel->click();
    ASSERT_TRUE(WaitFor([this] { return !Frame.IsLoading(); }));
    EXPECT_EQ(Window.sbMain->PanelText(6), "Interrupted by user!");
    ExpectUntouched();
    // Also when the file has been read before the cancel, and the editor has not taken it yet.
    ASSERT_TRUE(Frame.LoadTextFromFile(path, false));
    // Sleeping gives the loader time to read the few bytes but handles no events here, so a
    // finished result can only wait, and the cancel has to win over it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Frame.frmWaiting->buCancel->click();
    ASSERT_TRUE(WaitFor([this] { return !Frame.IsLoading(); }));
    EXPECT_EQ(Window.sbMain->PanelText(6), "Interrupted by user!");
    ExpectUntouched();

    Frame.dlgOpen.CharsetName = "- Select character set manually -";
    // With this entry chosen, the load asks for the set in a dialog, and cancelling there has to
    // end the load like any other cancel.
    dialogs.Expect<TfmSelectCodePage>([](TDriver& ui) { ui.Click("buCancel"); });
    Load(path);
    ExpectUntouched();
    // A file opened without the dialog is not asked about, whatever the dialog was last left at.
    ASSERT_TRUE(Frame.LoadTextFromFile(path, false));
    ASSERT_TRUE(WaitFor([this] { return !Frame.IsLoading(); }));
    EXPECT_EQ(Memo.Text(), "other");

    // Closing the window during a load must not wait for an answer.
    ASSERT_TRUE(Frame.LoadTextFromFile(path, false));
}

TEST_F(EditorFiles, AFailedOrLossySaveKeepsTheTextModifiedAndTheFile)
{
    TypeText(Memo, "mine");
    const QString path = Write("a.sql", "old");
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered. The hard one keeps its value, so the process may raise the
    // soft one again without special rights.
    const rlimit fullDisk{4, usual.rlim_max};
    // The limit covers every file this process writes, so it is lifted as soon as the message
    // about the failed save appears.
    dialogs.ExpectMessage("a.sql", [&usual](TDriver& ui) {
        setrlimit(RLIMIT_FSIZE, &usual);
        ui.Press("Return");
    });
    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write return an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    EXPECT_FALSE(Frame.SaveTextToFile(path, false));
    ExpectUntouched();

    TypeText(Memo, "я");
    // Latin-1 has no "я", so the save asks before putting a question mark in its place. After the
    // answer No, the file must still hold what it had before both attempts.
    Frame.SetCharset(ctLatin1);
    dialogs.ExpectMessage("question marks", ModalResult::No);
    EXPECT_FALSE(Frame.SaveTextToFile(path, false));
    EXPECT_EQ(ReadFileBytes(path), "old");
}

TEST_F(EditorFiles, ALargeFileReportsItsLoadAboutOncePerDigitOfItsSize)
{
    const QString path = Write("large.sql", QByteArray("select 1 from dual;\n").repeated(500'000));
    TThreadPtr<TEncodeThread> loader = std::make_unique<TEncodeThread>(path, ctUtf8);
    QList<int> percents;
    // Set before Resume starts the thread, so that the report at 0 percent is not missed.
    loader->OnProgress = [&](const QString& step, int percent) {
        EXPECT_EQ(step, "Converting script charset...");
        percents += percent;
    };
    loader->Resume();
    ASSERT_TRUE(loader->WaitFor());
    ASSERT_TRUE(loader->Text);
    EXPECT_EQ(loader->Text->size(), 10'000'000);
    // At the start, then once some 1.4 million bytes more have been read, in blocks of a mebibyte.
    EXPECT_EQ(percents, (QList<int>{0, 20, 41, 62, 83, 100}));
}

TEST_F(EditorFiles, TheCodePageDialogPreviewsEachChoice)
{
    QByteArray content = "\xE4\xE0" + QByteArray(200000, 'x');
    QBuffer stream(&content);
    stream.open(QIODevice::ReadOnly);
    dialogs.Expect<TfmSelectCodePage>([](TDriver& ui) {
        const TEditFrame& preview = ui.Find<TEditFrame>("EditFm");
        auto& list = ui.Find<QListWidget>("lbEncList");
        ASSERT_NE(list.currentItem(), nullptr);
        const QString detected = list.currentItem()->text();
        EXPECT_TRUE(ui.IsEnabled("rbDBDef"));
        // No set can be had from this database, so the preview shows a notice in place of text,
        // and OK stays disabled until another choice is made.
        ui.Click("rbDBDef");
        EXPECT_EQ(preview.GetEditorText(), "-- Encoding is not available --");
        EXPECT_FALSE(ui.IsEnabled("buOK"));
        EXPECT_FALSE(list.isEnabled());
        EXPECT_EQ(list.currentItem(), nullptr);
        ui.Click("rbOther");
        // The choice that was shown before comes back.
        ASSERT_NE(list.currentItem(), nullptr);
        EXPECT_EQ(list.currentItem()->text(), detected);
        list.setCurrentItem(list.findItems(GetCharsetDisplayName(ctCp1251), Qt::MatchExactly).first());
        EXPECT_EQ(preview.GetEditorText().left(3), "даx");
        // The preview takes the first 100 KiB of the 200,002 bytes, and in CP1251 each byte is one
        // character.
        EXPECT_EQ(preview.GetEditorText().size(), 102400);
        // The preview is only to be read.
        TypeText(*preview.smmEdit, "z");
        EXPECT_EQ(preview.GetEditorText().left(3), "даx");
        ui.Click("buOK");
    });
    EXPECT_EQ(ChooseScriptCharset(&stream, &Database, true), ctCp1251);

    // The buffer reads this array through a pointer, so new content needs no new stream, and
    // nothing here rewinds it between calls. The mark FF FE settles the set, and with true as the
    // last argument no dialog is expected.
    content = QByteArray::fromHex("fffe6100");
    EXPECT_EQ(ChooseScriptCharset(&stream, nullptr, true), ctUnicode);

    // Without a database there is no database's set to choose.
    content = "plain";
    dialogs.Expect<TfmSelectCodePage>([](TDriver& ui) {
        EXPECT_FALSE(ui.IsEnabled("rbDBDef"));
        ui.Click("buCancel");
    });
    EXPECT_EQ(ChooseScriptCharset(&stream, nullptr, false), std::nullopt);

    // A preview that ends inside a character of a large file still shows the file's set.
    content = QString(QString(100, u'я') + u'\n').repeated(600).toUtf8();
    // A line takes 201 bytes, 100 letters of two bytes and LF. Byte 102399 is at offset 90 of its
    // line, an even one and so the first half of a letter: the preview's 100 KiB end in the middle
    // of it.
    ASSERT_EQ(static_cast<unsigned char>(content[102399]), 0xD1); // the first byte of the last letter
    dialogs.Expect<TfmSelectCodePage>([](TDriver& ui) { ui.Click("buOK"); });
    EXPECT_EQ(ChooseScriptCharset(&stream, nullptr, false), ctUtf8);
}

TEST_F(EditorFiles, TheCodePageDialogAsksAboutAUnicodeFileUnlessTheCallerTakesItAndOffersUnicodeFirst)
{
    QByteArray content = QByteArray::fromHex("fffe6100");
    QBuffer stream(&content);
    stream.open(QIODevice::ReadOnly);
    dialogs.Expect<TfmSelectCodePage>([](TDriver& ui) { ui.Click("buOK"); });
    EXPECT_EQ(ChooseScriptCharset(&stream, nullptr, false), ctUnicode);
    // The result would be ctUnicode without asking too, so only this shows that the dialog was
    // opened.
    EXPECT_TRUE(dialogs.IsDone());

    // An empty file tells no set, and the list offers Unicode.
    content.clear();
    dialogs.Expect<TfmSelectCodePage>([](TDriver& ui) {
        ui.Click("rbOther");
        auto& list = ui.Find<QListWidget>("lbEncList");
        ASSERT_NE(list.currentItem(), nullptr);
        EXPECT_EQ(list.currentItem()->text(), GetCharsetDisplayName(ctUnicode));
        ui.Click("buCancel");
    });
    EXPECT_EQ(ChooseScriptCharset(&stream, nullptr, false), std::nullopt);
}

} // namespace
} // namespace quillon::test
