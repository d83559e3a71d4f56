#pragma once

#include "settings/report_options.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <QLineEdit>
#include <QPointer>

namespace quillon {

/// Copies those of the print settings that the set names.
void CopyPrintOptions(const TBaseReportOptions& from, TBaseReportOptions& to, TPrintDataOptions which);

/// What is printed of a grid, and on what kind of page.
class TfmPrintOptions : public TfmDialog {
public:
    enum class Page { Report, Paper, Title, Bands };

    TfmPrintOptions(TBaseReportOptions& options, Page page);

private:
    template <class Control, class... Args>
    Control* Bound(const char* name, TBoundValue value, Args&&... args);
    QCheckBox* Check(const char* name, const char* caption, Option<bool>& value);
    QWidget* FontEdit(const char* name, TFont& font);
    QWidget* Millimetres(const char* name, Option<double>& value);
    TLayoutItem ReportPage(TBaseReportOptions& options);
    TLayoutItem PaperPage(TPrintPageOptions& page);
    TLayoutItem BandEdits(const QString& prefix, TPrintPageBand& band);
    TLayoutItem AutoTextInserter();

    /// The edit of a header, footer or title that had the focus last, into which autotext goes.
    QPointer<QLineEdit> m_autoTextTarget;

    CONTROL(TPageControl, pcOptions);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

/// How the preview shows the pages: a check for each of the commands that it is given, which it runs on OK where the
/// check has changed.
class TfmPrintPreferences : public TfmDialog {
public:
    explicit TfmPrintPreferences(const QList<TAction*>& toggles);

private:
    CONTROL(TOkCancelFrame, frmOkCancel);
};

} // namespace quillon
