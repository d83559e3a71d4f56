/*
 * Connects menu actions to editor commands and prints the text of an editor. An action looks for
 * its target anew at each update and each trigger, so it follows the focus when it is bound to no
 * editor. Printing, preview and file output share one printer class, which sets up the page and
 * draws the header, so their pages have the same layout apart from wrapping.
 */
#include "sqleditor/frames/editor_actions.h"

#include "controls/core/busy_cursor.h"
#include "controls/core/guard.h"
#include "foundation/captions.h"
#include "foundation/localized_text.h"
#include "settings/app_settings.h"
#include "sqleditor/memo/sql_memo.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <Qsci/qsciprinter.h>

namespace quillon {
namespace {

class TEditorPrinter : public QsciPrinter {
public:
    TEditorPrinter(TSQLUniMemo& memo, const QString& title) : m_memo(memo)
    {
        constexpr qreal MarginInMm = 15;
        const bool letter = GetOraAppSettings().GetReportOptions().PaperSize == TPaperSize::Letter;
        setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
        setPageMargins({MarginInMm, MarginInMm, MarginInMm, MarginInMm}, QPageLayout::Millimeter);
        setDocName(title);
    }

    void Print()
    {
        const TBusyCursor busy;
        // The printed colours come from the analysis, so it has to be finished for the whole text
        // before the first page.
        m_memo.CompleteAnalysis();
        // Prints coloured text on a white page, so that a dark editor theme does not fill the
        // paper.
        m_memo.Send(TSQLUniMemo::SCI_SETPRINTCOLOURMODE, TSQLUniMemo::SC_PRINT_COLOURONWHITE);
        if (!printRange(&m_memo) || printerState() == Error)
            throw EError(Tr("The text could not be printed."));
    }

    // Called to measure a page as well as to draw it. The area must shrink by the same two text
    // lines both times, or the page breaks would not fit the drawn pages: with a font 15 units
    // high the text starts 30 lower.
    void formatPage(QPainter& painter, bool drawing, QRect& area, int page) override
    {
        painter.setFont(QApplication::font());
        if (drawing) {
            painter.setPen(Qt::black);
            painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, docName());
            painter.drawText(area, Qt::AlignRight | Qt::AlignTop, QString::number(page));
        }
        area.setTop(area.top() + 2 * painter.fontMetrics().height());
    }

private:
    TSQLUniMemo& m_memo;
};

} // namespace

TsqlCommandAction::TsqlCommandAction(TActionList* list, const QString& name, EditorCommand command, TSQLUniMemo* memo,
                                     const TActionInfo& info)
    : TAction(list, name, info), Command(command), SyntMemo(memo), m_ownCaption(!info.Caption.isEmpty())
{
    Tag = static_cast<int>(command);
    setShortcutVisibleInContextMenu(true);
    ApplyCommandInfo();
    connect(this, &QAction::triggered, this, Guarded([this] {
                if (TSQLUniMemo* target = GetTarget())
                    target->ExecCommand(Command);
            }));
    list->OnUpdate.Subscribe(this, [this] { setEnabled(GetTarget() != nullptr); });
}

TSQLUniMemo* TsqlCommandAction::GetTarget() const
{
    // SyntMemo turns null when its editor is destroyed, and the action then looks at the focused
    // widget like an unbound one. A focused widget that is no SQL editor gives null.
    TSQLUniMemo* memo = SyntMemo ? SyntMemo.data() : dynamic_cast<TSQLUniMemo*>(QApplication::focusWidget());
    return memo && memo->IsCommandAvailable(Command) ? memo : nullptr;
}

void TsqlCommandAction::ApplyCommandInfo()
{
    if (const TsqlCommand* entry = m_ownCaption ? nullptr : EditorCommands().Find(Command)) {
        // The short hint is the caption, the long one the command's description.
        setText(entry->Caption);
        setToolTip(StripHotkey(entry->Caption));
        setStatusTip(entry->Description);
    }
}

void TsqlCommandAction::UseCommandCaption()
{
    // The flag has to fall first, since ApplyCommandInfo leaves an action with its own caption
    // alone.
    m_ownCaption = false;
    ApplyCommandInfo();
}

void TsqlCommandAction::ShowShortcut(bool show)
{
    // With the key set for longer, Qt would take the key press for the action before the editor's
    // key scheme sees it. An unbound action has no scheme to ask and shows no key.
    setShortcut(show && SyntMemo ? QKeySequence(SyntMemo->ShortcutText(Command)) : QKeySequence());
}

bool PrintEditorText(TSQLUniMemo& memo, const QString& title, bool wrap)
{
    TEditorPrinter printer(memo, title);
    printer.setWrapMode(wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    if (QPrintDialog(&printer, &memo).exec() != QDialog::Accepted)
        return false;
    printer.Print();
    return true;
}

void PreviewEditorText(TSQLUniMemo& memo, const QString& title)
{
    TEditorPrinter printer(memo, title);
    QPrintPreviewDialog preview(&printer, &memo);
    // The preview asks for the pages again whenever its settings change, so Print can run many
    // times on one printer. The printer may be captured by reference because exec returns before
    // it goes out of scope.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, Guarded([&printer] { printer.Print(); }));
    preview.exec();
}

void PrintEditorTextToFile(TSQLUniMemo& memo, const QString& title, const QString& fileName)
{
    TEditorPrinter printer(memo, title);
    printer.setOutputFileName(fileName);
    printer.Print();
}

} // namespace quillon
