/*
 * Drives the blob page of a data frame against a sandbox database, and tests the hex editor, the
 * XML functions and the RTF functions on their own. BlobPage makes table L, opens it and offers a
 * common path: Edit focuses a field and opens a page, keys or Load change the value,
 * aNavigatorPost writes it, and Stored or a query reads it from the database. Until the post the
 * change is held by the page or the record, so an earlier query finds the old value. The other
 * suites send keys and mouse events to a bare THexEditor, or read texts and write them back.
 */
#include "controls/editors/spin_edit.h"
#include "controls/support/picker_script.h"
#include "datagrid/blob/hex_editor.h"
#include "datagrid/blob/hex_view.h"
#include "datagrid/blob/rtf.h"
#include "datagrid/blob/xml_view.h"
#include "datagrid/support/data_frame_test.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "sqleditor/frames/memo_frame.h"

#include <QBuffer>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextList>

namespace quillon::test {
namespace {

// Each test gets its own table L and folder. Record 1 holds two bytes, an XML text and a Cyrillic
// text; record 2 holds nulls, which serves the tests of empty values.
class BlobPage : public TDataFrameTest {
protected:
    /// Gives the last element of the XML structure the attribute id="7" through the attributes dialog.
    static bool GiveTheLastElementAnId(TTreeList& tree)
    {
        // The script has to be in place before the button's handler runs, since the dialog is
        // answered while that handler is at work. In the table's default XML the last of AllNodes
        // is the element n.
        TDialogScript dialogs;
        dialogs.Expect("TfmXmlAttributes", [](TDriver& ui) {
            ui.Find<TTreeList>("tlAttributes").Add({"id", "7"});
            ui.Click("buOK");
        });
        tree.Column(TXmlEditorFm::AttributesColumn).OnButtonClick(*tree.AllNodes().back());
        return dialogs.IsDone();
    }

    BlobPage()
    {
        Database.AutoCommit = true;
        Sandbox.Execute("CREATE TABLE L (ID NUMBER(5), B BLOB, C CLOB, N NCLOB);"
                        "INSERT INTO L VALUES (1, HEXTORAW('0102'), '<r><n>a</n></r>', 'один');"
                        "INSERT INTO L VALUES (2, NULL, NULL, NULL);");
        OpenTable("SCOTT.L");
    }

    // Goes back to the first record each time, so a test that has moved to another record leaves
    // it by calling this. The returned driver lets further steps be chained.
    TDriver Edit(const QString& field, const QString& page)
    {
        FocusCell(0, field);
        return Ui().Click("aEditBlob").OpenPage(page);
    }

    // Puts the bytes in a file and opens it in the page through a scripted file picker, so it
    // needs an open blob page. The picker's answer is set before the click that asks for it. The
    // value is not posted here.
    void Load(const QByteArray& content)
    {
        WriteFileSafely(folder.filePath("in.dat"), content);
        TPickerScript files;
        files.AnswerFile(folder.filePath("in.dat"));
        Ui().Click("aOpenFile");
    }

    // Sees what has been posted for record 1. Bytes come as hexadecimal text, so a test compares
    // with AB02 and not with the two bytes. The field goes into the SQL as it is and has to be a
    // column name.
    QString Stored(const QString& field) { return Sandbox.Value("SELECT " + field + " FROM L WHERE ID = 1"); }

    QTemporaryDir folder;
};

// Encodes an 8 by 8 red picture and fills it up with zeros to the size asked for. A size below
// that of the encoded picture has no effect, as leftJustified doesn't cut. Equal calls give equal
// bytes, which lets a test compare a file with a second call.
QByteArray Jpeg(qsizetype size = 1025)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    image.save(&buffer, "jpeg");
    return buffer.data().leftJustified(size, '\0');
}

TEST_F(BlobPage, APictureComesBackByteForByte)
{
    Edit("B", "tsImage");
    Load(Jpeg());
    // None of these pages may rewrite the picture while they show it, and the post comes after
    // them so that a change made by one would be stored.
    Ui().OpenPage("tsRich").OpenPage("tsText").OpenPage("tsXml").OpenPage("tsHTML").Click("aNavigatorPost");

    OpenTable("SCOTT.L");
    const auto& status = Edit("B", "tsImage").Find<TStatusBar>("ImageStatusBar");
    EXPECT_EQ(status.PanelText(0) + ", " + status.PanelText(1), "Type: JPEGImage, Size: 2 K");
    // Over a longer file of an earlier save.
    WriteFileSafely(folder.filePath("out.dat"), QByteArray(5000, 'z'));
    TPickerScript files;
    files.AnswerFile(folder.filePath("out.dat"));
    Ui().OpenPage("tsGrid").Click("aSaveBlob");
    EXPECT_FALSE(Data().IsEditing());
    EXPECT_EQ(ReadFileBytes(folder.filePath("out.dat")), Jpeg());
}

TEST_F(BlobPage, ADoubleClickOnABinaryCellShowsItsPageAndOnAnotherCellOpensItsEditor)
{
    TGridView& view = *Frame().dgData->ViewOf(Root());
    // Sends a click and then a double click, as a user's double click arrives. It aims at the
    // second record, so the row check at the end shows that the double click also moved there.
    const auto doubleClick = [&](const QString& field) {
        const QPoint at = view.CellRect(1, Root().ColumnIndex(field)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
        Settle();
    };
    doubleClick("ID");
    EXPECT_EQ(Frame().Pages->ActivePage(), Frame().tsGrid);
    EXPECT_TRUE(view.IsEditing());
    QTest::keyClick(&view, Qt::Key_Escape);
    doubleClick("B");
    EXPECT_EQ(Frame().Pages->ActivePage(), Frame().tsBlobView);
    EXPECT_EQ(Data().Row(), 1);
}

TEST_F(BlobPage, ABinaryCellIsCopiedAndPastedWhole)
{
    FocusCell(0, "B");
    Ui().Click("aCopy");
    FocusCell(1, "B");
    Ui().Click("aPaste").Click("aNavigatorPost");
    WaitIdle();
    EXPECT_EQ(Sandbox.Column("SELECT RAWTOHEX(B) FROM L ORDER BY ID"), (QStringList{"0102", "0102"}));
    // A text on the clipboard is no value for a binary.
    QGuiApplication::clipboard()->setText("text");
    FocusCell(0, "B");
    Ui().Click("aPaste");
    EXPECT_FALSE(Data().IsEditing());
    EXPECT_EQ(Data().FieldByName("B").Value().ToBytes(), QByteArray("\x01\x02"));
}

TEST_F(BlobPage, ThePictureStatusGivesTheSizeInKilobytesBegun)
{
    // The size is rounded up to whole kilobytes: 1024 bytes give 1, 1025 give 2 and none give 0.
    for (const auto& [size, shown] : {std::pair{0, "(empty), Size: 0 K"},
                                      {1024, "Type: JPEGImage, Size: 1 K"},
                                      {1025, "Type: JPEGImage, Size: 2 K"}}) {
        // Jpeg(0) would still return a whole picture, so the empty case is written as NULL.
        const QString value = size > 0 ? "HEXTORAW('" + QString(Jpeg(size).toHex()) + "')" : QString("NULL");
        Sandbox.Execute("UPDATE L SET B = " + value + " WHERE ID = 1");
        OpenTable("SCOTT.L");
        const auto& status = Edit("B", "tsImage").Find<TStatusBar>("ImageStatusBar");
        EXPECT_EQ(status.PanelText(0) + ", " + status.PanelText(1), shown);
    }
}

TEST_F(BlobPage, EditsReachTheirFieldOnAChangeOfColumnOrRecord)
{
    TDriver ui = Edit("B", "tsHex");
    // A and B overwrite 01 with AB. After Ins, C and D insert CD before 02. Del takes 02 away and
    // the undo returns it, which leaves AB CD 02. None of it is posted before the column changes.
    ui.Focus("HexEditor")
        .Press("A")
        .Press("B")
        .Press("Ins")
        .Press("C")
        .Press("D")
        .Press("Del")
        .Click("BlobFrame.aUndo");
    ui.Set("cbBlobColumn", "N").OpenPage("tsText");
    auto& memo = *ui.Find<TMemoEditFrame>("frmBlobMemo").Memo;
    memo.InsertText("я");
    memo.InsertText("ё");
    ui.Click("aNavigatorNext");
    EXPECT_EQ(memo.Text(), "");
    EXPECT_EQ(Sandbox.Rows("SELECT B, N FROM L ORDER BY ID"), (QList<QStringList>{{"ABCD02", "яёодин"}, {"", ""}}));

    ui.Click("aNavigatorPrior").OpenPage("tsXml");
    // The length is given because the literal holds zeros. The bytes are a UTF-16 mark and four
    // little-endian characters; the NCLOB gets the characters without the mark.
    Load(QByteArray("\xFF\xFE<\0a\0/\0>\0", 10));
    ui.Click("aNavigatorPost");
    EXPECT_EQ(Stored("N"), "<a/>");
}

TEST_F(BlobPage, AnEditSurvivesAChangeOfPage)
{
    // The first change of a record reaches the field at once; the later ones stay in the page until it is left.
    TDriver ui = Edit("B", "tsHex");
    // With the second digit lost the value would be A102, so AB02 shows that leaving the page
    // hands over the later change too.
    ui.Focus("HexEditor").Press("A").Press("B");
    ui.OpenPage("tsText").OpenPage("tsHex").Click("aNavigatorPost");
    EXPECT_EQ(Stored("B"), "AB02");

    ui.Set("cbBlobColumn", "C").OpenPage("tsText");
    auto& memo = *ui.Find<TMemoEditFrame>("frmBlobMemo").Memo;
    memo.InsertText("x");
    memo.InsertText("y");
    ui.OpenPage("tsHex").Click("aNavigatorPost");
    EXPECT_EQ(Stored("C"), "xy<r><n>a</n></r>");
}

TEST_F(BlobPage, TheHexStatusTellsTheModeAndAViewThatCannotEditDeletesNothing)
{
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        // A join with DUAL gives columns that the frame doesn't write back, which makes the same
        // page read-only.
        if (!editable)
            OpenQuery("SELECT L.ID, L.B FROM L, DUAL");
        TDriver ui = Edit("B", "tsHex");
        TDriver view(ui.Find<THexEditorFm>("frmHexEditor"));
        // Settle runs first so that the status bar and the actions catch up with the last key.
        // Some calls below want just that and drop the result.
        const auto status = [&] {
            Settle();
            return view.Find<TStatusBar>("StatusBar").PanelText(2);
        };
        ui.Focus("HexEditor");
        EXPECT_EQ(status(), editable ? "Overwrite" : "Read Only");
        ui.Press("Ins");
        EXPECT_EQ(status(), editable ? "Insert" : "Read Only");
        ui.Press("Home");
        status();
        // The selection is checked before the action: with nothing selected aDelete is off in both
        // passes, and with one byte selected it can be off for no reason but the read-only data.
        ASSERT_EQ(view.Find<THexEditor>("HexEditor").SelectionSize(), 0);
        EXPECT_FALSE(view.IsEnabled("aDelete"));
        ui.Press("Shift+Right");
        status();
        ASSERT_EQ(view.Find<THexEditor>("HexEditor").SelectionSize(), 1);
        EXPECT_EQ(view.IsEnabled("aDelete"), editable);
    }
}

TEST_F(BlobPage, TheHexStatusGivesTheLineAndColumnOfTheCaretAndSaysWhenThereIsNoData)
{
    Sandbox.Execute("UPDATE L SET B = HEXTORAW('000102030405060708090A0B0C0D0E0F10111213') WHERE ID = 1");
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        // The join needs its ORDER BY, as the step to the next record has to reach the one without
        // bytes.
        editable ? OpenTable("SCOTT.L") : OpenQuery("SELECT L.ID, L.B FROM L, DUAL ORDER BY L.ID");
        TDriver ui = Edit("B", "tsHex");
        TDriver view(ui.Find<THexEditorFm>("frmHexEditor"));
        const auto status = [&](int panel) {
            Settle();
            return view.Find<TStatusBar>("StatusBar").PanelText(panel);
        };
        ui.Focus("HexEditor").Press("Right").Press("Right").Press("Right");
        EXPECT_EQ(status(0), " 0: 3");
        ui.Press("Down");
        EXPECT_EQ(status(0), " 1: 3");
        // The second record holds no bytes, which says more than whether they could be edited.
        ui.Click("aNavigatorNext");
        EXPECT_EQ(status(0), "");
        EXPECT_EQ(status(2), "(No Data)");
    }
}

TEST_F(BlobPage, AHexDigitTypedOverAByteKeepsItsOtherDigit)
{
    // The stored bytes are 01 02.
    for (const auto& [keys, stored] : {std::pair{QStringList{"A"}, "A102"},
                                       {QStringList{"A", "B"}, "AB02"},
                                       {QStringList{"Right", "7"}, "0172"},
                                       {QStringList{"End", "7"}, "010270"},
                                       {QStringList{"Ins", "F"}, "F00102"}}) {
        // Each case starts from 01 02 again. A over 01 gives A1 and leaves the low digit; at the
        // end there is no byte to overwrite, so 7 adds 70; after Ins, F makes a new byte F0 in
        // front.
        Sandbox.Execute("UPDATE L SET B = HEXTORAW('0102') WHERE ID = 1");
        OpenTable("SCOTT.L");
        TDriver ui = Edit("B", "tsHex");
        ui.Focus("HexEditor");
        for (const QString& key : keys)
            ui.Press(key);
        ui.Click("aNavigatorPost");
        EXPECT_EQ(Stored("B"), stored) << keys.join(' ');
    }
}

TEST(BlobHex, SelectingAllTakesEveryByteOnEveryLine)
{
    THexEditor editor;
    int changes = 0;
    // Set before SetData, so the count of 1 at the end also shows that loading bytes isn't
    // reported as a change, and that deleting 40 bytes counts once.
    editor.OnChange = [&] { ++changes; };
    editor.SetData(QByteArray(40, '\x7f'));
    editor.resize(600, 200);
    editor.show();
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor.SelectionSize(), 40);
    QTest::keyClick(&editor, Qt::Key_Delete);
    EXPECT_TRUE(editor.Data().isEmpty());
    EXPECT_EQ(changes, 1);
}

TEST(BlobHex, TheKeysMoveDeleteAndUndoWhereTheyShow)
{
    // Twenty bytes 10 11 ... 23: a line of sixteen and four on the next.
    QByteArray bytes;
    for (char byte = 0x10; byte < 0x24; ++byte)
        bytes += byte;
    const QByteArray withoutSecond = QByteArray(bytes).remove(1, 1);
    using TKeys = QList<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    constexpr Qt::KeyboardModifiers None{}, Shift = Qt::ShiftModifier;
    struct Case {
        TKeys Keys;
        bool Undo;
        qsizetype Position;
        QByteArray Data;
    };
    for (int index = 0;
         const auto& [keys, undo, position, data] : {
             // End stops on byte 15 of a full line but behind the last byte, at 20, on the last
             // line. Backspace at 0 removes nothing. One undo brings back a deleted selection in
             // one go and sets the caret to where it began, at 1.
             Case{{{Qt::Key_End, None}}, false, 15, bytes},
             Case{{{Qt::Key_Down, None}, {Qt::Key_End, None}}, false, 20, bytes},
             Case{{{Qt::Key_Down, None}, {Qt::Key_Right, None}, {Qt::Key_Home, None}}, false, 16, bytes},
             Case{{{Qt::Key_Right, None}, {Qt::Key_Right, None}, {Qt::Key_Backspace, None}}, false, 1, withoutSecond},
             Case{{{Qt::Key_Backspace, None}}, false, 0, bytes},
             Case{{{Qt::Key_Right, None}, {Qt::Key_Delete, None}}, false, 1, withoutSecond},
             Case{{{Qt::Key_Right, None}, {Qt::Key_Delete, None}}, true, 1, bytes},
             Case{{{Qt::Key_Right, None}, {Qt::Key_Right, Shift}, {Qt::Key_Right, Shift}, {Qt::Key_Delete, None}},
                  true,
                  1,
                  bytes},
             Case{{{Qt::Key_Right, None}, {Qt::Key_Insert, None}, {Qt::Key_A, None}}, true, 1, bytes},
         }) {
        SCOPED_TRACE(index++);
        THexEditor editor;
        editor.OnChange = [] {};
        editor.SetData(bytes);
        editor.resize(600, 200);
        editor.show();
        for (const auto& [key, modifiers] : keys)
            QTest::keyClick(&editor, key, modifiers);
        if (undo)
            editor.Undo();
        EXPECT_EQ(editor.Position(), position);
        EXPECT_EQ(editor.Data().toHex(' '), data.toHex(' '));
    }
}

TEST(BlobHex, TheMousePlacesTheCaretInTheDigitsOrTheCharactersAndDragsASelection)
{
    THexEditor editor;
    editor.OnChange = [] {};
    editor.SetData(QByteArray(40, '\0'));
    editor.resize(800, 200);
    editor.show();
    const int width = editor.viewport()->fontMetrics().horizontalAdvance(u'0');
    const int height = editor.viewport()->fontMetrics().height();
    // A byte's two digits begin at column 11 + 3 * its place, its character at column 60 + its place.
    const auto digits = [&](int line, int byte) { return QPoint((11 + 3 * byte) * width + 2, line * height + 2); };
    const auto character = [&](int line, int byte) { return QPoint((60 + byte) * width + 2, line * height + 2); };

    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, digits(1, 5));
    EXPECT_EQ(editor.Position(), 21);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ShiftModifier, digits(1, 9));
    EXPECT_EQ(editor.Position(), 25);
    EXPECT_EQ(editor.SelectionSize(), 4);
    // The two digits make 41, the letter A, and land at byte 21, where the selection of bytes 21
    // to 24 began.
    QTest::keyClick(&editor, Qt::Key_4);
    QTest::keyClick(&editor, Qt::Key_1);
    EXPECT_EQ(editor.Data().mid(20, 3), QByteArray("\0A\0", 3));

    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, character(0, 3));
    EXPECT_EQ(editor.Position(), 3);
    // A click among the characters makes a typed B count as a character, 42, and not as a
    // hexadecimal digit.
    QTest::keyClick(&editor, 'B');
    EXPECT_EQ(editor.Data().mid(2, 3), QByteArray("\0B\0", 3));
    // Back Tab goes over to the digits of the byte after it.
    QTest::keyClick(&editor, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_7);
    QTest::keyClick(&editor, Qt::Key_7);
    EXPECT_EQ(editor.Data().mid(3, 3), QByteArray("B\x77\0", 3));

    QTest::mousePress(editor.viewport(), Qt::LeftButton, {}, character(0, 2));
    // Built by hand with the left button among the held buttons, which marks the move as a drag.
    // From place 2 to place 8 it selects the six bytes 2 to 7.
    QMouseEvent move(QEvent::MouseMove, character(0, 8), editor.viewport()->mapToGlobal(character(0, 8)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &move);
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton, {}, character(0, 8));
    EXPECT_EQ(editor.Position(), 8);
    EXPECT_EQ(editor.SelectionSize(), 6);
}

TEST(BlobHex, TheLastLineComesIntoViewAtTheEndOfTheBytes)
{
    // Whole lines and a part of one; the place after the last byte, where bytes are added, is shown as well.
    for (const qsizetype size : {qsizetype(40), qsizetype(320), qsizetype(324)}) {
        SCOPED_TRACE(size);
        THexEditor editor;
        editor.OnChange = [] {};
        editor.SetData(QByteArray(size, '\x41'));
        editor.resize(600, 120);
        editor.show();
        // Counts the lines that fit in full, and at least one, so that a line cut off at the lower
        // edge doesn't pass as shown.
        const int shown = std::max(editor.viewport()->height() / editor.viewport()->fontMetrics().height(), 1);
        const auto lineShown = [&](qsizetype line) {
            const int first = editor.verticalScrollBar()->value();
            return line >= first && line < first + shown;
        };
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(editor.Position(), size);
        EXPECT_TRUE(lineShown(size / THexEditor::BytesPerLine));
        editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
        EXPECT_TRUE(lineShown((size - 1) / THexEditor::BytesPerLine));
        EXPECT_TRUE(lineShown(size / THexEditor::BytesPerLine));
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_TRUE(lineShown(0));
    }
}

TEST_F(BlobPage, TheBytesOfATextAreReadInTheChosenCharacterSet)
{
    Sandbox.Execute("UPDATE L SET C = 'café' WHERE ID = 1");
    OpenTable("SCOTT.L");
    TDriver ui = Edit("C", "tsText");
    auto& memo = *ui.Find<TMemoEditFrame>("frmBlobMemo").Memo;
    EXPECT_EQ(memo.Text(), "café");
    ASSERT_TRUE(ui.IsEnabled("cbCharset"));
    // The same bytes in another character set, and back; nothing is changed by reading.
    ui.Set("cbCharset", "UNICODE-16");
    // UTF-8 stores the word as 63 61 66 C3 A9. Read as little-endian pairs this gives 6163 and
    // C366, and the odd byte A9 becomes the replacement character.
    EXPECT_EQ(memo.Text(), QString::fromUtf16(u"\u6163\uc366\ufffd"));
    ui.Set("cbCharset", "UTF-8");
    EXPECT_EQ(memo.Text(), "café");
    EXPECT_FALSE(Data().IsEditing());
    // Bytes start in the system's character set; the other pages read no characters.
    ui.Set("cbBlobColumn", "B");
    EXPECT_EQ(ui.Find<QComboBox>("cbCharset").currentText(), "ANSI");
    EXPECT_TRUE(ui.IsEnabled("cbCharset"));
    ui.OpenPage("tsHex");
    EXPECT_FALSE(ui.IsEnabled("cbCharset"));
}

TEST_F(BlobPage, AnXmlValueIsEditedInTheTree)
{
    auto& tree = Edit("C", "tsXml").Find<TTreeList>("tlXmlStructure");
    tree.PostValue(*tree.AllNodes().back(), TXmlEditorFm::ValueColumn, "x&y");
    Ui().Click("aNavigatorPost");
    EXPECT_EQ(Stored("C"), "<r><n>x&amp;y</n></r>");

    // The paste goes inside the focused node: the copy of n becomes a child of n. Nodes are
    // fetched from AllNodes anew for each step and not kept across a post.
    tree.SetFocusedNode(tree.AllNodes().back());
    Ui().Click("aCopyNode").Click("aPasteNode").Click("aNavigatorPost");
    EXPECT_EQ(Stored("C"), "<r><n>x&amp;y<n>x&amp;y</n></n></r>");

    // A cut node goes, and comes back where it is pasted.
    tree.SetFocusedNode(tree.AllNodes().back());
    Ui().Click("aCutNode").Click("aNavigatorPost");
    EXPECT_EQ(Stored("C"), "<r><n>x&amp;y</n></r>");
    // Index 0 is the node Root above the document, so index 1 is the element r, and the cut n
    // lands as its second child.
    tree.SetFocusedNode(tree.AllNodes()[1]);
    Ui().Click("aPasteNode").Click("aNavigatorPost");
    EXPECT_EQ(Stored("C"), "<r><n>x&amp;y</n><n>x&amp;y</n></r>");
}

TEST_F(BlobPage, AnXmlNodeIsCopiedAsSourceAddedAndRemovedOnlyWhenConfirmed)
{
    auto& tree = Edit("C", "tsXml").Find<TTreeList>("tlXmlStructure");
    tree.SetFocusedNode(tree.AllNodes().back());
    Ui().Click("aCopySource");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "<n>a</n>");

    TDialogScript dialogs;
    // The scripted No has to leave the record untouched; the same click with Yes then removes n,
    // and r is written as an empty element.
    dialogs.ExpectMessage("Delete selected node?", ModalResult::No);
    Ui().Click("aRemoveNode");
    EXPECT_FALSE(Data().IsEditing());
    dialogs.ExpectMessage("Delete selected node?", ModalResult::Yes);
    Ui().Click("aRemoveNode").Click("aNavigatorPost");
    EXPECT_EQ(Stored("C"), "<r />");
    EXPECT_TRUE(dialogs.IsDone());

    tree.SetFocusedNode(tree.AllNodes()[1]);
    Ui().Click("aAddNode");
    tree.PostValue(*tree.FocusedNode(), TXmlEditorFm::NameColumn, "m");
    Ui().Click("aNavigatorPost");
    EXPECT_EQ(Stored("C"), "<r><m /></r>");
}

TEST_F(BlobPage, TheXmlTreeEditsTheCellsThatANodeOfItsKindHas)
{
    Sandbox.Execute("UPDATE L SET C = '<r><!--c--><n>a</n></r>' WHERE ID = 1");
    OpenTable("SCOTT.L");
    auto& tree = Edit("C", "tsXml").Find<TTreeList>("tlXmlStructure");
    // Name, instruction, attributes, value: the root takes none, a comment only its text.
    QStringList editable;
    for (const TTreeNode* node : tree.AllNodes()) {
        // One digit for each of the four cells, 1 where it can be edited. A comment has no name,
        // so its entry begins with the colon.
        QString cells = node->Text() + ":";
        for (const int column : {TXmlEditorFm::NameColumn, TXmlEditorFm::InstructionColumn,
                                 TXmlEditorFm::AttributesColumn, TXmlEditorFm::ValueColumn})
            cells += tree.CanEdit(*node, column) ? "1" : "0";
        editable += cells;
    }
    EXPECT_EQ(editable, (QStringList{"Root:0000", "r:1111", ":0001", "n:1111"}));
}

TEST_F(BlobPage, XmlThatDoesNotParseShowsItsErrorInPlaceOfTheTree)
{
    TDriver ui = Edit("C", "tsXml");
    for (const auto& [content, valid] : {std::pair{QByteArray("<r><n>open"), false}, {"<r><n>shut</n></r>", true}}) {
        SCOPED_TRACE(content.toStdString());
        Load(content);
        ui.OpenPage("tsXml");
        EXPECT_EQ(ui.IsShown("tlXmlStructure"), valid);
        EXPECT_EQ(ui.IsShown("edErrors"), !valid);
        EXPECT_EQ(ui.Text("edErrors").isEmpty(), valid) << ui.Text("edErrors").toStdString();
    }
}

TEST_F(BlobPage, AnXmlValueThatBeganWithAByteOrderMarkKeepsItAfterAnEdit)
{
    TDriver ui = Edit("B", "tsHex");
    // The first three bytes are the UTF-8 mark. After the edit the stored hex must still begin
    // with EFBBBF, followed by 3C723E, the start tag of r.
    Load("\xEF\xBB\xBF<r><n>a</n></r>");
    auto& tree = ui.OpenPage("tsXml").Find<TTreeList>("tlXmlStructure");
    ASSERT_TRUE(GiveTheLastElementAnId(tree));
    Ui().Click("aNavigatorPost");
    EXPECT_TRUE(Stored("B").startsWith("EFBBBF3C723E")) << Stored("B");
}

TEST_F(BlobPage, AnElementTakesTheAttributesGivenInTheirDialog)
{
    auto& tree = Edit("C", "tsXml").Find<TTreeList>("tlXmlStructure");
    EXPECT_TRUE(GiveTheLastElementAnId(tree));
    Ui().Click("aNavigatorPost");
    EXPECT_TRUE(Stored("C").contains(R"(<n id="7">)")) << Stored("C");
}

TEST_F(BlobPage, AFileDroppedOnTheRichTextReplacesItAndIsPosted)
{
    WriteFileSafely(folder.filePath("note.rtf"), "{\\rtf1\\ansi {\\b dropped} text}");
    auto& editor = Edit("N", "tsRich").Find<QTextEdit>("frmRichEditor.Editor");
    // The events hold a pointer to this data and don't own it, so it has to outlive them both.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder.filePath("note.rtf"))});
    const QPoint place = editor.viewport()->rect().center();
    QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.viewport(), &drop);
    EXPECT_EQ(editor.toPlainText(), "dropped text");
    Ui().Click("aNavigatorPost");
    EXPECT_TRUE(Stored("N").startsWith("{\\rtf")) << Stored("N");
    EXPECT_TRUE(Stored("N").contains("dropped")) << Stored("N");
}

TEST_F(BlobPage, TheFontBoxesFollowTheCaretAndTheSizeBoxSetsTheSelectedText)
{
    TDriver ui = Edit("N", "tsRich");
    auto& editor = ui.Find<QTextEdit>("frmRichEditor.Editor");
    auto& size = ui.Find<TSpinEdit>("frmRichEditor.seFontSize");
    editor.setHtml("<p><span style=\"font-size:9pt\">small</span> <span style=\"font-size:21pt\">big</span></p>");
    // Places the caret, or with an anchor selects from the anchor to the position. In the text
    // small big, 2 and 3 lie in the first word and 8 in the second, and 6 to 9 covers big.
    const auto caretAt = [&](int position, int anchor = -1) {
        QTextCursor cursor(editor.document());
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position, anchor < 0 ? QTextCursor::MoveAnchor : QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    };
    for (const auto& [position, points] : {std::pair{2, 9}, {8, 21}, {3, 9}}) {
        caretAt(position);
        EXPECT_EQ(size.Value(), points) << position;
    }
    // A size set in the box goes to the selected word alone.
    caretAt(9, 6);
    size.SetValue(14);
    caretAt(8);
    EXPECT_EQ(editor.currentFont().pointSize(), 14);
    // Back in the first word the size is still 9: the box that changes with the caret must not
    // write its number into the text.
    caretAt(2);
    EXPECT_EQ(editor.currentFont().pointSize(), 9);
    EXPECT_EQ(size.Value(), 9);
}

TEST_F(BlobPage, TheRichTextButtonsSetAndClearTheirFormatOnTheSelection)
{
    TDriver ui = Edit("N", "tsRich");
    auto& editor = ui.Find<QTextEdit>("frmRichEditor.Editor");
    editor.setPlainText("one two");
    editor.selectAll();
    // Looks at the first run of the first paragraph in the document itself, so the check doesn't
    // rest on the caret's format.
    const auto format = [&] { return QTextCursor(editor.document()).block().begin().fragment().charFormat(); };
    struct Case {
        const char* Button;
        std::function<bool(const QTextCharFormat&)> Has;
    };
    for (const auto& [button, has] :
         {Case{"aRichBold", [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
          {"aRichItalic", [](const QTextCharFormat& f) { return f.fontItalic(); }},
          {"aRichUnderline", [](const QTextCharFormat& f) { return f.fontUnderline(); }}}) {
        // The first click sets the format on the selection and the second clears it; the button
        // has to show the state both times.
        ui.Click(button);
        EXPECT_TRUE(has(format())) << button;
        EXPECT_TRUE(ui.Find<QAction>(button).isChecked()) << button;
        ui.Click(button);
        EXPECT_FALSE(has(format())) << button;
        EXPECT_FALSE(ui.Find<QAction>(button).isChecked()) << button;
    }
    // Left has to come last: a new text is left-aligned already, so testing it first would prove
    // nothing.
    for (const auto& [button, alignment] : {std::pair{"aRichCenterAlign", Qt::AlignHCenter},
                                            {"aRichRightAlign", Qt::AlignRight},
                                            {"aRichLeftAlign", Qt::AlignLeft}}) {
        ui.Click(button);
        EXPECT_EQ(editor.alignment() & Qt::AlignHorizontal_Mask, alignment) << button;
    }
    ui.Click("aRichBullets");
    EXPECT_TRUE(editor.textCursor().currentList());
    ui.Click("aRichBullets");
    EXPECT_FALSE(editor.textCursor().currentList());

    editor.selectAll();
    ui.Click("aRichBold").Click("aNavigatorPost");
    WaitIdle();
    QTextDocument stored;
    ReadRtf(Stored("N"), stored);
    EXPECT_EQ(stored.toPlainText(), "one two");
    EXPECT_GE(QTextCursor(&stored).block().begin().fragment().charFormat().fontWeight(), QFont::Bold) << Stored("N");
}

TEST_F(BlobPage, DraggingAnIndentOnTheRulerKeepsTheOtherIndents)
{
    auto& editor = Edit("N", "tsRich").Find<QTextEdit>("frmRichEditor.Editor");
    auto& ruler = Ui().Find<QWidget>("frmRichEditor.Ruler");
    QTextBlockFormat indented;
    indented.setLeftMargin(20);
    indented.setTextIndent(10);
    editor.textCursor().mergeBlockFormat(indented);
    // The right indent lies on the lower row, at the right end of the text.
    const int right = editor.viewport()->geometry().right() - 6;
    // The drag moves the marker 30 pixels to the left, which gives a right margin of 30, while the
    // left margin 20 and the first-line indent 10 stay.
    QTest::mousePress(&ruler, Qt::LeftButton, {}, {right, 20});
    QTest::mouseMove(&ruler, {right - 30, 20});
    QTest::mouseRelease(&ruler, Qt::LeftButton, {}, {right - 30, 20});
    const QTextBlockFormat format = editor.textCursor().blockFormat();
    EXPECT_EQ(QList<qreal>({format.leftMargin(), format.textIndent(), format.rightMargin()}),
              QList<qreal>({20, 10, 30}));
}

TEST_F(BlobPage, TheBlobPageGivesWayToTheGridWhenTheDataHasNoBlobs)
{
    OpenQuery("SELECT * FROM L");
    Edit("B", "tsHex");
    ASSERT_EQ(Frame().Pages->ActivePage(), Frame().tsBlobView);
    SetDataFrameQuery(Frame(), "SELECT ID FROM L");
    Frame().RefreshData();
    WaitIdle();
    EXPECT_EQ(Frame().Pages->ActivePage(), Frame().tsGrid);
    EXPECT_FALSE(Frame().tsBlobView->TabVisible());
}

TEST_F(BlobPage, TheDataMenuOffersToEditABlobWhereTheDataTakesChangesAndToViewItElsewhere)
{
    for (const auto& [sql, text] : {std::pair{"", "Edit BLOB..."}, {"SELECT L.B FROM L, DUAL", "&View BLOB..."}}) {
        if (*sql)
            OpenQuery(sql);
        FocusCell(0, "B");
        emit Frame().dgData->customContextMenuRequested({10, 10});
        Frame().findChildren<QMenu*>("pmData").last()->close();
        EXPECT_EQ(Frame().aEditBlob->text(), text) << sql;
    }
}

TEST_F(BlobPage, TheRichTextSelectsAllAndPrintsOnlyWhenItHoldsText)
{
    TDriver ui = Edit("C", "tsRich");
    EXPECT_TRUE(ui.IsEnabled("frmRichEditor.aSelectAll") && ui.IsEnabled("frmRichEditor.aRichPrint"));
    // The second record has no text.
    ui.Click("aNavigatorNext");
    EXPECT_FALSE(ui.IsEnabled("frmRichEditor.aSelectAll") || ui.IsEnabled("frmRichEditor.aRichPrint"));
}

TEST_F(BlobPage, ReadOnlyDataTakesNoEdit)
{
    const auto expectNoEdit = [this] {
        Edit("B", "tsHex").Focus("HexEditor").Press("A").Press("Del");
        EXPECT_FALSE(Data().IsEditing() || Ui().IsEnabled("aOpenFile"));
        TDriver rich = Ui();
        rich.OpenPage("tsRich");
        auto& editor = rich.Find<QTextEdit>("frmRichEditor.Editor");
        EXPECT_TRUE(editor.isReadOnly());
        // A read-only QTextEdit still takes text from code. With that text selected Copy is
        // available, so a disabled Cut is due to the read-only data and not to a missing
        // selection.
        editor.setPlainText("shown");
        editor.selectAll();
        EXPECT_TRUE(rich.IsEnabled("frmRichEditor.aRichCopy"));
        EXPECT_FALSE(rich.IsEnabled("frmRichEditor.aRichCut") || rich.IsEnabled("frmRichEditor.aRichPaste"));
    };
    // A column that no table takes back.
    OpenQuery("SELECT L.B FROM L, DUAL");
    expectNoEdit();
    // Rows that take no change as a whole, though each column could.
    Sandbox.Execute("CREATE MATERIALIZED VIEW LV AS SELECT * FROM L");
    OpenTable("SCOTT.LV", CollectionKind::MaterializedViews);
    expectNoEdit();
}

TEST_F(BlobPage, AnEmptiedValueIsStoredAsNull)
{
    for (const char* field : {"B", "C", "N"}) {
        OpenTable("SCOTT.L");
        auto& memo = *Edit(field, "tsText").Find<TMemoEditFrame>("frmBlobMemo").Memo;
        ASSERT_NE(memo.Text(), "") << field;
        memo.SetText("");
        Ui().Click("aNavigatorPost");
        // IS NULL tells a null from an empty LOB, which Oracle keeps as a value of its own.
        EXPECT_EQ(Sandbox.Value(Format("SELECT COUNT(*) FROM L WHERE ID = 1 AND %s IS NULL", field)), "1") << field;
    }
}

TEST_F(BlobPage, AFileLongerThanTheColumnIsCutAfterAWarning)
{
    const QString warning =
        "The file size (5) is more than the field size (4). Data will be truncated on posting the record.";
    struct Case {
        QByteArray File;
        std::optional<ModalResult> Answer;
        const char* Stored;
    };
    Sandbox.Execute("CREATE TABLE S (ID NUMBER(5), R RAW(4)); INSERT INTO S VALUES (1, HEXTORAW('AA'))");
    for (const auto& [file, answer, stored] :
         {Case{"\x01\x02\x03\x04", std::nullopt, "01020304"}, Case{"\x01\x02\x03\x04\x05", ModalResult::Ok, "01020304"},
          Case{"\x01\x02\x03\x04\x05", ModalResult::Cancel, "AA"}}) {
        SCOPED_TRACE(file.toHex().toStdString());
        Sandbox.Execute("UPDATE S SET R = HEXTORAW('AA')");
        OpenTable("SCOTT.S");
        FocusCell(0, "R");
        Ui().Click("aEditBlob").OpenPage("tsHex");
        TDialogScript dialogs;
        // Four bytes fill the column exactly and raise no warning, so no answer is scripted; with
        // five the script must be ready before Load, which brings the dialog up. An answer of none
        // also differs from Cancel, so the check below expects an edit then.
        if (answer)
            dialogs.ExpectMessage(warning, *answer);
        Load(file);
        // Cancel leaves the value as it was.
        EXPECT_EQ(Data().IsEditing(), answer != ModalResult::Cancel);
        if (Data().IsEditing())
            Ui().Click("aNavigatorPost");
        ASSERT_FALSE(Data().IsEditing()) << "the server refused the value";
        EXPECT_EQ(Sandbox.Value("SELECT R FROM S"), stored);
    }
}

TEST_F(BlobPage, SavingAFileWritesWhatIsShownWithTheMarkOfItsCharacterSet)
{
    struct Case {
        const char* Field;
        const char* Charset;
        QString Typed;
        QByteArray Written;
    };
    // Bytes that begin with the mark of the chosen set keep it once.
    Sandbox.Execute("INSERT INTO L (ID, B) VALUES (3, HEXTORAW('EFBBBF6869'))");
    // ANSI has no mark, so its file starts with the typed text, while the UTF-8 files start with
    // EF BB BF, whatever the column's type.
    for (const auto& [field, charset, typed, written] :
         {Case{"B", "ANSI", "xy", QByteArray("xy\x01\x02", 4)},
          Case{"C", "UTF-8", "xy", "\xEF\xBB\xBFxy<r><n>a</n></r>"},
          Case{"N", "UTF-8", "xy", "\xEF\xBB\xBF" + QString("xyодин").toUtf8()},
          Case{"B", "UTF-8", "", "\xEF\xBB\xBFhi"}}) {
        SCOPED_TRACE(field);
        OpenTable("SCOTT.L");
        // Row 2 is the record with ID 3, which serves the last case alone; the other cases work on
        // row 0, the record with ID 1.
        FocusCell(QString(charset) == "ANSI" || QString(field) != "B" ? 0 : 2, field);
        TDriver ui = Ui().Click("aEditBlob").OpenPage("tsText");
        ui.Set("cbCharset", charset);
        // What is typed last is not in the field yet; the file takes it all the same, and nothing of the longer
        // file that was there stays.
        auto& memo = *ui.Find<TMemoEditFrame>("frmBlobMemo").Memo;
        for (const QChar character : typed)
            memo.InsertText(character);
        WriteFileSafely(folder.filePath("out.txt"), QByteArray(100, 'o'));
        TPickerScript files;
        files.AnswerFile(folder.filePath("out.txt"));
        Ui().Click("aSaveFile");
        EXPECT_EQ(ReadFileBytes(folder.filePath("out.txt")).toHex(), written.toHex());
    }
}

TEST_F(BlobPage, TheGridsLoadCommandPostsTheFileAndItsSaveCommandWritesItBack)
{
    for (const auto& [field, content, stored] : {std::tuple{"B", QByteArray("\x00\xFF\x10", 3), "00FF10"},
                                                 {"C", QByteArray("line 1\r\nline 2"), "line 1\r\nline 2"}}) {
        FocusCell(0, field);
        TPickerScript files;
        WriteFileSafely(folder.filePath("in.dat"), content);
        WriteFileSafely(folder.filePath("out.dat"), QByteArray(100, 'o'));
        // The answers are used in order: in.dat for the load and out.dat for the save.
        files.AnswerFile(folder.filePath("in.dat")).AnswerFile(folder.filePath("out.dat"));
        Ui().Click("aLoadBlob");
        // Unlike opening a file in the blob page, this command posts by itself, so no edit is left
        // open.
        EXPECT_FALSE(Data().IsEditing()) << field;
        EXPECT_EQ(Stored(field), stored);
        Ui().Click("aSaveBlob");
        EXPECT_EQ(ReadFileBytes(folder.filePath("out.dat")), content) << field;
    }
}

TEST_F(BlobPage, SaveFileIsOfferedOnlyForAValue)
{
    TDriver ui = Edit("B", "tsHex");
    EXPECT_TRUE(ui.IsEnabled("aSaveFile"));
    ui.Click("aNavigatorNext");
    EXPECT_FALSE(ui.IsEnabled("aSaveFile"));
    EXPECT_TRUE(ui.IsEnabled("aOpenFile"));
}

TEST_F(BlobPage, TheHtmlPageShowsAnXmlOrMimeTextAsItIs)
{
    // HTML is rendered, with a line break or a tab folded into one space, but a value that begins
    // as XML or MIME is shown with its tags.
    for (const auto& [stored, shown] :
         {std::pair{"<b>bold</b> &amp; plain", "bold & plain"},
          {"<b>bold</b>\r\n&amp; plain", "bold & plain"},
          {"<b>bold</b>\t&amp; plain", "bold & plain"},
          {"<?xml version=\"1.0\"?><r>a &amp; b</r>", "<?xml version=\"1.0\"?><r>a &amp; b</r>"},
          {"MIME-Version: 1.0 <b>x</b>", "MIME-Version: 1.0 <b>x</b>"}}) {
        Sandbox.Execute(Format("UPDATE L SET C = %s WHERE ID = 1", QuoteStringLiteral(stored)));
        OpenTable("SCOTT.L");
        EXPECT_EQ(Edit("C", "tsHTML").Find<QTextBrowser>("BlobBrowser").toPlainText(), shown);
    }
    // A control character makes a text of it, except the zeros that fill a value up.
    for (const auto& [stored, shown] :
         {std::pair{"3C623E783C2F623E0000", "x"}, {"3C623E783C2F623E01", "<b>x</b>\x01"}}) {
        // Both values are the same bold x but for their last bytes: with two zeros after it the
        // value is rendered, with a 01 it is shown as source. Zeros that remain in the shown text
        // are taken out before the comparison.
        Sandbox.Execute(Format("UPDATE L SET B = HEXTORAW('%s') WHERE ID = 1", stored));
        OpenTable("SCOTT.L");
        EXPECT_EQ(Edit("B", "tsHTML").Find<QTextBrowser>("BlobBrowser").toPlainText().remove(QChar(0)), shown);
    }
}

TEST_F(BlobPage, TheHtmlPageReadsNoFileThatTheValueNames)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath("p.png")));
    const QUrl url = QUrl::fromLocalFile(folder.filePath("p.png"));
    Sandbox.Execute(Format("UPDATE L SET C = %s WHERE ID = 1",
                           QuoteStringLiteral("<p>see <img src=\"" + url.toString() + "\"></p>")));
    OpenTable("SCOTT.L");
    auto& browser = Edit("C", "tsHTML").Find<QTextBrowser>("BlobBrowser");
    Settle();
    EXPECT_EQ(browser.toPlainText().trimmed().left(3), "see");
    // A size of 40 by 30 here would mean that the file had been read. The browser has to answer
    // with a picture of one pixel in its place.
    const QImage shown = browser.document()->resource(QTextDocument::ImageResource, url).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(1, 1));
}

TEST(BlobXml, WhatWasNotEditedIsWrittenAsItWasReadAndAnEditedValueIsEscaped)
{
    // These texts hold what a simple parser trips over: a closing bracket inside a quoted value or
    // a comment, CDATA, mixed quotes, references. Each must come back character for character.
    for (const QString text : {
             R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY e "a>b"><!-- it's -->]><r>&e;</r>)",
             R"(<r a="1 > 0" b='"'><!-- <x> --><![CDATA[<y>]]>t<b />u</r>)",
             "<r>&amp;apos; &#233;&#x41; 'q'<s> </s></r>",
         })
        EXPECT_EQ(XmlNodesToText(ParseXmlNodes(text)), text);
    // A reference that names no character stays as it is written.
    for (const auto& [source, value] : {std::pair{u"&amp;apos;&#233;", u"&apos;é"},
                                        {u"&nbsp;&#0;&#x110000;", u"&nbsp;&#0;&#x110000;"},
                                        {u"&#128512;&lt;&quot;", u"\U0001F600<\""}})
        EXPECT_EQ(ParseXmlNodes("<r>" + QString::fromUtf16(source) + "</r>").at(0).Value, QString::fromUtf16(value));
    EXPECT_EQ(XmlNodesToText(ParseXmlNodes(u"<a>\n  <b/>\n</a>\n")), "<a><b /></a>");
    // An edited value is written with each of its special characters escaped once.
    QList<TXmlNode> edited = ParseXmlNodes(u"<r>t</r>");
    edited[0].Value = R"(1 < 2 & 'a' > "b")";
    EXPECT_EQ(XmlNodesToText(edited), "<r>1 &lt; 2 &amp; &apos;a&apos; &gt; &quot;b&quot;</r>");
    EXPECT_NE(ValidateXmlText("<a><b></a>"), "");

    // Blanks around the equals sign go and those inside a value stay. A value in single quotes is
    // written in double ones, so its own double quotes need escaping.
    EXPECT_EQ(JoinXmlAttributes(SplitXmlAttributes(R"(a = "x  y"  b='say "hi" &amp; go')")),
              R"(a="x  y" b="say &quot;hi&quot; &amp; go")");
    EXPECT_EQ(JoinXmlAttributes({{"test", "1 < 2"}}), R"(test="1 &lt; 2")");
    const QByteArray encoding = DetectXmlEncoding("<?xml version='1.0' encoding='ISO-8859-1'?>");
    // The set has é as the byte E9 but no я, which is therefore written as a reference to its
    // number, 1103.
    EXPECT_EQ(EncodeXmlText("éя", encoding), "\xE9&#1103;");
    // Wide text is known by its first character, whatever a declaration says.
    EXPECT_EQ(DetectXmlEncoding(QByteArray("\xFF\xFE<\0r\0/\0>\0", 10)), "UTF-16LE");
}

TEST(BlobRichText, ReadsFormatsAndWritesThemBack)
{
    // The first-line indent 720 is in twentieths of a point, so 36 points, and the font size 28 in
    // half points, so 14. Font f1 has character set 204, which makes the byte FF a я, and the
    // question mark after the euro's number is a replacement that must not show.
    QString rtf = R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil Arial;}{\f1\fcharset204 Courier;}}{\*\generator x;}
\pard\qc\fi720\f0\fs28 caf\'e9 {\b\f1\'ff}\u8364?\{\par
\pard{\pntext\'B7\tab}{\*\pn\pnlvlblt{\pntxtb\'B7}}\i item\par
\pard last\par})";
    // The first pass reads the text above and the second what WriteRtf made of it, so the same
    // checks cover reading and writing.
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        ReadRtf(rtf, document);
        EXPECT_EQ(document.toPlainText(), "café я€{\nitem\nlast") << rtf;
        const QTextBlock first = document.begin();
        EXPECT_EQ(first.blockFormat().alignment(), Qt::AlignHCenter);
        EXPECT_EQ(first.blockFormat().textIndent(), 36 * PixelsPerPoint);
        const QFont font = first.textFormats().at(1).format.font();
        EXPECT_TRUE(font.bold() && font.family() == "Courier" && font.pointSize() == 14);
        EXPECT_TRUE(first.next().textList() && !first.textList() && !document.lastBlock().textList());
        rtf = WriteRtf(document);
    }
}

TEST(BlobRichText, ReadsEachSymbolWordAsItsCharacter)
{
    const std::pair<QString, QChar> cases[] = {
        {"tab", u'\t'},
        {"cell", u'\t'},
        {"line", QChar(0x2028)},
        {"~", QChar(0xA0)},
        {"_", QChar(0x2011)},
        {"bullet", QChar(0x2022)},
        {"endash", QChar(0x2013)},
        {"emdash", QChar(0x2014)},
        {"lquote", QChar(0x2018)},
        {"rquote", QChar(0x2019)},
        {"ldblquote", QChar(0x201C)},
        {"rdblquote", QChar(0x201D)},
    };
    for (const auto& [word, character] : cases) {
        QTextDocument document;
        // The word stands in a group of its own, so the closing brace ends it and no blank is
        // needed that could show up in the result.
        ReadRtf(QString(R"({\rtf1\ansi a{\)") + word + "}b}", document);
        // toPlainText would turn the no-break space into a blank and the line separator into a
        // line break; toRawText keeps them as they are.
        EXPECT_EQ(document.toRawText(), QString("a") + character + "b") << word;
    }
}

TEST(BlobRichText, BytesAreReadInTheDocumentsCodePageUnlessTheirFontNamesAnother)
{
    // The same two bytes, E0 and E9, each time: code page 1252 reads àé, 1251 reads ай, and a font
    // with character set 238 reads ŕé even though the document says 1251.
    const std::pair<QString, QString> cases[] = {
        {R"({\rtf1\ansi \'e0\'e9})", "àé"},
        {R"({\rtf1\ansi\ansicpg1251 \'e0\'e9})", "ай"},
        {R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset238 Arial;}}\f0 \'e0\'e9})", "ŕé"},
        // Only a character set says so: an indent that happens to have the number of one does not.
        {R"({\rtf1\ansi\ansicpg1251 \li238\'e0\'e9})", "ай"},
    };
    for (const auto& [rtf, text] : cases) {
        QTextDocument document;
        ReadRtf(rtf, document);
        EXPECT_EQ(document.toPlainText(), text) << rtf;
    }
}

TEST(BlobRichText, AClosingBraceWithoutItsOpeningOneEndsNoGroup)
{
    // As pasted text may end: what follows is read in the document's own state.
    QTextDocument document;
    // The first brace after plain closes the document and the second has no partner. It must
    // neither end the reading nor bring back the bold of an earlier group.
    ReadRtf(uR"({\rtf1\ansi {\b bold} plain}} more})", document);
    EXPECT_EQ(document.toPlainText(), "bold plain more");
    const QList<QTextLayout::FormatRange> ranges = document.begin().textFormats();
    ASSERT_FALSE(ranges.isEmpty());
    EXPECT_FALSE(ranges.last().format.font().bold());
}

TEST(BlobRichText, UnderliningEndsAtItsWordAndEachMarginKeepsItsSide)
{
    QTextDocument document;
    // 720 and 360 twentieths of a point are 36 and 18 points. Of the two blanks after ulnone the
    // first ends the word and the second is text, so the plain run begins with a blank.
    ReadRtf(uR"({\rtf1\ansi \pard\li720\ri360 {\ul under\ulnone  plain}\par})", document);
    const QTextBlock block = document.begin();
    EXPECT_EQ(block.blockFormat().leftMargin(), 36 * PixelsPerPoint);
    EXPECT_EQ(block.blockFormat().rightMargin(), 18 * PixelsPerPoint);
    QStringList underlined;
    for (const QTextLayout::FormatRange& range : block.textFormats())
        underlined += block.text().mid(range.start, range.length) + (range.format.fontUnderline() ? "_" : "");
    EXPECT_EQ(underlined, (QStringList{"under_", " plain"}));
}

TEST(BlobRichText, ReadsAndWritesColoursNegativeIndentsAndWhatEndsAFormatOrAParagraph)
{
    // Each run of the first paragraph with B for bold, I for italic, U for underlined and R for red.
    const auto runs = [](const QTextBlock& block) {
        QStringList described;
        for (const QTextLayout::FormatRange& range : block.textFormats()) {
            const QTextCharFormat& format = range.format;
            described += block.text().mid(range.start, range.length) + (format.font().bold() ? "B" : "")
                         + (format.fontItalic() ? "I" : "") + (format.fontUnderline() ? "U" : "")
                         + (format.foreground().color() == QColor(255, 0, 0) ? "R" : "");
        }
        return described;
    };
    // The colour table begins with an empty entry, so cf1 names the red. The indent of -360 is -18
    // points, a hanging first line. The word plain ends italics and underlining together, and row
    // ends the paragraph.
    QString rtf = R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;}
\pard\fi-360 \b bold\b0  thin {\cf1 red} \ul\i more\plain  plain\row next\par})";
    for (int pass = 0; pass < 2; ++pass) {
        QTextDocument document;
        ReadRtf(rtf, document);
        EXPECT_EQ(document.toPlainText(), "bold thin red more plain\nnext") << rtf;
        const QTextBlock first = document.begin();
        EXPECT_EQ(first.blockFormat().textIndent(), -18 * PixelsPerPoint) << rtf;
        EXPECT_EQ(runs(first), (QStringList{"boldB", " thin ", "redR", " ", "moreIU", " plain"})) << rtf;
        rtf = WriteRtf(document);
    }
}

TEST(BlobRichText, EveryCharacterOfAPlainTextComesBack)
{
    for (const QString& text :
         {QString(R"(a\b{c}d)"), QString("tab\tstop"), QString("café € я"),
          QString(QChar(0x80)) + QChar(0x7F) + QChar(0xFF) + QChar(QChar::LineSeparator) + u'x'}) {
        QTextDocument written;
        written.setPlainText(text);
        QTextDocument read;
        ReadRtf(WriteRtf(written), read);
        // Compared with the document's own plain text and not with the source string, since
        // toPlainText itself gives a line separator back as a line break.
        EXPECT_EQ(read.toPlainText(), written.toPlainText()) << WriteRtf(written);
    }
}

using GalleryBlobPage = BlobPage;

// The alias of BlobPage gives this test a suite name of its own, so the pictures can be run apart
// from the tests under BlobPage. The loaded text is shown on each page and not posted.
TEST_F(GalleryBlobPage, Views)
{
    Edit("C", "tsHex");
    Load(
        R"(<?xml version="1.0"?><order id="17"><!-- rush --><item sku="A 1">Lamp</item><item sku="B2">Desk</item></order>)");
    for (const QString page : {"Hex", "Xml", "Rich", "Text"})
        SavePicture(Ui().OpenPage("ts" + page).Window(), "datagrid-blob-" + page.toLower());

    auto& tree = Ui().OpenPage("tsXml").Find<TTreeList>("tlXmlStructure");
    // FindNode gives a node named item, whose attributes the dialog then shows; the script closes
    // it with Cancel, so the text stays as loaded.
    TTreeNode* item = tree.FindNode([](const TTreeNode& node) { return node.Text() == "item"; });
    ASSERT_TRUE(item);
    TDialogScript dialogs;
    dialogs.Expect("TfmXmlAttributes", [](TDriver& ui) {
        SavePicture(ui.Window(), "datagrid-blob-xml-attributes");
        ui.Click("buCancel");
    });
    tree.Column(TXmlEditorFm::AttributesColumn).OnButtonClick(*item);
}

} // namespace
} // namespace quillon::test
