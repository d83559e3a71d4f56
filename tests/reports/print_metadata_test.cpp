/*
 * Checks the window that prints the metadata of chosen database objects, and the dialog that does
 * the same for one object. A test opens the window on the sandbox database, moves rows from the
 * available list to the print list, sets options in the check boxes and reads the outcome from the
 * print list, the built document or the preview. The print list belongs to the window and outlasts
 * a change of the kind shown. Windows and messages that open during a command are answered by a
 * script, which has to be set up before the command runs.
 */
#include "controls/core/widget_tree.h"
#include "controls/support/dialog_script.h"
#include "controls/support/gallery.h"
#include "controls/tree/tree_list.h"
#include "foundation/localized_text.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "reportengine/definition_file.h"
#include "reports/designer/report_designer.h"
#include "reports/metadata/metadata_report.h"
#include "reports/metadata/print_metadata.h"
#include "reports/metadata/print_params.h"
#include "reports/preview/report_preview.h"
#include "reports/windows.h"
#include "shell/support/shell_test.h"
#include "shell/windows/tool_window.h"

namespace quillon {
namespace {

using namespace test;
using enum TPrintOption;

// The helpers find rows by the text in column 0, which is the object's name with its owner where
// there is one: SCOTT.EMP, but HR_READER for a role.
class PrintMetadata : public TShellTest {
protected:
    PrintMetadata() { RegisterReportsWindows(); }

    /// The texts of the first page that Preview shows, the preview closed again; the script's earlier steps come first.
    static QStringList FirstPageOfPreview(TfmOraPrintMetadata& window, TDialogScript& script)
    {
        QStringList shown;
        // The step is added before the trigger, because the preview opens and closes while trigger
        // is still running. The handler writes to the local shown by reference, so it must have
        // run before this function returns; the IsDone check reports a preview that never came.
        script.Expect<TfmReportPreview>([&](TDriver& preview) {
            shown = static_cast<TfmReportPreview&>(preview.Window()).Report().Page(0).Texts();
            preview.Window().close();
        });
        window.aPreview->trigger();
        EXPECT_TRUE(script.IsDone());
        return shown;
    }

    TfmOraPrintMetadata& Open()
    {
        auto* window = dynamic_cast<TfmOraPrintMetadata*>(OpenDBToolWindow(WindowId::PrintMetadata, &Database));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // The nodes are gathered in the order of the list, not of the names, and the highest one gets
    // the focus. A name that is not listed is passed over, but at least one must be there, since
    // front needs an element. The selection starts with the same node, because SetSelectedNodes
    // moves the focus to the first node it is given.
    static void Select(TTreeList& list, const QStringList& names)
    {
        TTreeNode::List nodes;
        for (int n = 0; n < list.Count(); ++n)
            if (names.contains(list.Node(n)->Value(0).toString()))
                nodes.push_back(list.Node(n));
        list.SetFocusedNode(nodes.front());
        list.SetSelectedNodes(nodes);
    }

    static QStringList Names(const TTreeList& list)
    {
        QStringList names;
        for (int n = 0; n < list.Count(); ++n)
            names << list.Node(n)->Value(0).toString();
        return names;
    }

    // The name must be in the print list, as the result of the search is dereferenced at once. The
    // reference points into the window's own list, so the tests call this again after a change
    // instead of keeping it.
    static const TPrintObject& Chosen(const TfmOraPrintMetadata& window, const QString& name)
    {
        return *std::ranges::find_if(window.PrintList(),
                                     [&](const TPrintObject& object) { return object.Name == name; });
    }
};

// One window goes through all the steps, and later ones count on what earlier ones chose: the
// print list grows to DEPT, EMP, RAISE_SALARY and HR_READER and is emptied at the end. A step put
// in between must leave the list, the options and the kind shown as the next one expects them.
TEST_F(PrintMetadata, ObjectsMoveToThePrintListWithTheOptionsOfTheirKind)
{
    TfmOraPrintMetadata& window = Open();
    EXPECT_EQ(window.windowTitle(), "Print Metadata - [ORCL]");
    EXPECT_FALSE(window.aPreview->isEnabled());
    Settle();
    EXPECT_FALSE(window.aPrint->isEnabled()) << "nothing to print";
    ASSERT_TRUE(Names(*window.tlAllObjects).contains("SCOTT.EMP"));
    // Tables carry comments, which are read for the list, so their column shows; procedures have none.
    const auto description = [&](const QString& name) {
        for (int n = 0; n < window.tlAllObjects->Count(); ++n)
            if (window.tlAllObjects->Node(n)->Value(0).toString() == name)
                return window.tlAllObjects->Node(n)->Value(1).toString();
        return QString("absent");
    };
    EXPECT_EQ(description("SCOTT.EMP"), "Employees");
    EXPECT_TRUE(window.tlAllObjects->Column(1).Visible());
    // All Objects shows no such column, though the tables among them have theirs.
    window.ShowAllKinds();
    ASSERT_TRUE(Names(*window.tlAllObjects).contains("SCOTT.EMP"));
    EXPECT_FALSE(window.tlAllObjects->Column(1).Visible());
    EXPECT_FALSE(window.tlPrintObjects->Column(1).Visible());
    window.ShowKind(ObjectKind::Table);
    EXPECT_TRUE(window.tlAllObjects->ReadOnly() && window.tlPrintObjects->ReadOnly()) << "names are not edited here";
    Select(*window.tlAllObjects, {"SCOTT.EMP", "SCOTT.DEPT"});
    window.AddSelected();
    EXPECT_TRUE(window.aPreview->isEnabled());
    EXPECT_FALSE(Names(*window.tlAllObjects).contains("SCOTT.EMP"));
    // 0x17F is 0x7F + 0x100, eight bits for the eight options that a table takes. Written as a
    // number it also pins the bit values: an option moved to a bit outside these makes this fail,
    // where a sum of PrintBit calls would not.
    EXPECT_EQ(Chosen(window, "SCOTT.EMP").Options, 0x17F);

    window.ShowKind(ObjectKind::Procedure);
    EXPECT_FALSE(window.tlAllObjects->Column(1).Visible());
    EXPECT_FALSE(window.tlPrintObjects->Column(1).Visible());
    EXPECT_EQ(window.paAllObjectsHeader->text(), "Available " + GetKindCaption(ObjectKind::Procedure));
    // A change of language titles the kind listed in the new language.
    SetLocalizedTextHook([](const QString& key, const QString& text, const QString&) {
        return key == "sAvailablePl" ? "Other " : key == "sForPrinting" ? " for other" : text;
    });
    LocalizeAllForms();
    // The hook is global, so it is taken out as soon as the forms are retitled; the headers keep
    // the texts they got while it was in place. The LocalizeAllForms further down brings the usual
    // texts back, which the later check for "Available Objects" needs.
    SetLocalizedTextHook({});
    EXPECT_EQ(window.paAllObjectsHeader->text(), "Other " + GetKindCaption(ObjectKind::Procedure));
    EXPECT_EQ(window.paPrintObjectsHeader->text(), GetKindCaption(ObjectKind::Procedure) + " for other");
    LocalizeAllForms();
    EXPECT_EQ(HelpContextOf(&window), 9150);
    Select(*window.tlAllObjects, {"SCOTT.RAISE_SALARY"});
    window.AddSelected();
    EXPECT_EQ(Chosen(window, "SCOTT.RAISE_SALARY").Options, PrintBit(DDL));
    EXPECT_EQ(DefaultPrintOptions(ObjectKind::MaterializedView),
              PrintBit(Description) | PrintBit(DDL) | PrintBit(Triggers));

    // A procedure takes only description and DDL; the others are disabled.
    Select(*window.tlPrintObjects, {"SCOTT.RAISE_SALARY"});
    EXPECT_FALSE(window.chFields->isEnabled());
    EXPECT_TRUE(window.chDescription->isEnabled());
    // A role has no description either.
    window.ShowKind(ObjectKind::Role);
    Select(*window.tlAllObjects, {"HR_READER"});
    window.AddSelected();
    Select(*window.tlPrintObjects, {"HR_READER"});
    EXPECT_FALSE(window.chDescription->isEnabled());
    EXPECT_FALSE(window.chDescription->isChecked());
    EXPECT_FALSE(window.chFields->isEnabled());

    // Listing tables again shows the chosen ones on the print side only.
    window.ShowKind(ObjectKind::Table);
    EXPECT_FALSE(Names(*window.tlAllObjects).contains("SCOTT.DEPT"));
    EXPECT_EQ(Names(*window.tlPrintObjects), QStringList({"SCOTT.DEPT", "SCOTT.EMP"}));

    // Two tables of which one prints indexes show the box grayed; a click that checks it sets it on both.
    Select(*window.tlPrintObjects, {"SCOTT.DEPT"});
    // Both tables came with all the table options, so this click takes the indexes off DEPT alone,
    // and selecting both then finds them divided: EMP has the bit, DEPT has not.
    window.chIndices->click();
    EXPECT_FALSE(Chosen(window, "SCOTT.DEPT").Options & PrintBit(Indices));
    Select(*window.tlPrintObjects, {"SCOTT.EMP", "SCOTT.DEPT"});
    EXPECT_EQ(window.chIndices->checkState(), Qt::PartiallyChecked);
    // setCheckState does not emit clicked, so the signal of a user's click is emitted by hand. Its
    // argument defaults to false, yet the option has to end up set, so the window must go by the
    // state of the box and not by the argument.
    window.chIndices->setCheckState(Qt::Checked);
    emit window.chIndices->clicked();
    EXPECT_TRUE(Chosen(window, "SCOTT.DEPT").Options & PrintBit(Indices));
    Select(*window.tlPrintObjects, {"SCOTT.DEPT"});
    window.chDDL->click();
    EXPECT_FALSE(Chosen(window, "SCOTT.DEPT").Options & PrintBit(DDL));
    EXPECT_TRUE(Chosen(window, "SCOTT.EMP").Options & PrintBit(DDL));

    // The document takes the objects sorted by name within their kind, tables first.
    const auto document = window.MakeReports()->Build();
    ASSERT_NE(document, nullptr);
    QStringList titles;
    for (int n = 0; n < document->PageCount(); ++n)
        for (const QString& text : document->Page(n).Texts())
            if (text.startsWith("Table: ") || text.startsWith("Procedure: "))
                titles << text;
    EXPECT_EQ(titles, QStringList({"Table: DEPT", "Table: EMP", "Procedure: RAISE_SALARY"}));

    // "All Objects" lists every kind of the menu, the chosen ones on the print side.
    QStringList menu;
    for (const QAction* action : window.pmShow->actions())
        menu << action->text();
    EXPECT_EQ(menu.mid(0, 3), QStringList({"All Objects", "&Tables", "&Views"}));
    EXPECT_TRUE(menu.contains("Roles")) << "the login may read the DBA views";
    for (const QAction* action : window.pmShow->actions())
        if (action->text() == "Roles" || action->text() == "Tablespaces")
            EXPECT_TRUE(action->isVisible() && action->isEnabled()) << action->text().toStdString();
    // The general group holds the commands of the document.
    QStringList general;
    for (const TNavItem* item : window.ngGeneral->Items())
        general << item->text();
    EXPECT_EQ(general.mid(0, 3),
              QStringList({window.aPreview->text(), window.aPrint->text(), window.aCancelReport->text()}));
    // The navigation group "Show" has a link for each command, the queues last.
    QStringList links;
    for (const TNavItem* item : window.ngObjects->Items())
        links << item->text();
    ASSERT_EQ(links.size(), menu.size());
    EXPECT_EQ(links.first(), "All objects");
    EXPECT_EQ(links.mid(links.size() - 2), QStringList({"Queue", "Queue table"}));
    window.ShowAllKinds();
    EXPECT_TRUE(Names(*window.tlAllObjects).contains("SCOTT.EMP_DEPT"));
    EXPECT_TRUE(Names(*window.tlPrintObjects).contains("SCOTT.RAISE_SALARY"));
    EXPECT_EQ(window.paAllObjectsHeader->text(), "Available Objects");

    // A selected object goes back alone.
    Select(*window.tlPrintObjects, {"SCOTT.RAISE_SALARY"});
    window.RemoveSelected();
    EXPECT_FALSE(Names(*window.tlPrintObjects).contains("SCOTT.RAISE_SALARY"));
    EXPECT_TRUE(Names(*window.tlAllObjects).contains("SCOTT.RAISE_SALARY"));
    EXPECT_TRUE(Names(*window.tlPrintObjects).contains("SCOTT.EMP"));
    window.RemoveAll();
    // DEPT, EMP and the role were still chosen up to here, so an empty list shows that RemoveAll
    // reaches across the kinds when all of them are listed.
    EXPECT_TRUE(window.PrintList().empty()) << "all kinds are shown";
    EXPECT_FALSE(window.aPreview->isEnabled());
    EXPECT_FALSE(window.paPrintOptions->isVisible());
}

TEST_F(PrintMetadata, EachKindTakesItsOwnOptionsAndACheckReachesOnlyTheObjectsThatHaveThem)
{
    // The comment is set before the window opens, as it is read when the list is filled. A run of
    // white space becomes one blank: the tab gives one, and so do the four characters of the two
    // line breaks.
    Sandbox.Execute("COMMENT ON TABLE SCOTT.BONUS IS 'Paid\tyearly\r\n\r\nin March'");
    TfmOraPrintMetadata& window = Open();
    const auto description = [&](const QString& name) {
        for (int n = 0; n < window.tlAllObjects->Count(); ++n)
            if (window.tlAllObjects->Node(n)->Value(0).toString() == name)
                return window.tlAllObjects->Node(n)->Value(1).toString();
        return QString("absent");
    };
    EXPECT_EQ(description("SCOTT.BONUS"), "Paid yearly in March");

    // The focus stays where the moved rows were: on the row that followed them.
    const QStringList tables = Names(*window.tlAllObjects);
    // Rows 1 and 2 are moved, and a row 3 must follow them. With the two gone, the old row 3
    // stands at index 1, where the focus is expected.
    ASSERT_GT(tables.size(), 4);
    Select(*window.tlAllObjects, {tables[1], tables[2]});
    window.AddSelected();
    ASSERT_NE(window.tlAllObjects->FocusedNode(), nullptr);
    EXPECT_EQ(window.tlAllObjects->FocusedNode()->Value(0).toString(), tables[3]);

    window.ShowKind(ObjectKind::View);
    Select(*window.tlAllObjects, {"SCOTT.EMP_DEPT"});
    window.AddSelected();
    EXPECT_EQ(Chosen(window, "SCOTT.EMP_DEPT").Options, PrintBit(Fields) | PrintBit(Description) | PrintBit(DDL)
                                                            | PrintBit(ForeignKeys) | PrintBit(Triggers)
                                                            | PrintBit(Keys));
    window.ShowKind(ObjectKind::Procedure);
    Select(*window.tlAllObjects, {"SCOTT.RAISE_SALARY"});
    window.AddSelected();

    // With a table focused and a procedure also selected, a checked box sets its option on the table alone.
    window.ShowAllKinds();
    Select(*window.tlPrintObjects, {tables[1]});
    window.chForeignKeys->click();
    ASSERT_FALSE(Chosen(window, tables[1]).Options & PrintBit(ForeignKeys));
    // Select focuses whichever of the two rows stands higher, and the case rests on that being the
    // table. The option was taken off first, so that its return can be seen.
    Select(*window.tlPrintObjects, {tables[1], "SCOTT.RAISE_SALARY"});
    window.chForeignKeys->setCheckState(Qt::Checked);
    emit window.chForeignKeys->clicked();
    EXPECT_TRUE(Chosen(window, tables[1]).Options & PrintBit(ForeignKeys));
    EXPECT_FALSE(Chosen(window, "SCOTT.RAISE_SALARY").Options & PrintBit(ForeignKeys));

    // Emptying the print list puts the options away; taking one object off leaves them for the rest.
    ASSERT_FALSE(window.paPrintOptions->isHidden());
    Select(*window.tlPrintObjects, {"SCOTT.RAISE_SALARY"});
    window.RemoveSelected();
    ASSERT_GT(window.tlPrintObjects->Count(), 0);
    // isHidden tells whether the panel itself was hidden, while isVisible would also be false for
    // a panel in a window that is not on the screen. Two tables and the view remain chosen, so the
    // panel has to stay.
    EXPECT_FALSE(window.paPrintOptions->isHidden());
    window.RemoveAll();
    EXPECT_TRUE(window.paPrintOptions->isHidden());
}

TEST_F(PrintMetadata, AFocusedProcedureLeavesTheTableBoxesOffAndItsDDLBoxAtHand)
{
    TfmOraPrintMetadata& window = Open();
    window.ShowKind(ObjectKind::Procedure);
    Select(*window.tlAllObjects, {"SCOTT.RAISE_SALARY"});
    window.AddSelected();
    window.ShowKind(ObjectKind::Table);
    Select(*window.tlAllObjects, {"SCOTT.EMP"});
    window.AddSelected();
    window.ShowAllKinds();

    // The focus moves to the procedure; the table also selected holds every table option.
    TTreeList& chosen = *window.tlPrintObjects;
    ASSERT_EQ(Names(chosen), (QStringList{"SCOTT.EMP", "SCOTT.RAISE_SALARY"}));
    chosen.SetFocusedNode(chosen.Node(0));
    // SetSelectedNodes moves the focus to the first node in its argument, so the procedure, passed
    // first, takes it from the table that was focused just before. The two ASSERTs confirm this
    // set-up, without which the checks of the boxes would prove nothing.
    chosen.SetSelectedNodes({chosen.Node(1), chosen.Node(0)});
    ASSERT_EQ(chosen.FocusedNode()->Value(0).toString(), "SCOTT.RAISE_SALARY");
    ASSERT_EQ(chosen.SelectedNodes().size(), 2u);
    for (QCheckBox* box :
         {window.chFields, window.chIndices, window.chKeys, window.chForeignKeys, window.chChecks, window.chTriggers}) {
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        EXPECT_EQ(box->checkState(), Qt::Unchecked) << box->objectName().toStdString();
    }
    ASSERT_TRUE(window.chDDL->isEnabled());
    EXPECT_EQ(window.chDDL->checkState(), Qt::Checked);

    // Its DDL box takes the DDL off both, and shows so on the table.
    window.chDDL->click();
    EXPECT_FALSE(Chosen(window, "SCOTT.RAISE_SALARY").Options & PrintBit(DDL));
    EXPECT_FALSE(Chosen(window, "SCOTT.EMP").Options & PrintBit(DDL));
    Select(*window.tlPrintObjects, {"SCOTT.EMP"});
    EXPECT_TRUE(window.chDDL->isEnabled());
    EXPECT_EQ(window.chDDL->checkState(), Qt::Unchecked);
    EXPECT_EQ(window.chFields->checkState(), Qt::Checked);
}

// The flag is cleared before the window opens, so that its menu is made for a login that cannot
// read the DBA views. Users stay on offer, so the restriction falls on single kinds and not on all
// that lie outside a schema.
TEST_F(PrintMetadata, WithoutTheDBAViewsTheirKindsAreNotOffered)
{
    Database.HasCatalogPrivileges = false;
    TfmOraPrintMetadata& window = Open();
    QStringList shown;
    for (const QAction* action : window.pmShow->actions())
        if (action->isVisible())
            shown << action->text();
    EXPECT_FALSE(shown.contains("Roles"));
    EXPECT_FALSE(shown.contains("Tablespaces"));
    EXPECT_TRUE(shown.contains("Users"));
    window.ShowAllKinds();
    // The rollback segment and the log group are listed with quotes, since Oracle takes a name
    // without them only if it begins with a letter. The search below needs the quotes as well:
    // without them it would find nothing and pass even if the names were there.
    const QStringList all = Names(*window.tlAllObjects);
    EXPECT_TRUE(all.contains("SCOTT.EMP"));
    // No tablespaces, rollback segments or redo log groups.
    EXPECT_FALSE(all.contains("UNDOTBS1") || all.contains("\"_SYSSMU1$\"") || all.contains("\"1\""))
        << all.join(", ").toStdString();
}

// The defaults of a kind have to be a subset of what applies to it. A materialized view begins
// with Description, DDL and Triggers, so these must be applicable, while Fields, which it cannot
// take, must not be among its defaults. No window is needed for this.
TEST_F(PrintMetadata, TheOptionsOfAKindAreThoseItsReportCanShow)
{
    const struct {
        ObjectKind Kind;
        TPrintOption Option;
        bool Applicable;
    } cases[]{
        {ObjectKind::MaterializedView, Triggers, true},
        {ObjectKind::MaterializedView, Fields, false},
        {ObjectKind::MaterializedView, Description, true},
        {ObjectKind::View, Indices, false},
        {ObjectKind::View, Checks, false},
        {ObjectKind::View, Keys, true},
        {ObjectKind::Table, Checks, true},
        {ObjectKind::Operator, Description, true},
        {ObjectKind::QueueTable, Description, true},
        {ObjectKind::Queue, Description, true},
        {ObjectKind::IndexType, Description, true},
        {ObjectKind::Procedure, Description, false},
        {ObjectKind::Role, DDL, true},
    };
    for (const auto& [kind, option, applicable] : cases)
        EXPECT_EQ(IsOptionApplicable(kind, option), applicable) << int(kind) << " " << int(option);
    // What a kind prints at first it can also be asked for.
    for (const ObjectKind kind :
         {ObjectKind::Table, ObjectKind::View, ObjectKind::MaterializedView, ObjectKind::Operator,
          ObjectKind::IndexType, ObjectKind::Queue, ObjectKind::QueueTable, ObjectKind::Role})
        for (const TPrintOption option : {Fields, Indices, Description, DDL, ForeignKeys, Checks, Triggers, Keys})
            if (DefaultPrintOptions(kind) & PrintBit(option))
                EXPECT_TRUE(IsOptionApplicable(kind, option)) << int(kind) << " " << int(option);
}

// A capital Z comes before a small a by character code, 0x5A against 0x61, so a plain comparison
// would put Zeta first. The names are created in quotes because Oracle would otherwise store both
// in capitals.
TEST_F(PrintMetadata, TheDocumentSortsTheNamesWithoutRegardToCase)
{
    Sandbox.Execute("CREATE TABLE SCOTT.\"Zeta\" (A NUMBER)");
    Sandbox.Execute("CREATE TABLE SCOTT.\"alpha\" (A NUMBER)");
    TfmOraPrintMetadata& window = Open();
    Select(*window.tlAllObjects, {"SCOTT.\"Zeta\"", "SCOTT.\"alpha\""});
    window.AddSelected();
    ASSERT_EQ(window.PrintList().size(), 2U);
    const auto document = window.MakeReports()->Build();
    ASSERT_NE(document, nullptr);
    QStringList titles;
    for (int n = 0; n < document->PageCount(); ++n)
        for (const QString& text : document->Page(n).Texts())
            if (text.startsWith("Table: "))
                titles << text;
    ASSERT_EQ(titles.size(), 2) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles[0].contains("alpha")) << titles.join(", ").toStdString();
}

// Oracle keeps the log of EMP in a table called MLOG$_EMP, and the rows of a materialized view in
// a table with the view's own name. Both are tables to the catalog; here the log is left out and
// the view is listed under its own kind.
TEST_F(PrintMetadata, TheTablesThatTheServerKeepsForOthersAreNotOffered)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP; CREATE MATERIALIZED VIEW SCOTT.MV AS SELECT * FROM "
                    "SCOTT.DEPT");
    TfmOraPrintMetadata& window = Open();
    const QStringList tables = Names(*window.tlAllObjects);
    EXPECT_TRUE(tables.contains("SCOTT.EMP"));
    EXPECT_FALSE(tables.contains("SCOTT.MLOG$_EMP"));
    EXPECT_FALSE(tables.contains("SCOTT.MV"));
    window.ShowKind(ObjectKind::MaterializedView);
    EXPECT_TRUE(Names(*window.tlAllObjects).contains("SCOTT.MV"));
}

TEST_F(PrintMetadata, CancelStopsTheBuildBeforeAnyPreview)
{
    TfmOraPrintMetadata& window = Open();
    window.AddAll();
    ASSERT_TRUE(window.aPreview->isEnabled());
    bool cancelShown = false;
    // The timer fires when the event loop next runs, and that is inside the trigger below, while
    // the document is being built. The handler keeps what it saw in cancelShown, which stays false
    // if it has not run by the time of the check.
    QTimer::singleShot(0, &window, [&] {
        cancelShown = window.aCancelReport->isEnabled() && !window.aPreview->isEnabled();
        window.aCancelReport->trigger();
    });
    {
        const TDialogScript script; // a preview would be a window that nobody expects
        window.aPreview->trigger();
    }
    EXPECT_TRUE(cancelShown);
    EXPECT_FALSE(window.aCancelReport->isEnabled());
    EXPECT_TRUE(window.aPreview->isEnabled()) << "the same list can be built again";
}

TEST_F(PrintMetadata, ThePreviewShowsTheDocumentOfTheChosenObjects)
{
    TfmOraPrintMetadata& window = Open();
    Select(*window.tlAllObjects, {"SCOTT.DEPT"});
    window.AddSelected();
    ASSERT_EQ(Names(*window.tlPrintObjects), QStringList{"SCOTT.DEPT"});
    TDialogScript script;
    const QStringList shown = FirstPageOfPreview(window, script);
    EXPECT_TRUE(shown.contains("Table: DEPT")) << shown.join("\n").toStdString();
}

TEST_F(PrintMetadata, AnObjectDroppedSinceItWasChosenIsNamedAndTheOthersStillPrint)
{
    Sandbox.Execute("CREATE TABLE SCOTT.GONE_SOON (N NUMBER)");
    // The database keeps its table names, so they are read again to have the new table listed.
    // After the DROP they are read once more, while the print list still holds the name, and the
    // build then finds it gone.
    Database.Get<TOraTables>().RefreshNames();
    TfmOraPrintMetadata& window = Open();
    Select(*window.tlAllObjects, {"SCOTT.DEPT", "SCOTT.GONE_SOON"});
    window.AddSelected();
    ASSERT_EQ(Names(*window.tlPrintObjects), (QStringList{"SCOTT.DEPT", "SCOTT.GONE_SOON"}));
    Sandbox.Execute("DROP TABLE SCOTT.GONE_SOON");
    Database.Get<TOraTables>().RefreshNames();
    TDialogScript script;
    // The steps of a script are met in the order they are added: the message comes during the
    // build, and FirstPageOfPreview then adds the preview that still opens for DEPT.
    script.ExpectMessage("Table 'SCOTT.GONE_SOON' not found in current database.");
    const QStringList shown = FirstPageOfPreview(window, script);
    EXPECT_TRUE(shown.contains("Table: DEPT")) << shown.join("\n").toStdString();
}

TEST_F(PrintMetadata, ACancelAfterSomePagesShowsNeitherThemNorAWarning)
{
    // Each pause of the build between objects handles one posted event, which posts the next: Cancel comes after
    // the first table's pages, before the second's.
    class TPauses : public QObject {
    public:
        // Post in the constructor starts the chain, but nothing is handled until an event loop
        // runs. With cancelAt 3, the first two events each post another, and the third triggers
        // Cancel and posts none, which ends the chain.
        TPauses(int cancelAt, QAction& cancel) : m_left(cancelAt), m_cancel(cancel) { Post(); }
        bool event(QEvent* event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            if (--m_left == 0)
                m_cancel.trigger();
            else
                Post();
            return true;
        }

    private:
        void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
        int m_left;
        QAction& m_cancel;
    };
    TfmOraPrintMetadata& window = Open();
    window.AddAll();
    // The count grows with the number of printable kinds. Cancel has to fall between the pages of
    // the first table and those of the second, so a change in how often the build pauses moves
    // that point and needs a new count.
    const TPauses pauses(int(PrintableKinds().size()) + 3, *window.aCancelReport);
    {
        const TDialogScript script; // neither the pages built so far nor a message about them
        window.aPreview->trigger();
    }
    EXPECT_FALSE(window.aCancelReport->isEnabled());
}

TEST_F(PrintMetadata, TheObjectsDialogOffersTheCategoriesOfItsKind)
{
    const auto dialog = CreateForm<TfmOraPrintParams>();
    EXPECT_EQ(HelpContextOf(dialog.get()), 9153);
    const auto enabled = [&] {
        QStringList names;
        // A box counts when it is both enabled and checked. The names are sorted later, as the
        // order in which findChildren gives them follows the tree of widgets.
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            if (box->isEnabled() && box->isChecked())
                names << box->objectName();
        names.sort();
        return names;
    };
    dialog->SetObjectKind(ObjectKind::Table);
    EXPECT_EQ(enabled().size(), 8);
    EXPECT_EQ(dialog->CollectOptions(), 0x17F);
    dialog->SetObjectKind(ObjectKind::Role);
    EXPECT_EQ(enabled(), QStringList({"chDDL"}));
    EXPECT_EQ(dialog->CollectOptions(), PrintBit(DDL));
    dialog->SetObjectKind(ObjectKind::Procedure);
    EXPECT_EQ(enabled(), QStringList({"chDDL", "chDescription"}));

    // Each box keeps its own part of the report: without triggers the table's triggers are left out.
    dialog->SetObject("SCOTT.EMP", &Database);
    dialog->SetObjectKind(ObjectKind::Table);
    // Without the DDL, which names the triggers too.
    dialog->chDDL->setChecked(false);
    // A call prepares the report again with the boxes as they stand. The check with the triggers
    // comes first: it shows that EMP_BI can be found on the page, without which its absence later
    // would prove little, the more so as a missing report gives an empty text.
    const auto tableText = [&] {
        const auto report = dialog->PrepareReport();
        return report ? report->Page(0).Texts().join("\n") : QString();
    };
    EXPECT_TRUE(tableText().contains("EMP_BI"));
    dialog->chTriggers->setChecked(false);
    EXPECT_FALSE(tableText().contains("EMP_BI"));
    dialog->chTriggers->setChecked(true);
    dialog->chDDL->setChecked(true);

    // A view without its DDL.
    dialog->SetObject("SCOTT.EMP_DEPT", &Database);
    dialog->SetObjectKind(ObjectKind::View);
    dialog->chDDL->setChecked(false);
    const auto pages = dialog->PrepareReport();
    ASSERT_NE(pages, nullptr);
    const QString text = pages->Page(0).Texts().join("\n");
    EXPECT_TRUE(text.contains("View: EMP_DEPT"));
    EXPECT_TRUE(text.contains("EMPNO"));
    EXPECT_FALSE(text.contains("DDL"));

    // An object that is not there is named in an error.
    dialog->SetObject("SCOTT.NO_SUCH", &Database);
    dialog->SetObjectKind(ObjectKind::Table);
    {
        TDialogScript missing;
        missing.ExpectMessage("Table 'SCOTT.NO_SUCH' not found in current database.");
        dialog->PrepareReport();
        EXPECT_TRUE(missing.IsDone());
    }

    // A kind that has no report is refused with a message.
    dialog->SetObject("SCOTT", &Database);
    dialog->SetObjectKind(ObjectKind::Schema);
    TDialogScript refused;
    refused.ExpectMessage("Not allowed object type!");
    EXPECT_EQ(dialog->PrepareReport(), nullptr);
    EXPECT_TRUE(refused.IsDone());
}

TEST_F(PrintMetadata, DesignOpensTheLayoutOfAPrintableKindAndRefusesAnyOther)
{
    const auto dialog = CreateForm<TfmOraPrintParams>();
    TDriver ui(*dialog);
    dialog->SetObject("SCOTT.EMP", &Database);
    dialog->SetObjectKind(ObjectKind::Table);
    {
        TDialogScript script;
        script.Expect<TfmReportDesigner>([](TDriver& editor) {
            auto& designer = dynamic_cast<TfmReportDesigner&>(editor.Window());
            EXPECT_EQ(TReportDefinitionFile::Write(designer.Report()),
                      TReportDefinitionFile::Write(MakeKindReport(ObjectKind::Table)));
            // The designer opens inside the click, and giving it a result is what ends it and lets
            // the click return.
            designer.SetModalResult(ModalResult::Cancel);
        });
        ui.Click("buDesign");
        EXPECT_TRUE(script.IsDone()) << "the designer opens on the table's layout";
    }
    dialog->SetObject("SCOTT", &Database);
    dialog->SetObjectKind(ObjectKind::Schema);
    TDialogScript refused;
    refused.ExpectMessage("Not allowed object type!");
    ui.Click("buDesign");
    EXPECT_TRUE(refused.IsDone());
}

using GalleryPrintMetadata = PrintMetadata;

// GoogleTest takes the suite name from the macro's argument, so the alias gives this test a suite
// of its own on the same fixture. It saves pictures of the window and the dialog and checks
// nothing else.
TEST_F(GalleryPrintMetadata, Window)
{
    TfmOraPrintMetadata& window = Open();
    Select(*window.tlAllObjects, {"SCOTT.EMP", "SCOTT.DEPT"});
    window.AddSelected();
    Select(*window.tlPrintObjects, {"SCOTT.EMP"});
    SavePicture(window, "print-metadata");
    const auto dialog = CreateForm<TfmOraPrintParams>();
    dialog->SetObjectKind(ObjectKind::View);
    SavePicture(*dialog, "print-params");
}

} // namespace
} // namespace quillon
