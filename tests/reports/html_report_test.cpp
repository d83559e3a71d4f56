/*
 * Checks the HTML site that documents database schemas, from its smallest pieces to the wizard:
 * file names, escaping, the writer's fragments and the style sheets first, then whole sites. The
 * HTMLReport fixture executes a TOraHTMLReport on a copy of the database and has readers that turn
 * pages back into rows, headers, sections and buttons, so that tests compare short texts instead
 * of markup. Its flags for cancelling and privileges must be set before Run(). HTMLReportWizard
 * adds the window, which writes to the same folder, and the same readers look at the outcome.
 */
#include "controls/core/widget_tree.h"
#include "controls/support/dialog_script.h"
#include "controls/support/gallery.h"
#include "foundation/file_names.h"
#include "foundation/support/write_faults.h"
#include "metadata/core/collection.h"
#include "platform/desktop.h"
#include "reports/html/html_report_wizard.h"
#include "reports/html/ora_html_report.h"
#include "reports/windows.h"
#include "server/class_factory.h"
#include "server/server.h"
#include "shell/support/shell_test.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <chrono>
#include <deque>

#include <sys/stat.h>

namespace quillon {
namespace {

using namespace test;

TEST(HTMLText, FileNamesDropWhatNoFileNameHolds)
{
    // The names follow when each character a file name cannot hold turns into a blank, runs of
    // blanks shrink to one, and blanks at the ends are dropped. "A:?B" becomes "A B" with one
    // blank, ":A" becomes "A", and the brackets, bar and quotes of the last case leave "x y".
    for (const auto& [text, name] : std::initializer_list<std::pair<QString, QString>>{
             {"SCOTT_EMP.html", "SCOTT_EMP.html"},
             {"A:B?C.html", "A B C.html"},
             {"A:?B", "A B"},
             {":A", "A"},
             {"A *B", "A B"},
             {"\x01\xe9t\xe9", "\x01\xe9t\xe9"},
             {"[x]|\"y\"", "x y"},
         })
        EXPECT_EQ(MakeValidFileName(text), name) << text;
}

TEST(HTMLText, DictionaryTextAndLinkTargetsAreEscaped)
{
    // ReplaceLineBreaks keeps blanks as they are and turns a line end into <br>, which suits
    // running text. EscapeText in the next check also makes each blank a &nbsp;, so that a caption
    // is not broken across lines.
    EXPECT_EQ(ReplaceLineBreaks("<script>\"A&B\"\nnext"), "&LT;script&GT;&quot;A&amp;B&quot;<br>next");
    EXPECT_EQ(EscapeText("A < B"), "A&nbsp;&LT;&nbsp;B");
    // A "#" left in a link would start a fragment, and "%41" would be read as the letter A, so
    // they become "%23" and "%2541". Backslashes turn into the slashes of a URL.
    EXPECT_EQ(EscapeLinkTarget("..\\Tables\\S_A#B%41.html"), "../Tables/S_A%23B%2541.html");
}

TEST(HTMLText, TheWriterWritesEachPieceOfAPage)
{
    // Each case calls one method on an empty buffer and compares all that it wrote. An empty text
    // and a lone NUL both become &nbsp;, a kind with 0 objects is named without a link, and a
    // folder is joined with one slash whether or not it ends in one. The link cells end without
    // </P>, which Rows() below has to cope with.
    const std::initializer_list<std::pair<std::function<void(THTMLWriter&)>, const char*>> cases{
        {[](THTMLWriter& w) { w.WriteTitle("Table A<B"); }, "<TITLE>Table A&LT;B</TITLE>\r\n"},
        {[](THTMLWriter& w) { w.WriteCharset("utf-8"); },
         "<META content=\"text/html; charset=utf-8\" http-equiv=Content-Type>\r\n"},
        {[](THTMLWriter& w) { w.WriteCharset(" "); }, "<META content=\"text/html\" http-equiv=Content-Type>\r\n"},
        {[](THTMLWriter& w) { w.BeginTable(); }, "<TABLE CLASS=\"dtArg\" CELLSPACING=\"0\">\r\n"},
        {[](THTMLWriter& w) { w.WriteHeaderCell({}, "Name"); }, "<TH><P CLASS=\"Base2\"><B>Name</B></P>\r\n"},
        {[](THTMLWriter& w) { w.WriteTextCell({}); }, "<TD><P CLASS=\"Base2\">&nbsp;</P></TD>\r\n"},
        {[](THTMLWriter& w) { w.WriteTextCell(QString(QChar(0))); }, "<TD><P CLASS=\"Base2\">&nbsp;</P></TD>\r\n"},
        {[](THTMLWriter& w) { w.WriteTextCell("12", "right"); },
         "<TD ALIGN=\"right\"><P CLASS=\"Base2\">12</P></TD>\r\n"},
        {[](THTMLWriter& w) { w.WriteCheckCell(true, "../"); },
         "<TD ALIGN=\"middle\"><P CLASS=\"Base2\"><IMG SRC=\"../Images/Yes.bmp\" BORDER=\"0\"></P></TD>\r\n"},
        {[](THTMLWriter& w) { w.WriteCheckCell(false, "../"); },
         "<TD ALIGN=\"middle\"><P CLASS=\"Base2\">&nbsp;</P></TD>\r\n"},
        {[](THTMLWriter& w) { w.WriteLinkCell("S_A:B.html", "A B"); },
         "<TD><P CLASS=\"Base2\"><A HREF=\"S_A B.html\">A&nbsp;B</A></TD>"},
        {[](THTMLWriter& w) { w.WriteFolderLinkCell("../Indices", "S_I#.html", "I#"); },
         "<TD><P CLASS=\"Base2\"><A HREF=\"../Indices/S_I%23.html\">I#</A></TD>"},
        {[](THTMLWriter& w) { w.WriteFolderLinkCell("../Triggers/", "S_T.html", "T"); },
         "<TD><P CLASS=\"Base2\"><A HREF=\"../Triggers/S_T.html\">T</A></TD>"},
        {[](THTMLWriter& w) { w.WriteKindEntry(0, "Views", "Views"); }, "<P CLASS=\"Base\">Views\r\n&nbsp;(0)</P>"},
        {[](THTMLWriter& w) { w.WriteKindEntry(12, "Tables", "Tables"); },
         "<P CLASS=\"Base\"><A HREF=\"Tables/Index.html\">Tables</A>\r\n&nbsp;(12)</P>"},
        {[](THTMLWriter& w) { w.WriteHeader("Fields"); }, "<P CLASS=\"Header1\">Fields</P>\r\n"},
    };
    int n = 0;
    for (const auto& [write, expected] : cases) {
        // A fresh buffer for each case keeps the output of one method out of the comparison of the
        // next.
        QByteArray out;
        THTMLWriter writer(out);
        write(writer);
        EXPECT_EQ(QString::fromUtf8(out), expected) << "case " << n++;
    }
}

TEST(HTMLText, BuiltInStyleSheetsDifferInTheirColours)
{
    // The place of a name in this list is the index that ReportStyleSheetTemplate() takes: "Olive"
    // is 3.
    EXPECT_EQ(ReportStyleSheetNames(), QStringList({"Black&White", "Classic", "ColorFull", "Olive"}));
    EXPECT_EQ(ReportStyleSheetTemplate(0), DefaultReportStyleSheet().join("\r\n") + "\r\n");
    for (const auto& [index, colour] : {std::pair{1, "#333399"}, {2, "#339966"}, {3, "#fcfcec"}})
        EXPECT_TRUE(ReportStyleSheetTemplate(index).contains(QString("background: %1;").arg(colour))) << colour;
    // An index past the last sheet gives an empty text and no error.
    EXPECT_TRUE(ReportStyleSheetTemplate(4).isEmpty());
}

/// The declarations of one rule of a style sheet, on one line.
QString RuleOf(const QString& sheet, const QString& selector)
{
    // Looks for the selector as it is written in the sheet, with one blank before the brace. A
    // rule that is not there gives an empty text, so a check for a declaration in it fails.
    const qsizetype start = sheet.indexOf(selector + " {");
    if (start < 0)
        return {};
    // The two characters skipped after the selector are the blank and the opening brace.
    const qsizetype open = start + selector.size() + 2;
    // simplified() folds line ends and indents into single blanks. A rule with "color: yellow;" on
    // an indented line of its own reads just "color: yellow;".
    return sheet.mid(open, sheet.indexOf(u'}', open) - open).simplified();
}

TEST(HTMLText, EachBuiltInStyleSheetPutsItsColoursOnTheirRules)
{
    struct TSheet {
        QString Page, Text, HeaderCell, DataCell, FooterRule, Link, Visited, Hover;
    };
    // One row for each built-in sheet, in the order of its index. An empty DataCell stands for a
    // sheet whose data cells have no colour of their own.
    const TSheet sheets[]{
        {"#ffffff", "#000000", "#E0E0E0", "", "#999999", "#0000ff", "#0000ff", "#3366ff"},
        {"#333399", "#ffffff", "#e72727", "background-color: #4d4de0;", "#999999", "yellow", "pink", "gold"},
        {"#339966", "#ffffff", "#CC0033", "background-color: #FAF100; color: #000000;", "#ffffff", "#0000ff", "#0000ff",
         "#3366ff"},
        {"#fcfcec", "#000000", "#CFC890", "background: #FFFFCF;", "#999999", "#0000ff", "#0000ff", "#3366ff"},
    };
    for (int index = 0; index < 4; ++index) {
        const TSheet& c = sheets[index];
        const QString sheet = ReportStyleSheetTemplate(index);
        // The check is for containment, so a rule may hold further declarations; a failure shows
        // the rule as RuleOf() read it.
        const auto has = [&](const QString& selector, const QString& declaration) {
            EXPECT_TRUE(RuleOf(sheet, selector).contains(declaration))
                << index << " " << selector << ": " << RuleOf(sheet, selector) << " lacks " << declaration;
        };
        has("body", QString("background: %1; color: %2;").arg(c.Page, c.Text));
        // The last entry is a rule for two selectors together. It has to be given whole, since
        // RuleOf() expects the brace right after the text it looks for.
        for (const char* banner :
             {"div#nsbanner", "div#bannerrow1", "div#titlerow", "table.bannerparthead, table.bannertitle"})
            has(banner, "background-color: " + c.Page + ";");
        has("table.dtArg th", "background: " + c.HeaderCell + "; text-align: left;");
        // Sheet 1 expects "background-color: #4d4de0; border-style: solid;". Sheet 0 has no colour
        // and expects just "border-style: solid;", so the joining blank is added for a colour
        // alone.
        has("table.dtArg td", c.DataCell + (c.DataCell.isEmpty() ? "" : " ") + "border-style: solid;");
        has("div.footer hr", "color: " + c.FooterRule + ";");
        has("a:link", "color: " + c.Link + ";");
        has("a:visited", "color: " + c.Visited + ";");
        has("a:hover", "color: " + c.Hover + ";");
    }
}

TEST(HTMLText, EveryDDLOfARunShowsTheColoursOfThatRunWithoutTheirFonts)
{
    // Execute() calls Generate(), so the highlighting happens within a run. The result is kept for
    // the checks after the run.
    struct TDDLReport : THTMLReport {
        QString Shown;
        void Generate() override { Shown = HighlightDDL("CREATE PACKAGE BODY P IS\r\n  s := 'ä <b>';\r\nEND;"); }
    } report;
    const QTemporaryDir folder;
    report.Folder = folder.path();
    TEditorColorAttribute& keywords = report.Colors.GetColorAttribute(TEditorColor::Keyword);
    // With the default foreground in use, the colour set in the loop would not be the one that is
    // shown.
    keywords.UseDefForeground = false;
    // The same report object runs twice with different colours, so a style block kept from the
    // first run would show navy in the second and fail.
    for (const auto& [color, rgb] : {std::pair{clNavy, "#000080"}, {clMaroon, "#800000"}}) {
        keywords.Font.Color = color;
        report.Execute();
        // Highlighting after the run has to give the same text as within it, as long as the
        // colours are the same.
        EXPECT_EQ(report.Shown, report.HighlightDDL("CREATE PACKAGE BODY P IS\r\n  s := 'ä <b>';\r\nEND;"));
        EXPECT_THAT(
            report.Shown.toStdString(),
            testing::HasSubstr(QString(".s%1 { color: %2;").arg(int(TEditorColor::Keyword)).arg(rgb).toStdString()));
        EXPECT_FALSE(report.Shown.contains("font: "));
        // The font goes through its semicolon: each rule keeps its colour and emphasis, then blanks up to its brace.
        const QRegularExpression rule(R"(^\.s\d+ \{ (?:[a-z-]+: [^;]+; )+ {10,}\}$)");
        // Counts the rules seen, because the loop below would also pass on a style block that has
        // none.
        int rules = 0;
        // Only the text before </STYLE> is taken apart into lines; each rule for a style stands on
        // a line of its own that begins with ".s".
        for (const QString& line : report.Shown.left(report.Shown.indexOf("</STYLE>")).split("\r\n"))
            if (line.startsWith(".s")) {
                ++rules;
                EXPECT_TRUE(rule.match(line).hasMatch()) << line.toStdString();
            }
        EXPECT_GT(rules, 0);
        EXPECT_TRUE(report.Shown.startsWith("<STYLE")) << report.Shown.toStdString();
        EXPECT_TRUE(report.Shown.contains("</STYLE><span>"));
        EXPECT_TRUE(report.Shown.endsWith("</span></span>"));
        EXPECT_TRUE(report.Shown.contains("BODY"));
        // The DDL is escaped inside its spans: the blank becomes &nbsp; and "<b>" becomes
        // "&lt;b&gt;", while the umlaut stays a plain character.
        EXPECT_TRUE(report.Shown.contains("'ä&nbsp;&lt;b&gt;'"));
    }
}

TEST(HTMLText, APageStandsInItsFrameUnderAValidNameAndTheSiteOpensUnlessCancelled)
{
    // A report of a single page. Progress is told before the page is written, so a handler that
    // answers true must keep the page from being made.
    struct TOnePage : THTMLReport {
        void Generate() override
        {
            DoObjectProgress("A:B?C");
            WritePage(GetFolder() + "A:B?C.html", "Title", "HTMLReport.css", "Heading", "p.html", "Index.html",
                      "n.html", "Images/", [](THTMLWriter& writer) { writer.WriteLn("body"); });
        }
    };
    QStringList opened;
    // Stands in the place of the desktop: files to be opened are noted, and true says that a
    // program took them.
    SetShellHandler([&](ShellVerb verb, const QString& file) {
        if (verb == ShellVerb::Open)
            opened << file;
        return true;
    });
    // The handler refers to a local list, so it has to be gone when the test leaves, also when it
    // leaves through a failed ASSERT.
    const auto restore = qScopeGuard([] { SetShellHandler({}); });
    for (const bool cancel : {false, true}) {
        opened.clear();
        const QTemporaryDir folder;
        TOnePage report;
        // A folder that is not there is made with the folders above it.
        report.Folder = folder.path() + "/new/site";
        report.HeaderText = "Head";
        report.FooterText = "Foot";
        report.OpenAfterGenerate = true;
        report.StyleSheet = QStringList{".mine { color: red; }", "p { }"};
        // The answer of this handler decides the run: true cancels it, false lets it go on.
        report.OnObjectProgress = [cancel](const QString&) { return cancel; };
        report.Execute();
        const QString site = report.GetFolder();
        // Checked before the two cases part: the style sheet is written in a cancelled run too.
        // Its lines are joined with CR LF, and the last one gets its line end as well.
        EXPECT_EQ(ReadFileBytes(site + "HTMLReport.css"), ".mine { color: red; }\r\np { }\r\n");
        if (cancel) {
            EXPECT_TRUE(report.Canceled);
            EXPECT_EQ(opened, QStringList()) << "a cancelled run opens nothing";
            EXPECT_FALSE(QFileInfo::exists(site + "A B C.html"));
            continue;
        }
        // The file handed over is the site's Index.html by its path alone; this report writes no
        // such page.
        EXPECT_EQ(opened, QStringList{site + "Index.html"});
        const QString button = R"(<A HREF="%1"><IMG ALT="%2" SRC="Images/%3" BORDER="0"></A>)";
        // The same three buttons stand in the banner and in the footer and differ in their indent,
        // 10 blanks above and 8 below.
        const auto buttons = [&](int indent) {
            const QString blanks(indent, u' ');
            return blanks + button.arg("p.html", "Previous topic", "GoPrev.bmp") + "\r\n" + blanks
                   + button.arg("Index.html", "Chapter index", "GoIndex.bmp") + "\r\n" + blanks
                   + button.arg("n.html", "Next topic", "GoNext.bmp") + "\r\n";
        };
        // The whole page is compared, so a change of any blank or line end in the frame shows
        // here. Head, foot, heading, style sheet and picture folder are those given above, and the
        // one line of the body stands between the banner and the footer.
        const QString expected =
            "<HTML>\r\n<HEAD>\r\n<TITLE>Title</TITLE>\r\n"
            "<META content=\"text/html; charset=utf-8\" http-equiv=Content-Type>\r\n"
            "<LINK HREF=\"HTMLReport.css\" type=text/css rel=STYLESHEET>\r\n</HEAD>\r\n<BODY>\r\n"
            "<DIV ID=\"nsbanner\">\r\n  <DIV ID=\"bannerrow1\">\r\n    <TABLE CLASS=\"bannerparthead\" CELLSPACING=0>\r\n"
            "      <TR ID=\"hdr\" VALIGN=\"middle\">\r\n        <TD CLASS=\"runninghead\"><pre>Head</pre></TD>\r\n"
            "                <TD ALIGN=\"left\" WIDTH=\"54px\" NOWRAP>\r\n"
            + buttons(10)
            + "        </TD>\r\n      </TR>\r\n    </TABLE>\r\n  </DIV>\r\n  <DIV ID=\"TitleRow\">\r\n"
              "    <P CLASS=\"dtH1\">Heading</P>\r\n  </DIV>\r\n</DIV>\r\n<P CLASS=\"Base\">&nbsp;</P>\r\n"
              "body\r\n"
              "<DIV CLASS=\"footer\"><BR><HR></DIV>\r\n    <TABLE CLASS=\"bannerparthead\" CELLSPACING=0>\r\n"
              "    <TR VALIGN=\"middle\">\r\n    <TD CLASS=\"runninghead\"><pre>Foot</pre></TD>\r\n"
              "      <TD ALIGN=\"left\" WIDTH=\"54px\" NOWRAP>\r\n"
            + buttons(8)
            + "      </TD>\r\n    </TR>\r\n  </TABLE>\r\n<P CLASS=\"Base\">&nbsp;</P></BODY>\r\n</HTML>\r\n";
        // The page was asked for as "A:B?C.html" and stands under "A B C.html"; the folder before
        // the name is left alone.
        EXPECT_EQ(QString::fromUtf8(ReadFileBytes(site + "A B C.html")), expected);
    }
}

/// The site of a run, read back.
class HTMLReport : public TShellTest {
protected:
    /// Documents the schemas on a worker's copy of the database, as the wizard does.
    TOraHTMLReport& Run(const QStringList& schemas, std::optional<THTMLKinds> kinds = {},
                        const QString& styleSheet = {})
    {
        // A second Run() in one test replaces the copy and the report of the first, so a reference
        // returned earlier must not be used after it.
        m_copy = Database.CreateWorkerCopy();
        m_copy->ConnectOrThrow();
        // Put in after the connect, so that it overrules what the session itself found; without a
        // value the session's own finding stands.
        if (m_catalogPrivileges)
            m_copy->HasCatalogPrivileges = *m_catalogPrivileges;
        m_report = std::make_unique<TOraHTMLReport>(*m_copy);
        m_report->Folder = Folder.path() + "/site";
        m_report->Schemas = schemas;
        m_report->HeaderText = "Head";
        m_report->FooterText = "Foot <A HREF=\"https://example.org/\">example.org</A>";
        // Without kinds the report's own choice of them is kept.
        if (kinds)
            m_report->ObjectTypes = *kinds;
        // Answers the first progress call with a cancel. That call comes later than the one for a
        // collection, so the run has already begun to write.
        if (m_cancel)
            m_report->OnObjectProgress = [](const QString&) { return true; };
        // Called before a collection is read. It notes the kind for the checks of the order, and
        // true in the flag cancels the run before the list is read.
        m_report->OnBeforeLoadCollection = [this](TOraCollectionBase& collection) {
            m_loaded.push_back(collection.GetItemKind().Collection);
            return m_cancelCollection;
        };
        m_report->OnTotalCount = [this](int total) { m_total = total; };
        if (!styleSheet.isEmpty())
            m_report->StyleSheet = styleSheet.split("\r\n");
        // Throws when a page cannot be saved, and Run() then returns nothing, so tests of a
        // failure wrap the call in a lambda or in EXPECT_THROW.
        m_report->Execute();
        return *m_report;
    }

    /// Documents the tables of the schemas alone.
    TOraHTMLReport& RunTables(const QStringList& schemas)
    {
        THTMLKinds tables;
        tables.set(size_t(THTMLKind::Table));
        return Run(schemas, tables);
    }

    /// The page of a table in the last run's site.
    QString TablePage(const QString& owner, const QString& name) const
    {
        // The report is asked for the name instead of building it here, because two tables can
        // want the same page name and one of them is then numbered.
        return Read("Tables/" + m_report->GetPageName(THTMLKind::Table, owner, name) + ".html");
    }

    // Ends with a slash: page names are appended to it directly, and Crawl() cuts off its length
    // to get a path within the site.
    QString Site() const { return Folder.path() + "/site/"; }
    QString Read(const QString& page) const
    {
        // A page that is not there reads as an empty text. A test that looks for something absent
        // therefore has to make sure first that the page was read at all.
        QFile file(Site() + page);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    /// Follows every link and picture from the top page; answers the pages reached and adds the dead links.
    QSet<QString> Crawl(QStringList& dead) const
    {
        // Takes in links, pictures and the style sheet of the head alike, in either letter case.
        static const QRegularExpression links("(?:HREF|SRC)=\"([^\"]*)\"", QRegularExpression::CaseInsensitiveOption);
        // Pages are known by their cleaned absolute path, so "Tables/../Index.html" and
        // "Index.html" count as one.
        QSet<QString> reached{QDir::cleanPath(Site() + "Index.html")};
        std::deque<QString> pages{*reached.begin()};
        // The front page is taken off after its links are followed, since the steps below still
        // need its path. Adding pages at the back of a deque leaves the reference to the front
        // valid.
        for (; !pages.empty(); pages.pop_front()) {
            QFile file(pages.front());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << pages.front().toStdString();
            const QByteArray bytes = file.readAll();
            // Decoding with QStringDecoder shows bytes that are no UTF-8, which QString::fromUtf8
            // would replace without a word.
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8(bytes);
            EXPECT_FALSE(utf8.hasError()) << pages.front().toStdString();
            for (const QRegularExpressionMatch& match : links.globalMatch(text)) {
                const QString target = match.captured(1);
                // Links that leave the site are not followed, so the test needs no network.
                if (target.startsWith("https:") || target.isEmpty())
                    continue;
                // A target is relative to the folder of its page and percent-encoded. From a page
                // in Indices, "../Tables/S_A%23B.html" leads to Tables/S_A#B.html under the site.
                const QString path =
                    QDir::cleanPath(QFileInfo(pages.front()).path() + "/" + QUrl::fromPercentEncoding(target.toUtf8()));
                if (!QFileInfo::exists(path))
                    dead << pages.front().mid(Site().size()) + " -> " + target;
                else if (path.endsWith(".html") && !reached.contains(path)) {
                    // A page counts as reached when it is queued, not when it is read. The buttons
                    // link the pages in circles, and this is what ends the walk.
                    reached.insert(path);
                    pages.push_back(path);
                }
            }
        }
        return reached;
    }

    /// The rows of the tables of a page, each as its cells one after the other: a tick is "+", an empty cell "-", a
    /// link its caption and target as "caption>target", and other text as it stands.
    static QStringList Rows(const QString& page)
    {
        static const QRegularExpression link("<A HREF=\"([^\"]*)\">(.*)</A>");
        QStringList rows;
        // The piece before the first "<TR>" is dropped. Rows of the banner and footer carry
        // attributes in their tag and so never match, and the header cells stand before the first
        // row.
        for (const QString& shown : page.split("<TR>").mid(1)) {
            QStringList result;
            for (const QString& cell : shown.section("</TR>", 0, 0).split("</TD>", Qt::SkipEmptyParts)) {
                // What follows the last </TD> of a row is a line end and no cell.
                if (!cell.contains("<TD"))
                    continue;
                // A link cell has no </P>, and section() then gives the text up to its end, so
                // both forms of a cell are read by this line.
                const QString text = cell.section("<P CLASS=\"Base2\">", 1).section("</P>", 0, 0);
                // A tick has no text of its own, just its picture, so it has to be recognised
                // before the text is looked at.
                if (cell.contains("Yes.bmp"))
                    result << "+";
                else if (text == "&nbsp;")
                    result << "-";
                else if (const QRegularExpressionMatch match = link.match(text); match.hasMatch())
                    result << match.captured(2) + ">" + match.captured(1);
                else
                    result << text;
            }
            // The mark on a row without its end tag makes the row differ from whatever a test
            // expects.
            rows << result.join(" ") + (shown.contains("</TR>") ? "" : " (not closed)");
        }
        return rows;
    }

    /// The header cells of each table of a page, as "caption width" joined by ", ".
    static QStringList Headers(const QString& page)
    {
        // The width is optional; a header cell without one reads as its caption and a blank.
        static const QRegularExpression header("<TH(?: WIDTH=\"([^\"]*)\")?><P CLASS=\"Base2\"><B>([^<]*)</B>");
        QStringList tables;
        // Only tables of class dtArg hold data. Those of the banner and footer have another class
        // and stay in the piece that is dropped or after a </TABLE>.
        for (const QString& table : page.split("<TABLE CLASS=\"dtArg\"").mid(1)) {
            QStringList cells;
            for (const QRegularExpressionMatch& match : header.globalMatch(table.section("</TABLE>", 0, 0)))
                cells << match.captured(2) + " " + match.captured(1);
            tables << cells.join(", ");
        }
        return tables;
    }

    /// The captions of the sections of a page, in their order.
    static QStringList Sections(const QString& page)
    {
        static const QRegularExpression header("<P CLASS=\"Header1\">([^<]*)</P>");
        QStringList captions;
        for (const QRegularExpressionMatch& match : header.globalMatch(page))
            captions << match.captured(1);
        return captions;
    }

    /// The targets of the previous, index and next buttons of a page, once when the footer's are those of the banner.
    static QStringList Buttons(const QString& page)
    {
        static const QRegularExpression button("<A HREF=\"([^\"]*)\"><IMG ALT=\"([^\"]*)\"");
        QStringList targets;
        for (const QRegularExpressionMatch& match : button.globalMatch(page))
            targets << match.captured(2) + ": " + match.captured(1);
        // A page with both sets has six buttons. Equal halves are folded into three, and when they
        // differ the whole six are returned, so that a comparison with three fails and shows which
        // one is wrong.
        return targets.size() == 6 && targets.mid(0, 3) == targets.mid(3) ? targets.mid(0, 3) : targets;
    }

    /// The text of the DDL block of a page, as a reader sees it.
    static QString ShownDDL(QString page)
    {
        // The marker holds the font size +1. A page written with another size is not recognised,
        // and the answer is empty.
        const qsizetype start = page.indexOf("<font size= +1>\r\n");
        const qsizetype end = page.indexOf("</font></basefont></code></blockquote>");
        if (start < 0 || end < 0)
            return {};
        // 17 is the length of the start marker with its CR LF.
        QString html = page.mid(start + 17, end - start - 17);
        // The style block goes first and with its content, which is no markup and would otherwise
        // be left as text. The dot has to match line ends, as the block has many lines.
        html.remove(QRegularExpression("<STYLE.*</STYLE>", QRegularExpression::DotMatchesEverythingOption));
        // Tags are removed while the text is still escaped. After decoding, a "<b>" in a string of
        // the DDL would look like a tag and be lost.
        html.remove("<br>").remove(QRegularExpression("<[^>]*>"));
        // &amp; is decoded last: "&amp;lt;" is the text "&lt;", and decoding the ampersand first
        // would turn it into "<".
        return html.replace("&nbsp;", " ")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&LT;", "<")
            .replace("&GT;", ">")
            .replace("&quot;", "\"")
            .replace("&amp;", "&");
    }

    /// Passes every page through a parser of its own, which must not complain but of the two end tags of the DDL
    /// block, whose form the site keeps; answers the number of pages.
    qsizetype Lint() const
    {
        QStringList files;
        for (QDirIterator it(Site(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next();
        QProcess lint;
        // Runs the external xmllint on the whole list of pages at once; --noout suppresses the
        // parsed page, so that the complaints on the error channel are what remains.
        lint.start("xmllint", QStringList{"--html", "--noout"} + files);
        EXPECT_TRUE(lint.waitForFinished(60000));
        QStringList complaints = QString::fromUtf8(lint.readAllStandardError()).split(u'\n');
        // Each complaint is three lines: where and what, the line of the page, and a caret under the place.
        QStringList kept;
        for (qsizetype n = 0; n < complaints.size(); ++n) {
            // Steps over the other two lines of a tolerated complaint; with the loop's own step
            // that makes three. Other complaints are kept and fail the comparison below.
            if (complaints[n].endsWith("Unexpected end tag : basefont")
                || complaints[n].endsWith("Unexpected end tag : p")) {
                n += 2;
                continue;
            }
            if (!complaints[n].isEmpty())
                kept << complaints[n];
        }
        EXPECT_EQ(kept, QStringList());
        // The number of files on the disk, for comparison with the number of pages reached by
        // links.
        return files.size();
    }

    // Holds the site and the other files of a test, and is removed with the fixture.
    QTemporaryDir Folder;
    // Makes Run() cancel at the first object, when the top page is already written.
    bool m_cancel = false;
    bool m_cancelCollection = false;         ///< a cancel before the first collection is read
    std::optional<int> m_total;              ///< the number of objects of the run, as told before its pages
    std::optional<bool> m_catalogPrivileges; ///< what the run's session may read of the dictionary, when not probed
    std::vector<CollectionKind> m_loaded;    ///< the collections, in the order in which the run read them

private:
    // Declared before the report, so that it is destroyed after it: the report refers to this
    // database.
    std::unique_ptr<TOraDatabase> m_copy;
    std::unique_ptr<TOraHTMLReport> m_report;
};

TEST_F(HTMLReport, DocumentsScottAndHrWithEveryPageLinkedValidAndTheEditorsDDL)
{
    const TOraHTMLReport& report = Run({"SCOTT", "HR"});
    QStringList dead;
    const QSet<QString> reached = Crawl(dead);
    EXPECT_EQ(dead, QStringList());

    // Pages whose DDL is compared further down, each with its object. They are gathered first,
    // because the grants are loaded between this walk and the comparison.
    std::vector<std::pair<QString, Handle<TOraCollectionItemBase>>> documented;
    for (int n = 0; n < HTMLKindCount; ++n) {
        const auto kind = THTMLKind(n);
        const QString folder = Site() + GetKindFolder(kind) + "/";
        const QStringList names = report.ListedNames(kind);
        // A kind has an index page exactly when it lists something; an empty one leaves no folder
        // that a link could lead to.
        EXPECT_EQ(QFileInfo::exists(folder + "Index.html"), !names.isEmpty()) << GetKindFolder(kind).toStdString();
        TOraCollectionBase* items = Database.GetCollection(GetKindCollection(kind));
        if (items)
            items->EnsureRefreshed();
        for (const QString& name : names) {
            TOraCollectionItemBase* item = nullptr;
            // The listed names carry no owner, so the object is sought under each schema of the
            // run and then without one, as for server-level objects. The first hit is taken.
            for (const QString owner : {"SCOTT", "HR", ""})
                if (!item && items)
                    item = items->FindItem(name, owner);
            ASSERT_NE(item, nullptr) << name.toStdString();
            const QString page = folder + report.GetPageName(kind, item->NameSpace(), name) + ".html";
            EXPECT_TRUE(reached.contains(QDir::cleanPath(page))) << page.toStdString();
            // Pages of these kinds have to be reachable like the others, but their DDL is left out
            // of the comparison.
            if (kind != THTMLKind::Index && kind != THTMLKind::Trigger && kind != THTMLKind::JavaClass
                && kind != THTMLKind::JavaResource)
                documented.emplace_back(page, item);
        }
    }
    // Without a lower bound the comparison loop would also pass on a site with next to nothing in
    // it.
    EXPECT_GT(documented.size(), 20u);
    // The lists are read in an order of their own, not that of the top page, where procedures come first.
    using C = CollectionKind;
    const std::vector<C> first{C::Tables,   C::Views,   C::Functions, C::Procedures,
                               C::Triggers, C::Indexes, C::Sequences, C::Synonyms};
    // Has to hold before the first eight entries are copied out of the list.
    ASSERT_GE(m_loaded.size(), first.size());
    EXPECT_EQ(std::vector<C>(m_loaded.begin(), m_loaded.begin() + first.size()), first);
    // The site reads all grants at once, which an editor's DDL then shows too.
    Database.LoadAllGrants();
    for (const auto& [page, item] : documented) {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The page writes a tab as four blanks, so the editor's DDL is brought to that form before
        // the two are compared.
        const QString expected = Server().GetObjectDDL(TObjectKey::Of(*item), false).replace("\t", "    ");
        EXPECT_EQ(ShownDDL(QString::fromUtf8(file.readAll())), expected) << page.toStdString();
    }
    for (const char* kind : {"Tables", "Views", "Indices", "Triggers", "Packages", "Package Bodies", "Sequences"})
        EXPECT_TRUE(QFileInfo::exists(Site() + kind + "/Index.html")) << kind;
    EXPECT_TRUE(Read("Tables/Index.html").contains("HR_EMPLOYEES.html"));

    // Lint() counts the files and Crawl() the pages that links lead to. Equal numbers mean that no
    // page was written which nothing links to.
    EXPECT_EQ(Lint(), reached.size());
}

TEST_F(HTMLReport, AnOliveSiteOfTablesViewsAndIndicesOfASchemaWithoutViews)
{
    // Leaves the schema without views, so that views are a chosen kind with 0 objects.
    Sandbox.Execute("DROP VIEW SCOTT.EMP_DEPT; DROP VIEW SCOTT.DEPT_TOTALS");
    THTMLKinds kinds;
    for (const THTMLKind kind : {THTMLKind::Table, THTMLKind::View, THTMLKind::Index})
        kinds.set(size_t(kind));
    // The sheet is found by its name, as the index depends on the order of the list.
    Run({"SCOTT"}, kinds, ReportStyleSheetTemplate(ReportStyleSheetNames().indexOf("Olive")));

    EXPECT_TRUE(Read("HTMLReport.css").contains("#fcfcec"));
    for (const char* image : {"GoPrev", "GoIndex", "GoNext", "Yes", "PK", "FK"}) {
        // read() decodes the picture, so a file that is cut short fails here and not just one that
        // is missing.
        QImageReader reader(Site() + "Images/" + image + ".bmp");
        EXPECT_EQ(reader.format(), "bmp") << image;
        EXPECT_FALSE(reader.read().isNull()) << image;
    }
    EXPECT_TRUE(QFileInfo(Site() + "Tables").isDir());
    EXPECT_TRUE(QFileInfo(Site() + "Indices").isDir());
    // An empty kind gets no folder, which is why its entry on the top page below has no link.
    EXPECT_FALSE(QFileInfo::exists(Site() + "Views"));

    const QString top = Read("Index.html");
    // The entry keeps its place and its count of 0, but the name is plain text.
    EXPECT_TRUE(top.contains("<P CLASS=\"Base\">Views\r\n&nbsp;(0)</P>")) << top.toStdString();
    // The entries are fragments, one after the other.
    EXPECT_TRUE(top.contains("<P CLASS=\"Base\">&nbsp;</P><P CLASS=\"Base\"><A HREF=\"Tables/Index.html\">Tables</A>"
                             "\r\n&nbsp;("))
        << top.toStdString();
    EXPECT_TRUE(top.contains(")</P><P CLASS=\"Base\">Views\r\n&nbsp;(0)</P><P CLASS=\"Base\">"
                             "<A HREF=\"Indices/Index.html\">Indices</A>"));
    // The header cells open the table, each closed by the next; the first row closes the last.
    const QString tables = Read("Tables/Index.html");
    EXPECT_TRUE(tables.contains("<TABLE CLASS=\"dtArg\" CELLSPACING=\"0\" WIDTH=90%>\r\n"
                                "<TH WIDTH=\"15%\"><P CLASS=\"Base2\"><B>Table</B></P>\r\n"
                                "<TH WIDTH=\"15%\"><P CLASS=\"Base2\"><B>Schema</B></P>\r\n"))
        << tables.toStdString();
    EXPECT_TRUE(tables.contains("<B>Temorary</B></P>\r\n"));
    // Shows that the last header cell is followed at once by the first row, whose first cell links
    // to the page of the table.
    EXPECT_TRUE(tables.contains("<B>Description</B></P>\r\n<TR>\r\n<TD><P CLASS=\"Base2\"><A HREF=\"SCOTT_"));
    const QString emp = Read("Tables/SCOTT_EMP.html");
    EXPECT_TRUE(emp.contains("<TITLE>Table EMP</TITLE>"));
    EXPECT_TRUE(emp.contains("<P CLASS=\"Header1\">Definition</P>\r\n<P CLASS=\"Base\">\r\n"
                             "<blockquote><code><basefont size=1 face=\"Courier New\"><font size= +1>\r\n<STYLE"))
        << emp.toStdString();
    EXPECT_TRUE(emp.contains("</font></basefont></code></blockquote>\r\n</P>\r\n<DIV CLASS=\"footer\">"));

    // Indices are part of this run, so the name in the table's list is a link, which leads up one
    // folder and into that of the other kind.
    EXPECT_TRUE(emp.contains("<A HREF=\"../Indices/SCOTT_EMP_ENAME_IX.html\">EMP_ENAME_IX</A>"));
    // Triggers are not reported, so their names are text.
    EXPECT_TRUE(emp.contains("<P CLASS=\"Base2\">EMP_BI</P>"));
    QStringList dead;
    Crawl(dead);
    EXPECT_EQ(dead, QStringList());
}

TEST_F(HTMLReport, EachKindsIndexShowsItsColumnsAndTheValuesOfItsObjects)
{
    // Objects that the sandbox lacks or that give a column another value: clusters of each kind,
    // both forms of temporary table, a table in a cluster, one organised as an index, an external
    // one, and a comment of two lines.
    for (const char* statement : {
             "CREATE CLUSTER SCOTT.BY_CODE (CODE VARCHAR2(3)) SIZE 512",
             "CREATE CLUSTER SCOTT.HASHED (ID NUMBER(6)) SINGLE TABLE HASHKEYS 101 HASH IS MOD(ID, 101)",
             "CREATE CLUSTER SCOTT.HASH2 (ID NUMBER) HASHKEYS 10",
             "CREATE TABLE SCOTT.IN_CLUSTER (CODE VARCHAR2(3)) CLUSTER SCOTT.BY_CODE (CODE)",
             "CREATE GLOBAL TEMPORARY TABLE SCOTT.TMP_S (N NUMBER) ON COMMIT PRESERVE ROWS",
             "CREATE GLOBAL TEMPORARY TABLE SCOTT.TMP_T (N NUMBER) ON COMMIT DELETE ROWS",
             "CREATE TABLE SCOTT.IOT (ID NUMBER PRIMARY KEY) ORGANIZATION INDEX",
             "CREATE TYPE SCOTT.NUMS_T AS TABLE OF NUMBER",
             "CREATE DATABASE LINK PRIV CONNECT TO HR IDENTIFIED BY hr USING 'X'",
             "CREATE MATERIALIZED VIEW SCOTT.EMP_MV AS SELECT * FROM SCOTT.EMP",
             "CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT",
             "CREATE TRIGGER SCOTT.LOGON_AUDIT AFTER LOGON ON SCHEMA BEGIN NULL; END;\n/\n",
             "COMMENT ON TABLE SCOTT.IOT IS 'Two\nlines'",
             "CREATE TABLE SCOTT.OUTSIDE (N NUMBER) ORGANIZATION EXTERNAL (DEFAULT DIRECTORY DATA_PUMP_DIR "
             "LOCATION ('outside.csv'))",
         })
        Sandbox.Execute(statement);
    // Without catalog privileges the kinds that a DBA alone sees, such as users and roles, would
    // be left out and their cases would find no page.
    m_catalogPrivileges = true;
    // SYS and PUBLIC are named as well, because public synonyms and links are listed with PUBLIC
    // as their schema.
    Run({"SCOTT", "HR", "SYSTEM", "SYS", "PUBLIC"});
    // What is expected of one kind's index page: its folder, the single line that Headers() gives
    // for its table, and the rows to look for.
    struct TCase {
        const char* Folder;
        const char* Headers;
        std::vector<const char*> Rows; ///< some of the rows, each as Rows() gives it
    };
    // The cells of a row come in the order of its headers. "SCOTT relational 1 + - Transaction
    // NONE -" is a table of one column with a tick for clustered, none for temporary, and no
    // description. PRESERVE ROWS shows as Session, DELETE ROWS as Transaction. Objects without an
    // owner have "-" for the schema and no owner in their page name, as in "DATA_PUMP_DIR.html",
    // and the "$" of a rollback segment becomes "_" in its page name.
    const TCase cases[]{
        {"Tables",
         "Table 15%, Schema 15%, Type 15%, Cols 5%, Clustered 5%, Temorary 5%, Duration 5%, Organization 10%, "
         "Description 30%",
         {"EMP>SCOTT_EMP.html SCOTT relational 8 - - Transaction NONE Employees",
          "IN_CLUSTER>SCOTT_IN_CLUSTER.html SCOTT relational 1 + - Transaction NONE -",
          "IOT>SCOTT_IOT.html SCOTT relational 1 - - Transaction Index Two<br>lines",
          "TMP_S>SCOTT_TMP_S.html SCOTT relational 1 - + Session NONE -",
          "TMP_T>SCOTT_TMP_T.html SCOTT relational 1 - + Transaction NONE -",
          "Mixed&nbsp;Case>SCOTT_Mixed Case.html SCOTT relational 3 - - Transaction NONE -",
          "OUTSIDE>SCOTT_OUTSIDE.html SCOTT relational 1 - - Transaction External -"}},
        {"Views",
         "View 15%, Schema 15%, Cols 10%, Description 50%",
         {"EMPLOYEE_DIRECTORY>HR_EMPLOYEE_DIRECTORY.html HR 4 -", "EMP_DEPT>SCOTT_EMP_DEPT.html SCOTT 5 -"}},
        {"Procedures",
         "Procedure 10%, Schema 10%, Arguments 70%",
         {"ARCHIVE_EMP>SCOTT_ARCHIVE_EMP.html SCOTT -",
          "RAISE_SALARY>SCOTT_RAISE_SALARY.html SCOTT P_EMPNO, P_PERCENT, P_NEW_SAL"}},
        // The return value is no argument.
        {"Functions",
         "Function 30%, Schema 20%, Returns 20%, Arguments 20%",
         {"ANNUAL_PAY>SCOTT_ANNUAL_PAY.html SCOTT NUMBER P_EMPNO"}},
        {"Triggers",
         "Trigger 30%, Schema 10%, Base object 10%, Base object name 10%, Type 10%, Events 20%, Action 10%",
         {"EMPLOYEES_EMAIL>HR_EMPLOYEES_EMAIL.html HR TABLE HR.EMPLOYEES BEFORE EACH ROW INSERT OR UPDATE PL/SQL",
          "EMP_SAL_AUDIT>SCOTT_EMP_SAL_AUDIT.html SCOTT TABLE SCOTT.EMP AFTER EACH ROW UPDATE PL/SQL"}},
        {"Indices",
         "Index 10%, Schema 10%, Index Type 10%, Base object name 15%, Fields 20%, Unique 5%, Tablespace 10%",
         {"ASSIGNMENTS_PK>HR_ASSIGNMENTS_PK.html HR NORMAL HR.ASSIGNMENTS PROJECT_ID, EMPLOYEE_ID + USERS",
          "EMP_ENAME_IX>SCOTT_EMP_ENAME_IX.html SCOTT NORMAL SCOTT.EMP ENAME - USERS"}},
        {"Database And Schema Triggers",
         "Database And Schema Trigger 10%, Schema 10%, Base object 10%, Type 10%, Events 20%, Action 10%",
         {"LOGON_AUDIT>SCOTT_LOGON_AUDIT.html SCOTT SCHEMA AFTER EVENT LOGON PL/SQL"}},
        {"Materialized Views", "Materialized View 30%, Schema 20%", {"EMP_MV>SCOTT_EMP_MV.html SCOTT"}},
        {"Materialized View Logs", "Materialized View Log 30%, Schema 20%", {"DEPT>SCOTT_DEPT.html SCOTT"}},
        {"Packages", "Package 30%, Schema 20%", {"EMP_ADMIN>SCOTT_EMP_ADMIN.html SCOTT"}},
        {"Package Bodies", "Package Body 30%, Schema 20%", {"EMP_ADMIN>SCOTT_EMP_ADMIN.html SCOTT"}},
        {"Sequences", "Sequence 30%, Schema 10%", {"EMP_SEQ>SCOTT_EMP_SEQ.html SCOTT"}},
        {"Synonyms",
         "Synonym 30%, Schema 10%, Public 10%",
         {"DBMS_OUTPUT>PUBLIC_DBMS_OUTPUT.html PUBLIC +", "STAFF>SCOTT_STAFF.html SCOTT -"}},
        {"Clusters",
         "Cluster 30%, Schema 20%, Kind 10%",
         {"BY_CODE>SCOTT_BY_CODE.html SCOTT Index", "HASH2>SCOTT_HASH2.html SCOTT Hash",
          "HASHED>SCOTT_HASHED.html SCOTT Single-table"}},
        {"Database Links",
         "Database Link 30%, Schema 20%, Public 5%, Shared 5%",
         {"SALES>PUBLIC_SALES.html PUBLIC + -", "PRIV>SCOTT_PRIV.html SCOTT - -"}},
        {"Object Types", "Object Type 30%, Schema 20%", {"ADDRESS_T>SYSTEM_ADDRESS_T.html SYSTEM"}},
        {"Object Type Bodies", "Object Type Body 30%, Schema 20%", {"ADDRESS_T>SYSTEM_ADDRESS_T.html SYSTEM"}},
        {"Array Types",
         "Array Type 30%, Schema 20%, Kind 10%",
         {"NUMS_T>SCOTT_NUMS_T.html SCOTT Nested Table", "PHONES_T>SYSTEM_PHONES_T.html SYSTEM Array"}},
        {"Libraries",
         "Library 30%, Schema 20%, File Name 10%",
         {"MATH_LIB>SYSTEM_MATH_LIB.html SYSTEM /usr/lib/libm.so"}},
        {"Directories",
         "Directory 30%, Schema 20%, Path Name 10%",
         {"DATA_PUMP_DIR>DATA_PUMP_DIR.html - /u01/admin/dpdump"}},
        {"Queues", "Queue 30%, Schema 20%", {"MAIL_Q>SYSTEM_MAIL_Q.html SYSTEM"}},
        {"Queue Tables", "Queue Table 30%, Schema 20%", {"ORDERS_QT>SYSTEM_ORDERS_QT.html SYSTEM"}},
        {"Java Sources", "Java Source 30%, Schema 20%", {"Hello>SYSTEM_Hello.html SYSTEM"}},
        // Java classes and resources are listed without a link.
        {"Java Classes", "Java Class 30%, Schema 20%", {"Hello SYSTEM"}},
        {"Java Resources", "Java Resource 30%, Schema 20%", {"hello.properties SYSTEM"}},
        {"Index Types", "Index Type 30%, Schema 20%, Description 40%", {"FUZZY>SYSTEM_FUZZY.html SYSTEM -"}},
        {"Operators",
         "Operator 10%, Schema 10%, Description 70%",
         {"RESEMBLES>SYSTEM_RESEMBLES.html SYSTEM How alike two values are"}},
        {"Dimensions", "Dimension 30%, Schema 20%", {"STAFF_DIM>SYSTEM_STAFF_DIM.html SYSTEM"}},
        {"Contexts",
         "Context 30%, Schema 20%, Type 10%, Package 10%",
         {"EMP_CONTEXT>EMP_CONTEXT.html - ACCESSED GLOBALLY EMP_ADMIN"}},
        {"Users", "User 30%", {"SCOTT>SCOTT.html"}},
        {"Roles", "Role 30%", {"HR_READER>HR_READER.html"}},
        {"Consumer Groups", "Consumer Group 30%", {"REPORTING>REPORTING.html"}},
        {"Resource Plans", "Resource Plan 30%", {"DAY_PLAN>DAY_PLAN.html"}},
        {"Profiles", "Profile 30%", {"DEFAULT>DEFAULT.html"}},
        {"Tablespaces", "Tablespace 30%", {"USERS>USERS.html"}},
        {"Rollback Segments", "Rollback Segment 30%, Public 10%", {"_SYSSMU1$>_SYSSMU1_.html -"}},
        {"Redo Log Groups", "Redo Log Group 30%", {"1>1.html"}},
    };
    for (const TCase& expected : cases) {
        const QString index = Read(QString(expected.Folder) + "/Index.html");
        // Compared as a list of one, so a second table on the index page would fail too.
        EXPECT_EQ(Headers(index), QStringList{expected.Headers}) << expected.Folder;
        EXPECT_EQ(index.count("<TABLE"), index.count("</TABLE>")) << expected.Folder << ": each table is closed";
        // Other rows may stand beside the expected ones, so the test does not depend on what else
        // the sandbox holds.
        const QStringList rows = Rows(index);
        for (const char* row : expected.Rows)
            EXPECT_TRUE(rows.contains(row)) << expected.Folder << ": " << row << "\n" << rows.join("\n").toStdString();
    }
}

TEST_F(HTMLReport, ATablesAndAViewsPagesShowTheirSectionsWithTheRowsOfTheirParts)
{
    // A table with a foreign key of two columns, another of one column, both other delete rules
    // and a unique key, and triggers that differ in time, level and action. The view gets an
    // INSTEAD OF trigger.
    for (const char* statement : {
             "CREATE TABLE HR.WORK (P NUMBER(6), E NUMBER(6), M NUMBER(6) CONSTRAINT WORK_MANAGER_FK REFERENCES "
             "HR.EMPLOYEES ON DELETE SET NULL, CONSTRAINT WORK_FK FOREIGN KEY (P, E) REFERENCES HR.ASSIGNMENTS "
             "ON DELETE CASCADE, CONSTRAINT WORK_UK UNIQUE (P, M))",
             "CREATE TRIGGER HR.WORK_BS BEFORE DELETE ON HR.WORK BEGIN NULL; END;\n/\n",
             "CREATE TRIGGER HR.WORK_CALL AFTER INSERT ON HR.WORK FOR EACH ROW CALL HR.NOTHING\n/\n",
             "CREATE TRIGGER HR.WORK_AS AFTER UPDATE ON HR.WORK BEGIN NULL; END;\n/\n",
             "CREATE TRIGGER SCOTT.EMP_DEPT_IO INSTEAD OF INSERT ON SCOTT.EMP_DEPT FOR EACH ROW BEGIN NULL; END;\n/\n",
         })
        Sandbox.Execute(statement);
    // Triggers and indices belong to the run here, so their names on the pages of tables and views
    // are links.
    THTMLKinds kinds;
    for (const THTMLKind kind : {THTMLKind::Table, THTMLKind::View, THTMLKind::Trigger, THTMLKind::Index})
        kinds.set(size_t(kind));
    Run({"SCOTT", "HR"}, kinds);

    const QString emp = Read("Tables/SCOTT_EMP.html");
    // Sections come in a fixed order and also appear when they have nothing to list.
    EXPECT_EQ(Sections(emp), QStringList({"Schema", "Descriptions", "Fields", "Primary and Unique Key", "Foreign Keys",
                                          "Check Constraints", "Indices", "Triggers", "Definition"}));
    // Nine sections but five tables: the schema, descriptions and definition have no table, and
    // EMP has no check constraint to list.
    EXPECT_EQ(Headers(emp), QStringList({
                                "PK 5%, Name 10%, Data type 10%, Not null 5%, Default 15%, Description 45%",
                                "Name 10%, Fields 60%, Primary Key 5%, Unique Key 5%",
                                "Name 10%, Fields 30%, FK Table 10%, FK Fields 30%, Delete Rule 10%",
                                "Name 10%, Schema 10%, Fields 20%, Unique 5%, Tablespace 10%, "
                                "Specify partitioning 10%, Compress 5%",
                                "Name 10%, Schema 10%, Type 6%, Action Type 6%, On Insert 5%, On Update 5%, "
                                "On Delete 5%, Enabled 5%",
                            }));
    // Rows() runs the tables of the page together: eight fields, one key, one foreign key, two
    // indices and two triggers, in that order. In a field's row the first tick is the primary key
    // and the second is NOT NULL, so EMPNO has both.
    EXPECT_EQ(Rows(emp),
              QStringList({
                  "+ EMPNO NUMBER(4,0) + - -",
                  "- ENAME VARCHAR2(10) - - -",
                  "- JOB VARCHAR2(9) - - -",
                  "- MGR NUMBER(4,0) - - -",
                  "- HIREDATE DATE - - -",
                  "- SAL NUMBER(7,2) - - Monthly salary",
                  "- COMM NUMBER(7,2) - - -",
                  "- DEPTNO NUMBER(2,0) - - -",
                  "PK_EMP EMPNO + -",
                  "FK_DEPTNO DEPTNO DEPT DEPTNO NONE",
                  "EMP_ENAME_IX>../Indices/SCOTT_EMP_ENAME_IX.html SCOTT ENAME - USERS NON-PARTITIONED -",
                  "PK_EMP>../Indices/SCOTT_PK_EMP.html SCOTT EMPNO + USERS NON-PARTITIONED -",
                  "EMP_BI>../Triggers/SCOTT_EMP_BI.html SCOTT Before Each Row PLSQL + - - Enable",
                  "EMP_SAL_AUDIT>../Triggers/SCOTT_EMP_SAL_AUDIT.html SCOTT After Each Row PLSQL - + - Disable",
              }));
    // Each table is closed, and followed by a paragraph of space.
    for (const QString page : {"Tables/SCOTT_EMP.html", "Tables/HR_EMPLOYEES.html", "Views/SCOTT_EMP_DEPT.html"})
        EXPECT_EQ(Read(page).count("<TABLE"), Read(page).count("</TABLE>")) << page.toStdString();
    // Five tables on the page and five of these endings, so none lacks the space after it.
    EXPECT_EQ(emp.count("</TABLE>\r\n\r\n<P CLASS=\"Base\">&nbsp;</P>\r\n"), 5);
    // Keys and foreign keys of several columns, the delete rules and a trigger on the statement.
    const QString work = Read("Tables/HR_WORK.html");
    const QStringList workRows = Rows(work);
    // The first row is the odd one out: it belongs to HR.EMPLOYEES and must not be found on the
    // page of WORK, which is what the comparison with its text says. The other rows must be there.
    // The check after the loop finds the first row on its own page.
    for (const char* row :
         {"- HIRE_DATE DATE + SYSDATE -", "WORK_UK P,M - +", "WORK_FK P,E ASSIGNMENTS PROJECT_ID,EMPLOYEE_ID CASCADE",
          "WORK_MANAGER_FK M EMPLOYEES EMPLOYEE_ID SET NULL",
          "WORK_BS>../Triggers/HR_WORK_BS.html HR Before Statement PLSQL - - + Enable",
          "WORK_CALL>../Triggers/HR_WORK_CALL.html HR After Each Row Call + - - Enable",
          "WORK_AS>../Triggers/HR_WORK_AS.html HR After Statement PLSQL - + - Enable"})
        EXPECT_EQ(workRows.contains(row), QString(row) != "- HIRE_DATE DATE + SYSDATE -")
            << row << "\n"
            << workRows.join("\n").toStdString();
    EXPECT_TRUE(Rows(Read("Tables/HR_EMPLOYEES.html")).contains("- HIRE_DATE DATE + SYSDATE -"));
    // Rows() does not decode entities, so the condition is compared in its escaped form.
    EXPECT_TRUE(Rows(Read("Tables/HR_EMPLOYEES.html")).contains("EMPLOYEES_SALARY_CK SALARY &GT; 0"));
    EXPECT_TRUE(Rows(Read("Tables/HR_EMPLOYEES.html"))
                    .contains("EMPLOYEES_NAME_IX>../Indices/HR_EMPLOYEES_NAME_IX.html HR LAST_NAME,FIRST_NAME - USERS "
                              "NON-PARTITIONED -"));

    const QString view = Read("Views/SCOTT_EMP_DEPT.html");
    EXPECT_EQ(Sections(view), QStringList({"Schema", "Descriptions", "Fields", "Primary and Unique Key", "Foreign Keys",
                                           "Triggers", "Definition"}));
    // A view shows fewer columns than a table, for its fields as for its triggers. Its two
    // sections on keys have a sentence in place of a table.
    EXPECT_EQ(Headers(view), QStringList({"Name 10%, Data type 10%, Not null 10%",
                                          "Name 10%, Schema 10%, Action Type 6%, On Insert 5%, On Update 5%, "
                                          "On Delete 5%, Status 5%"}));
    EXPECT_EQ(Rows(view), QStringList({"EMPNO NUMBER(4,0) -", "ENAME VARCHAR2(10) -", "JOB VARCHAR2(9) -",
                                       "DNAME VARCHAR2(14) -", "LOC VARCHAR2(13) -",
                                       "EMP_DEPT_IO>../Triggers/SCOTT_EMP_DEPT_IO.html SCOTT PLSQL + - - Enable"}));
    for (const char* none :
         {"There are no primary and unique  keys for view EMP_DEPT", "There are no foreign keys for view EMP_DEPT"})
        EXPECT_TRUE(view.contains(QString("<P CLASS=\"Base\">%1</P><P CLASS=\"Base\">&nbsp;</P>").arg(none))) << none;
    // Each table ends with a paragraph of space.
    EXPECT_EQ(view.count("</TABLE>\r\n\r\n<P CLASS=\"Base\">&nbsp;</P>\r\n"), 2);

    // The other kinds show their header and DDL, and a server-level object has no schema.
    EXPECT_EQ(Sections(Read("Triggers/SCOTT_EMP_BI.html")), QStringList({"Schema", "Descriptions", "Definition"}));
    // The section on descriptions names the kind and the object when no comment was stored.
    EXPECT_TRUE(Read("Triggers/SCOTT_EMP_BI.html").contains("There is no description for trigger EMP_BI"));
}

TEST_F(HTMLReport, TheTopPageLeadsToTheFirstKindThatHasObjects)
{
    // Operators come before tablespaces on the top page, but the schema has none.
    THTMLKinds kinds;
    // Both kinds are chosen, but one of them stays empty for this schema, while tablespaces belong
    // to no schema and are listed whichever is chosen.
    for (const THTMLKind kind : {THTMLKind::Operator, THTMLKind::Tablespace})
        kinds.set(size_t(kind));
    const TOraHTMLReport& report = Run({"SCOTT"}, kinds);
    // These two conditions make the case. Without them the check of the button would say nothing
    // about a kind that is passed over.
    ASSERT_TRUE(report.ListedNames(THTMLKind::Operator).isEmpty());
    ASSERT_FALSE(report.ListedNames(THTMLKind::Tablespace).isEmpty());
    // The third button is the next one. value(2) gives an empty text on a page with fewer buttons,
    // so the check then fails instead of reading past the end.
    EXPECT_EQ(Buttons(Read("Index.html")).value(2),
              "Next topic: " + GetKindFolder(THTMLKind::Tablespace) + "/Index.html");
}

TEST_F(HTMLReport, TheButtonsLeadFromTheTopPageThroughEachKindsObjectsAndBack)
{
    THTMLKinds kinds;
    for (const THTMLKind kind : {THTMLKind::View, THTMLKind::Sequence, THTMLKind::Role})
        kinds.set(size_t(kind));
    // Needed for the roles, which a session without catalog privileges does not get.
    m_catalogPrivileges = true;
    const TOraHTMLReport& report = Run({"SCOTT"}, kinds);
    // The total told before the pages counts the objects of the chosen kinds; the index pages are
    // not in it.
    EXPECT_EQ(m_total, report.ListedNames(THTMLKind::View).size() + report.ListedNames(THTMLKind::Sequence).size()
                           + report.ListedNames(THTMLKind::Role).size());
    // The top page has nothing before or above it, so those two buttons lead to itself.
    EXPECT_EQ(Buttons(Read("Index.html")),
              QStringList({"Previous topic: Index.html", "Chapter index: Index.html", "Next topic: Views/Index.html"}));
    EXPECT_TRUE(Read("Index.html").contains("<TITLE>Database</TITLE>"));
    for (const THTMLKind kind : {THTMLKind::View, THTMLKind::Sequence, THTMLKind::Role}) {
        const QString folder = GetKindFolder(kind);
        const QStringList names = report.ListedNames(kind);
        // Two names are the least that give a first and a last page with different neighbours.
        ASSERT_GE(names.size(), 2) << folder.toStdString();
        const QString index = Read(folder + "/Index.html");
        EXPECT_TRUE(index.contains("<TITLE>" + folder + "</TITLE>")) << folder.toStdString();
        EXPECT_TRUE(index.contains("<P CLASS=\"dtH1\">" + folder + "</P>")) << folder.toStdString();
        // Roles have no owner, and the page name has to be asked for with an empty one.
        const QString owner = kind == THTMLKind::Role ? "" : "SCOTT";
        QStringList pages;
        for (const QString& name : names)
            pages << report.GetPageName(kind, owner, name) + ".html";
        // From a kind's index the way back goes up one folder to the top page, and the way on
        // leads to the first object.
        EXPECT_EQ(Buttons(index), QStringList({"Previous topic: ../Index.html", "Chapter index: ../Index.html",
                                               "Next topic: " + pages.front()}))
            << folder.toStdString();
        for (qsizetype n = 0; n < names.size(); ++n) {
            const QString page = Read(folder + "/" + pages[n]);
            const QString caption = GetKindCaption(kind);
            EXPECT_TRUE(page.contains("<TITLE>" + caption + " " + names[n] + "</TITLE>")) << pages[n].toStdString();
            EXPECT_TRUE(page.contains("<P CLASS=\"dtH1\">" + caption + ": " + names[n] + "</P>"))
                << pages[n].toStdString();
            // The pages of a kind form a chain that starts and ends at its index. With two names A
            // and B, A has Index.html before it and B after it, and B has A before it and
            // Index.html after it.
            EXPECT_EQ(
                Buttons(page),
                QStringList({"Previous topic: " + (n == 0 ? "Index.html" : pages[n - 1]), "Chapter index: Index.html",
                             "Next topic: " + (n + 1 == names.size() ? "Index.html" : pages[n + 1])}))
                << pages[n].toStdString();
            // A role belongs to no schema, so its page has no such section.
            EXPECT_EQ(Sections(page).contains("Schema"), kind != THTMLKind::Role) << pages[n].toStdString();
        }
    }
}

TEST(HTMLImages, TheButtonsShowTheirOwnPictures)
{
    // The pictures have fixed places: 0 previous, 1 index, 2 next, and 4 and 5 the two keys.
    const std::array<QImage, 6> images = NavigationImages();
    // Previous, index and next each have a picture of their own, as have the two keys.
    for (const auto& [one, other] : {std::pair{0, 1}, {0, 2}, {1, 2}, {4, 5}})
        EXPECT_NE(images[size_t(one)], images[size_t(other)]) << NavigationImageFiles()[size_t(one)];
    // The arrows point the way they go: each is broad at its back and narrows to its tip.
    const auto painted = [](const QImage& image, int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); };
    const QImage& previous = images[0];
    const QImage& next = images[2];
    // The previous arrow points to the left, so its broad back is painted at x = 12 above and
    // below the middle, and the corners beside its tip at x = 3 are blank. The next arrow is
    // tested the other way round.
    EXPECT_TRUE(painted(previous, 12, 4) && painted(previous, 12, 12));
    EXPECT_FALSE(painted(previous, 3, 4) || painted(previous, 3, 12));
    EXPECT_TRUE(painted(next, 3, 4) && painted(next, 3, 12));
    EXPECT_FALSE(painted(next, 12, 4) || painted(next, 12, 12));
}

TEST_F(HTMLReport, OnlyTheChosenSchemasArePaged)
{
    const TOraHTMLReport& report = Run({"SCOTT"});
    // The pages of owned objects are named after their owner; a role or user of that name is none of them.
    for (const THTMLKind kind : {THTMLKind::Table, THTMLKind::View, THTMLKind::Index, THTMLKind::Trigger,
                                 THTMLKind::Sequence, THTMLKind::Procedure, THTMLKind::Package}) {
        // Collects the pages that carry neither the owner's prefix nor the name of the index page.
        // A kind without a folder gives none and passes, which is why two pages that must exist
        // are named further down.
        QStringList others;
        for (QDirIterator it(Site() + GetKindFolder(kind), {"*.html"}, QDir::Files); it.hasNext();)
            if (const QString name = QFileInfo(it.next()).fileName();
                !name.startsWith("SCOTT_") && name != "Index.html")
                others << name;
        EXPECT_EQ(others, QStringList()) << GetKindFolder(kind).toStdString();
    }
    EXPECT_FALSE(report.ListedNames(THTMLKind::Table).contains("EMPLOYEES"));
    EXPECT_TRUE(QFileInfo::exists(Site() + "Tables/SCOTT_EMP.html"));
    EXPECT_TRUE(QFileInfo::exists(Site() + "Indices/SCOTT_EMP_ENAME_IX.html"));
    // The list of tables is searched for the prefix too, as it could name pages of another schema
    // that were never written.
    EXPECT_FALSE(Read("Tables/Index.html").contains("HR_"));
}

TEST_F(HTMLReport, TheKindsOnlyADBASeesAreLeftOutOfASessionWithoutCatalogPrivileges)
{
    THTMLKinds kinds;
    // Tables and redo log groups are the control: neither is on the list of kinds for a DBA alone,
    // so both must appear in both rounds.
    kinds.set(size_t(THTMLKind::Table));
    kinds.set(size_t(THTMLKind::RedoLog));
    std::vector<THTMLKind> dbaOnly;
    for (int n = 0; n < HTMLKindCount; ++n)
        if (IsDBAOnlyKind(THTMLKind(n))) {
            dbaOnly.push_back(THTMLKind(n));
            kinds.set(size_t(n));
        }
    // The loop goes through the kinds by number, so this also fixes their order.
    EXPECT_EQ(dbaOnly, std::vector({THTMLKind::Context, THTMLKind::User, THTMLKind::Role, THTMLKind::ConsumerGroup,
                                    THTMLKind::ResourcePlan, THTMLKind::Profile, THTMLKind::Tablespace,
                                    THTMLKind::RollbackSegment}));
    for (const bool privileged : {true, false}) {
        m_catalogPrivileges = privileged;
        // Takes away the site of the round before. Its folders would otherwise still be there when
        // the second round checks that they are not.
        QDir(Site()).removeRecursively();
        const TOraHTMLReport& report = Run({"SCOTT"}, kinds);
        const QString top = Read("Index.html");
        EXPECT_TRUE(QFileInfo::exists(Site() + "Tables/Index.html")) << privileged;
        EXPECT_TRUE(QFileInfo::exists(Site() + "Redo Log Groups/Index.html")) << privileged;
        for (const THTMLKind kind : dbaOnly) {
            const QString folder = GetKindFolder(kind);
            // With privileges each of these kinds has to list something, so the sandbox must hold
            // at least one object of each.
            EXPECT_EQ(report.ListedNames(kind).isEmpty(), !privileged) << folder.toStdString();
            EXPECT_EQ(QFileInfo::exists(Site() + folder + "/Index.html"), privileged) << folder.toStdString();
            // The name stands directly between ">" and "<" when it is a link. An entry without
            // objects has a line end after its name and would not match.
            EXPECT_EQ(top.contains(">" + folder + "<"), privileged) << folder.toStdString();
        }
    }
}

TEST_F(HTMLReport, AnObjectNamedLikeTheIndexPageGetsAPageOfItsOwn)
{
    // By its name alone this role would be written to Roles/Index.html, which is the page of the
    // list itself.
    Sandbox.Execute("CREATE ROLE \"Index\"");
    m_catalogPrivileges = true;
    THTMLKinds roles;
    roles.set(size_t(THTMLKind::Role));
    const TOraHTMLReport& report = Run({"SCOTT"}, roles);
    ASSERT_TRUE(report.ListedNames(THTMLKind::Role).contains("Index"));
    const QString page = report.GetPageName(THTMLKind::Role, "", "Index");
    // Compared without regard to case, because a file system that ignores case would take
    // "index.html" for the same file.
    EXPECT_NE(page.toLower(), "index");
    // The list is still readable and links to the role under its other name, so neither page has
    // replaced the other.
    EXPECT_TRUE(Read("Roles/Index.html").contains("HREF=\"" + page + ".html\"")) << "the list of roles stays";
}

TEST_F(HTMLReport, ASectionWithNothingToListSaysSoWithoutATable)
{
    RunTables({"SCOTT"});
    const QString bonus = TablePage("SCOTT", "BONUS");
    // On an empty page the checks for absent headings would pass without having looked at
    // anything.
    ASSERT_FALSE(bonus.isEmpty());
    // Each pair has the sentence of an empty section and a heading that its table would have had.
    for (const auto& [none, heading] :
         {std::pair{"There are no primary and unique  keys for table BONUS", ">Primary Key<"},
          {"There are no foreign keys for table BONUS", ">FK Table<"},
          {"There are no check constraints for table BONUS", ">Condition<"},
          {"There are no indices for table BONUS", ">Compress<"},
          {"There are no triggers for table BONUS", ">On Insert<"}}) {
        EXPECT_TRUE(bonus.contains(none)) << none;
        EXPECT_FALSE(bonus.contains(heading)) << heading;
    }
    // The counterpart: EMP has keys and indices, so the same headings must be found here. This
    // shows that the search text is right and that its absence above means something.
    const QString emp = TablePage("SCOTT", "EMP");
    for (const char* heading : {">Primary Key<", ">FK Table<", ">Compress<"})
        EXPECT_TRUE(emp.contains(heading)) << heading;
}

TEST_F(HTMLReport, TheTicksOfATablesPageFollowItsKeysNullsAndIndices)
{
    RunTables({"SCOTT"});
    const QString emp = TablePage("SCOTT", "EMP");
    ASSERT_FALSE(emp.isEmpty());
    // The first row naming both texts: its cells, a tick shown as "+" and an empty one as "-", the text of the others
    // as it stands.
    const auto row = [&](const QString& name, const QString& also = {}) {
        for (const QString& shown : emp.split("<TR>")) {
            const QString cells = shown.section("</TR>", 0, 0);
            // A name has to fill the text between two tags, so "EMP" does not match "PK_EMP". The
            // second text narrows the choice: PK_EMP stands among the keys and again among the
            // indices, and only the latter row has the schema SCOTT.
            if (!cells.contains(">" + name + "<") || (!also.isEmpty() && !cells.contains(">" + also + "<")))
                continue;
            QStringList result;
            for (const QString& cell : cells.split("</TD>", Qt::SkipEmptyParts)) {
                if (cell.contains("Yes.bmp"))
                    result << "+";
                else if (cell.contains("&nbsp;</P>"))
                    result << "-";
                else if (const QString text = cell.section("<P CLASS=\"Base2\">", 1).section("</P>", 0, 0);
                         !text.isEmpty())
                    result << text;
            }
            // Leaves at the first row that fits; no fitting row gives an empty text, which no
            // expectation equals.
            return result.join(" ");
        }
        return QString();
    };
    // EMPNO has a tick before its name for the primary key and one after its type for NOT NULL.
    // ENAME has neither.
    for (const auto& [name, expected] :
         {std::pair{"EMPNO", "+ EMPNO NUMBER(4,0) + - -"}, {"ENAME", "- ENAME VARCHAR2(10) - - -"}}) {
        EXPECT_EQ(row(name).toStdString(), expected) << name;
    }
    // The index of the key, in the list of indices, is unique.
    EXPECT_TRUE(row("PK_EMP", "SCOTT").startsWith("PK_EMP SCOTT EMPNO + ")) << row("PK_EMP", "SCOTT").toStdString();
}

TEST_F(HTMLReport, DictionaryTextIsEscapedAndEveryObjectHasAPageOfItsOwn)
{
    // The comment holds a tag, an ampersand and quotes. The four table names come close to each
    // other once "$" is replaced and letter case is ignored.
    Sandbox.Execute("COMMENT ON TABLE SCOTT.EMP IS '<script>alert(1)</script> & \"all\"';"
                    "CREATE TABLE SCOTT.\"A$B\" (N NUMBER);"
                    "CREATE TABLE SCOTT.A_B (N NUMBER, CONSTRAINT A_B_SMALL CHECK (N<5));"
                    "CREATE TABLE SCOTT.\"A#B\" (N NUMBER);"
                    "CREATE TABLE SCOTT.\"a_b\" (N NUMBER)");
    const TOraHTMLReport& report = RunTables({"SCOTT"});

    // A$B and A_B, and a_b on a file system that ignores case, would be one page.
    QStringList pages;
    // "$" becomes "_", so three of the names lead to the same page. "#" is allowed in a file name
    // and stays, so A#B has no rival.
    for (const QString name : {"A$B", "A_B", "a_b", "A#B"})
        pages << report.GetPageName(THTMLKind::Table, "SCOTT", name);
    // The first in the list keeps the name, the others are numbered from 1.
    EXPECT_EQ(pages, QStringList({"SCOTT_A_B", "SCOTT_A_B1", "SCOTT_a_b2", "SCOTT_A#B"}));
    for (const QString name : {"A$B", "A_B", "a_b", "A#B"})
        EXPECT_TRUE(TablePage("SCOTT", name).contains("<TITLE>Table " + name.toHtmlEscaped() + "</TITLE>"))
            << name.toStdString();
    // The file is called SCOTT_A#B.html, and the link has to write the "#" as "%23", or a browser
    // would look for SCOTT_A.
    EXPECT_TRUE(Read("Tables/Index.html").contains("<A HREF=\"SCOTT_A%23B.html\">A#B</A>"));

    const QString emp = Read("Tables/SCOTT_EMP.html");
    EXPECT_FALSE(emp.contains("<script>"));
    EXPECT_TRUE(emp.contains("&LT;script&GT;alert(1)&LT;/script&GT; &amp; &quot;all&quot;"));
    EXPECT_TRUE(Read("Tables/Index.html").contains("&LT;script&GT;"));
    const QString check = TablePage("SCOTT", "A_B");
    EXPECT_TRUE(check.contains("N&LT;5")) << check.toStdString();
    // The check is named in the row of its condition.
    const qsizetype checkName = check.indexOf(">A_B_SMALL<");
    // Found at all, and before its condition, as the name is the first cell of the row.
    EXPECT_GE(checkName, 0) << check.toStdString();
    EXPECT_LT(checkName, check.indexOf("N&LT;5"));
    // The header and footer are the user's HTML.
    EXPECT_TRUE(emp.contains("<pre>Foot <A HREF=\"https://example.org/\">example.org</A></pre>"));
    QStringList dead;
    Crawl(dead);
    EXPECT_EQ(dead, QStringList());
    // The parser's complaints are checked within Lint(); the number it answers is of no interest
    // here.
    Lint();
}

TEST_F(HTMLReport, ACancelBeforeTheFirstCollectionWritesNoPage)
{
    m_cancelCollection = true;
    const TOraHTMLReport& report = Run({"SCOTT"});
    EXPECT_TRUE(report.Canceled);
    // The collection that was cancelled is noted before the answer is given, so the list has
    // exactly that one entry.
    EXPECT_EQ(m_loaded, std::vector{CollectionKind::Tables});
    // The total is told once the lists are read, which this run never comes to.
    EXPECT_EQ(m_total, std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(Site() + "Index.html"));
}

TEST_F(HTMLReport, ACancelAtTheFirstObjectKeepsWhatWasWritten)
{
    m_cancel = true;
    const TOraHTMLReport& report = Run({"SCOTT"});
    EXPECT_TRUE(report.Canceled);
    // The top page and the style sheet are written before the objects, so a cancel at the first
    // object leaves them in place.
    EXPECT_TRUE(QFileInfo::exists(Site() + "Index.html"));
    EXPECT_TRUE(QFileInfo::exists(Site() + "HTMLReport.css"));
    EXPECT_FALSE(QFileInfo::exists(Site() + "Tables/SCOTT_BONUS.html"));
    // A kind's index follows the pages of its objects, so a cancelled kind has none.
    EXPECT_FALSE(QFileInfo::exists(Site() + "Tables/Index.html"));
}

TEST_F(HTMLReport, APageThatCannotBeSavedEndsTheRunWithItsError)
{
    // A folder with the name of the page makes saving it fail, whatever rights the user of the
    // test has.
    ASSERT_TRUE(QDir().mkpath(Site() + "Tables/SCOTT_DEPT.html"));
    // The error has to name the page, so that the user can tell which file was in the way.
    EXPECT_THAT([&] { Run({"SCOTT"}); }, testing::ThrowsMessage<EFileError>(testing::HasSubstr("SCOTT_DEPT.html")));
    EXPECT_TRUE(QFileInfo(Site() + "Tables/SCOTT_DEPT.html").isDir());
    // The run ends at the page that failed; the index of the kind would have come after it.
    EXPECT_FALSE(QFileInfo::exists(Site() + "Tables/Index.html"));

    // The last page of a run too: a kind's index is written after its objects' pages.
    THTMLKinds sequences;
    sequences.set(size_t(THTMLKind::Sequence));
    // Here the obstacle is the index, with the pages of the sequences already made.
    ASSERT_TRUE(QDir().mkpath(Site() + "Sequences/Index.html"));
    EXPECT_THAT([&] { Run({"SCOTT"}, sequences); },
                testing::ThrowsMessage<EFileError>(testing::HasSubstr("Sequences/Index.html")));
}

TEST_F(HTMLReport, ARunThatFailsLeavesTheEarlierSiteAsItWas)
{
    // Hidden files are listed too, so a temporary file left behind under a dotted name would show.
    const auto siteFiles = [this] {
        QSet<QString> files;
        for (QDirIterator it(Site(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next();
        return files;
    };
    Run({"SCOTT"});
    QSet<QString> earlier = siteFiles();
    ASSERT_TRUE(earlier.contains(Site() + "Tables/SCOTT_BONUS.html"));
    // Marks a page of the first run. A second run that wrote it anew would replace this text.
    WriteFileSafely(Site() + "Tables/SCOTT_BONUS.html", "earlier");
    // The page gives way to a folder of the same name, so the second run fails at a page that the
    // first one could write.
    ASSERT_TRUE(QFile::remove(Site() + "Tables/SCOTT_DEPT.html"));
    ASSERT_TRUE(QDir().mkpath(Site() + "Tables/SCOTT_DEPT.html"));

    // No page of the run replaces one of the earlier run, not even those made before the failure, and nothing of the
    // run is left behind.
    EXPECT_THROW(Run({"SCOTT"}), EFileError);
    // BONUS comes before DEPT, so its new page had been made when the run failed, and yet the old
    // text has to stand.
    EXPECT_EQ(ReadFileBytes(Site() + "Tables/SCOTT_BONUS.html"), "earlier");
    // DEPT's page is a folder now and is not listed among the files; apart from that the two sets
    // must be equal.
    earlier.remove(Site() + "Tables/SCOTT_DEPT.html");
    EXPECT_EQ(siteFiles(), earlier);
}

TEST_F(HTMLReport, TheDefaultFolderIsTheDatabasesOwnAndEndsWithItsAlias)
{
    // The colon cannot stay as it is in every file system, so the alias appears in the folder in
    // its sanitised form.
    Database.Alias = "PROD:1";
    // Blanks count as no folder, so the one from the settings is taken and the alias is added
    // below it.
    Database.HTMLDir = "  ";
    Settings.HTMLDir = "/srv/sites";
    EXPECT_EQ(DefaultHTMLReportFolder(Database), "/srv/sites/" + SanitizeFileName("PROD:1") + "/");
    // This folder already ends with the alias, and gets no more than the closing slash.
    Database.HTMLDir = "/srv/own/" + SanitizeFileName("PROD:1");
    EXPECT_EQ(DefaultHTMLReportFolder(Database), "/srv/own/" + SanitizeFileName("PROD:1") + "/");
    // The alias at the end is recognised in any letter case, so that it is not added twice.
    Database.HTMLDir = "/srv/own/" + SanitizeFileName("prod:1") + "/";
    EXPECT_EQ(DefaultHTMLReportFolder(Database), "/srv/own/" + SanitizeFileName("prod:1") + "/");
    EXPECT_EQ(DefaultHTMLReportHeader(Database), Database.Host.Get() + "/" + Database.Name.Get() + " - PROD:1");
    EXPECT_TRUE(DefaultHTMLReportFooter(QDateTime::currentDateTime()).startsWith("This file was generated with "));
}

// Opens and drives the wizard of the report on top of the HTMLReport fixture. Its runs go to
// Site(), so Read() and Site() serve here as well, while Run() and its flags play no part.
class HTMLReportWizard : public HTMLReport {
protected:
    HTMLReportWizard() { RegisterReportsWindows(); }

    TfmOraHTMLReportWizard& Open()
    {
        // Starts the wizard through the registered command, then finds it among the open forms. A
        // wizard left open by an earlier round could be found instead, so loops close theirs
        // first.
        ClassFactory().Command("aHTMLReport")();
        auto* wizard = FindFormOfClass<TfmOraHTMLReportWizard>();
        EXPECT_NE(wizard, nullptr);
        return *wizard;
    }

    /// Chooses the kinds and schemas and runs to the end.
    void RunWizard(TfmOraHTMLReportWizard& wizard, const QStringList& kinds, const QStringList& schemas)
    {
        // Takes a wizard on its first page to the end of a run. Nothing may be selected yet, since
        // the disabled button is checked on the pages of kinds and schemas.
        TDriver ui(wizard);
        ui.Set("edPath", Site());
        ui.Click("buNext");
        // The wizard goes no further until at least one kind is selected; the same holds for the
        // schemas.
        EXPECT_FALSE(wizard.buNext->isEnabled());
        wizard.dlObjects->SetSelectedCaptions(kinds);
        ui.Click("buNext");
        EXPECT_FALSE(wizard.buNext->isEnabled());
        wizard.dlSchemas->SetSelectedCaptions(schemas);
        // Three steps lead from the schemas over the style sheet and the headers to the last page.
        ui.Click("buNext").Click("buNext").Click("buNext");
        ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsFinish);
        // On the last page the same button starts the run.
        ui.Click("buNext");
        // The work has to be over and the progress frame has to have shown the end, as the tests
        // read its log next. A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(WaitFor([&] { return !wizard.IsWorking() && wizard.ProgressFrame->Finished(); }));
    }
    /// Runs a wizard that opens its report at the end, and checks what its log tells of the opening.
    void RunOpeningTheReport(bool opens)
    {
        TfmOraHTMLReportWizard& wizard = Open();
        wizard.chShowReport->setChecked(true);
        // A wizard that would close itself at the end stays when it has to tell that the report did not open.
        wizard.cbCloseWizard->setChecked(!opens);
        // Turns null when the window is deleted, so the check that it stayed does not touch a dead
        // object.
        const QPointer<TfmOraHTMLReportWizard> alive(&wizard);
        RunWizard(wizard, {"Tables"}, {"SCOTT"});
        // Gives a wizard that wants to close the time to do so before it is looked for.
        Settle();
        ASSERT_TRUE(alive);
        const QString log = wizard.ProgressFrame->LogText();
        EXPECT_TRUE(log.contains("Opening report...")) << log;
        if (opens) {
            EXPECT_TRUE(log.contains("Process completed successfully!")) << log;
            EXPECT_EQ(wizard.ProgressFrame->ErrorCount(), 0);
        } else {
            // A report that did not open counts as one error, and the message of success is left
            // out although the site was written.
            EXPECT_TRUE(log.contains("No program on this computer could open \"" + Site() + "Index.html\"")) << log;
            EXPECT_TRUE(log.contains("The report is in " + Site())) << log;
            EXPECT_FALSE(log.contains("Process completed successfully!")) << log;
            EXPECT_EQ(wizard.ProgressFrame->ErrorCount(), 1);
        }
        // The test may call this helper again, and the next Open() should find a new window.
        wizard.Close();
        Settle();
    }
};

TEST_F(HTMLReportWizard, DocumentsTheChosenKindsAndSchemasOnAWorker)
{
    TfmOraHTMLReportWizard& wizard = Open();
    EXPECT_EQ(wizard.windowTitle(), "HTML Report Wizard - [ORCL]");
    EXPECT_EQ(wizard.mmHeader->toPlainText(), DefaultHTMLReportHeader(Database));
    EXPECT_EQ(wizard.edPath->text(), DefaultHTMLReportFolder(Database));
    EXPECT_FALSE(wizard.dlObjects->AvailableCaptions().isEmpty());
    EXPECT_TRUE(wizard.dlSchemas->AvailableCaptions().contains("SCOTT"));

    // Typing in the style sheet makes it the user's own, which the site gets.
    wizard.ChooseStyleSheet(4);
    EXPECT_EQ(wizard.cbCSSTemplate->currentText(), "Olive");
    // The edit changes the box to "Custom" but keeps the text of the sheet, so the site below has
    // to hold the olive colours as well as the added rule.
    wizard.CSSFrame->append("\r\n.mine { color: red; }");
    EXPECT_EQ(wizard.cbCSSTemplate->currentText(), "Custom");

    // While it runs, the worker counts as one more user of the database.
    bool counted = false;
    // The run has its own connection for a short while only, so a timer looks for it each
    // millisecond while the test waits in the event loop.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { counted = counted || Database.IsUsedByOtherInstances(); });
    // Must be false beforehand, or the count during the run would prove nothing.
    ASSERT_FALSE(Database.IsUsedByOtherInstances());
    watch.start(1);
    RunWizard(wizard, {"Tables", "Views"}, {"SCOTT"});
    watch.stop();
    EXPECT_TRUE(counted);
    // The worker has to let go of its copy once it is finished.
    EXPECT_FALSE(Database.IsUsedByOtherInstances());
    EXPECT_TRUE(wizard.ProgressFrame->LogText().contains("Process completed successfully!"))
        << wizard.ProgressFrame->LogText().toStdString();
    // Each list read on the way is named as it is read, and only those.
    for (const auto& [text, read] : {std::pair{"Refreshing Tables...", true},
                                     {"Refreshing Views...", true},
                                     {"Refreshing Indices...", false},
                                     {"Refreshing Sequences...", false}})
        EXPECT_EQ(wizard.ProgressFrame->LogText().contains(text), read)
            << text << "\n"
            << wizard.ProgressFrame->LogText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(Site() + "Tables/SCOTT_EMP.html"));
    EXPECT_TRUE(QFileInfo::exists(Site() + "Views/Index.html"));
    // Kinds that were not chosen leave no folder.
    EXPECT_FALSE(QFileInfo::exists(Site() + "Indices"));
    EXPECT_TRUE(Read("HTMLReport.css").contains(".mine { color: red; }"));
    EXPECT_TRUE(Read("HTMLReport.css").contains("#fcfcec"));
    EXPECT_TRUE(Read("Index.html").contains(DefaultHTMLReportHeader(Database)));
}

TEST_F(HTMLReportWizard, EveryChoiceOfTheWizardShowsInTheSite)
{
    std::vector<QString> opened;
    // Notes each file handed to the desktop; the list must stay empty, since the box for showing
    // the report is not checked here.
    SetShellHandler([&](ShellVerb, const QString& file) {
        opened.push_back(file);
        return true;
    });
    const auto restore = qScopeGuard([] { SetShellHandler({}); });
    TfmOraHTMLReportWizard& wizard = Open();
    TDriver ui(wizard);
    ui.Set("edPath", "  ");
    // A folder of blanks is as good as none, and the first page does not let the user go on with
    // it.
    EXPECT_FALSE(wizard.buNext->isEnabled()) << "a run needs a folder";
    wizard.mmHeader->setPlainText("The <B>head</B>");
    wizard.mmFooter->setPlainText("The foot");
    // Comes back in the pages as "+3" in the font tag around the DDL.
    wizard.tbDDLFontSize->setValue(3);
    wizard.ChooseStyleSheet(2);
    RunWizard(wizard, {"Sequences", "Synonyms"}, {"HR"});
    EXPECT_EQ(opened, std::vector<QString>()) << "the site opens only when asked";

    // Place 2 of the box is sheet 1, as "Custom" comes first. The ends are trimmed, because the
    // last line end may differ after the text went through the editor.
    EXPECT_EQ(Read("HTMLReport.css").trimmed(), ReportStyleSheetTemplate(1).trimmed());
    const QString page = Read("Sequences/HR_EMPLOYEES_SEQ.html");
    // The header goes into the page as the user's HTML, so the tag is not escaped.
    EXPECT_TRUE(page.contains("<pre>The <B>head</B></pre>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<pre>The foot</pre>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<font size= +3>")) << page.toStdString();
    // Only the chosen kinds of the chosen schema.
    QStringList written;
    for (QDirIterator it(Site(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written << it.next().mid(Site().size());
    // The order in which the folders are read is not fixed, so the list is sorted before it is
    // compared.
    written.sort();
    // HR has one sequence and no synonym. The latter kind is chosen all the same, and so appears
    // on the top page with 0 but has no page of its own.
    EXPECT_EQ(written, QStringList({"Index.html", "Sequences/HR_EMPLOYEES_SEQ.html", "Sequences/Index.html"}));
    EXPECT_TRUE(Read("Index.html").contains("<P CLASS=\"Base\">Synonyms\r\n&nbsp;(0)</P>"));
    EXPECT_TRUE(Read("Index.html").contains("<A HREF=\"Sequences/Index.html\">Sequences</A>\r\n&nbsp;(1)</P>"));
}

TEST_F(HTMLReportWizard, TheHeaderFooterAndFolderFollowTheDatabaseUntilTheUserTypesHisOwn)
{
    // A second database on the same sandbox, so that the two differ in alias while both have a
    // working connection.
    TOraDatabase& other = RegisterConnected("OTHER", Sandbox);
    TfmOraHTMLReportWizard& wizard = Open();
    const QString footer = wizard.mmFooter->toPlainText();
    // Chooses through the box as the user does, and makes sure that the wizard took the choice
    // over.
    const auto choose = [&](TOraDatabase& database) {
        wizard.cbSourceDB->setCurrentIndex(wizard.cbSourceDB->findText(database.Alias));
        ASSERT_EQ(wizard.SourceDatabase(), &database);
    };
    choose(other);
    EXPECT_EQ(wizard.windowTitle(), "HTML Report Wizard - [OTHER]");
    EXPECT_EQ(wizard.mmHeader->toPlainText(), DefaultHTMLReportHeader(other));
    EXPECT_EQ(wizard.edPath->text(), DefaultHTMLReportFolder(other));
    EXPECT_EQ(wizard.mmFooter->toPlainText(), footer) << "the footer names no database";

    // A header that names the database follows it; typed texts and a typed folder stay.
    wizard.mmHeader->setPlainText("Schemas of OTHER");
    wizard.mmFooter->setPlainText("Our own foot");
    choose(Database);
    EXPECT_EQ(wizard.mmHeader->toPlainText(), DefaultHTMLReportHeader(Database));
    EXPECT_EQ(wizard.mmFooter->toPlainText(), "Our own foot");
    EXPECT_EQ(wizard.edPath->text(), DefaultHTMLReportFolder(Database));
    // Now the parts are swapped: the header names no database and must stay, while the footer
    // names ORCL and must go.
    wizard.mmHeader->setPlainText("Our own head");
    wizard.mmFooter->setPlainText("Foot of ORCL");
    wizard.edPath->setText(Site());
    choose(other);
    EXPECT_EQ(wizard.mmHeader->toPlainText(), "Our own head");
    // The first 28 characters are "This file was generated with". The default footer is made from
    // the current time, so the rest can differ from the one read earlier.
    EXPECT_EQ(wizard.mmFooter->toPlainText().left(28), footer.left(28));
    // A folder typed by the user is no database's default and is therefore kept.
    EXPECT_EQ(wizard.edPath->text(), Site());
    // The database that is chosen already keeps the choices made for it.
    wizard.dlObjects->SetSelectedCaptions({"Views"});
    wizard.dlSchemas->SetSelectedCaptions({"HR"});
    // Setting the database that is already there must not load the lists anew, which would lose
    // the selection.
    wizard.SetWizardDatabase(&other);
    EXPECT_EQ(wizard.dlObjects->SelectedCaptions(), QStringList{"Views"});
    EXPECT_EQ(wizard.dlSchemas->SelectedCaptions(), QStringList{"HR"});
}

TEST_F(HTMLReportWizard, TheKindsOnlyADBASeesAreOfferedToADBAAlone)
{
    // The wizard marks these kinds in their captions, and the selection goes by the caption with
    // its mark.
    const QStringList dbaOnly{"Contexts (DBA access only)",       "Users (DBA access only)",
                              "Roles (DBA access only)",          "Consumer Groups (DBA access only)",
                              "Resource Plans (DBA access only)", "Profiles (DBA access only)",
                              "Tablespaces (DBA access only)",    "Rollback Segments (DBA access only)"};
    const QString file = Folder.path() + "/dba.rtp";
    // The order of the rounds matters: the first writes the template that the second loads.
    for (const bool privileged : {true, false}) {
        // Set before the wizard opens, as the offered kinds depend on it.
        Database.HasCatalogPrivileges = privileged;
        TfmOraHTMLReportWizard& wizard = Open();
        const QStringList offered = wizard.dlObjects->AvailableCaptions();
        EXPECT_TRUE(offered.contains("Tables"));
        for (const QString& kind : dbaOnly)
            EXPECT_EQ(offered.contains(kind), privileged) << kind.toStdString();
        if (privileged) {
            wizard.dlObjects->SetSelectedCaptions({"Tables", "Users (DBA access only)"});
            wizard.SaveTemplate(file);
        } else {
            // A template of a DBA's choice selects nothing that this database does not offer.
            wizard.LoadTemplate(file);
            // Users are in the template but not on offer here, so they are passed over without an
            // error and tables are left.
            EXPECT_EQ(wizard.dlObjects->SelectedCaptions(), QStringList{"Tables"});
        }
        // Without this the next Open() could find the window of this round.
        wizard.Close();
        Settle();
    }
}

TEST_F(HTMLReportWizard, ThePreviewShowsTheStyleSheetAsEditedWhenItIsShownAgain)
{
    TfmOraHTMLReportWizard& wizard = Open();
    // The text page is brought to the front first, since the preview takes up an edit at the
    // moment it is shown again.
    wizard.pcCSSEditor->setCurrentWidget(wizard.tsCSSText);
    wizard.CSSFrame->append("\r\n.Header1 { color: #123456; }");
    // The edit is not in the preview yet; this also shows that the colour is not there from the
    // start.
    EXPECT_FALSE(wizard.wbHTMLReport->toHtml().contains("#123456"));
    wizard.pcCSSEditor->setCurrentWidget(wizard.tsCSSPreview);
    EXPECT_TRUE(wizard.wbHTMLReport->toHtml().contains("#123456")) << wizard.wbHTMLReport->toHtml().toStdString();
    // The preview is a sample page with a section of the kind that a table has.
    EXPECT_TRUE(wizard.wbHTMLReport->toPlainText().contains("Primary and Unique Key"));
}

TEST_F(HTMLReportWizard, AStopDuringTheRunIsToldAsAnInterruption)
{
    TfmOraHTMLReportWizard& wizard = Open();
    EXPECT_EQ(wizard.cbCSSTemplate->currentText(), "Black&White") << "the style sheet that a new wizard offers";
    EXPECT_EQ(wizard.CSSFrame->text(), ReportStyleSheetTemplate(0));
    // The window has to stay open after the run, as its log is read below.
    wizard.cbCloseWizard->setChecked(false);
    TDriver ui(wizard);
    ui.Set("edPath", Site());
    ui.Click("buNext");
    wizard.dlObjects->SetSelectedCaptions({"Tables"});
    ui.Click("buNext");
    wizard.dlSchemas->SetSelectedCaptions({"SCOTT"});
    ui.Click("buNext").Click("buNext").Click("buNext");
    ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsFinish);
    // The worker waits at its first object while the question is open, and then ends there.
    TDialogScript dialogs;
    dialogs.ExpectMessage("Do you really want to stop processing?", ModalResult::Yes);
    // The first click starts the run. While it works, the same button asks whether to stop, which
    // the script answers with yes.
    ui.Click("buNext").Click("buNext");
    ASSERT_TRUE(WaitFor([&] { return !wizard.IsWorking() && wizard.ProgressFrame->Finished(); }));
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(wizard.ProgressFrame->LogText().contains("Interrupted by user!"))
        << wizard.ProgressFrame->LogText().toStdString();
    EXPECT_FALSE(wizard.ProgressFrame->LogText().contains("Process completed successfully!"));
    // The list of tables follows the pages of the tables, and an interrupted run does not get that
    // far.
    EXPECT_FALSE(QFileInfo::exists(Site() + "Tables/Index.html"));
}

TEST_F(HTMLReportWizard, AConnectionThatFailsEndsTheRunAsFailed)
{
    TfmOraHTMLReportWizard& wizard = Open();
    // The worker's copy logs on afresh, and is refused.
    Database.Password = "wrong";
    // The kinds and schemas can still be chosen, since the wizard's own connection was made with
    // the right password; the refusal comes when the run starts.
    RunWizard(wizard, {"Tables"}, {"SCOTT"});
    EXPECT_TRUE(wizard.HadErrors);
    EXPECT_FALSE(wizard.ProgressFrame->LogText().contains("Process completed successfully!"));
    // The connection comes before the first page, so nothing is written.
    EXPECT_FALSE(QFileInfo::exists(Site() + "Index.html"));
}

TEST_F(HTMLReportWizard, ALostConnectionIsToldAtTheNextPageAndClosesTheWizard)
{
    TfmOraHTMLReportWizard& wizard = Open();
    const QPointer<TfmOraHTMLReportWizard> alive(&wizard);
    TDriver ui(wizard);
    ui.Set("edPath", Site());
    ui.Click("buNext");
    ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsObjects);
    wizard.dlObjects->SetSelectedCaptions({"Tables"});
    // Cuts the connection behind the wizard's back; it learns of it at the next change of page.
    Database.Disconnect();
    {
        TDialogScript dialogs;
        // One message is expected, and it has to come before the page changes.
        dialogs.ExpectMessage("Connection to the server has been lost");
        ui.Click("buNext");
        EXPECT_TRUE(dialogs.IsDone());
    }
    Settle();
    // A closed window may be deleted already or just be hidden, and either will do.
    EXPECT_TRUE(!alive || !alive->isVisible());
}

TEST_F(HTMLReportWizard, AReportThatNoProgramOpensIsToldWithItsFolder)
{
    for (const bool opens : {false, true}) {
        QString opened;
        SetShellHandler([&](ShellVerb verb, const QString& file) {
            // Keeps the file of an Open call; another verb would empty the text and fail the check
            // below.
            opened = verb == ShellVerb::Open ? file : QString();
            return opens;
        });
        const auto restore = qScopeGuard([] { SetShellHandler({}); });
        RunOpeningTheReport(opens);
        // The same file is handed over in both cases; the answer of the handler changes just what
        // the wizard tells.
        EXPECT_EQ(opened, Site() + "Index.html");
    }
}

TEST_F(HTMLReportWizard, AnOpenerThatFindsNoProgramForTheReportIsHeard)
{
    // The desktop's opener starts, and then ends with 3 when it has no program for the file, or 0 when it opened it.
    const auto restore = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
    // The folder of the test comes first in the search path, so its own xdg-open is found before
    // the system's. The guard took its copy of PATH before this change and puts it back.
    qputenv("PATH", (Folder.path() + "/bin:" + qgetenv("PATH")).toUtf8());
    const QString handedOver = Folder.path() + "/handed-over";
    for (const auto& [exitCode, opens] : {std::pair{3, false}, {0, true}}) {
        // The script writes its first argument to a file and ends with the exit code of the round,
        // so the test learns both that it ran and what it was given.
        const QString script =
            "#!/bin/sh\nprintf '%s' \"$1\" > '" + handedOver + "'\nexit " + QString::number(exitCode) + '\n';
        // A script without the right to be executed would be passed over in the search path.
        QFile::setPermissions(WriteBytes(Folder.path() + "/bin/xdg-open", script.toUtf8()),
                              QFile::ReadOwner | QFile::ExeOwner);
        RunOpeningTheReport(opens);
        // Compared in bytes and to the end: the opener gets the plain path of the page.
        EXPECT_EQ(ReadBytes(handedOver), (Site() + "Index.html").toUtf8());
    }
}

TEST_F(HTMLReportWizard, AnOpenerThatAnswersAfterTheRunIsToldApart)
{
    // The stand-in opener waits at a gate that the test opens once the run has ended, and then finds no program.
    const QString gate = Folder.path() + "/gate";
    // Reading from a named pipe blocks until someone writes to it. The script so hangs for as long
    // as the test wants, with no guess at times.
    ASSERT_EQ(::mkfifo(qPrintable(gate), S_IRWXU), 0);
    const QString script = "#!/bin/sh\nread answer < '" + gate + "'\nexit 3\n";
    QFile::setPermissions(WriteBytes(Folder.path() + "/bin/xdg-open", script.toUtf8()),
                          QFile::ReadOwner | QFile::ExeOwner);
    const auto restore = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
    qputenv("PATH", (Folder.path() + "/bin:" + qgetenv("PATH")).toUtf8());

    TfmOraHTMLReportWizard& wizard = Open();
    // The run does not wait for the opener's answer at all, which makes the answer a late one.
    wizard.OpenerWait = std::chrono::milliseconds(0);
    wizard.chShowReport->setChecked(true);
    wizard.cbCloseWizard->setChecked(false);
    RunWizard(wizard, {"Tables"}, {"SCOTT"});
    // With the answer still open the run counts as a success, since its pages are written.
    EXPECT_TRUE(wizard.ProgressFrame->LogText().contains("Process completed successfully!"));

    // The script for the dialog stands ready before the gate is opened, as the message can come at
    // any time after that.
    TDialogScript late;
    late.ExpectMessage("No program on this computer could open \"" + Site() + "Index.html\"");
    QFile opening(gate);
    // Opening the pipe for writing returns once the script has opened it for reading, so the line
    // written next is not lost.
    ASSERT_TRUE(opening.open(QIODevice::WriteOnly));
    opening.write("go\n");
    opening.close();
    // The run has ended, so the answer can no longer go into its result and comes as a message of
    // its own.
    EXPECT_TRUE(WaitFor([&] { return late.IsDone(); }));
    wizard.Close();
    Settle();
}

TEST_F(HTMLReportWizard, ATemplateKeepsTheChoicesAndTheEditedStyleSheet)
{
    TfmOraHTMLReportWizard& wizard = Open();
    wizard.dlObjects->SetSelectedCaptions({"Tables", "Indices"});
    wizard.dlSchemas->SetSelectedCaptions({"HR"});
    // A line end and a backslash are the two characters that a value on one line of a file has to
    // write in another way.
    wizard.mmHeader->setPlainText("Two\nlines \\ here");
    wizard.tbDDLFontSize->setValue(3);
    wizard.ChooseStyleSheet(4);
    // Makes the sheet the user's own, with quotes in it, so the template has to store the text and
    // not just the choice.
    wizard.CSSFrame->append("\r\np { content: \"q\"; }");
    const QString file = Folder.path() + "/t.rtp";
    wizard.SaveTemplate(file);
    const QString css = wizard.CSSFrame->text();

    const auto form = CreateForm<TfmOraHTMLReportWizard>();
    TfmOraHTMLReportWizard& other = *form;
    // The lists have to be filled from a database first, because a template selects only what is
    // offered.
    other.SetWizardDatabase(&Database);
    other.LoadTemplate(file);
    EXPECT_EQ(other.dlObjects->SelectedCaptions(), QStringList({"Tables", "Indices"}));
    EXPECT_EQ(other.dlSchemas->SelectedCaptions(), QStringList({"HR"}));
    EXPECT_EQ(other.mmHeader->toPlainText(), "Two\nlines \\ here");
    EXPECT_EQ(other.tbDDLFontSize->value(), 3);
    // An edited sheet comes back as "Custom" with its text, not as the built-in one that it
    // started from.
    EXPECT_EQ(other.cbCSSTemplate->currentText(), "Custom");
    EXPECT_EQ(other.CSSFrame->text(), css);
    EXPECT_THROW(other.LoadTemplate(file + ".none"), EFileError);
    // The header is kept on one line of the file, its line ends written as "\n".
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The line end is written as a backslash and an n, and the backslash itself is doubled.
    // Reading can so tell a stored line end from a backslash followed by an n in the user's text.
    EXPECT_TRUE(stored.readAll().contains("Header=Two\\nlines \\\\ here\r\n"));
}

TEST_F(HTMLReportWizard, ATemplateGivesBackTheFooterAndTheShowReportChoiceEitherWay)
{
    // Each choice is loaded into a wizard that holds the other one, so that nothing comes back by default.
    for (const bool show : {true, false}) {
        TfmOraHTMLReportWizard& wizard = Open();
        wizard.chShowReport->setChecked(show);
        wizard.mmFooter->setPlainText("Foot\nof the page");
        const QString file = Folder.path() + QString("/show%1.rtp").arg(show);
        wizard.SaveTemplate(file);
        {
            // A style sheet left as chosen is stored by its choice alone.
            QFile stored(file);
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
            const QByteArray text = stored.readAll();
            // Place 1 of the box is "Black&White", the choice of a new wizard. As the text was not
            // touched, there is no section for it.
            EXPECT_TRUE(text.contains("CSSTemplate=1\r\n"));
            EXPECT_FALSE(text.contains("[CSS]"));
        }

        const auto form = CreateForm<TfmOraHTMLReportWizard>();
        form->SetWizardDatabase(&Database);
        // Puts the box the other way first; a template that did not store the choice would leave
        // it so and fail.
        form->chShowReport->setChecked(!show);
        form->LoadTemplate(file);
        EXPECT_EQ(form->chShowReport->isChecked(), show);
        EXPECT_EQ(form->mmFooter->toPlainText(), "Foot\nof the page");
        wizard.Close();
        Settle();
    }
}

TEST_F(HTMLReportWizard, ATemplateWithoutAStyleSheetChoiceTakesBlackAndWhite)
{
    TfmOraHTMLReportWizard& wizard = Open();
    // Olive is set beforehand, so that the fall to "Black&White" is a real change and not the
    // state of a new wizard.
    wizard.ChooseStyleSheet(4);
    const QString file = Folder.path() + "/bare.rtp";
    {
        // The block ends the life of the ini object before the wizard reads the file.
        TIniFile ini(file);
        ini.WriteString("General", "OutputDirectory", Folder.path());
        // As typed into the file by hand: a backslash at the end stands for itself.
        ini.WriteString("Options", "Header", "Docs of C:\\");
        ini.UpdateFile();
    }
    wizard.LoadTemplate(file);
    EXPECT_EQ(wizard.cbCSSTemplate->currentText(), "Black&White");
    EXPECT_EQ(wizard.edPath->text(), Folder.path());
    // The usual way back from the stored form looks at the character after a backslash. Here there
    // is none, and the backslash must be neither dropped nor read past.
    EXPECT_EQ(wizard.mmHeader->toPlainText(), "Docs of C:\\");
}

TEST_F(HTMLReportWizard, EachPageHasItsHelpTopic)
{
    TfmOraHTMLReportWizard& wizard = Open();
    EXPECT_EQ(HelpContextOf(&wizard), 9161) << "the window takes the topic of its page";
    // The first two pages share a topic, and the editor within the style sheet page answers with
    // that page's topic.
    const std::pair<QWidget*, int> pages[]{{wizard.tsBegin, 9161}, {wizard.tsObjects, 9161}, {wizard.tsSchemas, 9162},
                                           {wizard.tsCSS, 9164},   {wizard.tsHeaders, 9165}, {wizard.tsFinish, 9166},
                                           {wizard.CSSFrame, 9164}};
    for (const auto& [page, topic] : pages)
        EXPECT_EQ(HelpContextOf(page), topic) << page->objectName().toStdString();
    EXPECT_EQ(wizard.minimumSize(), QSize(600, 430));
}

TEST_F(HTMLReportWizard, ATemplateChoiceAppliesWhenItRestsAndTheStyleSheetGoesToAndFromFiles)
{
    TfmOraHTMLReportWizard& wizard = Open();
    const QString before = wizard.CSSFrame->text();
    // Two choices follow each other with no events handled between them, as when the user runs
    // through the box with the arrow keys. The timer behind the box has not fired yet, so the text
    // is still the old one.
    wizard.cbCSSTemplate->setCurrentIndex(2);
    wizard.cbCSSTemplate->setCurrentIndex(4);
    EXPECT_EQ(wizard.CSSFrame->text(), before) << "a choice passed over applies nothing";
    // Waiting lets the timer run; it applies the choice on which the box came to rest.
    ASSERT_TRUE(WaitFor([&] { return wizard.CSSFrame->text() != before; }));
    EXPECT_TRUE(wizard.CSSFrame->text().contains("#fcfcec"));
    EXPECT_EQ(wizard.cbCSSTemplate->currentText(), "Olive");
    EXPECT_FALSE(wizard.tiChangeTemplate->isActive()) << "the choice applies once, not again and again";

    // Over the preview the wheel scrolls nothing, and reaches the template box while that has the focus.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    wizard.pcWizard->SetActivePageSilently(wizard.tsCSS);
    // The small window makes the sample page longer than its view, so there is something to
    // scroll. The check of the maximum below makes sure of it, as a value of 0 would prove nothing
    // otherwise.
    wizard.resize(500, 400);
    QCoreApplication::processEvents();
    ASSERT_GT(wizard.wbHTMLReport->verticalScrollBar()->maximum(), 0);
    QCoreApplication::sendEvent(wizard.wbHTMLReport->viewport(), &wheel);
    EXPECT_EQ(wizard.wbHTMLReport->verticalScrollBar()->value(), 0);
    // The box does not have the focus here, so the wheel must not change its choice either.
    EXPECT_EQ(wizard.cbCSSTemplate->currentText(), "Olive");

    // "Custom" keeps the text as it is.
    const QString olive = wizard.CSSFrame->text();
    // Place 0 is "Custom", which has no text of its own to apply.
    wizard.ChooseStyleSheet(0);
    EXPECT_EQ(wizard.CSSFrame->text(), olive);
    EXPECT_EQ(wizard.cbCSSTemplate->currentText(), "Custom");

    // A file's text is taken exactly, as an edit of the user's; saving writes it back byte for byte.
    const QByteArray css = ".a { color: #123456; }\r\n/* \xc3\xa9 \xe2\x86\x92 \xe6\x97\xa5 */\r\n";
    const QString in = Folder.filePath("in.css"), out = Folder.filePath("out.css");
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(css);
    file.close();
    wizard.LoadStyleSheet(in);
    EXPECT_EQ(wizard.cbCSSTemplate->currentText(), "Custom");
    wizard.SaveStyleSheet(out);
    QFile saved(out);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), css);
    // The folder does not exist, and saving a style sheet does not make it.
    EXPECT_THROW(wizard.SaveStyleSheet(Folder.filePath("none/out.css")), EError);
    // A disk that fills up on the way is a failure, and the old file stays.
    wizard.CSSFrame->setText(".b { color: #654321; }\r\n/* longer than before */\r\n");
    // The fault comes once at the first byte and once just before the last, when nearly the whole
    // text is written. In both cases the earlier content of the file has to be there still.
    for (const qint64 offset : {qint64{0}, wizard.CSSFrame->text().toUtf8().size() - 1}) {
        // Lives for one round, so the fault of the first offset is gone before the second is set.
        const test::TWriteFault fullDisk(offset);
        EXPECT_THAT([&] { wizard.SaveStyleSheet(out); },
                    testing::ThrowsMessage<EFileError>(testing::HasSubstr("No space left on device")));
        EXPECT_EQ(ReadBytes(out), css);
    }
}

using GalleryHTMLReportWizard = HTMLReportWizard;

TEST_F(GalleryHTMLReportWizard, Pages)
{
    TfmOraHTMLReportWizard& wizard = Open();
    wizard.dlObjects->SetSelectedCaptions({"Tables", "Views"});
    wizard.dlSchemas->SetSelectedCaptions({"SCOTT"});
    SavePages(wizard, "html-report-wizard");
    // The end of a run whose report no program opened.
    SetShellHandler([](ShellVerb, const QString&) { return false; });
    const auto restore = qScopeGuard([] { SetShellHandler({}); });
    // RunWizard() checks that the button is disabled while nothing is selected, so the choices
    // made for the pictures are cleared first.
    wizard.dlObjects->SetSelectedCaptions({});
    wizard.dlSchemas->SetSelectedCaptions({});
    wizard.chShowReport->setChecked(true);
    // The window must stay open, as its picture is taken after the run.
    wizard.cbCloseWizard->setChecked(false);
    RunWizard(wizard, {"Tables"}, {"SCOTT"});
    SavePicture(wizard, "html-report-wizard-not-opened");
}

} // namespace
} // namespace quillon
