/*
 * Drives the editor windows for Java objects, operators and index types as a user would, and
 * compares the Oracle statements they send with the text expected. A typical test sets up the
 * server with Prepare, opens a window with New or Open, fills it through a TDriver or its own
 * controls, clicks aCompile and reads Sent(). Sent() hands over what was sent since it was last
 * read, so an empty list means that the steps in between sent nothing. Answers to dialogs and
 * expected messages go into a TDialogScript before the click that raises them. The last tests run
 * the statements through an outside grammar, try older server versions and save pictures of the
 * windows.
 */
#include "controls/support/gallery.h"
#include "editors/extensions/index_type_editor.h"
#include "editors/extensions/operator_editor.h"
#include "editors/framework/select_object_dialog.h"
#include "editors/java/java_editors.h"
#include "editors/support/editor_test.h"
#include "metadata/support/grammar.h"
#include "settings/app_settings.h"
#include "settings/object_templates.h"

#include <Qsci/qsciscintilla.h>

namespace quillon::test {
namespace {

using ::testing::ElementsAre;

// The suites below are aliases of this one fixture, so each of them can call Bind while its tests
// are still reported under a suite name of their own.
class TExtensionTest : public TEditorTest {
protected:
    /// The binding dialog, answered with these argument types, return type and function.
    static void Bind(TDialogScript& dialogs, const QStringList& arguments, const QString& returned,
                     const QString& function)
    {
        // Captures by copy, because the answer runs only when the dialog opens, after Bind has
        // returned and the temporary lists and strings given to it are gone. A capture by
        // reference would read dead objects.
        dialogs.Expect<TfmOperatorBind>([=](TDriver& dialog) {
            auto& form = dynamic_cast<TfmOperatorBind&>(dialog.Window());
            // Types are picked in the order given, and that order is the binding's signature:
            // NUMBER then VARCHAR2 gives "NUMBER, VARCHAR2".
            for (const QString& argument : arguments)
                form.frmArguments->SelectItemByCaption(argument);
            form.cbReturnType->setEditText(returned);
            dialog.Type("edFuncName", function).Click("buOK");
        });
    }
};

using JavaEditors = TExtensionTest;

// Follows one source through its life in a single window: created, opened again, left without a
// change, then replaced with a resolver. The second compile must say CREATE OR REPLACE, since the
// window now stands for a stored object.
TEST_F(JavaEditors, CreateAndReplaceASource)
{
    TDriver ui = New(ObjectKind::JavaSource);
    auto& editor = dynamic_cast<TfmJavaSourceView&>(ui.Window());
    EXPECT_EQ(ui.Text("edName"), "JAVASOURCE1");
    // The force box stays hidden until the source exists and appears after the first compile, as
    // checked below.
    EXPECT_FALSE(ui.IsShown("cbForce"));
    EXPECT_THAT(editor.GetJavaText(), Contains("public class"));
    // The text mixes a line break, an apostrophe and letters outside ASCII. The body of a Java
    // source is not a quoted literal, so the apostrophe must reach the server single, not doubled.
    editor.seJavaEdit->setText("public class Hi {\r\n  // it's €5 for Zoë\r\n}");
    ui.Click("cbAutoCompile").Click("aCompile");
    // Sent() gives each run of white space as one space, which is why the line break and the
    // indent are missing here. That the editor's own text keeps them is checked separately below.
    EXPECT_THAT(Sent(), ElementsAre("CREATE AND COMPILE JAVA SOURCE NAMED SCOTT.JAVASOURCE1 AS public class Hi { // "
                                    "it's €5 for Zoë }"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.JAVASOURCE1"});
    // Name and schema are locked once the source is stored, so a later compile can't be aimed at
    // another object.
    EXPECT_FALSE(ui.IsEnabled("edName"));
    EXPECT_FALSE(ui.IsEnabled("cbSchema"));
    EXPECT_TRUE(ui.IsShown("cbForce"));
    EXPECT_EQ(editor.GetJavaText(), "public class Hi {\r\n  // it's €5 for Zoë\r\n}");

    // Compares addresses: opening the object just created must bring back the same window, not a
    // second one on the same source.
    EXPECT_EQ(&Open(ObjectKind::JavaSource, "SCOTT.JAVASOURCE1").Window(), &ui.Window());
    // No message is scripted here, so closing must be allowed without a question, and the empty
    // list that follows shows that nothing was sent for it.
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
    editor.seJavaEdit->setText("public class Hi {}");
    ui.Type("edResolver", "((* SCOTT)(* PUBLIC))").Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE OR REPLACE AND COMPILE JAVA SOURCE NAMED SCOTT.JAVASOURCE1 RESOLVER ((* "
                                    "SCOTT)(* PUBLIC)) AS public class Hi {}"));
}

// Checks how the two boxes map to words of the statement: the compile box adds AND COMPILE, and an
// unticked force box adds NOFORCE. Both unticked is not among the cases because the window doesn't
// allow it.
TEST_F(JavaEditors, ForceAndCompileOfAnExistingSourceEachReachTheStatement)
{
    TDriver ui = New(ObjectKind::JavaSource);
    auto& editor = dynamic_cast<TfmJavaSourceView&>(ui.Window());
    editor.seJavaEdit->setText("public class Hi {}");
    ui.Click("aCompile");
    // Throws away the CREATE statement, so that each round below finds just its own statement in
    // the list.
    Sent();
    const struct {
        bool Force;
        bool Compile;
        const char* Start;
    } cases[] = {{true, false, "CREATE OR REPLACE JAVA SOURCE NAMED"},
                 {false, true, "CREATE OR REPLACE AND COMPILE NOFORCE JAVA SOURCE NAMED"},
                 {true, true, "CREATE OR REPLACE AND COMPILE JAVA SOURCE NAMED"}};
    int round = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Start);
        // The box left ticked is set first, as one of the two always stays ticked.
        if (test.Force)
            ui.Set("cbForce", true).Set("cbAutoCompile", test.Compile);
        else
            ui.Set("cbAutoCompile", true).Set("cbForce", false);
        // The class body differs each time, "int round1;" then "int round2;", so every compile has
        // a changed text to send and the result doesn't hang on whether a box alone counts as a
        // change.
        editor.seJavaEdit->setText(QString("public class Hi { int round%1; }").arg(++round));
        ui.Click("aCompile");
        const QStringList sent = Sent();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_TRUE(sent[0].startsWith(test.Start)) << sent[0];
    }
}

// The two boxes depend on each other: at least one stays ticked. The clicks go through the rule in
// both directions, from force to compile and back to where the window started.
TEST_F(JavaEditors, KeepForceOrAutoCompileTicked)
{
    TDriver ui = New(ObjectKind::JavaClass);
    EXPECT_TRUE(ui.IsChecked("cbForce"));
    EXPECT_FALSE(ui.IsChecked("cbAutoCompile"));
    // Unticking the only ticked box ticks the other one, and the box clicked stays unticked.
    ui.Click("cbForce");
    EXPECT_FALSE(ui.IsChecked("cbForce"));
    EXPECT_TRUE(ui.IsChecked("cbAutoCompile"));
    ui.Click("cbAutoCompile");
    EXPECT_TRUE(ui.IsChecked("cbForce"));
    EXPECT_FALSE(ui.IsChecked("cbAutoCompile"));
}

// A resource is read by the server from a file in a directory object, so the window sends a BFILE
// reference instead of a text. Covers the refusal, the quoting of the file name and the locked
// state after creation.
TEST_F(JavaEditors, LoadAResourceFromAFileWhoseNameHasAQuote)
{
    // The directory has to exist before the window opens to be among its choices. Statements run
    // by Prepare don't show up in Sent(), as the empty list checked below relies on.
    Prepare({"CREATE DIRECTORY JDIR AS '/srv/java'"});
    TDriver ui = New(ObjectKind::JavaResource);
    EXPECT_EQ(ui.Text("edName"), "JAVARESOURCE1");
    TDialogScript dialogs;
    // Both fields are still empty here, and for a resource the file name is the one reported.
    dialogs.ExpectMessage("There is an error in entry field 'Server file name'.");
    ui.Click("aCompile");
    EXPECT_EQ(Sent(), QStringList());
    ui.Set("cbDirectory", "JDIR").Type("edFilename", "it's.properties").Click("aCompile");
    // Inside the literal the apostrophe is doubled, it's.properties becoming 'it''s.properties',
    // while the directory is an identifier and goes in without quotes.
    EXPECT_THAT(Sent(), ElementsAre("CREATE JAVA RESOURCE NAMED SCOTT.JAVARESOURCE1 USING BFILE (JDIR, "
                                    "'it''s.properties')"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.JAVARESOURCE1"});
    // Once created, the resource can't be edited in this window, so each of its fields must be
    // disabled.
    for (const char* field : {"edName", "edFilename", "cbDirectory", "edResolver", "cbSchema"})
        EXPECT_FALSE(ui.IsEnabled(field)) << field;
    auto& editor = dynamic_cast<TfmJavaResourceView&>(ui.Window());
    // Creation has to clear the modified state too, or closing would raise a question that no
    // script answers.
    EXPECT_FALSE(editor.IsModified());
    EXPECT_FALSE(editor.tsDDL->TabVisible());
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
}

// Makes the round trip through the server: the file name is quoted when sent, and the window that
// reads the stored object back must undo that and show it's.properties with one apostrophe.
TEST_F(JavaEditors, AStoredResourceOrClassShowsItsDirectoryAndItsFileWithoutQuotes)
{
    Prepare({"CREATE DIRECTORY JDIR AS '/srv/java'"});
    for (const auto& [kind, file] :
         {std::pair{ObjectKind::JavaResource, "it's.properties"}, {ObjectKind::JavaClass, "lib/Tool.class"}}) {
        TDriver ui = New(kind);
        ui.Set("cbDirectory", "JDIR").Type("edFilename", file).Click("aCompile");
        // Opened again below from what the server holds, not from this window.
        ui.Window().close();
    }
    // Confirms that both objects were really created and empties the list, so that the last check
    // covers only the windows opened again.
    ASSERT_EQ(Sent().size(), 2);
    // The class is looked up as Tool although its file was lib/Tool.class: folder and extension
    // are no part of its name.
    for (const auto& [kind, name, file] : {std::tuple{ObjectKind::JavaResource, "JAVARESOURCE1", "it's.properties"},
                                           {ObjectKind::JavaClass, "Tool", "lib/Tool.class"}}) {
        // The key is built from its parts, so the mixed case of Tool needs no quoting as it would
        // in a written name.
        TDriver ui = Open(TObjectKey(&Database, kind, name, "SCOTT"));
        EXPECT_EQ(ui.Text("cbDirectory"), "JDIR") << name;
        EXPECT_EQ(ui.Text("edFilename"), file) << name;
        // Filling the fields from the server must not count as a change by the user.
        EXPECT_TRUE(dynamic_cast<TfmJavaFileView&>(ui.Window()).CloseQuery());
    }
    EXPECT_EQ(Sent(), QStringList());
}

// The name of a class comes from the class file, so the window shows the name read-only, hides the
// schema and sends a statement without a NAMED clause.
TEST_F(JavaEditors, AClassIsNamedByItsFileInTheUsersSchema)
{
    Prepare({"CREATE DIRECTORY JDIR AS '/srv/java'"});
    TDriver ui = New(ObjectKind::JavaClass, "");
    EXPECT_FALSE(ui.IsShown("cbSchema"));
    EXPECT_FALSE(ui.IsEnabled("edName"));
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Directory'.");
    // The compile is refused for the missing directory, yet the name is filled in already: it
    // follows the file name as it is typed and doesn't wait for the statement.
    ui.Type("edFilename", "lib/Tool.class").Click("aCompile");
    EXPECT_EQ(Sent(), QStringList());
    EXPECT_EQ(ui.Text("edName"), "Tool");
    ui.Set("cbDirectory", "JDIR").Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE JAVA CLASS USING BFILE (JDIR, 'lib/Tool.class')"));
    // The node must carry the name in the case of the file, Tool and not TOOL, as Java names are
    // case sensitive and the explorer would otherwise show an object that isn't there.
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.Tool"});
    EXPECT_FALSE(ui.IsEnabled("cbForce"));
}

// Leaves out one field at a time, then both, for each of the two kinds. A refusal must name the
// field, send nothing and move the focus to the field to be filled.
TEST_F(JavaEditors, AResourceOrAClassNeedsBothItsDirectoryAndItsFile)
{
    Prepare({"CREATE DIRECTORY JDIR AS '/srv/java'"});
    const struct {
        ObjectKind Kind;
        const char* Directory;
        const char* File;
        const char* Refused;
    } cases[] = {{ObjectKind::JavaResource, "", "a.txt", "Directory"},
                 {ObjectKind::JavaResource, "JDIR", "", "Server file name"},
                 {ObjectKind::JavaClass, "", "B.class", "Directory"},
                 {ObjectKind::JavaClass, "JDIR", "", "Server file name"},
                 // With neither, a class asks for the directory first and a resource for the file.
                 {ObjectKind::JavaClass, "", "", "Directory"},
                 {ObjectKind::JavaResource, "", "", "Server file name"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Refused);
        TDriver ui = New(test.Kind);
        // An empty entry in the table means that the directory box is left as the window opened
        // it.
        if (*test.Directory)
            ui.Set("cbDirectory", test.Directory);
        ui.Type("edFilename", test.File);
        TDialogScript dialogs;
        dialogs.ExpectMessage(QString("There is an error in entry field '%1'.").arg(test.Refused));
        ui.Click("aCompile");
        EXPECT_EQ(Sent(), QStringList());
        // The table holds the caption used in the message, which is turned here into the name of
        // the control: "Directory" into cbDirectory, otherwise edFilename.
        EXPECT_EQ(ui.FocusedName(), QString(test.Refused) == "Directory" ? "cbDirectory" : "edFilename");
    }
}

// Covers the statement with AND COMPILE for a class, and a file name with outer blanks, two
// folders and an extension in capitals.
TEST_F(JavaEditors, AClassIsCompiledWhenAskedAndThenShowsItsBoxesReadOnly)
{
    Prepare({"CREATE DIRECTORY JDIR AS '/srv/java'"});
    TDriver ui = New(ObjectKind::JavaClass, "");
    ui.Set("cbDirectory", "JDIR").Type("edFilename", " lib/deep/Tool.CLASS ");
    // Blanks, folders and extension are stripped for the name, the extension in any case: "
    // lib/deep/Tool.CLASS " gives Tool. The literal sent below still holds the file name exactly
    // as typed, blanks included.
    EXPECT_EQ(ui.Text("edName"), "Tool");
    ui.Click("cbAutoCompile").Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE AND COMPILE JAVA CLASS USING BFILE (JDIR, ' lib/deep/Tool.CLASS ')"));
    for (const char* box : {"cbForce", "cbAutoCompile", "cbDirectory", "edFilename", "edResolver"})
        EXPECT_FALSE(ui.IsEnabled(box)) << box;
}

// Runs the same steps on both kinds, as they share the base TfmJavaFileView. The resolver goes
// before USING in both statements, and only the resource has a NAMED clause.
TEST_F(JavaEditors, AResourceOrAClassOffersEveryDirectoryAndSendsItsResolver)
{
    Prepare({"CREATE DIRECTORY JDIR AS '/srv/java'"});
    const std::pair<ObjectKind, const char*> cases[]{
        {ObjectKind::JavaResource,
         "CREATE JAVA RESOURCE NAMED SCOTT.JAVARESOURCE1 RESOLVER ((* PUBLIC)) USING BFILE (DATA_PUMP_DIR, 'A.class')"},
        {ObjectKind::JavaClass, "CREATE JAVA CLASS RESOLVER ((* PUBLIC)) USING BFILE (DATA_PUMP_DIR, 'A.class')"}};
    for (const auto& [kind, statement] : cases) {
        TDriver ui = New(kind);
        auto& box = *dynamic_cast<TfmJavaFileView&>(ui.Window()).cbDirectory;
        QStringList names;
        for (int row = 0; row < box.count(); ++row)
            names << box.itemText(row);
        // DATA_PUMP_DIR was not made by this test: the server has it already. The list must show
        // it next to the new one, in this order.
        EXPECT_EQ(names, (QStringList{"DATA_PUMP_DIR", "JDIR"}));
        // The resolver is typed with a blank on either side, and the statements expected above
        // hold it trimmed, unlike a file name, which is sent as typed.
        ui.Set("cbDirectory", "DATA_PUMP_DIR").Type("edFilename", "A.class").Type("edResolver", " ((* PUBLIC)) ");
        ui.Click("aCompile");
        EXPECT_THAT(Sent(), ElementsAre(statement));
    }
}

// A stored source shows the text held by the server, while a new one starts from the template in
// the settings with its placeholders filled in.
TEST_F(JavaEditors, AStoredSourceShowsItsTextAndANewOneFillsTheNamesOfTheTemplate)
{
    TDriver stored = Open(ObjectKind::JavaSource, "SYSTEM.\"Hello\"");
    auto& editor = dynamic_cast<TfmJavaSourceView&>(stored.Window());
    // The semicolon stands inside a Java string, so a reader that ended the statement at the first
    // semicolon would cut the text short here.
    EXPECT_THAT(editor.GetJavaText(), Contains("return \"Hello; world\";"));
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());

    // A reference into the application's settings, which outlive this test. The old text is kept
    // and put back at the end. The check in between is an EXPECT, which goes on after a failure;
    // an ASSERT would return and leave the changed template to later tests.
    auto& body = GetOraAppSettings().GetTemplates().JavaSourceTemplate.Body;
    const QString kept = body;
    // Must be set before New, which fills the template on opening: [Schema] becomes SCOTT and
    // [Name] becomes JAVASOURCE1.
    body = "// [Schema]\r\npublic class [Name] {}";
    TDriver fresh = New(ObjectKind::JavaSource);
    EXPECT_EQ(dynamic_cast<TfmJavaSourceView&>(fresh.Window()).GetJavaText(),
              "// SCOTT\r\npublic class JAVASOURCE1 {}");
    body = kept;
}

// The resolver is part of the statement but not of the Java text, so a change to it alone must
// mark the window as modified and send the source again with its stored text.
TEST_F(JavaEditors, AResolverTypedAloneIsSent)
{
    TDriver ui = Open(ObjectKind::JavaSource, "SYSTEM.\"Hello\"");
    ui.Type("edResolver", "((* PUBLIC))");
    EXPECT_TRUE(dynamic_cast<TfmJavaSourceView&>(ui.Window()).IsModified());
    ui.Click("aCompile");
    const QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    // The name keeps its quotes because it has lower case letters; without them Oracle would look
    // for HELLO.
    EXPECT_THAT(sent[0], Contains("JAVA SOURCE NAMED SYSTEM.\"Hello\" RESOLVER ((* PUBLIC)) AS public class Hello {"));
}

using OperatorEditor = TExtensionTest;

// Takes an operator from an empty window through creation to a change of its bindings. A stored
// operator is changed by one ALTER for each binding added or dropped, not by a new CREATE.
TEST_F(OperatorEditor, CreatesAnOperatorAndChangesItsBindings)
{
    TDriver ui = New(ObjectKind::Operator);
    auto& editor = dynamic_cast<TfmOperatorView&>(ui.Window());
    EXPECT_EQ(ui.Text("edName"), "OPERATOR1");
    // An operator without bindings is not valid in Oracle, so the compile is stopped in the
    // window.
    ExpectCompileRefused(ui, "Bindings:");
    {
        TDialogScript dialogs;
        // The function is typed without a schema and in lower case. The row and the statement put
        // the schema in front and leave the case as it is: SCOTT.dist.
        Bind(dialogs, {"NUMBER", "VARCHAR2"}, "NUMBER", "dist");
        ui.Click("aAddBinding");
    }
    ASSERT_EQ(editor.tlBindings->Count(), 1);
    EXPECT_EQ(editor.tlBindings->Node(0)->Text(), "NUMBER, VARCHAR2");
    EXPECT_EQ(editor.tlBindings->Node(0)->Text(TfmOperatorView::ColUsing), "SCOTT.dist");
    ui.Click("aCompile");
    EXPECT_THAT(
        Sent(),
        ElementsAre("CREATE OPERATOR SCOTT.OPERATOR1 BINDING (NUMBER, VARCHAR2) RETURN NUMBER USING SCOTT.dist"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.OPERATOR1"});
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());

    {
        TDialogScript dialogs;
        // The list must not become empty, so deleting the only row is refused and the count below
        // stays at 1.
        dialogs.ExpectMessage("Operator must contain at least one binding");
        editor.tlBindings->SetFocusedNode(editor.tlBindings->Node(0));
        ui.Click("aDeleteBinding");
    }
    EXPECT_EQ(editor.tlBindings->Count(), 1);
    {
        TDialogScript dialogs;
        Bind(dialogs, {"DATE"}, "NUMBER", "DIST_D");
        ui.Click("aAddBinding");
    }
    // With the DATE row added there are two, so the first one can be deleted now.
    editor.tlBindings->SetFocusedNode(editor.tlBindings->Node(0));
    ui.Click("aDeleteBinding").Click("aCompile");
    // ADD goes ahead of DROP, so the operator holds two bindings for a moment instead of none.
    // ElementsAre compares the order as well as the texts.
    EXPECT_THAT(Sent(),
                ElementsAre("ALTER OPERATOR SCOTT.OPERATOR1 ADD BINDING (DATE) RETURN NUMBER USING SCOTT.DIST_D",
                            "ALTER OPERATOR SCOTT.OPERATOR1 DROP BINDING (NUMBER, VARCHAR2)"));
    ASSERT_EQ(editor.tlBindings->Count(), 1);
    EXPECT_EQ(editor.tlBindings->Node(0)->Text(), "DATE");
}

// The primary operator is looked up when compiling, before anything is sent. After the refusal the
// window stays modified, so the user's row isn't taken for saved.
TEST_F(OperatorEditor, RefusesABindingAncillaryToAMissingOperator)
{
    TDriver ui = New(ObjectKind::Operator);
    auto& editor = dynamic_cast<TfmOperatorView&>(ui.Window());
    // Adds the row without the binding dialog, whose list of operators would not offer
    // SYSTEM.NOPE.
    editor.AddRow({.ArgumentTypes = {"NUMBER"},
                   .ReturnType = "NUMBER",
                   .FunctionName = "F",
                   .Kind = BindingImplementation::Ancillary,
                   .PrimaryOperator = "SYSTEM.NOPE"});
    EXPECT_EQ(editor.tlBindings->Node(0)->Text(TfmOperatorView::ColKind), "ANCILLARY");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Primary operator not found");
    ui.Click("aCompile");
    EXPECT_EQ(Sent(), QStringList());
    EXPECT_TRUE(editor.IsModified());
}

// Looks first at the lists of a dialog that is never shown, then runs a second one through its
// checks and reads the row that it returns.
TEST_F(OperatorEditor, TheBindingDialogListsEachBuiltInTypeOnceAndChecksItsFields)
{
    TfmOperatorBind dialog(Database, "OPERATOR1");
    EXPECT_TRUE(dialog.rbDefault->isChecked());
    const QStringList types = dialog.frmArguments->AvailableCaptions();
    for (const char* type : {"CHAR", "NCHAR", "FLOAT"})
        EXPECT_EQ(types.count(type), 1) << type;
    // Choosing a schema adds its object types to the offer, with the schema in front of the name.
    dialog.cbTypeSchema->setCurrentText("SYSTEM");
    EXPECT_TRUE(dialog.frmArguments->AvailableCaptions().contains("SYSTEM.ADDRESS_T"));

    TDialogScript dialogs;
    // Runs inside ShowOperatorBindDialog below, so the row can be checked only after that call
    // returns.
    dialogs.Expect<TfmOperatorBind>([](TDriver& ui) {
        auto& form = dynamic_cast<TfmOperatorBind&>(ui.Window());
        form.frmArguments->SelectItemByCaption("DATE");
        form.cbReturnType->setEditText("NUMBER");
        // The kind chosen decides which fields are in use: an ancillary binding needs an operator,
        // not a scan context.
        ui.Type("edFuncName", "F").Click("rbAncillary");
        EXPECT_TRUE(ui.IsEnabled("cbAncName"));
        EXPECT_FALSE(ui.IsEnabled("cbScanContext"));
        // A second script for the messages raised while the dialog itself is still being answered
        // by the outer one.
        TDialogScript inner;
        inner.ExpectMessage("There is an error in entry field 'Ancillary operator schema'.");
        ui.Click("buOK");
        // A refused OK must leave the dialog open. The ASSERT returns from this lambda only, not
        // from the test.
        ASSERT_TRUE(ui.IsOpen());
        ui.Set("cbAncSchema", "SYSTEM");
        // The schema is checked before the operator, so this message comes only once the schema is
        // filled.
        inner.ExpectMessage("There is an error in entry field 'Ancillary operator'.");
        ui.Click("buOK");
        ASSERT_TRUE(ui.IsOpen());
        ui.Set("cbAncName", "RESEMBLES").Click("buOK");
    });
    TOperatorBindingRow row;
    ASSERT_TRUE(ShowOperatorBindDialog(row, Database, "OPERATOR1"));
    EXPECT_EQ(row.Kind, BindingImplementation::Ancillary);
    // Two boxes, schema and operator, are joined into one qualified name in the row.
    EXPECT_EQ(row.PrimaryOperator, "SYSTEM.RESEMBLES");
    EXPECT_EQ(row.ArgumentTypes, QStringList{"DATE"});
}

// Leaves out one field in each case. A text of blanks counts as missing, both for the function and
// for the return type.
TEST_F(OperatorEditor, TheBindingDialogRefusesAMissingOrBlankTypeOrFunction)
{
    struct Case {
        const char* Argument;
        const char* ReturnType;
        const char* Function;
        const char* Refused; // empty: the arguments' group
    };
    for (const Case& test : {Case{"DATE", "NUMBER", "   ", "Implementation object name"},
                             Case{"DATE", "NUMBER", "", "Implementation object name"},
                             Case{"DATE", "  ", "F", "Return type"}, Case{"", "NUMBER", "F", ""}}) {
        SCOPED_TRACE(test.Refused);
        TDialogScript dialogs;
        dialogs.Expect<TfmOperatorBind>([&](TDriver& ui) {
            auto& form = dynamic_cast<TfmOperatorBind&>(ui.Window());
            if (*test.Argument)
                form.frmArguments->SelectItemByCaption(test.Argument);
            form.cbReturnType->setEditText(test.ReturnType);
            ui.Type("edFuncName", test.Function);
            // The arguments have no caption of their own in the table, so the title of their group
            // is read from the form and expected in the message.
            const QString field = *test.Refused ? QString(test.Refused) : form.gbArguments->title();
            TDialogScript inner;
            inner.ExpectMessage(QString("There is an error in entry field '%1'.").arg(field));
            ui.Click("buOK");
            EXPECT_TRUE(ui.IsOpen());
            // The refused dialog has to be closed by hand, or the call that shows it would not
            // return. Cancel is also what makes that call return false.
            ui.Click("buCancel");
        });
        TOperatorBindingRow row;
        EXPECT_FALSE(ShowOperatorBindDialog(row, Database, "OPERATOR1"));
    }
}

// In a Qt dialog the Return key normally presses the default button. Here it must leave the dialog
// open, and only the click on OK closes it.
TEST_F(OperatorEditor, EnterInTheFunctionNameDoesNotCloseTheBindingDialog)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOperatorBind>([](TDriver& ui) {
        auto& form = dynamic_cast<TfmOperatorBind&>(ui.Window());
        form.frmArguments->SelectItemByCaption("DATE");
        form.cbReturnType->setEditText("NUMBER");
        ui.Type("edFuncName", "F").Focus("edFuncName").Press("Return");
        ASSERT_TRUE(ui.IsOpen());
        ui.Click("buOK");
    });
    TOperatorBindingRow row;
    ASSERT_TRUE(ShowOperatorBindDialog(row, Database, "OPERATOR1"));
    // Only the end is compared, so the test doesn't depend on the schema that the dialog puts in
    // front.
    EXPECT_TRUE(row.FunctionName.endsWith(".F")) << row.FunctionName;
}

// A binding with index context needs an object type as its scan context. The test goes from the
// refusal without one to the row and the statement, where scan type and return type both carry
// their schema.
TEST_F(OperatorEditor, AContextBindingNeedsItsScanTypeAndShowsAndSendsItWithAQualifiedReturnType)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOperatorBind>([](TDriver& ui) {
        auto& form = dynamic_cast<TfmOperatorBind&>(ui.Window());
        ASSERT_TRUE(form.frmArguments->SelectItemByCaption("DATE"));
        // A chosen type leaves the types on offer, and comes back when it is removed.
        EXPECT_FALSE(form.frmArguments->AvailableCaptions().contains("DATE"));
        EXPECT_EQ(form.frmArguments->SelectedCaptions(), QStringList{"DATE"});
        // Typed with its schema, as an object type is known by its bare name only to its owner.
        form.cbReturnType->setEditText("SYSTEM.ADDRESS_T");
        // HR has no object types to scan with.
        ui.Type("edFuncName", "F").Click("rbContext").Set("cbScanSchema", "HR");
        {
            TDialogScript inner;
            inner.ExpectMessage("There is an error in entry field 'Scan context'.");
            ui.Click("buOK");
        }
        ASSERT_TRUE(ui.IsOpen());
        // Set in this order because the types on offer in cbScanContext depend on the schema
        // chosen in cbScanSchema.
        ui.Set("cbScanSchema", "SYSTEM").Set("cbScanContext", "ADDRESS_T").Click("buOK");
    });
    TDriver ui = New(ObjectKind::Operator);
    ui.Click("aAddBinding");
    auto& editor = dynamic_cast<TfmOperatorView&>(ui.Window());
    ASSERT_EQ(editor.tlBindings->Count(), 1);
    // For a context binding the implementation column shows the scan type, not the function.
    EXPECT_EQ(editor.tlBindings->Node(0)->Text(TfmOperatorView::ColImplementation), "SYSTEM.ADDRESS_T");
    EXPECT_EQ(editor.tlBindings->Node(0)->Text(TfmOperatorView::ColKind), "CONTEXT");
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE OPERATOR SCOTT.OPERATOR1 BINDING (DATE) RETURN SYSTEM.ADDRESS_T WITH INDEX "
                                    "CONTEXT, SCAN CONTEXT SYSTEM.ADDRESS_T USING SCOTT.F"));
}

// Three bindings added one after the other must all end up in one CREATE, in the order of the
// list, with the word BINDING once and commas between them.
TEST_F(OperatorEditor, EachBindingAddedBeforeTheFirstCompileIsSent)
{
    TDriver ui = New(ObjectKind::Operator);
    for (const auto& [type, function] : {std::pair{"NUMBER", "F"}, {"DATE", "G"}, {"VARCHAR2", "H"}}) {
        // Each round has its own script, since each click on aAddBinding opens a new dialog with
        // one answer.
        TDialogScript dialogs;
        Bind(dialogs, {type}, "NUMBER", function);
        ui.Click("aAddBinding");
    }
    auto& editor = dynamic_cast<TfmOperatorView&>(ui.Window());
    ASSERT_EQ(editor.tlBindings->Texts(), (QStringList{"NUMBER", "DATE", "VARCHAR2"}));
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE OPERATOR SCOTT.OPERATOR1 BINDING (NUMBER) RETURN NUMBER USING SCOTT.F, "
                                    "(DATE) RETURN NUMBER USING SCOTT.G, (VARCHAR2) RETURN NUMBER USING SCOTT.H"));
    // The list must look the same after the compile: no row lost, doubled or moved.
    EXPECT_EQ(editor.tlBindings->Texts(), (QStringList{"NUMBER", "DATE", "VARCHAR2"}));
}

// DATE is taken from the types on offer when chosen as an argument, but must remain available as a
// return type. A change of schema brings in further types, which must neither clear the typed text
// nor list a type twice.
TEST_F(OperatorEditor, TheReturnTypeStaysAsTheArgumentsChangeAndListsEachTypeOnce)
{
    TfmOperatorBind dialog(Database, "OPERATOR1");
    dialog.cbReturnType->setEditText("NUMBER");
    ASSERT_TRUE(dialog.frmArguments->SelectItemByCaption("DATE"));
    dialog.cbTypeSchema->setCurrentText("SYSTEM");
    EXPECT_EQ(dialog.cbReturnType->currentText(), "NUMBER");
    QStringList types;
    for (int row = 0; row < dialog.cbReturnType->count(); ++row)
        types << dialog.cbReturnType->itemText(row);
    EXPECT_EQ(types.count("DATE"), 1);
    EXPECT_EQ(types.count("NUMBER"), 1);
}

// Opens a stored operator, cancels a new binding and then deletes one. Neither the cancelled
// dialog nor the binding that stays may add anything to the statement.
TEST_F(OperatorEditor, ABindingDeletedAloneIsDroppedAndTheOperatorIsNotOfferedAsItsOwnAncillary)
{
    Prepare({"CREATE OPERATOR SYSTEM.NEAR BINDING (NUMBER) RETURN NUMBER USING SYSTEM.F",
             "ALTER OPERATOR SYSTEM.NEAR ADD BINDING (DATE) RETURN NUMBER USING SYSTEM.G"});
    TDriver ui = Open(ObjectKind::Operator, "SYSTEM.NEAR");
    auto& editor = dynamic_cast<TfmOperatorView&>(ui.Window());
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmOperatorBind>([](TDriver& dialog) {
            dialog.Click("rbAncillary").Set("cbAncSchema", "SYSTEM");
            auto& form = dynamic_cast<TfmOperatorBind&>(dialog.Window());
            QStringList names;
            for (int row = 0; row < form.cbAncName->count(); ++row)
                names << form.cbAncName->itemText(row);
            // SYSTEM holds NEAR and RESEMBLES, but NEAR is the operator being edited and is left
            // out.
            EXPECT_EQ(names, QStringList{"RESEMBLES"});
            dialog.Click("buCancel");
        });
        ui.Click("aAddBinding");
    }
    EXPECT_FALSE(editor.IsModified());
    // Row 1 is the DATE binding, since the rows follow the order in which the bindings were added.
    editor.tlBindings->SetFocusedNode(editor.tlBindings->Node(1));
    ui.Click("aDeleteBinding");
    EXPECT_TRUE(editor.IsModified());
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("ALTER OPERATOR SYSTEM.NEAR DROP BINDING (DATE)"));
}

// Checks that a deletion not yet compiled survives a visit to the DDL page, and that a return type
// with a schema is shown in full both before and after the compile.
TEST_F(OperatorEditor, AStoredBindingShowsItsQualifiedReturnTypeAndADeletedOneStaysGoneBehindTheDDLPage)
{
    Prepare({"CREATE OPERATOR SCOTT.NEAR BINDING (NUMBER) RETURN SYSTEM.ADDRESS_T USING SCOTT.F",
             "ALTER OPERATOR SCOTT.NEAR ADD BINDING (DATE) RETURN NUMBER USING SCOTT.G"});
    TDriver ui = Open(ObjectKind::Operator, "SCOTT.NEAR");
    auto& editor = dynamic_cast<TfmOperatorView&>(ui.Window());
    ASSERT_EQ(editor.tlBindings->Texts(), (QStringList{"NUMBER", "DATE"}));
    EXPECT_EQ(editor.tlBindings->Node(0)->Text(TfmOperatorView::ColReturnType), "SYSTEM.ADDRESS_T");
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
    editor.tlBindings->SetFocusedNode(editor.tlBindings->Node(1));
    ui.Click("aDeleteBinding");
    // Shows the DDL page while the deletion is still pending. Reading the bindings from the server
    // again at this point would bring the DATE row back.
    DDL(ui);
    EXPECT_EQ(editor.tlBindings->Texts(), QStringList{"NUMBER"});
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("ALTER OPERATOR SCOTT.NEAR DROP BINDING (DATE)"));
    EXPECT_EQ(editor.tlBindings->Texts(), QStringList{"NUMBER"});
    EXPECT_EQ(editor.tlBindings->Node(0)->Text(TfmOperatorView::ColReturnType), "SYSTEM.ADDRESS_T");
}

// The function's schema and name are two fields, and picking a function has to write both.
// Otherwise the new name would be joined to the schema chosen earlier, giving HR.ANNUAL_PAY.
TEST_F(OperatorEditor, TheFunctionPickedForABindingBringsItsSchema)
{
    TfmOperatorBind dialog(Database, "OPERATOR1");
    TDriver ui(dialog);
    ui.Set("cbImpSchema", "HR");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& selector) {
        // The selector starts on the schema already chosen in the dialog; it is then moved to
        // SCOTT, so the schema written back differs from the one it started with.
        EXPECT_EQ(selector.Text("cbSchema"), "HR");
        selector.Set("cbSchema", "SCOTT").Click("buOK");
    });
    ui.Click("btSelectObject");
    EXPECT_EQ(ui.Text("edFuncName"), "ANNUAL_PAY");
    EXPECT_EQ(ui.Text("cbImpSchema"), "SCOTT");
}

using IndexTypeEditor = TExtensionTest;

// An index type names each binding of an operator by itself, so one chosen operator with two
// bindings gives two entries in the FOR list.
TEST_F(IndexTypeEditor, SupportsEveryBindingOfAChosenOperator)
{
    TDriver ui = New(ObjectKind::IndexType);
    auto& editor = dynamic_cast<TfmIndexTypeView&>(ui.Window());
    EXPECT_EQ(ui.Text("edName"), "INDEXTYPE1");
    EXPECT_EQ(editor.cbUsingSchema->currentText(), "SCOTT");
    // The implementation's schema follows the schema of the index type, to HR and back again, as
    // long as the type is new.
    ui.Set("cbSchema", "HR");
    EXPECT_EQ(editor.cbUsingSchema->currentText(), "HR");
    ui.Set("cbSchema", "SCOTT");
    EXPECT_TRUE(editor.frmOperators->AvailableCaptions().isEmpty());
    ui.Set("cbOperatorSchema", "SYSTEM");
    ASSERT_TRUE(editor.frmOperators->SelectItemByCaption("SYSTEM.RESEMBLES"));
    // The trailing blank is there on purpose: the statement must hold the name without it.
    editor.frmUsing->SetEditorText("FUZZY_IMPL ");
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE INDEXTYPE SCOTT.INDEXTYPE1 FOR SYSTEM.RESEMBLES (VARCHAR2, NUMBER), "
                                    "SYSTEM.RESEMBLES (DATE) USING SCOTT.FUZZY_IMPL"));
}

// Each half is left out in turn, first the operators and then the implementation. The compile at
// the end shows that the window still works after two refusals.
TEST_F(IndexTypeEditor, IsRefusedWithoutItsImplementationOrAnOperator)
{
    TDriver ui = New(ObjectKind::IndexType);
    auto& editor = dynamic_cast<TfmIndexTypeView&>(ui.Window());
    {
        TDialogScript dialogs;
        // The blanks inside the quotes belong to the caption and are part of the message.
        dialogs.ExpectMessage("There is an error in entry field ' For operators '.");
        editor.frmUsing->SetEditorText("FUZZY_IMPL");
        ui.Click("aCompile");
        EXPECT_EQ(Sent(), QStringList());
    }
    ui.Set("cbOperatorSchema", "SYSTEM");
    ASSERT_TRUE(editor.frmOperators->SelectItemByCaption("SYSTEM.RESEMBLES"));
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("There is an error in entry field 'Implementation object'.");
        // Blanks alone count as no implementation.
        editor.frmUsing->SetEditorText("  ");
        ui.Click("aCompile");
        EXPECT_EQ(Sent(), QStringList());
    }
    editor.frmUsing->SetEditorText("FUZZY_IMPL");
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE INDEXTYPE SCOTT.INDEXTYPE1 FOR SYSTEM.RESEMBLES (VARCHAR2, NUMBER), "
                                    "SYSTEM.RESEMBLES (DATE) USING SCOTT.FUZZY_IMPL"));
}

// An operator that the type already supports is listed as selected and must not be offered a
// second time.
TEST_F(IndexTypeEditor, AStoredTypeOpensOnTheOperatorsOfItsSchemaWithoutOfferingThoseItHas)
{
    Prepare({"CREATE OPERATOR SYSTEM.NEAR BINDING (NUMBER) RETURN NUMBER USING SYSTEM.F"});
    TDriver ui = Open(ObjectKind::IndexType, "SYSTEM.FUZZY");
    auto& editor = dynamic_cast<TfmIndexTypeView&>(ui.Window());
    EXPECT_EQ(ui.Text("cbOperatorSchema"), "SYSTEM");
    EXPECT_EQ(editor.frmOperators->AvailableCaptions(), QStringList{"SYSTEM.NEAR"});
    EXPECT_EQ(editor.frmOperators->SelectedCaptions(), QStringList{"SYSTEM.RESEMBLES"});
    // Leaving the schema and coming back fills the list of operators again, and the new list has
    // to leave out the selected one just as the first did.
    ui.Set("cbOperatorSchema", "SCOTT").Set("cbOperatorSchema", "SYSTEM");
    EXPECT_EQ(editor.frmOperators->AvailableCaptions(), QStringList{"SYSTEM.NEAR"});
    EXPECT_EQ(editor.frmOperators->SelectedCaptions(), QStringList{"SYSTEM.RESEMBLES"});
}

// Type and implementation lie in different schemas here, so a window that assumed the type's own
// schema would show SCOTT instead of SYSTEM.
TEST_F(IndexTypeEditor, ShowsTheImplementationOfAStoredTypeInItsOwnSchema)
{
    Prepare({"CREATE INDEXTYPE SCOTT.TEXTY FOR SYSTEM.RESEMBLES (DATE) USING SYSTEM.FUZZY_IMPL"});
    TDriver ui = Open(ObjectKind::IndexType, "SCOTT.TEXTY");
    auto& editor = dynamic_cast<TfmIndexTypeView&>(ui.Window());
    EXPECT_EQ(editor.cbUsingSchema->currentText(), "SYSTEM");
    EXPECT_EQ(editor.frmUsing->GetEditorText(), "FUZZY_IMPL");
    EXPECT_EQ(editor.frmOperators->SelectedCaptions(), QStringList{"SYSTEM.RESEMBLES"});
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
}

// Operators are chosen as a whole in the window, but the server keeps single bindings, so removing
// one operator has to drop each binding the type had of it.
TEST_F(IndexTypeEditor, DropsAllBindingsOfARemovedOperator)
{
    // NEAR gives the type another operator to take up, and the ALTER gives it a second binding of
    // RESEMBLES, so there are two to drop.
    Prepare({"CREATE OPERATOR SYSTEM.NEAR BINDING (NUMBER) RETURN NUMBER USING SYSTEM.F",
             "ALTER INDEXTYPE SYSTEM.FUZZY ADD SYSTEM.RESEMBLES (DATE)"});
    TDriver ui = Open(ObjectKind::IndexType, "SYSTEM.FUZZY");
    auto& editor = dynamic_cast<TfmIndexTypeView&>(ui.Window());
    // The implementation of a stored type can't be changed in this window.
    EXPECT_FALSE(editor.frmUsing->isEnabled());
    // Two bindings of the same operator show as one caption.
    EXPECT_EQ(editor.frmOperators->SelectedCaptions(), QStringList{"SYSTEM.RESEMBLES"});
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
    ui.Set("cbOperatorSchema", "SYSTEM");
    ASSERT_TRUE(editor.frmOperators->SelectItemByCaption("SYSTEM.NEAR"));
    ASSERT_TRUE(editor.frmOperators->DeselectItemByCaption("SYSTEM.RESEMBLES"));
    ui.Click("aCompile");
    // The additions go first and the drops in a second statement, so the type is never without an
    // operator.
    EXPECT_THAT(
        Sent(),
        ElementsAre(
            "ALTER INDEXTYPE SYSTEM.FUZZY ADD SYSTEM.NEAR (NUMBER)",
            "ALTER INDEXTYPE SYSTEM.FUZZY DROP SYSTEM.RESEMBLES (VARCHAR2, NUMBER), DROP SYSTEM.RESEMBLES (DATE)"));
}

// Each row carries a function, a primary operator and a scan type at once. The kind alone decides
// which of them reach the statement, and the others must not leak into it.
TEST_F(OperatorEditor, EachKindOfImplementationReachesTheStatementWithWhatItNames)
{
    const std::pair<BindingImplementation, const char*> cases[]{
        {BindingImplementation::Function, "BINDING (NUMBER) RETURN NUMBER USING SCOTT.F"},
        {BindingImplementation::Ancillary, "BINDING (NUMBER) RETURN NUMBER ANCILLARY TO SYSTEM.RESEMBLES"},
        {BindingImplementation::IndexContext,
         "BINDING (NUMBER) RETURN NUMBER WITH INDEX CONTEXT, SCAN CONTEXT SYSTEM.ADDRESS_T USING SCOTT.F"}};
    for (const auto& [kind, binding] : cases) {
        TDriver ui = New(ObjectKind::Operator);
        auto& editor = dynamic_cast<TfmOperatorView&>(ui.Window());
        editor.AddRow({.ArgumentTypes = {"NUMBER"},
                       .ReturnType = "NUMBER",
                       .FunctionName = "SCOTT.F",
                       .Kind = kind,
                       .PrimaryOperator = "SYSTEM.RESEMBLES",
                       .ScanContextSchema = "SYSTEM",
                       .ScanContextType = "ADDRESS_T"});
        ui.Click("aCompile");
        const QStringList sent = Sent();
        ASSERT_EQ(sent.size(), 1) << binding;
        // Compares only the binding's part, as the operator's own name is not what this test is
        // about.
        EXPECT_THAT(sent[0], Contains(binding));
        ui.Window().close();
    }
}

// Deleting one binding and adding another are sent as two statements and must not be merged into a
// change of the first. The DATE binding, which nobody touched, appears in neither.
TEST_F(OperatorEditor, ABindingAddedInPlaceOfADeletedOneIsSentAsBoth)
{
    Prepare({"CREATE OPERATOR SCOTT.NEAR BINDING (NUMBER) RETURN NUMBER USING SCOTT.F",
             "ALTER OPERATOR SCOTT.NEAR ADD BINDING (DATE) RETURN NUMBER USING SCOTT.G"});
    TDriver ui = Open(ObjectKind::Operator, "SCOTT.NEAR");
    auto& editor = dynamic_cast<TfmOperatorView&>(ui.Window());
    ASSERT_EQ(editor.tlBindings->Texts(), (QStringList{"NUMBER", "DATE"}));
    editor.tlBindings->SetFocusedNode(editor.tlBindings->Node(0));
    ui.Click("aDeleteBinding");
    editor.AddRow({.ArgumentTypes = {"VARCHAR2"}, .ReturnType = "NUMBER", .FunctionName = "SCOTT.H"});
    ui.Click("aCompile");
    // Here the DROP goes first, which is possible because the DATE binding stays and the operator
    // doesn't become empty.
    EXPECT_THAT(Sent(), ElementsAre("ALTER OPERATOR SCOTT.NEAR DROP BINDING (NUMBER)",
                                    "ALTER OPERATOR SCOTT.NEAR ADD BINDING (VARCHAR2) RETURN NUMBER USING SCOTT.H"));
    EXPECT_EQ(editor.tlBindings->Texts(), (QStringList{"DATE", "VARCHAR2"}));
}

// FUZZY supports RESEMBLES with just one of its two bindings. Adding another operator must not
// quietly add the missing one, (DATE), while the new operator NEAR comes with both of its own.
TEST_F(IndexTypeEditor, AKeptOperatorKeepsTheBindingsItHadAndANewOneBringsAll)
{
    Prepare({"CREATE OPERATOR SYSTEM.NEAR BINDING (NUMBER) RETURN NUMBER USING SYSTEM.F",
             "ALTER OPERATOR SYSTEM.NEAR ADD BINDING (DATE) RETURN NUMBER USING SYSTEM.G"});
    TDriver ui = Open(ObjectKind::IndexType, "SYSTEM.FUZZY");
    auto& editor = dynamic_cast<TfmIndexTypeView&>(ui.Window());
    ASSERT_EQ(editor.frmOperators->SelectedCaptions(), QStringList{"SYSTEM.RESEMBLES"});
    ui.Set("cbOperatorSchema", "SYSTEM");
    ASSERT_TRUE(editor.frmOperators->SelectItemByCaption("SYSTEM.NEAR"));
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("ALTER INDEXTYPE SYSTEM.FUZZY ADD SYSTEM.NEAR (NUMBER), ADD SYSTEM.NEAR (DATE)"));
}

// The operator being edited is recognised whatever the case of its name: both NEAR and near leave
// only RESEMBLES. An operator with another name is offered both.
TEST_F(OperatorEditor, AnOperatorIsNotOfferedAsAncillaryToItself)
{
    Prepare({"CREATE OPERATOR SYSTEM.NEAR BINDING (NUMBER) RETURN NUMBER USING SYSTEM.F"});
    const std::pair<const char*, QStringList> cases[]{
        {"NEAR", {"RESEMBLES"}}, {"near", {"RESEMBLES"}}, {"OPERATOR1", {"NEAR", "RESEMBLES"}}};
    for (const auto& [edited, offered] : cases) {
        TfmOperatorBind dialog(Database, edited);
        // The driver works on the dialog without showing it. The schema is set after the kind, as
        // the operator box belongs to the ancillary kind.
        TDriver(dialog).Click("rbAncillary").Set("cbAncSchema", "SYSTEM");
        QStringList names;
        for (int row = 0; row < dialog.cbAncName->count(); ++row)
            names << dialog.cbAncName->itemText(row);
        EXPECT_EQ(names, offered) << edited;
    }
}

using ExtensionScripts = TExtensionTest;

// Creates one object of each kind through its editor, joins the statements into a script for a
// second parser, and finally drops the objects again with the DDL that the explorer would use.
TEST_F(ExtensionScripts, PassTheOutsideGrammar)
{
    // Gaps of the grammar, each valid Oracle.
    const QList<TGrammarGap> gaps{
        {R"(([^;\s])\r\n/)", "a slash alone ends no statement", "\\1;\r\n/"},
        {"(?s)CREATE INDEXTYPE[^;]*;", "an unknown statement"},
        {"(?s)ALTER INDEXTYPE[^;]*;", "an unknown statement"},
        {R"(DIMENSION SCOTT\.)", "a dimension has a schema", "DIMENSION "},
        {R"(AS public class.*\})", "it wants Java in apostrophes", "AS 'x'"},
    };
    Prepare({"CREATE DIRECTORY JDIR AS '/srv/java'"});
    TDriver source = New(ObjectKind::JavaSource);
    dynamic_cast<TfmJavaSourceView&>(source.Window()).seJavaEdit->setText("public class A {}");
    source.Click("aCompile");
    New(ObjectKind::JavaResource).Set("cbDirectory", "JDIR").Type("edFilename", "a.txt").Click("aCompile");
    New(ObjectKind::JavaClass).Set("cbDirectory", "JDIR").Type("edFilename", "B.class").Click("aCompile");
    // The operator has to be compiled before the index type's window is filled, because that
    // window chooses among operators that exist on the server.
    TDriver op = New(ObjectKind::Operator);
    {
        TDialogScript dialogs;
        Bind(dialogs, {"NUMBER"}, "NUMBER", "F");
        op.Click("aAddBinding");
    }
    op.Click("aCompile");
    TDriver type = New(ObjectKind::IndexType);
    type.Set("cbOperatorSchema", "SCOTT");
    dynamic_cast<TfmIndexTypeView&>(type.Window()).frmOperators->SelectItemByCaption("SCOTT.OPERATOR1");
    dynamic_cast<TfmIndexTypeView&>(type.Window()).frmUsing->SetEditorText("IMPL");
    type.Click("aCompile");
    QStringList sent;
    for (const QString& statement : Executed())
        sent << statement;
    // One statement for each object: source, resource, class, operator and index type. The
    // directory from Prepare is not counted.
    ASSERT_EQ(sent.size(), 5) << sent.join("\n").toStdString();
    QString script;
    for (QString statement : sent) {
        // A semicolon at the end is taken off first, as the next step adds a terminator of its own
        // and would double it.
        if (statement.endsWith(u';'))
            statement.chop(1);
        // Java statements end with a slash on its own line, as semicolons can be part of their
        // text. The operator and the index type end with a plain semicolon.
        script += statement + (statement.contains("JAVA") ? "\r\n/\r\n" : ";\r\n");
    }
    EXPECT_TRUE(IsValidOracleScript(script, gaps));

    // And the server takes back what it took, as the explorer drops it.
    for (const auto& [kind, name] : {std::pair{ObjectKind::IndexType, "INDEXTYPE1"},
                                     {ObjectKind::Operator, "OPERATOR1"},
                                     {ObjectKind::JavaClass, "B"},
                                     {ObjectKind::JavaResource, "JAVARESOURCE1"},
                                     {ObjectKind::JavaSource, "JAVASOURCE1"}}) {
        // The index type is dropped before the operator, since Oracle refuses to drop an operator
        // that an index type still uses.
        TOraCollectionItemBase* item = TObjectKey(&Database, kind, name, "SCOTT").FindMetaObject();
        ASSERT_TRUE(item) << name;
        // A single statement is run without its closing semicolon, which belongs to the script and
        // not to the SQL.
        EXPECT_NO_THROW(Database.ExecSQL(WithoutTerminator(item->GetDropDDL()))) << name;
        // Counts by the exact name, so B stands for the class that came from B.class.
        EXPECT_EQ(Sandbox.Value(QString("SELECT COUNT(*) FROM DBA_OBJECTS WHERE OBJECT_NAME = '%1'").arg(name)), "0");
    }
}

// Tries versions on both sides of each limit: the database link of a library needs 90000, and the
// controls of operators and index types need 92000. So 91999 must show the link but leave the
// bindings disabled.
TEST_F(ExtensionScripts, OlderServersLackLibraryLinksAndOperatorBindings)
{
    for (const int version : {81700, 90000, 91999, 92000}) {
        // Has to be set before the windows open, as they are checked in the state in which they
        // open.
        Database.ServerVersion = version;
        TDriver library = New(ObjectKind::Library);
        EXPECT_EQ(library.IsShown("cbDBLink"), version >= 90000) << version;
        // The label must go together with its box, or it would stand alone next to an empty place.
        EXPECT_EQ(!LabelOf(&library.Find<QWidget>("cbDBLink"))->isHidden(), version >= 90000) << version;
        // Closed at the end of its use, so that the next round opens a new window for the next
        // version.
        library.Window().close();
        TDriver operation = New(ObjectKind::Operator);
        for (const char* control : {"tlBindings", "aAddBinding", "aDeleteBinding"})
            EXPECT_EQ(operation.IsEnabled(control), version >= 92000) << control << ' ' << version;
        operation.Window().close();
        TDriver indexType = New(ObjectKind::IndexType);
        for (const char* control : {"cbOperatorSchema", "frmOperators", "frmUsing"})
            EXPECT_EQ(indexType.IsEnabled(control), version >= 92000) << control << ' ' << version;
        indexType.Window().close();
    }
}

using GalleryExtensions = TExtensionTest;

// Saves pictures of the windows and compares nothing itself. Stored objects are used where the
// window has contents to show, and new ones for the Java resource and class.
TEST_F(GalleryExtensions, Windows)
{
    Prepare({"CREATE DIRECTORY JDIR AS '/srv/java'"});
    SavePages(Sized(Open(ObjectKind::JavaSource, "SYSTEM.\"Hello\"").Window()), "editors-java-source");
    SavePages(Sized(New(ObjectKind::JavaResource).Window()), "editors-java-resource");
    SavePages(Sized(New(ObjectKind::JavaClass).Window()), "editors-java-class");
    SavePages(Sized(Open(ObjectKind::Operator, "SYSTEM.RESEMBLES").Window()), "editors-operator");
    SavePages(Sized(Open(ObjectKind::IndexType, "SYSTEM.FUZZY").Window()), "editors-index-type");
    SavePicture(*CreateForm<TfmOperatorBind>(Database, "OPERATOR1"), "editors-operator-binding");
}

} // namespace
} // namespace quillon::test
