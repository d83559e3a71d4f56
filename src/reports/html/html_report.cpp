/*
 * Generates a report as a folder of linked HTML pages with a style sheet and button images.
 * Execute() drives a run: it starts the page writer, lets Prepare() hand over the shared files,
 * calls Generate() for the pages, commits them and ends with Finish(). WritePage() builds a page
 * in memory on the calling thread, around a body that may itself write further pages, and queues
 * it for the writer's threads. A cancel travels as a THTMLReportCancel exception up to Execute(),
 * which still commits what was queued; another failure leaves the old files in place.
 */
#include "reports/html/html_report.h"

#include "foundation/files.h"
#include "foundation/messages.h"
#include "sqleditor/syntax/highlighted_html.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace quillon {
namespace {

/// The colours in which the built-in style sheets differ.
struct TSheetColors {
    // The colours go into the style sheet as they stand, so hex values and CSS names both work.
    // DataCell is followed on the same line by the border declarations, so a value that is not
    // empty has to end in a semicolon.
    const char* Name;
    const char* Page;
    const char* Text;
    const char* HeaderCell;
    const char* DataCell; ///< the declarations of "table.dtArg td" beyond its borders
    const char* FooterRule;
    const char* Link;
    const char* Visited;
    const char* Hover;
};

// The position in this table is the index that ReportStyleSheetTemplate() takes and the order in
// which ReportStyleSheetNames() lists the sheets; the first one is the default.
constexpr std::array<TSheetColors, 4> SheetColors{{
    {"Black&White", "#ffffff", "#000000", "#E0E0E0", "", "#999999", "#0000ff", "#0000ff", "#3366ff"},
    {"Classic", "#333399", "#ffffff", "#e72727", "background-color: #4d4de0; ", "#999999", "yellow", "pink", "gold"},
    {"ColorFull", "#339966", "#ffffff", "#CC0033", "background-color: #FAF100; color: #000000; ", "#ffffff", "#0000ff",
     "#0000ff", "#3366ff"},
    {"Olive", "#fcfcec", "#000000", "#CFC890", "background: #FFFFCF; ", "#999999", "#0000ff", "#0000ff", "#3366ff"},
}};

// Gives the lines without line ends, which the users of the list add when they join it. The layout
// is common to the built-in sheets; what varies comes from the colours passed in.
QStringList StyleSheetLines(const TSheetColors& c)
{
    const QString page = c.Page;
    const QString font = "font-family: Verdana, Arial, Helvetica, sans-serif; ";
    const QString banner = "background-color: " + page + ";";
    return {
        "body {",
        "  margin: 0px 0px 0px 0px; padding: 0px 0px 0px 0px;",
        QString("  background: %1; color: %2;").arg(page, c.Text),
        "  " + font + "font-size: 70%; width: 100%;",
        "}",
        "div#nsbanner {",
        "  position: relative; left: 0px; padding: 0px 0px 5px 0px; border-bottom: 1px solid #999999; " + banner,
        "}",
        "div#bannerrow1 { " + banner + " }",
        "div#titlerow { width: 100%; padding: 0px 10px 0px 22px; " + banner + " }",
        "div.tablediv { width: 100%; }",
        ".dtH1, .dtH2, .dtH3, .dtH4 { margin-left: -16px; font-weight: bold; font-size: 10pt; }",
        "table { margin-top: .6em; margin-bottom: .3em; font-size: 100%; }",
        "table.bannerparthead, table.bannertitle {",
        "  position: relative; left: 0px; top: 0px; padding: 0; margin: 0; width: 100%; height: 21px;",
        "  border-collapse: collapse; border-style: solid; border-width: 0px; " + banner,
        "}",
        "table.bannerparthead td {",
        "  margin: 0; padding: 2px 0px 0px 8px; vertical-align: top; border-width: 0px; border-style: solid;",
        "  border-color: #999999; background: transparent; font-style: italic; font-weight: normal;",
        "}",
        "table.bannerparthead td.product { font-weight: bold; font-style: normal; text-align: right; }",
        "table.bannertitle td { padding: 0px 0px 0px 8px; font-weight: bold; font-size: 10pt; }",
        "td.button1 { width: 14px; cursor: pointer; }",
        ".dtTABLE { width: 90%; }",
        "table.dtTABLE th, table.dtTABLE td { border-style: solid; border-width: 1px; padding: 3px; }",
        ".dtArg { margin-left: 25px; border-width: 1px 1px 0px 0px; border-style: solid; border-color: #999999; }",
        "table.dtArg th {",
        "  border-style: solid; border-width: 0px 0px 1px 1px; border-color: #999999;",
        QString("  background: %1; text-align: left; vertical-align: top;").arg(c.HeaderCell),
        "}",
        "table.dtArg td {",
        QString("  %1border-style: solid; border-width: 0px 0px 1px 1px; border-color: #999999; vertical-align: top;")
            .arg(c.DataCell),
        "}",
        ".Base { font-size: 8pt; margin: 4pt 4pt 3pt 25px; }",
        ".Base2 { font-size: 8pt; margin: 2pt 2pt 3pt 5px; }",
        ".Header1 { font-size: 8pt; font-weight: bold; margin: 4pt 4pt 3pt 5pt; }",
        ".RedHeader { font-size: 8pt; font-weight: bold; margin: 4pt 4pt 3pt 5pt; color: red; }",
        ".Syntax { font-family: 'Courier New', monospace; font-size: 8pt; margin: 4pt 4pt 3pt 25px; }",
        ".Syntax2 { font-family: 'Courier New', monospace; font-size: 8pt; margin: 2pt 2pt 3pt 5px; }",
        ".Bullet { font-size: 8pt; margin: 2pt 2pt 2pt 35px; }",
        ".Tbl { font-size: 8pt; margin: 2pt 2pt 2pt 25px; }",
        ".SyntaxTbl { font-family: 'Courier New', monospace; font-size: 8pt; margin: 2pt 2pt 2pt 25px; }",
        ".Tbl2 { font-size: 8pt; margin: 2pt 2pt 2pt 5px; }",
        ".Tbl3 { font-size: 9pt; margin: 2pt 2pt 2pt 5px; }",
        ".NavTbl { font-size: 8pt; margin: 0px; }",
        ".BannerBase { " + font + "font-size: 8pt; margin: 0px; }",
        ".BannerBase1 { " + font + "font-size: 9pt; font-weight: bold; margin: 0px; }",
        ".Base1 { font-size: 9pt; margin: 4pt 4pt 3pt 25px; }",
        ".Example { font-family: 'Courier New', monospace; font-size: 8pt; margin: 4pt 4pt 3pt 25px; }",
        ".IBMain { font-size: 10pt; font-weight: bold; margin: 4pt 4pt 3pt 5pt; }",
        ".Syntax1 { font-family: 'Courier New', monospace; font-size: 9pt; margin: 4pt 4pt 3pt 25px; }",
        ".UnderlinedHeader { font-size: 8pt; font-weight: bold; text-decoration: underline; margin: 4pt; }",
        ".UnderlinedHeader1 { font-size: 9pt; font-weight: bold; text-decoration: underline; margin: 4pt; }",
        "div.footer { font-style: italic; }",
        QString("div.footer hr { color: %1; height: 1px; }").arg(c.FooterRule),
        QString("a:link { color: %1; }").arg(c.Link),
        QString("a:visited { color: %1; }").arg(c.Visited),
        QString("a:hover { color: %1; }").arg(c.Hover),
    };
}

// A new QImage holds undefined pixels and this format has no transparency, so the white fill is
// what shows around each drawing.
QImage NewImage()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

/// An arrow to the left or right, or a square for the index.
QImage ButtonImage(int direction)
{
    QImage image = NewImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x33, 0x55, 0x99));
    painter.setBrush(QColor(0x66, 0x88, 0xcc));
    if (direction == 0) {
        painter.drawRect(3, 3, 10, 10);
    } else {
        QPainterPath arrow;
        // The two directions mirror each other in the 16-pixel square: to the left the tip is at x
        // = 2 and the back at 13, to the right they are at 14 and 3.
        const double tip = direction < 0 ? 2 : 14;
        const double back = direction < 0 ? 13 : 3;
        arrow.moveTo(tip, 8);
        arrow.lineTo(back, 2);
        arrow.lineTo(back, 14);
        arrow.closeSubpath();
        painter.drawPath(arrow);
    }
    return image;
}

QImage CheckImage()
{
    QImage image = NewImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x22, 0x88, 0x22), 2.5));
    painter.drawPolyline(QPolygonF{{3, 8}, {7, 12}, {13, 4}});
    return image;
}

/// A key: yellow for a primary key, grey for a foreign one.
QImage KeyImage(const QColor& color)
{
    QImage image = NewImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is the fill colour at 100/160 of its brightness, so a grey of 176 is drawn with
    // an edge of about 110.
    painter.setPen(QPen(color.darker(160), 1.5));
    painter.setBrush(color);
    // The ring of the key, followed by its shaft and two teeth pointing down.
    painter.drawEllipse(QRectF(1.5, 4.5, 7, 7));
    painter.drawLine(QPointF(8.5, 8), QPointF(14.5, 8));
    painter.drawLine(QPointF(12.5, 8), QPointF(12.5, 11));
    painter.drawLine(QPointF(14.5, 8), QPointF(14.5, 11));
    return image;
}

} // namespace

QStringList DefaultReportStyleSheet()
{
    return StyleSheetLines(SheetColors[0]);
}

QStringList ReportStyleSheetNames()
{
    QStringList names;
    for (const TSheetColors& sheet : SheetColors)
        names << sheet.Name;
    return names;
}

QString ReportStyleSheetTemplate(int index)
{
    // An index outside the table gives an empty string, not an error.
    if (index < 0 || index >= int(SheetColors.size()))
        return {};
    // Each line ends in CR LF, the last one too, the same form in which Prepare() writes
    // StyleSheet.
    return StyleSheetLines(SheetColors[index]).join("\r\n") + "\r\n";
}

const std::array<const char*, 6>& NavigationImageFiles()
{
    // The order has to match NavigationImages(), since Prepare() saves image n under name n.
    // WriteButtons() spells the first three names out itself, so a renamed button file has to
    // change there too.
    static const std::array<const char*, 6> files{"GoPrev.bmp", "GoIndex.bmp", "GoNext.bmp",
                                                  "Yes.bmp",    "PK.bmp",      "FK.bmp"};
    return files;
}

std::array<QImage, 6> NavigationImages()
{
    return {ButtonImage(-1),
            ButtonImage(0),
            ButtonImage(1),
            CheckImage(),
            KeyImage(QColor(0xf0, 0xc8, 0x30)),
            KeyImage(QColor(0xb0, 0xb0, 0xb0))};
}

/// Writes the files of a run on threads of its own, beside the making of the next pages, as one batch that goes to disk
/// and in place at Commit(), in the order in which they were handed over: a site of thousands of pages waits for the
/// disk once, not once a page. The first failure is thrown to the report at its next page, at Finish() or at Commit(),
/// and then no file of the run replaces an old one.
class THTMLReport::TPageWriter {
public:
    TPageWriter()
    {
        // The threads start in the body, when the members they use have been constructed.
        for (int n = 0; n < Threads; ++n)
            m_threads.emplace_back([this] { Run(); });
    }

    /// Ends the threads; what was not committed is given up, and the old files stay.
    ~TPageWriter()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
            // A thread leaves Run() when it finds the queue empty, so without this the remaining
            // pages would still be saved before the join. A save already under way is finished
            // first.
            m_pages.clear();
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    // Takes over the page and returns before it is saved. It blocks while the queue is full, which
    // bounds the memory when pages are made faster than the disk takes them. Since a failure is
    // never cleared, each later call throws it again and queues nothing.
    void Write(const QString& path, QByteArray page)
    {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_pages.size() < MostQueued || m_failure; });
        if (m_failure)
            std::rethrow_exception(m_failure);
        m_pages.push_back({path, std::move(page)});
        m_wake.notify_one();
    }

    /// Waits until every page handed over is written, so that those handed over next follow them in the batch.
    void Finish()
    {
        std::unique_lock lock(m_mutex);
        // An empty queue is not enough: a page taken from it may still be on its way to the file,
        // and m_busy counts those.
        m_done.wait(lock, [this] { return m_pages.empty() && m_busy == 0; });
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

    /// Puts every page on disk and in place.
    void Commit()
    {
        // Once this returns the threads are idle, so the batch is committed with no save running
        // beside it. If it throws, the commit is not reached.
        Finish();
        m_batch.Commit();
    }

private:
    static constexpr int Threads = 4;
    // Together with one page in the hands of each of the 4 threads, at most 68 pages are held here
    // at a time.
    static constexpr size_t MostQueued = 64;

    struct TPage {
        QString Path;
        QByteArray Bytes;
    };

    // The loop of each thread. The lock is held except during the save itself, so up to four saves
    // run at once on the same batch and TSafeFileBatch has to allow that.
    void Run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_closing || !m_pages.empty(); });
            // The wait ends with an empty queue only when the writer is closing.
            if (m_pages.empty())
                return;
            const TPage page = std::move(m_pages.front());
            m_pages.pop_front();
            // Raised under the same lock as the removal from the queue; otherwise Finish() could
            // see an empty queue and no busy thread while this page is still unsaved.
            ++m_busy;
            m_room.notify_one();
            lock.unlock();
            // An exception that left a thread's function would end the program, so it is carried
            // over to the thread that makes the pages.
            std::exception_ptr failure;
            try {
                m_batch.Save(page.Path, page.Bytes);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            --m_busy;
            // The first failure is kept. The batch will not be committed after it, so the waiting
            // pages are dropped, and a Write() that waits for room is woken to throw.
            if (failure && !m_failure) {
                m_failure = failure;
                m_pages.clear();
                m_room.notify_all();
            }
            // Also reached after a failure, as the queue was cleared above; a waiting Finish()
            // then wakes and throws.
            if (m_pages.empty() && m_busy == 0)
                m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake; ///< a page is queued, or the threads are to end
    std::condition_variable m_room; ///< the queue has room, or a page failed
    std::condition_variable m_done; ///< the queue is empty and no page is being saved
    std::deque<TPage> m_pages;
    int m_busy = 0;
    bool m_closing = false;
    // Guarded by m_mutex, like the queue, m_busy and m_closing, and kept until the writer is
    // destroyed.
    std::exception_ptr m_failure;
    TSafeFileBatch m_batch;
    std::vector<std::thread> m_threads;
};

THTMLReport::THTMLReport() = default;
// Defined here because TPageWriter, which m_writer owns, is a complete type only in this file.
THTMLReport::~THTMLReport() = default;

void THTMLReport::Execute()
{
    // Set before Prepare(), so that the style sheet and the images join the same batch as the
    // pages.
    m_writer = std::make_unique<TPageWriter>();
    // Declared before the finish guard and so run after it. When an exception skips the commit,
    // dropping the writer gives up the pages; the count starts at 0 for the next run.
    const auto stop = qScopeGuard([this] {
        m_writer.reset();
        m_queuedPages = 0;
    });
    // Stands before the finish guard: when the folder cannot be prepared, Finish() is not called.
    Prepare();
    struct TFinish {
        THTMLReport& Report;
        ~TFinish()
        {
            Report.m_ddlStyle.reset();
            Report.Finish();
        }
    } finish{*this};
    // The colours stay as they are for the run, and so does the style block of every DDL.
    m_ddlStyle = DDLStyle();
    if (OnBeforeGenerate)
        OnBeforeGenerate();
    try {
        // Failures other than a cancel pass through the handler below and skip both the commit and
        // OnAfterGenerate.
        Generate();
    } catch (const THTMLReportCancel&) {
        Canceled = true;
    }
    // What was made before a cancel is kept.
    m_writer->Commit();
    if (OnAfterGenerate)
        OnAfterGenerate();
}

void THTMLReport::Prepare()
{
    // Cleared here so that the same object can run again after a cancel.
    Canceled = false;
    if (Folder.isEmpty())
        Folder = QCoreApplication::applicationDirPath();
    Folder = ToURLPath(Folder);
    if (!Folder.endsWith(u'/'))
        Folder += u'/';
    // Folders are made at once, outside the batch, so they remain even when the run fails.
    ForceDirectories(Folder);
    SaveFile(GetFolder() + "HTMLReport.css", (StyleSheet.join("\r\n") + "\r\n").toUtf8());
    ForceDirectories(GetFolder() + "Images");
    for (size_t n = 0; n < Images.size(); ++n) {
        // The image is encoded in memory because SaveFile() takes bytes, which the writer's
        // threads save later.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Images[n].save(&buffer, "BMP");
        SaveFile(GetFolder() + "Images/" + NavigationImageFiles()[n], bytes);
    }
}

// During a run the file is queued, and an error may surface at a later page or at the commit.
// Outside a run it is written at once and an error comes from this call.
void THTMLReport::SaveFile(const QString& path, QByteArray bytes)
{
    if (m_writer)
        m_writer->Write(path, std::move(bytes));
    else
        WriteFileSafely(path, bytes);
}

void THTMLReport::Finish()
{
    // A cancelled run opens nothing, though its pages were committed.
    if (!Canceled && OpenAfterGenerate)
        OpenReport();
}

void THTMLReport::OpenReport() const
{
    // Generate() has to write its start page under this name for the report to open.
    OpenOnDesktop(GetFolder() + "Index.html");
}

QString THTMLReport::GetFolder() const
{
    // Lets callers append a name directly, also before Prepare() has added the slash: D:/Site and
    // D:/Site/ both give D:/Site/.
    return Folder.endsWith(u'/') ? Folder : Folder + u'/';
}

void THTMLReport::DoObjectProgress(const QString& objectName)
{
    // A handler that returns true cancels the run. The exception then unwinds through the page
    // bodies being written up to Execute(), and a cancel set earlier is noticed here as well.
    if (OnObjectProgress && OnObjectProgress(objectName))
        Canceled = true;
    if (Canceled)
        throw THTMLReportCancel();
}

void THTMLReport::WritePage(const QString& fileName, const QString& title, const QString& styleSheet,
                            const QString& heading, const QString& prevPage, const QString& indexPage,
                            const QString& nextPage, const QString& imagePath, const TBodyWriter& body)
{
    if (Canceled)
        throw THTMLReportCancel();
    // The position found in the converted path is applied to fileName itself, so ToURLPath() has
    // to keep the length of its text.
    const qsizetype slash = ToURLPath(fileName).lastIndexOf(u'/');
    // Only the part after the last slash is made valid, as the folders have to stay. For
    // out/a.html the slash is at 3, giving out/ and a.html; without a slash the position is -1,
    // the folder part is empty and the whole text is the name.
    const QString path = fileName.left(slash + 1) + MakeValidFileName(fileName.mid(slash + 1));
    QByteArray page;
    // Room for a usual page up front, so that the buffer is not grown again and again.
    page.reserve(16 * 1024);
    THTMLWriter writer(page);
    writer.BeginHTML();
    writer.BeginHead();
    writer.WriteTitle(title);
    writer.WriteCharset("utf-8");
    writer.WriteStyleSheetLink(styleSheet);
    writer.EndHead();
    writer.BeginBody();
    WriteBanner(writer, heading, prevPage, indexPage, nextPage, imagePath);
    const int queuedBefore = m_queuedPages;
    // The body may call WritePage() for other pages, each with a buffer of its own. If it throws,
    // this page is never handed over, while pages completed inside it are already queued.
    body(writer);
    WriteFooter(writer, prevPage, indexPage, nextPage, imagePath);
    writer.EndBody();
    writer.EndHTML();
    if (m_writer) {
        // A page that links to the pages made in its body, as a kind's index to those of its objects, is saved only
        // once they are: a failure among them ends the run before it.
        if (m_queuedPages != queuedBefore)
            m_writer->Finish();
        // Counting this page too lets a page that encloses it notice the change in turn.
        ++m_queuedPages;
    }
    SaveFile(path, std::move(page));
}

namespace {

/// The previous, index and next buttons of the banner and the footer.
void WriteButtons(THTMLWriter& writer, int indent, const QString& prevPage, const QString& indexPage,
                  const QString& nextPage, const QString& imagePath)
{
    // The file names are appended directly, so imagePath has to be empty or end in a slash.
    const QString images = ToURLPath(imagePath);
    const QString button = QString(indent, u' ') + "<A HREF=\"%1\"><IMG ALT=\"%2\" SRC=\"%3\" BORDER=\"0\"></A>";
    // The three values go into one arg() call, which replaces the markers in a single pass. In
    // chained calls a %20 in an escaped link would be taken for a marker.
    writer.WriteLn(button.arg(EscapeLinkTarget(prevPage), "Previous topic", images + "GoPrev.bmp"));
    writer.WriteLn(button.arg(EscapeLinkTarget(indexPage), "Chapter index", images + "GoIndex.bmp"));
    writer.WriteLn(button.arg(EscapeLinkTarget(nextPage), "Next topic", images + "GoNext.bmp"));
}

} // namespace

void THTMLReport::WriteBanner(THTMLWriter& writer, const QString& heading, const QString& prevPage,
                              const QString& indexPage, const QString& nextPage, const QString& imagePath) const
{
    // The style sheets select the banner by this id, and by bannerrow1 and bannerparthead below,
    // so a rename has to be made in StyleSheetLines() too.
    writer.WriteLn("<DIV ID=\"nsbanner\">");
    writer.WriteLn("  <DIV ID=\"bannerrow1\">");
    writer.WriteLn("    <TABLE CLASS=\"bannerparthead\" CELLSPACING=0>");
    writer.WriteLn("      <TR ID=\"hdr\" VALIGN=\"middle\">");
    writer.WriteLn(QString("        <TD CLASS=\"runninghead\"><pre>%1</pre></TD>").arg(HeaderText));
    writer.WriteLn("                <TD ALIGN=\"left\" WIDTH=\"54px\" NOWRAP>");
    WriteButtons(writer, 10, prevPage, indexPage, nextPage, imagePath);
    writer.WriteLn("        </TD>");
    writer.WriteLn("      </TR>");
    writer.WriteLn("    </TABLE>");
    writer.WriteLn("  </DIV>");
    writer.WriteLn("  <DIV ID=\"TitleRow\">");
    // The heading is plain text, so a name such as A<B has to be escaped to show as written.
    writer.WriteLn(QString("    <P CLASS=\"dtH1\">%1</P>").arg(EscapeHtml(heading)));
    writer.WriteLn("  </DIV>");
    writer.WriteLn("</DIV>");
    writer.WriteLn("<P CLASS=\"Base\">&nbsp;</P>");
}

void THTMLReport::WriteFooter(THTMLWriter& writer, const QString& prevPage, const QString& indexPage,
                              const QString& nextPage, const QString& imagePath) const
{
    writer.WriteLn("<DIV CLASS=\"footer\"><BR><HR></DIV>");
    // The footer borrows the table class of the banner and so takes its look from the same rules.
    writer.WriteLn("    <TABLE CLASS=\"bannerparthead\" CELLSPACING=0>");
    writer.WriteLn("    <TR VALIGN=\"middle\">");
    writer.WriteLn(QString("    <TD CLASS=\"runninghead\"><pre>%1</pre></TD>").arg(FooterText));
    writer.WriteLn("      <TD ALIGN=\"left\" WIDTH=\"54px\" NOWRAP>");
    WriteButtons(writer, 8, prevPage, indexPage, nextPage, imagePath);
    writer.WriteLn("      </TD>");
    writer.WriteLn("    </TR>");
    writer.WriteLn("  </TABLE>");
    writer.Write("<P CLASS=\"Base\">&nbsp;</P>");
}

// Gets the colour rules by highlighting an empty text and cutting the STYLE block out of the
// resulting page. Without such a block the result is empty.
QString THTMLReport::DDLStyle() const
{
    const QString html = HighlightedHtml(QString(), Colors);
    const qsizetype start = html.indexOf("<STYLE");
    if (start < 0)
        return {};
    const qsizetype end = html.indexOf("</STYLE>", start);
    // The 8 is the length of the closing tag, which is kept. If that tag is not found, the rest of
    // the text is taken.
    QString style = html.mid(start, end < 0 ? -1 : end + 8 - start);
    // The page's own font and size apply to the DDL; only the colours and the emphasis stay.
    for (qsizetype at = style.indexOf("font: "); at >= 0; at = style.indexOf("font: ", at)) {
        const qsizetype semicolon = style.indexOf(u';', at);
        const qsizetype stop = semicolon < 0 ? style.size() : semicolon + 1;
        // Overwriting with as many spaces keeps the positions valid and lets the search move on:
        // "font: 10pt Courier;" becomes 19 spaces. A font-weight declaration does not match "font:
        // " and so keeps the emphasis.
        style.replace(at, stop - at, QString(stop - at, u' '));
    }
    return style;
}

QString THTMLReport::HighlightDDL(const QString& ddl) const
{
    // Only the two tags: "body" in the text itself, as in PACKAGE BODY, stays.
    QString body = HighlightedHtmlBody(ddl);
    // Replaces the 5 characters of "<body" and leaves any attributes after them to the span. The
    // text has to start with that tag and end with "</body>", 7 characters, with nothing after it,
    // or the wrong characters are overwritten.
    body.replace(0, 5, "<span");
    body.replace(body.size() - 7, 7, "</span>");
    // During a run the style made once by Execute() is used; at other times it is worked out anew
    // for each call.
    return (m_ddlStyle ? *m_ddlStyle : DDLStyle()) + body;
}

void THTMLReport::WriteDDL(THTMLWriter& writer, const QString& ddl) const
{
    writer.Write("<P CLASS=\"Base\">");
    writer.WriteLineBreak();
    // The size is relative, so a DDLFontSize of 2 gives +2, two steps above the base font of 1.
    writer.WriteLn(
        QString("<blockquote><code><basefont size=1 face=\"Courier New\"><font size= +%1>").arg(DDLFontSize));
    // Written separately instead of through arg(), so a %1 in the DDL, as in a LIKE pattern, stays
    // as it is.
    writer.Write(HighlightDDL(ddl));
    writer.WriteLn("</font></basefont></code></blockquote>");
    writer.Write("</P>");
    writer.WriteLineBreak();
}

} // namespace quillon
