#pragma once

#include "reportengine/report.h"

#include <QPageLayout>

#include <memory>

class QPainter;

namespace quillon {

/// One object as it prints on a page: where, and with which text. Its looks stay with the object of the report, which
/// outlives the pages.
struct TPreparedItem {
    const TReportObject* Object;
    /// On the paper, in pixels.
    QRectF Rect;
    QString Text;
    bool Highlighted = false;
    /// Of a rich text that a page break cut: how much of it stands on the pages before, and is not shown here.
    double Offset = 0;
};

struct TPreparedPage {
    /// Of the paper, in pixels.
    QSizeF Size;
    std::vector<TPreparedItem> Items;

    /// Paints it at the painter's scale of one pixel at 96 per inch.
    void Paint(QPainter& painter) const;
    /// The texts in the order of reading: top to bottom, then left to right.
    QStringList Texts() const;
    /// The paper that a printer takes for it: a standard size where the page has one, turned as the page is.
    QPageLayout PaperLayout() const;
};

/// Prepared pages that a preview shows and searches; they share the reports that made them, which they keep.
class TPreparedReport {
public:
    explicit TPreparedReport(std::shared_ptr<const TReport> report) { m_reports.push_back(std::move(report)); }

    /// The first of the reports.
    const TReport& Report() const { return *m_reports.front(); }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    const TPreparedPage& Page(int index) const { return m_pages.at(index); }
    /// For the host that numbers the pages of a document made of several reports.
    TPreparedPage& Page(int index) { return m_pages.at(index); }
    void Add(TPreparedPage page) { m_pages.push_back(std::move(page)); }
    /// Takes the other's pages after its own, as one document of several reports does.
    void Append(TPreparedReport&& other);

    struct TFound {
        int Page = -1;
        int Item = -1;
    };
    /// The next item after this one whose text holds the text, from page to page; Page is -1 when there is none.
    TFound Find(const QString& text, TFound after, Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive) const;
    TFound Find(const QString& text) const { return Find(text, TFound{-1, -1}); }

private:
    std::vector<std::shared_ptr<const TReport>> m_reports;
    std::vector<TPreparedPage> m_pages;
};

} // namespace quillon
