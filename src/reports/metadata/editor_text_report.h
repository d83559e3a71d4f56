#pragma once

// The text of a SQL editor as a report: the date and the database's alias at the head of each page, a caption bar,
// the text in the editor's colours running over as many pages as it needs, and the page number at the foot. The
// report has no widgets; printing and the preview are the preview window's. GUI thread.

#include "reportengine/prepared_pages.h"
#include "reportengine/report_data.h"
#include "settings/editor/editor_colors.h"

namespace quillon {

class TOraDatabase;

/// The report on A4 or on Letter paper.
TReport MakeEditorTextReport(bool letter);

class TEditorTextReport {
public:
    /// The bar above the text; an apostrophe in it prints as it is.
    void SetCaption(const QString& caption);
    /// The database whose alias the head of each page shows; none for an empty one.
    void SetDatabase(TOraDatabase* database);
    QString Text;
    TEditorColors Colors;
    /// Letter paper, else A4.
    bool Letter = false;
    /// Where the preview keeps its settings for the report.
    QString SettingsKey = TReport().SettingsKey;

    std::unique_ptr<TPreparedReport> Prepare();
    /// Previews or prints what the editor frame hands over, after the print dialog; a blank text previews nothing.
    static void Run(const QString& text, const QString& caption, TOraDatabase* database, bool preview);

private:
    std::shared_ptr<TReport> m_report;
    QString m_caption;
    QString m_alias;
    int m_charset = TReportFont::DefaultCharset;
};

} // namespace quillon
