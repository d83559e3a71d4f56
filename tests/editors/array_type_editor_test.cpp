#include "editors/support/editor_test.h"
#include "editors/types/array_type_editor.h"
#include "metadata/support/grammar.h"

namespace quillon::test {
namespace {

using ::testing::ElementsAre;

class ArrayTypeEditor : public TEditorTest {
protected:
    static TfmArrayTypesView& Editor(const TDriver& ui) { return dynamic_cast<TfmArrayTypesView&>(ui.Window()); }
};

TEST_F(ArrayTypeEditor, EnablesTheSizesThatTheTypeTakes)
{
    TDriver ui = New(ObjectKind::ArrayType);
    EXPECT_EQ(ui.Text("edName"), "ARRAY1");
    ui.Set("cbDataType", "NUMBER");
    EXPECT_EQ(ui.Text("seLength"), "1");
    EXPECT_EQ(ui.Text("seScale"), "0");
    // A size typed stays while the next type takes one too.
    ui.Set("cbDataType", "VARCHAR2").Type("seLength", "40").Set("cbDataType", "NVARCHAR2");
    EXPECT_EQ(ui.Text("seLength"), "40");
    ui.Set("cbDataType", "DATE");
    EXPECT_FALSE(ui.IsEnabled("seLength"));
    EXPECT_EQ(ui.Text("seLength"), "");
    EXPECT_EQ(ui.Text("seScale"), "");

    ui.Set("cbDataType", TfmArrayTypesView::RefType);
    EXPECT_FALSE(ui.IsEnabled("seLength"));
    EXPECT_TRUE(ui.IsEnabled("cbObject"));
    EXPECT_EQ(ui.Text("cbDataTypeSchema"), Editor(ui).cbDataTypeSchema->itemText(0));

    ui.Click("rbNestedTable");
    EXPECT_FALSE(ui.IsEnabled("seArraySize"));
}

TEST_F(ArrayTypeEditor, AnotherSchemaRenamesTheProposedNameOnly)
{
    Prepare({"CREATE TYPE HR.ARRAY1 AS VARRAY (2) OF NUMBER"});
    TDriver ui = New(ObjectKind::ArrayType);
    EXPECT_EQ(ui.Text("edName"), "ARRAY1");
    ui.Set("cbSchema", "HR");
    EXPECT_EQ(ui.Text("edName"), "ARRAY2");
    ui.Set("cbSchema", "SCOTT");
    EXPECT_EQ(ui.Text("edName"), "ARRAY1");
    ui.Type("edName", "MINE").Set("cbSchema", "HR");
    EXPECT_EQ(ui.Text("edName"), "MINE");
}

TEST_F(ArrayTypeEditor, SizesTakeOnlyDigits)
{
    TDriver ui = New(ObjectKind::ArrayType);
    ui.Set("cbDataType", "NUMBER").Type("seLength", "1a2-").Type("seScale", "x3.");
    EXPECT_EQ(ui.Text("seLength"), "12");
    EXPECT_EQ(ui.Text("seScale"), "3");
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("VARRAY (1) OF NUMBER(12,3)")) << ddl.toStdString();
}

TEST_F(ArrayTypeEditor, RefusesAnObjectElementWithoutItsType)
{
    TDriver ui = New(ObjectKind::ArrayType);
    ui.Set("cbDataType", TfmArrayTypesView::NestedObject).Set("cbDataTypeSchema", "HR");
    Editor(ui).cbObject->setCurrentIndex(-1);
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Object'.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(ArrayTypeEditor, CreatesAVarrayAndReadsItBack)
{
    TDriver ui = New(ObjectKind::ArrayType);
    ui.Set("cbDataType", "VARCHAR2").Type("seLength", "30").Set("seArraySize", 10).Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("CREATE TYPE SCOTT.ARRAY1 AS VARRAY (10) OF VARCHAR2(30)"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.ARRAY1"});
    EXPECT_FALSE(ui.IsEnabled("edName"));
    ui.Press("F5");
    EXPECT_TRUE(ui.IsChecked("rbVArray"));
    EXPECT_EQ(ui.Text("cbDataType"), "VARCHAR2");
    EXPECT_EQ(ui.Text("seLength"), "30");
    EXPECT_FALSE(ui.IsEnabled("cbObject"));
    EXPECT_TRUE(Editor(ui).tsDependencies->TabVisible());
    EXPECT_TRUE(Editor(ui).CloseQuery());
    EXPECT_EQ(Executed().size(), 1);
}

TEST_F(ArrayTypeEditor, ANestedTableOpensAsOneAndSendsNothingUnchanged)
{
    Prepare({"CREATE TYPE SCOTT.NAMES AS TABLE OF VARCHAR2(20)"});
    TDriver ui = Open(ObjectKind::ArrayType, "SCOTT.NAMES");
    EXPECT_TRUE(ui.IsChecked("rbNestedTable"));
    EXPECT_FALSE(ui.IsChecked("rbVArray"));
    EXPECT_FALSE(ui.IsEnabled("seArraySize"));
    EXPECT_EQ(ui.Text("cbDataType"), "VARCHAR2");
    EXPECT_EQ(ui.Text("seLength"), "20");
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(ArrayTypeEditor, AnExistingVarrayShowsTheSizesOfItsNumbersAndSendsNothingUnchanged)
{
    const struct {
        const char* Element;
        const char* Length;
        const char* Scale;
        const char* Bound;
    } cases[]{{"NUMBER(7)", "7", "0", "5"}, {"NUMBER(9,0)", "9", "0", "12"}, {"NUMBER(12,2)", "12", "2", "1"}};
    for (const auto& test : cases) {
        Prepare({Format("CREATE OR REPLACE TYPE SCOTT.AMOUNTS AS VARRAY (%s) OF %s", test.Bound, test.Element)});
        TDriver ui = Open(ObjectKind::ArrayType, "SCOTT.AMOUNTS");
        EXPECT_EQ(ui.Text("cbDataType"), "NUMBER") << test.Element;
        EXPECT_EQ(ui.Text("seLength"), test.Length) << test.Element;
        EXPECT_EQ(ui.Text("seScale"), test.Scale) << test.Element;
        EXPECT_EQ(ui.Text("seArraySize"), test.Bound) << test.Element;
        EXPECT_TRUE(Editor(ui).CompileObject()) << test.Element;
        EXPECT_EQ(Executed(), QStringList()) << test.Element;
        ui.Window().close();
    }
}

TEST_F(ArrayTypeEditor, ANestedTableOfAnObjectTypePassesTheOutsideGrammar)
{
    Prepare({"CREATE TYPE SCOTT.POINT AS OBJECT (X NUMBER, Y NUMBER)"});
    TDriver ui = New(ObjectKind::ArrayType);
    ui.Click("rbNestedTable").Set("cbDataType", TfmArrayTypesView::RefType).Set("cbDataTypeSchema", "SCOTT");
    ui.Set("cbObject", "POINT");
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("AS TABLE OF REF SCOTT.POINT")) << ddl.toStdString();
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(IsValidOracleScript(Executed()[0] + "\r\n/\r\n"));

    // Opened again, the elements are references to that type, and one of the objects themselves is told apart.
    Prepare({"CREATE TYPE SCOTT.POINTS AS TABLE OF SCOTT.POINT",
             "CREATE TYPE SCOTT.POINT_REFS AS TABLE OF REF SCOTT.POINT"});
    for (const auto& [name, kind] : {std::pair{"SCOTT.POINT_REFS", TfmArrayTypesView::RefType},
                                     {"SCOTT.POINTS", TfmArrayTypesView::NestedObject}}) {
        TDriver existing = Open(ObjectKind::ArrayType, name);
        EXPECT_EQ(existing.Text("cbDataType"), kind) << name;
        EXPECT_EQ(existing.Text("cbDataTypeSchema"), "SCOTT") << name;
        EXPECT_EQ(existing.Text("cbObject"), "POINT") << name;
    }
}

TEST_F(ArrayTypeEditor, AnElementTypeThatNoListOffersIsShownAsStored)
{
    Prepare({"CREATE TYPE SCOTT.RIDS AS TABLE OF ROWID"});
    TDriver ui = Open(ObjectKind::ArrayType, "SCOTT.RIDS");
    EXPECT_EQ(ui.Text("cbDataType"), "ROWID");
    EXPECT_TRUE(DDL(ui).contains("AS TABLE OF ROWID")) << DDL(ui);
}

TEST_F(ArrayTypeEditor, ATypeThatTheServerKeptAsAnObjectTypeOpensInTheObjectTypeEditor)
{
    // A collection type that fails to compile may be stored as an object type of that name.
    Prepare({"CREATE TYPE SCOTT.ARRAY1 AS OBJECT (X NUMBER)"});
    Sandbox.Accept("CREATE TYPE SCOTT.ARRAY1 AS VARRAY");
    TDriver ui = New(ObjectKind::ArrayType);
    ASSERT_EQ(ui.Text("edName"), "ARRAY1");
    TDialogScript dialogs;
    dialogs.ExpectMessage("The error(s) ocurred when compiling array type \"SCOTT.ARRAY1\".\r\n\"SCOTT.ARRAY1\" has "
                          "been moved by server and is available for editing at the Object types.");
    QPointer<QWidget> shell = Editor(ui).Shell();
    ui.Click("aCompile");
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shell.isNull() || !shell->isVisible());
    EXPECT_NE(FindOpenDBChildWindow(Object(ObjectKind::ObjectType, "SCOTT.ARRAY1").Key()), nullptr);
}

using GalleryArrayType = TEditorTest;

TEST_F(GalleryArrayType, NewType)
{
    SavePages(Sized(New(ObjectKind::ArrayType).Window()), "editors-array-type");
}

} // namespace
} // namespace quillon::test
