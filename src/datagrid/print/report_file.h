#pragma once

#include "datagrid/print/grid_report.h"

#include <QPicture>

namespace quillon {

/// A report kept in a file: its pages as they were drawn when it was saved, with their headers and footers apart so
/// that they can still be hidden. The file begins with "QRPT" and a version, and holds Qt's own picture format.
class TReportFile final : public TReportPages {
public:
    inline static const QString Extension = "qrp";

    /// Reads the file; throws EError when it is no report of a version that is known here.
    static std::unique_ptr<TReportFile> Load(const QString& fileName);
    /// Writes the pages of a report; throws EError when the file cannot be written.
    static void Save(const TReportPages& report, const QString& caption, const QString& fileName);

    int PageCount() const override { return static_cast<int>(m_pages.size()); }
    int PagesAcross() const override { return m_pagesAcross; }
    const QPageLayout& PageLayout() const override { return m_layout; }
    void PaintPage(QPainter& painter, int page, TShown shown) const override;

    const QString& FileName() const { return m_fileName; }
    const QString& Caption() const { return m_caption; }
    const QDateTime& Saved() const { return m_saved; }

private:
    struct TPage {
        QPicture Content;
        QPicture Header;
        QPicture Footer;
    };

    TReportFile() = default;

    QString m_fileName;
    QString m_caption;
    QDateTime m_saved;
    QPageLayout m_layout;
    int m_pagesAcross = 1;
    std::vector<TPage> m_pages;
};

} // namespace quillon
