#pragma once

// The product-neutral writer of a static HTML documentation site: the output folder with its style sheet and images,
// the skeleton of every page with its banner, navigation buttons and footer, the highlighted DDL blocks and the cancel
// protocol. A subclass of a database product writes the pages (ora_html_report.h). It runs on the worker thread of the
// wizard, and touches no widget; its events run on that thread.

#include "reports/html/html_writer.h"
#include "settings/editor/editor_colors.h"

#include <QImage>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace quillon {

/// The lines of the style sheet that a site gets unless the user edits one: the "Black&White" template.
QStringList DefaultReportStyleSheet();
/// The names of the built-in style sheets, in the order in which the wizard offers them after "Custom".
QStringList ReportStyleSheetNames();
/// The whole text of a built-in style sheet, with CR LF line ends; empty for an index out of range.
QString ReportStyleSheetTemplate(int index);

/// The navigation and marker images of the site, in the order of NavigationImageFiles().
std::array<QImage, 6> NavigationImages();
const std::array<const char*, 6>& NavigationImageFiles();

/// Thrown to unwind a run that was cancelled; Execute() absorbs it.
struct THTMLReportCancel {};

class THTMLReport {
public:
    THTMLReport();
    virtual ~THTMLReport();
    THTMLReport(const THTMLReport&) = delete;
    THTMLReport& operator=(const THTMLReport&) = delete;

    /// An empty folder is the program's.
    QString Folder;
    bool OpenAfterGenerate = false;
    bool Canceled = false;
    /// The user's HTML for the running head and foot of every page.
    QString HeaderText;
    QString FooterText;
    /// 0 to 3: the relative size of the DDL text.
    int DDLFontSize = 1;
    /// Each run has its own copy, so that two wizards may run at once.
    QStringList StyleSheet = DefaultReportStyleSheet();
    /// The colours of the highlighted DDL; a copy, as the run is on a worker thread.
    TEditorColors Colors;
    std::array<QImage, 6> Images = NavigationImages();

    /// Before each object page; answering true cancels the run.
    std::function<bool(const QString& objectName)> OnObjectProgress;
    std::function<void(int count, const QString& folderName)> OnKindStart;
    std::function<void(int total)> OnTotalCount;
    std::function<void()> OnBeforeGenerate;
    std::function<void()> OnAfterGenerate;

    /// Prepares the folder, writes the site and opens it when asked. Throws what the files or the server throw.
    void Execute();
    /// Opens the top page in the desktop's browser.
    void OpenReport() const;
    /// The folder with a closing "/".
    QString GetFolder() const;

    using TBodyWriter = std::function<void(THTMLWriter& writer)>;
    /// Writes one page; the last part of the file name is made a valid file name.
    void WritePage(const QString& fileName, const QString& title, const QString& styleSheet, const QString& heading,
                   const QString& prevPage, const QString& indexPage, const QString& nextPage, const QString& imagePath,
                   const TBodyWriter& body);
    /// A highlighted block of DDL.
    void WriteDDL(THTMLWriter& writer, const QString& ddl) const;
    /// The style block and the body of the highlighted DDL, the body's tags made spans.
    QString HighlightDDL(const QString& ddl) const;

protected:
    virtual void Prepare();
    virtual void Generate() = 0;
    virtual void Finish();
    /// Tells the progress; throws THTMLReportCancel when the run is to end.
    void DoObjectProgress(const QString& objectName);

private:
    void WriteBanner(THTMLWriter& writer, const QString& heading, const QString& prevPage, const QString& indexPage,
                     const QString& nextPage, const QString& imagePath) const;
    void WriteFooter(THTMLWriter& writer, const QString& prevPage, const QString& indexPage, const QString& nextPage,
                     const QString& imagePath) const;
    /// The style block of the highlighted DDL, without its fonts.
    QString DDLStyle() const;
    /// Hands the file to the run's batch, or saves it at once outside a run.
    void SaveFile(const QString& path, QByteArray bytes);

    std::optional<QString> m_ddlStyle; ///< that of the colours of the running Execute()
    class TPageWriter;
    std::unique_ptr<TPageWriter> m_writer; ///< that of the running Execute(), which writes pages beside their making
    int m_queuedPages = 0;                 ///< handed to m_writer so far
};

} // namespace quillon
