/*
 * Tests the sequence editor from the click to the database and back: controls are driven by name,
 * the statements that were executed are compared, and the form is read again afterwards. Answers
 * to dialogs are queued before the call that raises them, since the dialog is answered while that
 * call runs. Statements given to Prepare bypass the editor and do not count among the executed
 * ones. Where a form must be built anew the old ones are destroyed first, because opening an
 * object that is already open returns the same window. The last test saves pictures instead of
 * checking values.
 */
#include "editors/framework/compile_dialog.h"
#include "editors/framework/routes.h"
#include "editors/sequences/sequence_editor.h"
#include "editors/support/editor_test.h"
#include "oracle/script.h"

namespace quillon::test {
namespace {

class SequenceEditor : public TEditorTest {
protected:
    // The sequence must exist before the editor opens it. Tests using this sample rely on NOCACHE,
    // which the cache box shows as that word.
    TDriver OpenSample()
    {
        Prepare({"CREATE SEQUENCE SCOTT.S START WITH 5 NOCACHE"});
        return Open(ObjectKind::Sequence, "SCOTT.S");
    }
    // The cast to a reference throws when the window is of another class, so a wrong form fails
    // the test at once. The result must not be used after the form is destroyed.
    static TfmSequenceView& Editor(const TDriver& ui) { return dynamic_cast<TfmSequenceView&>(ui.Window()); }
};

TEST_F(SequenceEditor, ANewSequenceSurvivesACancelAndThenBecomesAnExistingOne)
{
    Settings.GetConfirmations().ShowCompileWindow = true;
    TDriver ui = New(ObjectKind::Sequence);
    EXPECT_TRUE(Editor(ui).Caption().startsWith("New Sequence"));
    EXPECT_EQ(ui.Text("edName"), "SEQUENCE1");
    EXPECT_FALSE(Editor(ui).tsPermissions->TabVisible());
    // Counted before the first compile, so that the cancelled one can be shown to leave the list
    // of sequences as it was.
    const int known = Database.Get<TOraSequences>().Count();

    ui.Type("edIncrement", "7").OpenPage("tsDDL");
    EXPECT_TRUE(ui.Find<TDDLFrame>("DDLFrame").GetDDLText().contains("INCREMENT BY 7"));
    TDialogScript dialogs;
    // Rolling back must leave the editor in its state for a new object, with the typed increment
    // kept; the second compile below sends that same 7.
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_EQ(Database.Get<TOraSequences>().Count(), known);

    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRepeat"); });
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith(
        "CREATE SEQUENCE SCOTT.SEQUENCE1 INCREMENT BY 7 NOMAXVALUE NOMINVALUE NOCYCLE CACHE 20 NOORDER"));
    EXPECT_TRUE(Editor(ui).Caption().startsWith("Sequence - [SCOTT.SEQUENCE1]"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.SEQUENCE1"});
    // With the creation done there is nothing left to send, so compiling is off until the next
    // change. The start value is locked because it belongs to the creation of a sequence.
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
    EXPECT_FALSE(ui.IsEnabled("edStartWith"));
    EXPECT_TRUE(Editor(ui).tsPermissions->TabVisible());
    // Comparing addresses proves that the editor is now registered under its new name: opening
    // SCOTT.SEQUENCE1 finds this window and makes no second one.
    EXPECT_EQ(&Open(ObjectKind::Sequence, "SCOTT.SEQUENCE1").Window(), &ui.Window());
}

TEST_F(SequenceEditor, ASynonymIsOfferedOnlyForANewObjectOfAKindThatTakesOneAndHasNone)
{
    Settings.GetEnvPreferences().AutocreateSynonym = true;
    QStringList offered;
    const auto before = routes::ShowNewSynonymFor;
    // The route is a global function, replaced here by one that notes the offer instead of showing
    // a synonym editor.
    routes::ShowNewSynonymFor = [&](const TExplorerObject& target, bool isPublic) {
        offered << target.GetCaption() + (isPublic ? " public" : "");
    };
    // The replacement refers to the local list, so it must be gone when the test ends, even if an
    // assertion leaves early.
    const auto restore = qScopeGuard([&] { routes::ShowNewSynonymFor = before; });
    TDriver sequence = New(ObjectKind::Sequence);
    sequence.Click("aCompile");
    EXPECT_EQ(offered, QStringList{"SCOTT.SEQUENCE1"});
    // Not again for the object that now exists.
    sequence.Type("edCache", "5").Click("aCompile");
    EXPECT_EQ(offered, QStringList{"SCOTT.SEQUENCE1"});

    Settings.GetEnvPreferences().CreatePublicSynonym = true;
    // The synonym is made before its target: SEQUENCE1 is taken, so the next proposed name is
    // SEQUENCE2, and the editor finds a synonym waiting for it. The check of the name below guards
    // this assumption.
    Prepare({"CREATE SYNONYM SCOTT.OLD_NAME FOR SCOTT.SEQUENCE2"});
    TDriver named = New(ObjectKind::Sequence);
    EXPECT_EQ(named.Text("edName"), "SEQUENCE2");
    named.Click("aCompile");
    EXPECT_EQ(offered, QStringList{"SCOTT.SEQUENCE1"}) << "SEQUENCE2 has a synonym already";
    TDriver third = New(ObjectKind::Sequence);
    third.Click("aCompile");
    EXPECT_EQ(offered, (QStringList{"SCOTT.SEQUENCE1", "SCOTT.SEQUENCE3 public"}));

    TDriver synonym = New(ObjectKind::Synonym);
    synonym.Set("cbObjSchema", "SCOTT").Type("edObject", "EMP").Click("aCompile");
    EXPECT_EQ(offered.size(), 2) << "a synonym takes none";
    // With the option off even a new sequence without a synonym brings no offer, so the count
    // stays at 2.
    Settings.GetEnvPreferences().AutocreateSynonym = false;
    New(ObjectKind::Sequence).Click("aCompile");
    EXPECT_EQ(offered.size(), 2);
}

TEST_F(SequenceEditor, TheNameBoxFollowsTheCaseAndTheLongestNameOfTheDatabase)
{
    // Forty letters lie between the two limits: Oracle allows 30 up to 12.1 and 128 from 12.2. The
    // same text is therefore cut to 30 in one case and kept whole in another.
    const QString typed = QString("s").repeated(40);
    const struct {
        bool Upper;
        int Version;
        QString Text;
        QString Kept;
    } cases[]{
        {true, 121020, typed, QString("S").repeated(30)},
        {false, 121020, typed, QString("s").repeated(30)},
        {true, 122000, typed, QString("S").repeated(40)},
        {true, 122000, "\"mixed Case\"", "\"mixed Case\""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Text.toStdString() + " " + std::to_string(test.Version));
        // Both settings are in place before the form opens, so that its name box starts out under
        // them.
        Database.UpperIdent = test.Upper;
        Database.ServerVersion = test.Version;
        TDriver ui = New(ObjectKind::Sequence);
        ui.Type("edName", test.Text);
        EXPECT_EQ(ui.Text("edName"), test.Kept);
        DestroyAllForms();
    }
}

// A caption that would be too long loses its bracketed part as a whole and is not cut in the
// middle.
TEST_F(SequenceEditor, ADatabaseWithALongCaptionIsListedByItsAlias)
{
    // "ABCDEFGHIJKLM [ORCL]" has 20 characters, one more letter makes 21.
    for (const auto& [alias, shown] :
         {std::pair{"ABCDEFGHIJKLM", "ABCDEFGHIJKLM [ORCL]"}, std::pair{"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"}}) {
        Database.Alias = alias;
        TDriver ui = New(ObjectKind::Sequence);
        EXPECT_EQ(Editor(ui).icbDatabases->currentText(), shown);
        ui.Window().close();
    }
}

TEST_F(SequenceEditor, TheOptionToOpenOnTheFirstPageForgetsThePageLeftOpen)
{
    Prepare({"CREATE SEQUENCE SCOTT.S START WITH 5 NOCACHE"});
    for (const bool first : {false, true}) {
        Settings.GetEnvPreferences().AlwaysOpenOnFirstTab = first;
        TDriver before = Open(ObjectKind::Sequence, "SCOTT.S");
        // The DDL page is opened in both rounds, so the page to remember is the same and the
        // option alone decides where the next form starts.
        before.OpenPage("tsDDL");
        ASSERT_TRUE(Editor(before).Close());
        // Without this the next opening could hand back the old window with its page still open,
        // and would prove nothing about what was remembered.
        DestroyAllForms();
        TDriver after = Open(ObjectKind::Sequence, "SCOTT.S");
        EXPECT_EQ(Editor(after).Pages->ActivePage()->objectName(), first ? "tsObject" : "tsDDL");
        ASSERT_TRUE(Editor(after).Close());
        DestroyAllForms();
    }
    // A new object always starts on its first page.
    Settings.GetEnvPreferences().AlwaysOpenOnFirstTab = false;
    TDriver fresh = New(ObjectKind::Sequence);
    EXPECT_EQ(Editor(fresh).Pages->ActivePage()->objectName(), "tsObject");
}

TEST_F(SequenceEditor, RefreshingASequenceDroppedElsewhereSaysSoAndKeepsTheForm)
{
    TDriver ui = OpenSample();
    // The drop goes past the editor, so the form still shows a sequence that the server no longer
    // has.
    Prepare({"DROP SEQUENCE SCOTT.S"});
    TDialogScript dialogs;
    dialogs.ExpectMessage(
        "Sequence 'SCOTT.S' not found in current database.\r\nProbably it has been deleted or renamed from outside.");
    ui.Click("aRefreshObject");
    // The message must really have been shown; without this check a silent refresh would pass too.
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ui.Text("edName"), "S");
    EXPECT_EQ(ui.Text("edCache"), "NOCACHE");
    // Once the list of sequences has been read again without it, a change of it is refused as well.
    Database.Get<TOraSequences>().Refresh();
    // A change is needed first, since an untouched editor has nothing to compile and would not
    // reach the refusal.
    ui.Set("chCycle", true);
    dialogs.ExpectMessage(
        "Sequence 'SCOTT.S' not found in current database.\r\nProbably it has been deleted or renamed from outside.");
    ui.Click("aCompile");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(SequenceEditor, AnUntouchedEditorSendsNothingAndClosesWithoutAQuestion)
{
    TDriver ui = OpenSample();
    EXPECT_EQ(ui.Text("edCache"), "NOCACHE");
    EXPECT_EQ(ui.Text("cbSchema"), "SCOTT");
    // No dialog is queued, because neither call should ask. Both report success although nothing
    // was done: having no change to send is not a failure.
    EXPECT_TRUE(Editor(ui).CloseQuery());
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(SequenceEditor, ARefusedChangeKeepsTheFormAndCanBeCorrectedInTheDialog)
{
    TDriver ui = OpenSample();
    TDialogScript dialogs;
    // The queue follows the order of events. Leaving asks whether to save, Yes starts the compile,
    // the server refuses the cache value "many", and the compile dialog then opens with the error.
    dialogs.ExpectMessage("Sequence 'SCOTT.S' has been changed. Do you wish to save it right now?", ModalResult::Yes);
    dialogs.Expect<TfmCompile>([](TDriver& dialog) {
        EXPECT_TRUE(dialog.Text("mmError").startsWith("ORA-"));
        // Lines count from 0 here, so a value of 0 or more means that the faulty line is marked.
        EXPECT_GE(dialog.Find<TEditFrame>("frmSql").smmEdit->ErrorLine(), 0);
        dialog.Click("buRollback");
    });
    ui.Type("edCache", "many");
    // False tells the caller to stay on this object, since the change was neither saved nor given
    // up. The typed text and the modified state must survive.
    EXPECT_FALSE(Editor(ui).ConfirmLeaveObject(true));
    EXPECT_EQ(ui.Text("edCache"), "many");
    EXPECT_TRUE(Editor(ui).IsModified());

    dialogs.Expect<TfmCompile>([](TDriver& dialog) {
        // The box still holds "many", so the compile below brings the dialog back. What runs then
        // is the text corrected here, not the one built from the form, and the box must afterwards
        // show the 50 read from the server.
        dialog.Find<TEditFrame>("frmSql").SetEditorText("ALTER SEQUENCE SCOTT.S CACHE 50;");
        dialog.Click("buRepeat");
    });
    ui.Click("aCompile");
    EXPECT_EQ(ui.Text("edCache"), "50");
    EXPECT_EQ(Explored.Nodes, QStringList{"update SCOTT.S"});
}

TEST_F(SequenceEditor, EachChangedOptionOfAnExistingSequenceIsSentAndReadBack)
{
    // What the user changes, the clause the change must send, and the state the reopened editor shows.
    struct Case {
        const char* Created;
        const char* Control;
        // Holds a bool for a check box and text for an edit box. Its type decides how the control
        // is set and how it is compared later.
        QVariant Value;
        const char* Clause;
    };
    // Check box rows start from the opposite state, so that setting the box is a real change. The
    // leading blank in the clause matters: " CYCLE" is not found in " NOCYCLE". The bounds 2 and
    // 99 enclose the start value 5, as the server demands.
    const Case cases[] = {
        {"NOCYCLE NOORDER", "chCycle", true, " CYCLE"},
        {"NOCYCLE NOORDER", "chOrder", true, " ORDER"},
        {"CYCLE ORDER MAXVALUE 90", "chCycle", false, " NOCYCLE"},
        {"CYCLE ORDER MAXVALUE 90", "chOrder", false, " NOORDER"},
        {"", "edIncrement", "3", " INCREMENT BY 3"},
        {"", "edMinValue", "2", " MINVALUE 2"},
        {"", "edMaxValue", "99", " MAXVALUE 99"},
        {"", "edCache", "30", " CACHE 30"},
        {"NOKEEP GLOBAL", "chKeep", true, " KEEP"},
        {"NOKEEP GLOBAL", "chSession", true, " SESSION"},
        {"KEEP SESSION", "chKeep", false, " NOKEEP"},
        {"KEEP SESSION", "chSession", false, " GLOBAL"},
    };
    int number = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Control + (" from " + QString(test.Created)).toStdString());
        // A fresh name for each row, SCOTT.S1 to SCOTT.S12, keeps one case from changing the
        // sequence of another.
        const QString name = "SCOTT.S" + QString::number(++number);
        Prepare({"CREATE SEQUENCE " + name + " START WITH 5 NOCACHE " + test.Created});
        {
            TDriver ui = Open(ObjectKind::Sequence, name);
            if (test.Value.typeId() == QMetaType::Bool)
                ui.Set(test.Control, test.Value.toBool());
            else
                ui.Type(test.Control, test.Value.toString());
            ui.Click("aCompile");
            const QStringList sent = Sent();
            // One statement is expected although earlier rounds sent theirs too, so the record is
            // taken anew for this round.
            ASSERT_EQ(sent.size(), 1);
            EXPECT_TRUE(sent[0].startsWith("ALTER SEQUENCE " + name + " ")) << sent[0].toStdString();
            EXPECT_TRUE(sent[0].contains(test.Clause)) << sent[0].toStdString();
            ASSERT_TRUE(Editor(ui).Close());
        }
        // The reopened form has to read its values from the database; the old one would merely
        // show what was typed.
        DestroyAllForms();
        TDriver reopened = Open(ObjectKind::Sequence, name);
        if (test.Value.typeId() == QMetaType::Bool)
            EXPECT_EQ(reopened.IsChecked(test.Control), test.Value.toBool());
        else
            EXPECT_EQ(reopened.Text(test.Control), test.Value.toString());
        ASSERT_TRUE(Editor(reopened).Close());
        DestroyAllForms();
    }
}

TEST_F(SequenceEditor, TheSchemaRenewsAProposedNameButNotATypedOne)
{
    Prepare({"CREATE SEQUENCE SCOTT.SEQUENCE1"});
    TDriver ui = New(ObjectKind::Sequence);
    // SEQUENCE1 is taken in SCOTT, so the proposal moves on to 2. SYSTEM has no such sequence, and
    // the proposal goes back to 1. Once a name is typed, changing the schema leaves it alone.
    EXPECT_EQ(ui.Text("edName"), "SEQUENCE2");
    EXPECT_EQ(ui.Set("cbSchema", "SYSTEM").Text("edName"), "SEQUENCE1");
    EXPECT_EQ(ui.Type("edName", "mine").Set("cbSchema", "SCOTT").Text("edName"), "MINE");

    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Name'.");
    // A blank counts as no name. The editor refuses it before a statement is sent.
    ui.Set("edName", " ").Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(SequenceEditor, IdentityOptionsGoThroughTheirText)
{
    TDriver ui = New(ObjectKind::Sequence);
    auto& frame = ui.Find<TIdentityFrame>("frmIdentity");
    // The unknown ODD and the MAX_VALUE without a colon are dropped. KEEP_VALUE is accepted but
    // left out of the text while the server version does not know it, and it comes back once the
    // version is raised. A cache size of 0 stands for NOCACHE.
    frame.SetOptionsText("START WITH: 3, CACHE_SIZE: 0, ODD: 1, MAX_VALUE, CYCLE_FLAG: Y, KEEP_VALUE: Y");
    frame.SetServerVersion(Oracle12c);
    EXPECT_EQ(frame.GetOptionsText(), "START WITH: 3,CYCLE_FLAG: Y,CACHE_SIZE: 0");
    // Keep and Session come with the releases above 12.0 only.
    EXPECT_FALSE(frame.chKeep->isVisibleTo(&frame) || frame.chSession->isVisibleTo(&frame));
    frame.SetServerVersion(Oracle12c + 1);
    EXPECT_TRUE(frame.chKeep->isVisibleTo(&frame) && frame.chSession->isVisibleTo(&frame));
    EXPECT_TRUE(frame.GetOptionsText().endsWith("KEEP_VALUE: Y"));
    // Only the cache knows NOCACHE; elsewhere it is a value like any other, for the server to judge.
    frame.SetOptionsText("START WITH: NOCACHE, CACHE_SIZE: nocache");
    EXPECT_TRUE(frame.GetOptionsText().startsWith("START WITH: NOCACHE,CYCLE_FLAG: Y,CACHE_SIZE: 0"));
    // DEFAULT in any case and blanks leave a value unset.
    frame.SetOptionsText("START WITH: default, INCREMENT BY: Default , MAX_VALUE: 9, CACHE_SIZE: DEFAULT");
    EXPECT_TRUE(frame.GetOptionsText().startsWith("MAX_VALUE: 9,CYCLE_FLAG: Y"))
        << frame.GetOptionsText().toStdString();
    // A flag is set by exactly "Y" and cleared by anything else.
    frame.SetOptionsText("CYCLE_FLAG: N, ORDER_FLAG: y, KEEP_VALUE: YES, SESSION_FLAG: Y");
    EXPECT_FALSE(frame.chCycle->isChecked() || frame.chOrder->isChecked() || frame.chKeep->isChecked());
    EXPECT_TRUE(frame.chSession->isChecked());
    // Each option of the dictionary fills its own box.
    frame.SetOptionsText("START WITH: 10, INCREMENT BY: 2, MIN_VALUE: 5, MAX_VALUE: 1000, CACHE_SIZE: 20");
    for (const auto& [box, value] : {std::pair{frame.edStartWith, "10"},
                                     {frame.edIncrement, "2"},
                                     {frame.edMinValue, "5"},
                                     {frame.edMaxValue, "1000"},
                                     {frame.edCache, "20"}})
        EXPECT_EQ(box->currentText(), value) << box->objectName().toStdString();
    // Written back in the order of the dictionary's own text.
    EXPECT_EQ(frame.GetOptionsText(),
              "START WITH: 10,INCREMENT BY: 2,MAX_VALUE: 1000,MIN_VALUE: 5,CACHE_SIZE: 20,SESSION_FLAG: Y");
}

TEST_F(SequenceEditor, TheDefaultSchemaRowCreatesTheSequenceInTheUsersOwnSchema)
{
    TDriver ui = New(ObjectKind::Sequence);
    // This row is a choice, not a schema name. It must be resolved to the user's own schema in the
    // preview, in the statement sent and in the key of the object, or the later lookup would miss
    // it.
    ui.Set("cbSchema", "< Default >");
    EXPECT_THAT(DDL(ui), Contains("CREATE SEQUENCE SCOTT.SEQUENCE1"));
    ui.Click("aCompile");
    const QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_THAT(sent[0], Contains("CREATE SEQUENCE SCOTT.SEQUENCE1"));
    EXPECT_EQ(Editor(ui).GetObjectKey().Owner, "SCOTT");
}

TEST_F(SequenceEditor, AUserMadeElsewhereJoinsTheSchemasOfANewSequenceAndTheChoiceStays)
{
    TDriver ui = New(ObjectKind::Sequence);
    ui.Set("cbSchema", "SYSTEM");
    Prepare({"CREATE USER NEWBIE IDENTIFIED BY x"});
    // The user is created past the editor, which hears of it through this notice. The owner is
    // empty because a user belongs to no schema.
    Editor(ui).ObjectChanged({.Object = TObjectKey(&Database, ObjectKind::User, "NEWBIE", QString())});
    // findText gives -1 for a missing entry. Adding to the list must not reset the selection,
    // hence the check that SYSTEM is still chosen.
    EXPECT_GE(ui.Find<QComboBox>("cbSchema").findText("NEWBIE"), 0);
    EXPECT_EQ(ui.Text("cbSchema"), "SYSTEM");
}

TEST_F(SequenceEditor, TheNameTakesWhatTheServerAllowsAndKeepsTheCaseOfAQuotedOne)
{
    // The constructor takes the length first, so the first row types forty letters and expects
    // thirty capitals. A quoted name keeps its quotes, its blank and its case.
    const std::tuple<int, QString, QString> cases[]{{121020, QString(40, 'q'), QString(30, 'Q')},
                                                    {122010, QString(40, 'q'), QString(40, 'Q')},
                                                    {121020, "\"Mixed Case\"", "\"Mixed Case\""}};
    for (const auto& [version, typed, shown] : cases) {
        Database.ServerVersion = version;
        TDriver ui = New(ObjectKind::Sequence);
        EXPECT_EQ(ui.Type("edName", typed).Text("edName"), shown) << version << " " << typed.toStdString();
    }
}

using GalleryEditors = TEditorTest;

TEST_F(GalleryEditors, Sequence)
{
    Prepare({"CREATE SEQUENCE SCOTT.ORDER_NO START WITH 1000"});
    SavePages(Sized(Open(ObjectKind::Sequence, "SCOTT.ORDER_NO").Window()), "editors-sequence");
    // Declared before the dialog that is given a reference to it, so it is destroyed after the
    // dialog.
    const auto script = Database.CreateScript();
    const auto dialog = CreateForm<TfmCompile>(Database, *script, "ALTER SEQUENCE SCOTT.ORDER_NO\r\n  CACHE many;");
    // The statement runs before the picture is taken. CACHE takes a number, so "many" is refused
    // and the dialog is pictured with an error.
    dialog->ExecuteSQL();
    SavePicture(*dialog, "editors-compile");
}

} // namespace
} // namespace quillon::test
