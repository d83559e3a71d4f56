/*
 * Stores a finished report in one binary file and reads it back as pages that can be painted
 * without the grid or its data. Each page is recorded as three pictures, for content, header and
 * footer, so that PaintPage() can still leave out any of them. Save() and Load() must agree on the
 * order and type of every value, since the stream holds no field names.
 */
#include "datagrid/print/report_file.h"

#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>

namespace quillon {
namespace {

constexpr quint32 Magic = 0x51525054; // "QRPT"
// Load() refuses every other number, so raising this shuts out existing files unless Load() also
// learns to read the old layout.
constexpr quint16 Version = 1;
// Fixes how Qt encodes its own types, such as QDateTime and QMarginsF, so files do not depend on
// the Qt release in use. Save() and Load() both have to set it.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
constexpr qint32 MostPages = 100000;
/// In millimetres.
constexpr double LongestPaper = 10000;

QByteArray Record(const TReportPages& report, int page, TReportPages::TShown shown)
{
    QPicture picture;
    QPainter painter(&picture);
    report.PaintPage(painter, page, shown);
    // The recording is complete only once the painter has ended, so this must come before the data
    // is read. The bytes are then copied, as the picture dies with this function.
    painter.end();
    return {picture.data(), picture.size()};
}

QPicture Replay(const QByteArray& data)
{
    QPicture picture;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // Empty data stands for an empty picture and is not an error, so load() is not tried on it.
    if (!data.isEmpty() && !picture.load(&buffer))
        throw EError(Tr("The report file is damaged."));
    return picture;
}

} // namespace

void TReportFile::Save(const TReportPages& report, const QString& caption, const QString& fileName)
{
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    const QPageLayout& layout = report.PageLayout();
    // The paper size is written unturned, with the orientation next to it: A4 landscape goes out
    // as 210 x 297 plus Landscape. The casts to qint32 fix the width of the numbers in the file.
    out << Magic << Version << caption << QDateTime::currentDateTime() << layout.pageSize().size(QPageSize::Millimeter)
        << qint32(layout.orientation()) << layout.margins(QPageLayout::Millimeter) << qint32(report.PagesAcross())
        << qint32(report.PageCount());
    for (int page = 0; page < report.PageCount(); ++page) {
        out << Record(report, page, {.PageHeader = false, .PageFooter = false, .Content = true})
            << Record(report, page, {.PageHeader = true, .PageFooter = false, .Content = false})
            << Record(report, page, {.PageHeader = false, .PageFooter = true, .Content = false});
    }
    // The file is touched only after all pages are recorded, so an exception while painting leaves
    // an earlier file as it was.
    WriteFileSafely(fileName, content);
}

std::unique_ptr<TReportFile> TReportFile::Load(const QString& fileName)
{
    const QByteArray content = ReadFileBytes(fileName);
    QDataStream in(content);
    in.setVersion(StreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (magic != Magic)
        throw EError(Tr("%s is not a report file.", fileName));
    if (version != Version)
        throw EError(Tr("The report file %s was written by a newer version of the program.", fileName));

    std::unique_ptr<TReportFile> report(new TReportFile);
    report->m_fileName = fileName;
    QSizeF paper;
    qint32 orientation = 0, across = 0, pages = 0;
    QMarginsF margins;
    in >> report->m_caption >> report->m_saved >> paper >> orientation >> margins >> across >> pages;
    // A NaN fails both comparisons and is refused as well. Zero passes, which suits margins; the
    // paper is tested for more than zero separately.
    const auto length = [](double millimetres) { return millimetres >= 0 && millimetres <= LongestPaper; };
    // Everything is checked before it is used: the orientation is cast to an enum below, and the
    // page count drives the loop. A file with 3 pages that claims 4 across is refused.
    const bool sound = in.status() == QDataStream::Ok && length(paper.width()) && length(paper.height())
                       && paper.width() > 0 && paper.height() > 0 && length(margins.left()) && length(margins.top())
                       && length(margins.right()) && length(margins.bottom())
                       && (orientation == QPageLayout::Portrait || orientation == QPageLayout::Landscape) && pages >= 1
                       && pages <= MostPages && across >= 1 && across <= pages;
    if (!sound)
        throw EError(Tr("The report file is damaged."));
    report->m_layout = QPageLayout(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Orientation(orientation),
                                   margins, QPageLayout::Millimeter);
    report->m_pagesAcross = across;
    for (qint32 page = 0; page < pages; ++page) {
        QByteArray content, header, footer;
        in >> content >> header >> footer;
        // Tested on each page, so a file that was cut short stops at the first incomplete page and
        // does not run on through the stated count.
        if (in.status() != QDataStream::Ok)
            throw EError(Tr("The report file is damaged."));
        report->m_pages.push_back({Replay(content), Replay(header), Replay(footer)});
    }
    return report;
}

void TReportFile::PaintPage(QPainter& painter, int page, TShown shown) const
{
    // A page out of range paints nothing; the test also guards the index into m_pages.
    if (page < 0 || page >= PageCount())
        return;
    const TPage& drawn = m_pages[page];
    // Keeps the scaling below from leaking into what the caller paints next. For a picture
    // recorded at 96 dpi and played at 600, the scale is 96 / 600 = 0.16, which cancels the
    // enlargement of 6.25 that Qt applies.
    painter.save();
    // A picture enlarges itself by the resolution of the device it is played on, over the painter's own scale.
    if (const QPaintDevice* device = painter.device(); device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(double(drawn.Content.logicalDpiX()) / device->logicalDpiX(),
                      double(drawn.Content.logicalDpiY()) / device->logicalDpiY());
    if (shown.Content)
        painter.drawPicture(0, 0, drawn.Content);
    if (shown.PageHeader)
        painter.drawPicture(0, 0, drawn.Header);
    if (shown.PageFooter)
        painter.drawPicture(0, 0, drawn.Footer);
    painter.restore();
}

} // namespace quillon
