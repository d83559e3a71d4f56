/*
 * Loads a file into the editor through a background thread and writes the editor's text back,
 * carrying the character set and byte order mark from one to the other. LoadTextFromFile only
 * starts a TEncodeThread; ShowLoadProgress shows its reports, and LoadEnded takes over the text,
 * the failure or the interruption. Saving instead returns its outcome directly. In both directions
 * the file name, set and mark are taken over only on success.
 */
#include "foundation/file_names.h"
#include "sqleditor/dialogs/code_page_dialog.h"
#include "sqleditor/files/script_files.h"
#include "sqleditor/frames/base_edit_frame.h"

namespace quillon {
namespace {

// Zero-based position of the last of the eight entries in EditFrameStatusPanels.
constexpr int ProgressPanel = 7;

// The folder in the file name wins over the default one. If both are empty, the dialog keeps the
// folder it had.
void StartInFolder(TCustomDlg& dialog, const QString& fileName, const QString& defaultDir)
{
    const QString folder = ExtractFilePath(fileName).isEmpty() ? defaultDir : ExtractFilePath(fileName);
    if (!folder.isEmpty())
        dialog.Options.InitialDir = folder;
}

} // namespace

// The text is not decoded again: the set counts for the status panel and for the next save.
void TBaseEditFrame::SetCharset(TCharsetType charset)
{
    if (ReadOnly())
        return;
    m_charset = charset;
    if (CurrentStatusBar() && CurrentStatusBar()->Owner == smmEdit)
        UpdateStatusPanels();
}

std::optional<TCharsetType> TBaseEditFrame::SelectCharset(QIODevice& stream)
{
    return ChooseScriptCharset(&stream, DatabaseItem(), false);
}

// True means only that the load has begun; the outcome comes with OnLoadFinished. The charset
// argument counts only without the dialog, whose choice replaces it.
bool TBaseEditFrame::LoadTextFromFile(const QString& fileName, bool showDialog, const QString& defaultDir,
                                      TCharsetType charset)
{
    QString chosen = fileName;
    if (showDialog) {
        StartInFolder(dlgOpen, fileName, defaultDir);
        // The set of another file is no choice for this one: until the user chooses here, it is detected.
        if (std::exchange(m_firstOpen, false))
            dlgOpen.ProposeDetection();
        chosen = dlgOpen.Execute(this).value_or(QString());
    }
    // A cancelled dialog also ends here, before any option or flag has changed.
    if (chosen.trimmed().isEmpty())
        return false;
    if (showDialog) {
        charset = dlgOpen.Charset();
        GetEditorProperties().LastOpenFileCharsetName = dlgOpen.CharsetName;
    }
    BeforeLoadFile(chosen);

    m_loader = std::make_unique<TEncodeThread>(chosen, charset);
    // LoadEnded later takes the presence of this callback as the sign that the set was chosen by
    // hand.
    if (showDialog && dlgOpen.GetCharsetMode() == TCodePageOpenDlg::CharsetMode::Manual)
        m_loader->OnSelectCharset = [this](QIODevice& file) { return SelectCharset(file); };
    m_loader->OnProgress = [this](const QString& step, int percent) { ShowLoadProgress(step, percent); };
    m_loader->OnTerminate = [this] { LoadEnded(); };
    // The callbacks and flags are all in place before Resume, since the thread may report or end
    // at any time after it.
    m_loading = true;
    m_interrupted = m_loadFailed = false;
    frmWaiting->ShowWaiting(GetLocalizedText("sLoadingScript", "Loading script from file..."));
    m_loader->Resume();
    return true;
}

void TBaseEditFrame::ShowLoadProgress(const QString& step, int percent)
{
    SetStatusText(StatusTextPanel, step);
    if (!ProgressBar)
        return;
    // The host's progress bar is put into its panel once; later reports find it there already.
    if (CurrentStatusBar() && !CurrentStatusBar()->isAncestorOf(ProgressBar))
        CurrentStatusBar()->SetPanelControl(ProgressPanel, ProgressBar);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(percent);
    ProgressBar->show();
}

void TBaseEditFrame::StopLoading(bool wait)
{
    if (!m_loading || !m_loader)
        return;
    // Set before Terminate, so that LoadEnded sees it whenever it runs. m_loading stays true until
    // then.
    m_interrupted = true;
    m_loader->Terminate();
    if (wait)
        m_loader->WaitFor();
}

void TBaseEditFrame::LoadEnded()
{
    m_loading = false;
    frmWaiting->HideWaiting();
    if (ProgressBar)
        ProgressBar->hide();
    SetStatusText(StatusTextPanel,
                  m_interrupted ? GetLocalizedText("sInterrupted", "Interrupted by user!") : QString());

    // Moved out because the loader object remains after the load and would otherwise hold on to
    // the whole file.
    const std::optional<QByteArray> text = std::exchange(m_loader->Text, std::nullopt);
    // A text that was completed just as the user cancelled is dropped too.
    const bool loaded = text && !m_interrupted;
    if (loaded) {
        // File name, mark and set are in place before the text goes in, so handlers of the text
        // change already see the new file's values.
        FileName = m_loader->FileName;
        m_byteOrderMark = m_loader->HasByteOrderMark;
        m_charsetSelectedManually = m_loader->OnSelectCharset != nullptr;
        SetCharset(m_loader->Charset);
        smmEdit->SetUtf8(*text);
    } else if (const std::exception_ptr failure = m_loader->TakeError(); failure && !m_interrupted) {
        m_loadFailed = true;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            // Has to follow the status text set above, which would otherwise wipe out the message.
            SetStatusText(StatusTextPanel, FormatLocalizedText("sErrorFmt", "Error: %s", QString(error.what())));
            ReportException(error);
        }
    }
    OnLoadFinished(loaded);
}

bool TBaseEditFrame::AskSaveName(const QString& fileName, const QString& defaultDir, QString& chosen)
{
    TEditorProperties& properties = GetEditorProperties();
    StartInFolder(dlgSave, fileName, defaultDir);
    dlgSave.Options.FileName = fileName;
    dlgSave.DontAddBOM = properties.General.DontAddBOM;
    dlgSave.CharsetName = GetCharsetDisplayName(m_charset);
    // A new text becomes UTF-8 without a mark, as text files are on this platform.
    if (m_charset == ctUndefined) {
        dlgSave.CharsetName = GetCharsetDisplayName(ctUtf8);
        dlgSave.DontAddBOM = true;
    }
    chosen = dlgSave.Execute(this).value_or(QString());
    // On cancel the stored options stay as they were.
    if (chosen.isEmpty())
        return false;
    properties.General.DontAddBOM = dlgSave.DontAddBOM;
    properties.LastSaveFileCharsetName = dlgSave.CharsetName;
    properties.LastSaveByteOrderMark = !dlgSave.DontAddBOM;
    return true;
}

// Without the dialog, the set and mark of the last successful load or save are used again.
bool TBaseEditFrame::SaveTextToFile(const QString& fileName, bool showDialog, const QString& defaultDir)
{
    QString chosen = fileName;
    if (showDialog && !AskSaveName(fileName, defaultDir, chosen))
        return false;
    const TCharsetType charset = showDialog ? dlgSave.Charset() : m_charset;
    const bool byteOrderMark = showDialog ? !dlgSave.DontAddBOM : m_byteOrderMark;

    const bool saved = RunReportingErrors([&] {
        // Trimmed in the editor before the text is read, so that the editor and the file hold the
        // same text.
        if (!GetEditorProperties().General.Options->Contains(TSyntaxMemoOption::soKeepTrailingBlanks))
            smmEdit->TrimTrailingBlanks();
        const QString text = GetEditorText();
        // Asked before the busy cursor appears. A refusal leaves by an exception, so the file is
        // not written and the state below is not updated.
        if (charset != ctUndefined && !CanEncodeText(text, charset)
            && !ConfirmYesNo(Tr("Some characters cannot be written in %s and would become question marks. Save anyway?",
                                GetCharsetDisplayName(charset))))
            throw EAbort();
        const TBusyCursor busy;
        const TStatusMessage status(CurrentStatusBar(), StatusTextPanel, SavingStatus);
        SaveScriptFile(chosen, text, charset, byteOrderMark);
    });
    if (saved) {
        FileName = chosen;
        m_byteOrderMark = byteOrderMark;
        SetCharset(charset);
        smmEdit->MarkSaved();
        SetModified(false);
    }
    return saved;
}

} // namespace quillon
