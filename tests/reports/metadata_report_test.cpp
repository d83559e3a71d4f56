/*
 * Builds metadata reports over the sample objects of a test database and checks what lands on
 * their pages. A test first changes the database through Sandbox or saves a template, then queues
 * objects with AddObject and a mask of print options, and calls Build, which returns the prepared
 * document and fills NotFound and MissingKinds. The document is read either item by item or as
 * text after an export to PDF. Templates are picked up from ReportsFolder by file name, so they
 * must be saved before Build runs. The MetadataReportLayout tests need no database, as they
 * inspect the layout that MakeKindReport returns.
 */
#include "metadata/tables/table.h"
#include "reportengine/definition_file.h"
#include "reportengine/prepare.h"
#include "reportengine/support/sample_reports.h"
#include "reports/metadata/metadata_report.h"
#include "shell/support/shell_test.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace quillon {
namespace {

using namespace test;

// The widest mask used here. Narrower ones are made by clearing one bit, as in AllOptions &
// ~PrintBit(TPrintOption::DDL).
constexpr TMetaPrintOptions AllOptions = 0x17F;

// Joins the database, sandbox and settings of the shell test with a template folder. Tests create
// their own TMetadataReports, often several in a row, so nothing of one report but the database
// and the folder carries over to the next.
class MetadataReport : public TShellTest {
protected:
    // Made anew for each test and deleted with it, so a template saved by one test cannot change
    // the layout in another. While it holds no template, reports print with the program's own
    // layout.
    QTemporaryDir Folder;

    // The rich text of the DDL that the report of one object prints on its first page.
    QString PrintedDdl(const QString& name, ObjectKind kind)
    {
        // Queues a single object with the DDL bit alone, so the first page belongs to that object.
        // The result is still HTML; callers that search for words spanning several highlighted
        // parts turn it into plain text first.
        TMetadataReports reports(Database);
        reports.ReportsFolder = Folder.path() + "/";
        reports.AddObject(name, kind, PrintBit(TPrintOption::DDL));
        const auto document = reports.Build();
        if (document == nullptr) {
            // The fatal ASSERT macros return without a value and so cannot stand in a function
            // that returns a string. The failure is recorded and the empty result lets the caller
            // go on.
            ADD_FAILURE() << "no report of " << name.toStdString();
            return {};
        }
        QString ddl;
        // Only page 0 is searched, so DDL that runs on to further pages is not returned in full.
        // If two items had this name, the later one would win.
        for (const TPreparedItem& item : document->Page(0).Items)
            if (item.Object->Name == "DDL")
                ddl = item.Text;
        return ddl;
    }
};

// DEPT and EMP are tables, EMP_DEPT a view and EMP_ADMIN a package, and their first pages must
// follow in that order. The masks differ on purpose per object, so that a section printed for one
// can be shown to be absent from another.
TEST_F(MetadataReport, TablesComeFirstEachObjectOnItsOwnPagesNumberedThrough)
{
    // Gives DEPT a check next to its primary key, so the lists of keys and checks can be told
    // apart below.
    Sandbox.Execute("ALTER TABLE SCOTT.DEPT ADD CONSTRAINT DEPT_NO_POSITIVE CHECK (DEPTNO > 0)");
    TMetadataReports reports(Database);
    reports.ReportsFolder = Folder.path() + "/";
    reports.Colors = Settings.GetEditorProperties().Colors;
    // Without the DDL, a constraint name found in the text of DEPT must come from one of its
    // sections, since the CREATE TABLE statement would repeat it.
    reports.AddObject("SCOTT.DEPT", ObjectKind::Table, AllOptions & ~PrintBit(TPrintOption::DDL));
    reports.AddObject("SCOTT.EMP", ObjectKind::Table, AllOptions);
    reports.AddObject("SCOTT.EMP_DEPT", ObjectKind::View, 349);
    reports.AddObject("SCOTT.EMP_ADMIN", ObjectKind::Package, PrintBit(TPrintOption::DDL));
    const auto document = reports.Build();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(reports.NotFound.isEmpty()) << reports.NotFound.join("\n").toStdString();

    const QString file = Folder.filePath("metadata.pdf");
    ExportToPdf(*document, file);
    const QStringList pages = test::PdfPages(file);
    // The text is taken from the exported file, so the page counts must agree before page indexes
    // of the one are used for the other.
    ASSERT_EQ(pages.size(), document->PageCount());
    ASSERT_GE(pages.size(), 4);
    // Gives the index of the first page that holds the title, or -1. A missing title cannot slip
    // through the comparisons below: dept must be 0 and each later index must be greater than the
    // one before.
    const auto pageOf = [&](const QString& title) {
        for (int n = 0; n < pages.size(); ++n)
            if (pages[n].contains(title))
                return n;
        return -1;
    };
    // The line break after EMP ends the name, so a title that goes on, such as one for EMP_X,
    // would not be taken for it.
    const int dept = pageOf("Table: DEPT"), emp = pageOf("Table: EMP\n"), view = pageOf("View: EMP_DEPT"),
              package = pageOf("Package: EMP_ADMIN");
    EXPECT_EQ(dept, 0);
    EXPECT_LT(dept, emp);
    EXPECT_LT(emp, view);
    EXPECT_LT(view, package);
    // The number is the last text of a page and counts from 1 through the whole document, not per
    // object: the page at index 3 ends with 4, whichever object it shows.
    for (int n = 0; n < pages.size(); ++n)
        EXPECT_TRUE(pages[n].trimmed().endsWith(QString::number(n + 1))) << n << pages[n].toStdString();

    // The pages from the first of EMP up to the first of the view. With emp 1 and view 3 these are
    // the pages at index 1 and 2.
    const QString empText = pages.mid(emp, view - emp).join("\n");
    for (const char* text : {"Fields", "EMPNO", "NUMBER(4,0)", "Keys", "PK_EMP", "Foreign Keys", "FK_DEPTNO", "DDL",
                             "CREATE TABLE SCOTT.EMP", "Employees"})
        EXPECT_TRUE(empText.contains(text)) << text;
    const QString deptText = pages.mid(dept, emp - dept).join("\n");
    EXPECT_TRUE(deptText.contains("DNAME"));
    // The keys list the key and the checks the check, and neither the other constraint.
    const qsizetype keys = deptText.indexOf("\nKeys\n"), checks = deptText.indexOf("\nChecks\n");
    // Both positions serve as offsets for cutting the text, so the test stops here when a caption
    // is missing. The line breaks around the searched captions keep "Foreign Keys" from being
    // taken for "Keys".
    ASSERT_GE(keys, 0) << deptText.toStdString();
    ASSERT_GT(checks, keys) << deptText.toStdString();
    const QString keyList = deptText.mid(keys, checks - keys);
    const QString checkList = deptText.mid(checks, deptText.indexOf("\nIndices\n") - checks);
    EXPECT_TRUE(keyList.contains("PK_DEPT")) << keyList.toStdString();
    EXPECT_FALSE(keyList.contains("DEPT_NO_POSITIVE")) << keyList.toStdString();
    EXPECT_TRUE(checkList.contains("DEPT_NO_POSITIVE")) << checkList.toStdString();
    EXPECT_FALSE(checkList.contains("PK_DEPT")) << checkList.toStdString();
    EXPECT_FALSE(deptText.contains("CREATE TABLE"));
    // The package is the last object, so its text runs from its first page to the end of the
    // document.
    EXPECT_TRUE(pages.mid(package).join("\n").contains("CREATE PACKAGE SCOTT.EMP_ADMIN"));
    // The package was queued with the DDL bit alone, so even the caption of the description must
    // be gone, not just its value.
    EXPECT_FALSE(pages.mid(package).join("\n").contains("Description"));
    EXPECT_TRUE(reports.MissingKinds.isEmpty());
}

// A comment of three spaces counts as no comment and prints "(none)". EMP, whose comment has text,
// is the counterpart that prints it unchanged.
TEST_F(MetadataReport, ADescriptionOfBlanksPrintsAsNone)
{
    Sandbox.Execute("COMMENT ON TABLE SCOTT.DEPT IS '   '");
    TMetadataReports reports(Database);
    reports.ReportsFolder = Folder.path() + "/";
    reports.AddObject("SCOTT.DEPT", ObjectKind::Table, PrintBit(TPrintOption::Description));
    reports.AddObject("SCOTT.EMP", ObjectKind::Table, PrintBit(TPrintOption::Description));
    const auto document = reports.Build();
    ASSERT_NE(document, nullptr);
    QStringList descriptions;
    for (int n = 0; n < document->PageCount(); ++n)
        for (const TPreparedItem& item : document->Page(n).Items)
            if (item.Object->Name == "Description")
                descriptions << item.Text;
    EXPECT_EQ(descriptions, (QStringList{"(none)", "Employees"}));
}

TEST_F(MetadataReport, ObjectsThatAreATwentiethOfTheirKindOrMoreAreReadWithTheWholeList)
{
    // One table of twenty is five in a hundred: the list is read whole; one of twenty-one is read alone.
    for (const int count : {20, 21}) {
        auto& tables = Database.Get<TOraTables>();
        tables.RefreshNames();
        // Creates only the tables still missing to reach the count. The second turn finds the 20
        // of the first and adds one, FILL_21_20; having the count in the name keeps the names of
        // the two turns apart.
        for (int n = tables.Count(); n < count; ++n)
            Sandbox.Execute(QString("CREATE TABLE SCOTT.FILL_%1_%2 (N NUMBER)").arg(count).arg(n));
        // The new connection starts with a list that has not been refreshed. Without it, the
        // second turn could find the list already read by the first build, and IsRefreshed would
        // tell nothing.
        Database.Disconnect();
        Database.ConnectOrThrow();
        auto& fresh = Database.Get<TOraTables>();
        // Loads the names for the count, yet leaves the list unrefreshed, as the two assertions
        // below confirm. The refreshed state seen after Build is therefore the work of Build.
        fresh.RefreshNames();
        ASSERT_EQ(fresh.Count(), count);
        ASSERT_FALSE(fresh.IsRefreshed());
        TMetadataReports reports(Database);
        reports.ReportsFolder = Folder.path() + "/";
        reports.AddObject("SCOTT.EMP", ObjectKind::Table, PrintBit(TPrintOption::DDL));
        ASSERT_NE(reports.Build(), nullptr);
        EXPECT_EQ(fresh.IsRefreshed(), count == 20) << count;
    }
}

// Prints EMP once with everything but the DDL, then once more for each category with that bit
// cleared. A text that stands for the category must be in the first print and gone from the
// second.
TEST_F(MetadataReport, EachCategoryLeftOutOfATablePrintsNoneOfItsRows)
{
    Sandbox.Execute("ALTER TABLE SCOTT.EMP ADD CONSTRAINT EMP_SAL_POSITIVE CHECK (SAL > 0)");
    Sandbox.Execute("CREATE INDEX SCOTT.EMP_HIRED_IX ON SCOTT.EMP (HIREDATE)");
    Sandbox.Execute("CREATE TRIGGER SCOTT.EMP_STAMP_TRG BEFORE INSERT ON SCOTT.EMP FOR EACH ROW BEGIN NULL; END;");
    // Each call builds a new report and overwrites the same PDF, so the returned text belongs to
    // the latest options only.
    const auto textOf = [&](TMetaPrintOptions options) {
        TMetadataReports reports(Database);
        reports.ReportsFolder = Folder.path() + "/";
        reports.AddObject("SCOTT.EMP", ObjectKind::Table, options);
        const auto document = reports.Build();
        const QString file = Folder.filePath("emp.pdf");
        ExportToPdf(*document, file);
        return test::PdfPages(file).join("\n");
    };
    // The DDL holds every name, so the other categories are told apart without it.
    const TMetaPrintOptions withoutDDL = AllOptions & ~PrintBit(TPrintOption::DDL);
    const QString all = textOf(withoutDDL);
    // The key column is marked as not null and a column that may be empty is not.
    EXPECT_TRUE(all.contains(QRegularExpression("\\nYes +EMPNO +NUMBER\\(4,0\\) +Yes\\n"))) << all.toStdString();
    // The row of ENAME starts with blanks where the key mark would be and ends right after the
    // type, so it carries neither mark. The cells are parted by one or more spaces in the
    // extracted text.
    EXPECT_TRUE(all.contains(QRegularExpression("\\n +ENAME +VARCHAR2\\(10\\)\\n"))) << all.toStdString();
    // Each text must be printed by one category alone, or clearing that category would not remove
    // it. The name of a primary key would not do, since its index prints under the same name, as
    // WORK_PK does in the next test.
    const std::pair<TPrintOption, const char*> cases[] = {
        {TPrintOption::Fields, "MGR"},
        {TPrintOption::Checks, "EMP_SAL_POSITIVE"},
        {TPrintOption::Indices, "EMP_HIRED_IX"},
        {TPrintOption::ForeignKeys, "FK_DEPTNO"},
        {TPrintOption::Triggers, "EMP_STAMP_TRG"},
        {TPrintOption::Description, "Employees"},
    };
    for (const auto& [option, text] : cases) {
        EXPECT_TRUE(all.contains(text)) << text;
        EXPECT_FALSE(textOf(withoutDDL & ~PrintBit(option)).contains(text)) << text;
    }
    EXPECT_FALSE(all.contains("CREATE TABLE SCOTT.EMP"));
    EXPECT_TRUE(textOf(AllOptions).contains("CREATE TABLE SCOTT.EMP"));
}

// Checks the cells of the rows against the definitions. The table mixes single and composite keys,
// foreign keys with and without a delete rule, a bitmap index and triggers of several kinds, so
// that each wording comes up in some row.
TEST_F(MetadataReport, TheSectionsOfATableAndAViewTellTheirRowsInWords)
{
    for (const char* statement : {
             "CREATE TABLE HR.WORK (P NUMBER(6), E NUMBER(6), M NUMBER(6) NOT NULL CONSTRAINT WORK_MANAGER_FK "
             "REFERENCES HR.EMPLOYEES ON DELETE SET NULL, CONSTRAINT WORK_FK FOREIGN KEY (P, E) REFERENCES "
             "HR.ASSIGNMENTS ON DELETE CASCADE, CONSTRAINT WORK_UK UNIQUE (P, M), CONSTRAINT WORK_PK PRIMARY KEY (E), "
             "CONSTRAINT WORK_PROJECT_FK FOREIGN KEY (P) REFERENCES HR.PROJECTS)",
             "CREATE BITMAP INDEX HR.WORK_M_BX ON HR.WORK (M)",
             "CREATE TRIGGER HR.WORK_BS BEFORE INSERT OR UPDATE ON HR.WORK BEGIN NULL; END;\n/\n",
             "CREATE TRIGGER HR.WORK_CALL AFTER DELETE ON HR.WORK FOR EACH ROW CALL HR.NOTHING\n/\n",
             // The events print in their own order, whatever the order of the statement.
             "CREATE TRIGGER HR.WORK_ALL AFTER UPDATE OR DELETE OR INSERT ON HR.WORK FOR EACH ROW "
             "BEGIN NULL; END;\n/\n",
             "CREATE TRIGGER SCOTT.EMP_DEPT_IO INSTEAD OF INSERT ON SCOTT.EMP_DEPT FOR EACH ROW BEGIN NULL; END;\n/\n",
         })
        Sandbox.Execute(statement);
    TMetadataReports reports(Database);
    reports.ReportsFolder = Folder.path() + "/";
    reports.AddObject("HR.WORK", ObjectKind::Table, AllOptions);
    reports.AddObject("SCOTT.EMP_DEPT", ObjectKind::View, AllOptions);
    const auto document = reports.Build();
    ASSERT_NE(document, nullptr);
    // The rows of the sections, each its cells joined by " | ", an empty cell included.
    static const QRegularExpression cellName("^Cell(\\d+)(.*)$");
    // Cells arrive as a flat run of items named Cell, a section number and a column. A new section
    // number or a return to the first column of the section opens a row; any other cell is joined
    // to the current one. Items Cell1A "x", Cell1B "y" and Cell1A "z" thus give the rows "x | y"
    // and "z".
    QStringList rows;
    QString section, firstColumn;
    for (int n = 0; n < document->PageCount(); ++n)
        for (const TPreparedItem& item : document->Page(n).Items) {
            const QRegularExpressionMatch match = cellName.match(item.Object->Name);
            if (!match.hasMatch())
                continue;
            // The section starts empty and the pattern demands at least one digit, so the first
            // cell always opens a row here. That is why rows.back() below never meets an empty
            // list.
            if (match.captured(1) != section) {
                section = match.captured(1);
                firstColumn = match.captured(2);
                rows << QString();
            } else if (match.captured(2) == firstColumn) {
                rows << QString();
            } else {
                rows.back() += " | ";
            }
            rows.back() += item.Text;
        }
    // Column E is marked not null through the primary key, though its declaration does not say so,
    // while P gets no mark from the unique key. The foreign keys name no referenced columns in
    // their statements; the report fills in the key columns of the other table, such as
    // PROJECT_ID, EMPLOYEE_ID. The order of the rows is not checked.
    for (const char* expected : {
             "Yes | E | NUMBER(6,0) | Yes |  | ",
             " | M | NUMBER(6,0) | Yes |  | ",
             " | P | NUMBER(6,0) |  |  | ",
             "WORK_PK | E | Yes | ",
             "WORK_UK | P, M |  | Yes",
             "WORK_FK | P, E | ASSIGNMENTS | PROJECT_ID, EMPLOYEE_ID | Sascade",
             "WORK_MANAGER_FK | M | EMPLOYEES | EMPLOYEE_ID | Set null",
             "WORK_PROJECT_FK | P | PROJECTS | PROJECT_ID | (none)",
             "WORK_PK | E | Unique | USERS",
             "WORK_M_BX | M | Bitmap | USERS",
             "WORK_BS | (none) | Insert, Update | PL/SQL",
             "WORK_CALL | After | Delete | Call",
             "WORK_ALL | After | Insert, Delete, Update | PL/SQL",
             "EMP_DEPT_IO | Instead of | Insert | PL/SQL",
             " | DNAME | VARCHAR2(14) |  |  | ",
         })
        EXPECT_TRUE(rows.contains(expected)) << expected << "\n" << rows.join("\n").toStdString();
}

// Puts the PRINT_ variables into a template and reads back their answers. A section of rows
// answers True only if its option was asked for and the object has such rows, so EMP says False
// for fields that were left out and BONUS says False for keys it does not have.
TEST_F(MetadataReport, ATemplateAsksWhichSectionsHaveRowsToPrint)
{
    TReport layout = MakeKindReport(ObjectKind::Table);
    // The master band prints once per object, so the text added to it gives exactly one line of
    // answers for EMP and one for BONUS.
    for (TReportBand& band : layout.FirstPage(TReportPageKind::Report)->Bands)
        if (band.Kind == TBandKind::MasterData)
            band.Objects.push_back(test::TextAt(
                "Asks", 0, 300,
                "fields [PRINT_FIELDS] keys [PRINT_KEYS] fks [PRINT_FOREIGN_KEYS] checks [PRINT_CHECKS] indices "
                "[PRINT_INDICES] triggers [PRINT_TRIGGERS] ddl [PRINT_DDL] description [PRINT_DESCRIPTION] depends "
                "[PRINT_ON_DEPEND] [PRINT_DEPEND_ON]"));
    // The indices' compression, which only a template shows.
    for (TReportBand& band : layout.FirstPage(TReportPageKind::Report)->Bands)
        if (band.DataSet == "frxdIndices")
            band.Objects.push_back(test::TextAt("Compressed", 0, 300, "index [INDEX_NAME] compressed [INDEX_DESC]"));
    // Sets this index apart from EMP_ENAME_IX, which must print No in the same column.
    Sandbox.Execute("CREATE INDEX SCOTT.EMP_JOB_IX ON SCOTT.EMP (JOB) COMPRESS");
    TMetadataReports reports(Database);
    reports.ReportsFolder = Folder.path() + "/";
    // The file name decides which kind uses the layout, and the file has to be in place before
    // Build looks for it.
    TReportDefinitionFile::Save(layout, reports.ReportsFolder + KindTemplateFile(ObjectKind::Table, false));
    reports.AddObject("SCOTT.EMP", ObjectKind::Table, AllOptions & ~PrintBit(TPrintOption::Fields));
    reports.AddObject("SCOTT.BONUS", ObjectKind::Table, AllOptions);
    const auto document = reports.Build();
    ASSERT_NE(document, nullptr);
    QStringList asked, header;
    for (int n = 0; n < document->PageCount(); ++n)
        for (const QString& text : document->Page(n).Texts())
            if (text.startsWith("fields "))
                asked << text;
    // The print of dependencies is never asked for a table.
    EXPECT_EQ(asked, QStringList({"fields False keys True fks True checks False indices True triggers True ddl True "
                                  "description True depends False False",
                                  "fields True keys False fks False checks False indices False triggers False ddl "
                                  "True description True depends False False"}));
    QStringList indices;
    for (int n = 0; n < document->PageCount(); ++n)
        for (const QString& text : document->Page(n).Texts())
            if (text.startsWith("index "))
                indices << text;
    EXPECT_TRUE(indices.contains("index EMP_JOB_IX compressed Yes")) << indices.join("\n").toStdString();
    EXPECT_TRUE(indices.contains("index EMP_ENAME_IX compressed No")) << indices.join("\n").toStdString();
    // The page header names the login and the database.
    const QStringList first = document->Page(0).Texts();
    // The header texts follow each other as label and value, so the four texts from "Login:" on
    // are the two pairs to compare.
    const qsizetype login = first.indexOf("Login:");
    ASSERT_GE(login, 0);
    EXPECT_EQ(first.mid(login, 4), QStringList({"Login:", Database.Login.Get(), "Database:", Database.Name.Get()}));
}

// Two materialized views with one trigger each show that the triggers of one are not printed under
// the other. GONE_MV is never created, yet it still gets its own page with a header and a title.
TEST_F(MetadataReport, EachMaterializedViewPrintsItsOwnTriggersWhenAsked)
{
    for (const char* statement : {
             "CREATE MATERIALIZED VIEW SCOTT.EMP_MV AS SELECT * FROM SCOTT.EMP",
             "CREATE MATERIALIZED VIEW SCOTT.DEPT_MV AS SELECT * FROM SCOTT.DEPT",
             "CREATE TRIGGER SCOTT.EMP_MV_TRG BEFORE INSERT ON SCOTT.EMP_MV FOR EACH ROW BEGIN NULL; END;\n/\n",
             "CREATE TRIGGER SCOTT.DEPT_MV_TRG AFTER UPDATE ON SCOTT.DEPT_MV FOR EACH ROW BEGIN NULL; END;\n/\n",
         })
        Sandbox.Execute(statement);
    // Keeps only texts that end in _MV or _TRG, in the order of printing: the name in the page
    // header, the title, then the triggers. Without a document the loop does not run and the empty
    // list fails the comparison.
    const auto printed = [&](TMetaPrintOptions options) {
        TMetadataReports reports(Database);
        reports.ReportsFolder = Folder.path() + "/";
        reports.AddObject("SCOTT.EMP_MV", ObjectKind::MaterializedView, options);
        reports.AddObject("SCOTT.DEPT_MV", ObjectKind::MaterializedView, options);
        reports.AddObject("SCOTT.GONE_MV", ObjectKind::MaterializedView, options);
        const auto document = reports.Build();
        QStringList texts;
        for (int n = 0; document && n < document->PageCount(); ++n)
            for (const QString& text : document->Page(n).Texts())
                if (text.endsWith("_MV") || text.endsWith("_TRG"))
                    texts << text;
        return texts;
    };
    // Each page header names the object of its page, also the first and that of an object that is gone.
    EXPECT_EQ(printed(PrintBit(TPrintOption::Triggers) | PrintBit(TPrintOption::Description)),
              QStringList({"EMP_MV", "Materialized View: EMP_MV", "EMP_MV_TRG", "DEPT_MV", "Materialized View: DEPT_MV",
                           "DEPT_MV_TRG", "SCOTT.GONE_MV", "Materialized View: SCOTT.GONE_MV"}));
    // With the trigger bit cleared, both trigger names go and the headers and titles stay. An
    // object that was found prints its bare name, and the missing one prints the name as it was
    // queued, schema included.
    EXPECT_EQ(printed(PrintBit(TPrintOption::Description)),
              QStringList({"EMP_MV", "Materialized View: EMP_MV", "DEPT_MV", "Materialized View: DEPT_MV",
                           "SCOTT.GONE_MV", "Materialized View: SCOTT.GONE_MV"}));
}

// The template folder fills up step by step, so the order of the checks matters: no template at
// first, then the A4 one alone, then both.
TEST_F(MetadataReport, LetterPaperTakesTheLetterTemplateWhereThereIsOne)
{
    const auto titleOf = [&](bool letter) {
        TMetadataReports reports(Database);
        reports.ReportsFolder = Folder.path() + "/";
        reports.Letter = letter;
        reports.AddObject("SCOTT.EMP_DEPT", ObjectKind::View, PrintBit(TPrintOption::Fields));
        const auto document = reports.Build();
        // Having no template at all does not count as missing; the kind simply prints with the
        // program's layout. An unreadable template is what puts a kind on this list, as a later
        // test shows.
        EXPECT_TRUE(reports.MissingKinds.isEmpty());
        QStringList marks;
        for (const QString& text : document->Page(0).Texts())
            if (text.startsWith("Paper "))
                marks << text;
        return marks.join(", ");
    };
    EXPECT_EQ(titleOf(true), "") << "the program's layout without templates";
    // Saves the usual view layout with one more text in its master band. That mark is what tells
    // which file a report was printed from.
    const auto save = [&](const QString& file, const QString& mark) {
        TReport layout = MakeKindReport(ObjectKind::View);
        for (TReportBand& band : layout.FirstPage(TReportPageKind::Report)->Bands)
            if (band.Kind == TBandKind::MasterData)
                band.Objects.push_back(test::TextAt("Mark", 0, 300, mark));
        TReportDefinitionFile::Save(layout, Folder.path() + "/" + file);
    };
    save("Views.fr3", "Paper A4");
    EXPECT_EQ(titleOf(true), "Paper A4") << "Letter paper falls back to the A4 template";
    save("ViewsLt.fr3", "Paper Letter");
    EXPECT_EQ(titleOf(true), "Paper Letter");
    // Adding the Letter template must not take A4 reports away from their own file.
    EXPECT_EQ(titleOf(false), "Paper A4");
}

TEST(MetadataReportLayout, AKindsPageIsA4WithItsHeaderTitleAndSections)
{
    const TReport report = MakeKindReport(ObjectKind::Library);
    const TReportPage& page = *const_cast<TReport&>(report).FirstPage(TReportPageKind::Report);
    EXPECT_EQ(report.Name, "LibraryRep");
    EXPECT_EQ(std::tuple(page.LeftMargin, page.RightMargin, page.TopMargin, page.BottomMargin),
              std::tuple(5.0, 5.0, 7.0, 10.0));
    // Collects the texts in the order of bands and objects, so the comparison also fixes the order
    // of the header, the title, the sections and the page number. A library has no sections of
    // rows between the title and the DDL. Objects without a text of their own are passed over.
    QStringList texts;
    for (const TReportBand& band : page.Bands)
        for (const TReportObject& object : band.Objects)
            if (!object.Text.isEmpty())
                texts << object.Text;
    EXPECT_EQ(texts, QStringList({"Date / Time:", "[DATE_TIME]", "Login:", "[USER_NAME]",
                                  "Database:", "[DATABASE_NAME]", "Library:", "[OBJECT_NAME]", "Library: [OBJECT_NAME]",
                                  " DDL", " Description", "[OBJECT_DESCRIPTION]", "[Page#]"}));
}

// Recognises the kinds of text by their looks and content: a light gray fill marks the caption bar
// of a section, and a text starting with a bracket is a variable that prints a value.
TEST(MetadataReportLayout, TheCaptionsOfTheSectionsAndTheirColumnsAreBoldAndTheirRowsAreNot)
{
    TReport report = MakeKindReport(ObjectKind::Table);
    QStringList bars, bold;
    for (const TReportBand& band : report.FirstPage(TReportPageKind::Report)->Bands)
        for (const TReportObject& object : band.Objects) {
            if (object.Fill == QColor(Qt::lightGray)) {
                bars << object.Text;
                EXPECT_TRUE(object.Font.Bold) << "the caption bar" << object.Text.toStdString();
            }
            if (object.Font.Bold)
                bold << object.Text;
            if (object.Text.startsWith('['))
                EXPECT_FALSE(object.Font.Bold) << "a value: " << object.Text.toStdString();
        }
    EXPECT_TRUE(bars.contains(" DDL") && bars.contains(" Description")) << bars.join("|").toStdString();
    EXPECT_GT(bars.size(), 2) << "the table has sections of rows";
    // Every bar has to be bold and so is in both lists. A larger count of bold texts therefore
    // means that some bold text is not a bar.
    EXPECT_GT(bold.size(), bars.size()) << "the columns of a section have bold captions";

    // The title stands out over the captions of the sections, and they over the rows.
    QMap<QString, int> heights;
    // Heights are kept by text, so captions that occur in several sections share one entry, which
    // holds the last height seen.
    for (const TReportBand& band : report.FirstPage(TReportPageKind::Report)->Bands)
        for (const TReportObject& object : band.Objects)
            heights[object.Text] = object.Font.Height;
    EXPECT_GT(heights.value("Table: [OBJECT_NAME]"), heights.value(" DDL"));
    EXPECT_GT(heights.value(" DDL"), heights.value("[OBJECT_DESCRIPTION]"));
    EXPECT_EQ(heights.value(" Description"), heights.value(" DDL"));
}

// If an object stretches with its content, its band has to be stretched too. The rule is checked
// band by band, on two kinds with sections of rows and one without.
TEST(MetadataReportLayout, EveryBandOfAGrowingTextGrowsWithIt)
{
    for (const ObjectKind kind : {ObjectKind::Table, ObjectKind::View, ObjectKind::Library}) {
        TReport report = MakeKindReport(kind);
        int growing = 0;
        for (const TReportBand& band : report.FirstPage(TReportPageKind::Report)->Bands)
            if (std::ranges::any_of(band.Objects,
                                    [](const TReportObject& object) { return object.Stretch != TStretchMode::None; })) {
                ++growing;
                EXPECT_TRUE(band.Stretched)
                    << int(kind) << " " << band.Name.toStdString() << " " << band.DataSet.toStdString();
            }
        // Keeps the check above from passing on a layout in which nothing grows.
        EXPECT_GE(growing, 2) << int(kind) << ": the DDL and the description at least";
    }
}

// Cancelling is not a failure: Build still returns a document, and it holds the objects finished
// before the cancel. Neither EMP nor the view, which would come later, may leave a title in it.
TEST_F(MetadataReport, ACancelBetweenObjectsEndsTheBuildAtTheNextObject)
{
    TMetadataReports reports(Database);
    reports.ReportsFolder = Folder.path() + "/";
    reports.AddObject("SCOTT.DEPT", ObjectKind::Table, PrintBit(TPrintOption::Fields));
    reports.AddObject("SCOTT.EMP", ObjectKind::Table, PrintBit(TPrintOption::Fields));
    reports.AddObject("SCOTT.EMP_DEPT", ObjectKind::View, PrintBit(TPrintOption::Fields));
    int pauses = 0;
    QStringList titles;
    // The callback counts its own calls and cancels at one fixed call. With N printable kinds,
    // call N + 1 comes before the tables' report, N + 2 before DEPT and N + 3 before EMP. A change
    // in where Build pauses shifts this number.
    reports.BetweenObjects = [&] {
        // A pause before each kind's refresh, one before the tables' report, one before each table's row: the
        // build is cancelled before EMP's.
        if (++pauses == int(PrintableKinds().size()) + 3)
            reports.Cancelled = true;
    };
    const auto document = reports.Build();
    ASSERT_NE(document, nullptr);
    for (int n = 0; n < document->PageCount(); ++n)
        for (const QString& text : document->Page(n).Texts())
            if (text.startsWith("Table: ") || text.startsWith("View: "))
                titles << text;
    EXPECT_EQ(titles, QStringList({"Table: DEPT"}));
}

// An unreadable template is reported twice, by the caption of its kind in MissingKinds and by a
// message in NotFound, and the build goes on. The rest of the test goes through the template file
// names of the kinds.
TEST_F(MetadataReport, ATemplateThatCannotBeReadIsNamedAndItsKindStillPrints)
{
    TMetadataReports reports(Database);
    reports.ReportsFolder = Folder.path() + "/";
    QFile broken(reports.ReportsFolder + KindTemplateFile(ObjectKind::View, false));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<not a report");
    // Closing writes the buffered bytes to disk, so that Build finds the broken content and not an
    // empty file.
    broken.close();
    reports.AddObject("SCOTT.EMP_DEPT", ObjectKind::View, 349);
    reports.AddObject("SCOTT.GONE", ObjectKind::Table, AllOptions);
    const auto document = reports.Build();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(reports.MissingKinds, QStringList({GetKindSingularCaption(ObjectKind::View)}));
    // The list holds both objects that were not found and templates that failed to load. The
    // table's message is first because tables are printed before views, although the view was
    // queued first.
    ASSERT_EQ(reports.NotFound.size(), 2);
    EXPECT_TRUE(reports.NotFound[0].contains("'SCOTT.GONE' not found in current database."));
    EXPECT_TRUE(reports.NotFound[1].startsWith("Unable to load report from file!\r\n"));
    // Contexts take their Letter template on A4 too; queue tables name theirs in the singular.
    for (const auto& [kind, letter, file] : {std::tuple{ObjectKind::Context, false, "ContextsLt.fr3"},
                                             {ObjectKind::Context, true, "ContextsLt.fr3"},
                                             {ObjectKind::QueueTable, false, "QueueTables.fr3"},
                                             {ObjectKind::QueueTable, true, "QueueTableLt.fr3"}})
        EXPECT_EQ(KindTemplateFile(kind, letter), file) << letter;
    // Every other kind has a template for A4 and one for Letter, named "Lt" before the extension.
    int templates = 0;
    for (const TKindInfo& info : AllKinds()) {
        // An empty name means that the kind has no template, so there is nothing to compare.
        const QString a4 = KindTemplateFile(info.Kind, false);
        if (a4.isEmpty() || info.Kind == ObjectKind::Context || info.Kind == ObjectKind::QueueTable)
            continue;
        ++templates;
        EXPECT_TRUE(a4.endsWith(".fr3") && !a4.endsWith("Lt.fr3")) << a4.toStdString();
        // The extension .fr3 has four characters, so the insert lands right before it: "Views.fr3"
        // has 9, and "Lt" at position 5 gives "ViewsLt.fr3".
        EXPECT_EQ(KindTemplateFile(info.Kind, true), QString(a4).insert(a4.size() - 4, "Lt")) << a4.toStdString();
    }
    // Makes sure that the loop compared a good number of kinds and did not skip its way to
    // success.
    EXPECT_GE(templates, 30);
}

// Covers two things in one build: the font charset of the database replaces that of the template
// in every printed text, and a band on a data set without rows is accepted without a message and
// prints nothing.
TEST_F(MetadataReport, TheTemplateTakesTheDatabasesFontCharsetAndMayNameTheRowsOfExtraFields)
{
    // A table template with a section on the extra fields, which nothing fills.
    TReport layout = MakeKindReport(ObjectKind::Table);
    TReportPage& page = *layout.FirstPage(TReportPageKind::Report);
    // The designated initializers have to follow the order in which the members are declared, so a
    // new one must be put in its proper place.
    page.Bands.push_back({.Kind = TBandKind::DetailData,
                          .Name = "ExtraFields",
                          .Top = 10000,
                          .DataSet = "frxdFieldAdd",
                          .Objects = {test::TextAt("Extra", 0, 200, "extra field")}});
    TMetadataReports reports(Database);
    reports.ReportsFolder = Folder.path() + "/";
    TReportDefinitionFile::Save(layout, reports.ReportsFolder + KindTemplateFile(ObjectKind::Table, false));
    // Set after the template was saved and before Build, so the charset found in the printed items
    // comes from the database at build time and not from the file.
    Database.DBFontCharSet = TDatabaseFontCharset::dfcGREEK_CHARSET;
    ASSERT_EQ(Database.GetFontCharsetCode(), 161);

    reports.AddObject("SCOTT.DEPT", ObjectKind::Table, AllOptions);
    const auto document = reports.Build();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(reports.NotFound.isEmpty()) << reports.NotFound.join("\n").toStdString();
    int texts = 0;
    for (int n = 0; n < document->PageCount(); ++n)
        for (const TPreparedItem& item : document->Page(n).Items) {
            EXPECT_NE(item.Text, "extra field") << "the extra fields have no rows";
            if (item.Object->Kind == TObjectKind::Text) {
                ++texts;
                EXPECT_EQ(item.Object->Font.Charset, 161) << item.Object->Name.toStdString();
            }
        }
    // Without a single text item the charset check above would never have run.
    EXPECT_GT(texts, 0);
    EXPECT_TRUE(QStringList(document->Page(0).Texts()).contains("Table: DEPT"));
}

// The sequences print from a template and the table from the program's layout, so the numbering
// has to run on across two layouts in one document.
TEST_F(MetadataReport, ATemplatesPageNumberCountsThroughTheDocumentAndUnansweredVariablesPrintEmpty)
{
    Sandbox.Execute("CREATE SEQUENCE SCOTT.S_ONE; CREATE SEQUENCE SCOTT.S_TWO");
    TReport layout = MakeKindReport(ObjectKind::Sequence);
    for (TReportBand& band : layout.FirstPage(TReportPageKind::Report)->Bands) {
        if (band.Kind == TBandKind::MasterData) {
            // Nothing answers these two variables for a sequence. They print as empty text and not
            // as their names, which leaves "depends on ." with the closing dot in place.
            band.Objects.push_back(test::TextAt("Depends", 0, 300, "depends on [DEP_ON_NAME][DEP_ON_TYPE]."));
            // The name of the object has a second name from the templates of tables.
            band.Objects.push_back(test::TextAt("Named", 0, 300, "named [TABLE_NAME]"));
            // The names that every report knows are taken in any letter case.
            band.Objects.push_back(test::TextAt("Where", 0, 300, "in [database_name] as [User_Name]"));
        }
        // This loop starts after the texts above were added to the same list. Adding to it while
        // looping could invalidate the iterators.
        for (TReportObject& object : band.Objects)
            if (object.Name == "PAGE_NUMBER_MEMO") {
                object.Name = "Counter";
                // The word "page" tells the numbers of this template from the plain number that
                // the table's own layout prints.
                object.Text = "page [PAGE_NUMBER]";
            }
    }
    TMetadataReports reports(Database);
    reports.ReportsFolder = Folder.path() + "/";
    TReportDefinitionFile::Save(layout, reports.ReportsFolder + KindTemplateFile(ObjectKind::Sequence, false));
    reports.AddObject("SCOTT.S_TWO", ObjectKind::Sequence, PrintBit(TPrintOption::DDL));
    reports.AddObject("SCOTT.S_ONE", ObjectKind::Sequence, PrintBit(TPrintOption::DDL));
    reports.AddObject("SCOTT.DEPT", ObjectKind::Table, AllOptions);
    // The same report object is built twice, because the page count must start again at 1 and not
    // carry on from the first build.
    for (int build = 0; build < 2; ++build) {
        const auto document = reports.Build();
        ASSERT_NE(document, nullptr);
        ASSERT_GE(document->PageCount(), 3);
        QStringList numbers, depends, named, where;
        // A plain number counts only if it equals the number of its page. The texts of the
        // template are told apart by their first word.
        for (int n = 0; n < document->PageCount(); ++n)
            for (const QString& text : document->Page(n).Texts())
                if (text.startsWith("page ") || text == QString::number(n + 1))
                    numbers << text;
                else if (text.startsWith("depends"))
                    depends << text;
                else if (text.startsWith("named"))
                    named << text;
                else if (text.startsWith("in "))
                    where << text;
        QStringList expected;
        // DEPT was queued last but is printed first, on a single page, so a document of three
        // pages must give "1", "page 2", "page 3".
        for (int n = 1; n <= document->PageCount(); ++n)
            expected << (n == 1 ? QString::number(n) : "page " + QString::number(n));
        EXPECT_EQ(numbers, expected) << "the table's page, then the sequences' numbered on, in every build";
        EXPECT_EQ(depends, QStringList({"depends on .", "depends on ."}));
        // Sorted before comparing, so the test leaves open in which order the two sequences are
        // printed.
        named.sort();
        EXPECT_EQ(named, QStringList({"named S_ONE", "named S_TWO"}));
        const QString place = QString("in %1 as %2").arg(Database.Name.Get(), Database.Login.Get());
        EXPECT_EQ(where, QStringList({place, place}));
    }
}

// Two rich texts with the same content are added to the template, so only their names differ. The
// one named TableDdl has its text replaced by the DDL, and Notes prints what the template says.
TEST_F(MetadataReport, OnlyARichTextNamedForTheDdlTakesTheDdlOtherRichTextKeepsItsOwn)
{
    TReport layout = MakeKindReport(ObjectKind::Table);
    for (TReportBand& band : layout.FirstPage(TReportPageKind::Report)->Bands)
        if (band.Kind == TBandKind::MasterData)
            for (const char* name : {"Notes", "TableDdl"})
                band.Objects.push_back({.Kind = TObjectKind::RichText,
                                        .Name = name,
                                        .Rect = QRectF(0, 0, 300, 40),
                                        .Text = "<p>our own notes</p>"});
    TMetadataReports reports(Database);
    reports.ReportsFolder = Folder.path() + "/";
    TReportDefinitionFile::Save(layout, reports.ReportsFolder + KindTemplateFile(ObjectKind::Table, false));
    reports.AddObject("SCOTT.DEPT", ObjectKind::Table, PrintBit(TPrintOption::DDL));
    const auto document = reports.Build();
    ASSERT_NE(document, nullptr);
    // Keeps the plain text by object name. The markup is dropped because highlighting can split a
    // statement into spans, and then a search for "CREATE TABLE SCOTT.DEPT" in the HTML would
    // fail.
    QMap<QString, QString> printed;
    for (int n = 0; n < document->PageCount(); ++n)
        for (const TPreparedItem& item : document->Page(n).Items)
            if (item.Object->Kind == TObjectKind::RichText)
                printed[item.Object->Name] = QTextDocumentFragment::fromHtml(item.Text).toPlainText();
    ASSERT_TRUE(printed.contains("Notes") && printed.contains("TableDdl")) << printed.keys().join(", ").toStdString();
    EXPECT_EQ(printed["Notes"].trimmed(), "our own notes");
    EXPECT_TRUE(printed["TableDdl"].contains("CREATE TABLE SCOTT.DEPT")) << printed["TableDdl"].toStdString();
}

// The source of a wrapped unit is cut after the word "wrapped" and closed with " ...", so none of
// the encoded lines may appear. The same is shown for package bodies, type bodies, procedures and
// functions.
TEST_F(MetadataReport, AWrappedBodyPrintsItsTextUpToWrapped)
{
    // Swaps the stored source for two rows: the first ends with the word "wrapped", and the second
    // stands for the encoded text that must not be printed. CHR(10) ends the lines as in stored
    // source.
    Sandbox.Execute("DELETE FROM SYS.DBA_SOURCE WHERE NAME = 'EMP_ADMIN' AND TYPE = 'PACKAGE BODY';"
                    "INSERT INTO SYS.DBA_SOURCE VALUES ('SCOTT', 'EMP_ADMIN', 'PACKAGE BODY', 1, "
                    "'package body EMP_ADMIN wrapped' || CHR(10)), ('SCOTT', 'EMP_ADMIN', 'PACKAGE BODY', 2, "
                    "'a000000' || CHR(10) || 'b2 3f9a' || CHR(10))");
    const QString ddl = PrintedDdl("SCOTT.EMP_ADMIN", ObjectKind::PackageBody);
    // The word and the dots may be in one span or in two differently colored ones, so either the
    // exact HTML or the plain text is enough.
    EXPECT_TRUE(ddl.contains("wrapped</span><span style=\"color: #000000;\"> ...")
                || QTextDocumentFragment::fromHtml(ddl).toPlainText().contains("wrapped ..."))
        << ddl.toStdString();
    EXPECT_FALSE(ddl.contains("a000000"));
    // So does the body of an object type.
    Sandbox.Execute("CREATE TYPE SCOTT.SHAPE_T AS OBJECT (N NUMBER, MEMBER FUNCTION AREA RETURN NUMBER);\n/\n"
                    "CREATE TYPE BODY SCOTT.SHAPE_T AS MEMBER FUNCTION AREA RETURN NUMBER IS BEGIN RETURN N; END; "
                    "END;\n/\n");
    // The type and its body are created normally first, so that the database knows them, and only
    // the stored text of the body is replaced.
    Sandbox.Execute("DELETE FROM SYS.DBA_SOURCE WHERE NAME = 'SHAPE_T' AND TYPE = 'TYPE BODY';"
                    "INSERT INTO SYS.DBA_SOURCE VALUES ('SCOTT', 'SHAPE_T', 'TYPE BODY', 1, "
                    "'type body SHAPE_T wrapped' || CHR(10)), ('SCOTT', 'SHAPE_T', 'TYPE BODY', 2, "
                    "'a000000' || CHR(10))");
    const QString body =
        QTextDocumentFragment::fromHtml(PrintedDdl("SCOTT.SHAPE_T", ObjectKind::ObjectTypeBody)).toPlainText();
    EXPECT_TRUE(body.contains("wrapped ...")) << body.toStdString();
    EXPECT_FALSE(body.contains("a000000")) << body.toStdString();

    // The grants of a wrapped procedure or function follow what is left of its text.
    for (const auto& [name, type, kind] : {std::tuple{"ARCHIVE_EMP", "PROCEDURE", ObjectKind::Procedure},
                                           {"ANNUAL_PAY", "FUNCTION", ObjectKind::Function}}) {
        // %1 is filled in wherever it occurs, %2 is the type as the dictionary stores it and %3
        // the same word in lower case. The first source line for ARCHIVE_EMP becomes "procedure
        // ARCHIVE_EMP wrapped". The grant is part of the script because it has to be there when
        // the DDL is printed.
        Sandbox.Execute(QString("DELETE FROM SYS.DBA_SOURCE WHERE NAME = '%1';"
                                "INSERT INTO SYS.DBA_SOURCE VALUES ('SCOTT', '%1', '%2', 1, "
                                "'%3 %1 wrapped' || CHR(10)), ('SCOTT', '%1', '%2', 2, 'a000000' || CHR(10));"
                                "GRANT EXECUTE ON SCOTT.%1 TO HR")
                            .arg(name, type, QString(type).toLower()));
        const QString text = QTextDocumentFragment::fromHtml(PrintedDdl(QString("SCOTT.") + name, kind)).toPlainText();
        // Cutting the source must not cut what comes after it: the encoded line is gone, while the
        // grant to HR is still printed.
        EXPECT_THAT(
            text.toStdString(),
            testing::AllOf(testing::HasSubstr("wrapped ..."), testing::Not(testing::HasSubstr("a000000")),
                           testing::HasSubstr(QString("GRANT EXECUTE ON SCOTT.%1 TO HR").arg(name).toStdString())))
            << name;
    }
}

} // namespace
} // namespace quillon
