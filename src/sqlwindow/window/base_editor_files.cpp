/*
 * Moves text between the query tabs and files. The load and save commands, the same commands
 * raised inside the editor and files dropped on the window all end in frmEdit, which does the
 * reading and writing. TakeFileName() then copies the resulting name and charset into the current
 * query, so that the tab keeps them while another one is shown. A load gets there through
 * OnLoadFinished, a save under a new name calls it directly.
 */
#include "foundation/captions.h"
#include "foundation/file_names.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "sqleditor/files/script_files.h"
#include "sqlwindow/window/base_editor.h"

#include <QDropEvent>
#include <QMimeData>

namespace quillon {

void TfmBaseSQLEditor::SetUpFiles()
{
    WhenExecuted(aLoadFile, [this] { LoadTabFromFile(); });
    WhenExecuted(aSaveFile, [this] { SaveTabToFile(); });
    WhenExecuted(aSaveAs, [this] { SaveTabToFileAs(); });
    WhenExecuted(aSaveAllToFile, [this] { SaveAllTabsToFile(); });
    frmEdit->OnExtraCommand.Subscribe(this, [this](EditorCommand command, bool& handled) {
        if (command != EditorCommand::Load && command != EditorCommand::Save)
            return;
        handled = true;
        (command == EditorCommand::Load ? aLoadFile : aSaveFile)->Execute();
    });
    frmEdit->OnLoadFinished.Subscribe(this, [this](bool loaded) {
        if (loaded)
            TakeFileName();
    });
    Queries.OnQueryTextTooLarge = [this](int index) { return QueryTextTooLarge(index); };

    setAcceptDrops(true);
    // The window filters its own events too, so a drop on its frame and one on the text area take
    // the same path through eventFilter().
    installEventFilter(this);
    Memo().viewport()->installEventFilter(this);
}

bool TfmBaseSQLEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (IsDestroying())
        return false;
    if (watched == tsEdit && event->type() == QEvent::Resize)
        ApplyResultsHeight();
    if ((watched == imError || watched == mmMessage->viewport()) && event->type() == QEvent::MouseButtonDblClick)
        Memo().SetErrorLineShown(true);

    // QDragEnterEvent and QDragMoveEvent derive from QDropEvent, so the cast matches the whole
    // drag, but only the final Drop loads the file. Two files, a web address or open debug tabs
    // are refused, yet the event is still consumed and the text area never handles the URLs
    // itself.
    auto* drop = dynamic_cast<QDropEvent*>(event);
    if (!drop || !drop->mimeData()->hasUrls())
        return TfmBaseDBDependTool::eventFilter(watched, event);
    const QList<QUrl> files = drop->mimeData()->urls();
    drop->setDropAction(Qt::CopyAction);
    drop->setAccepted(files.size() == 1 && files.first().isLocalFile() && !DebugTabs);
    if (drop->isAccepted() && event->type() == QEvent::Drop)
        RunReportingErrors([&] { frmEdit->LoadTextFromFile(files.first().toLocalFile(), false); });
    return true;
}

QString TfmBaseSQLEditor::GetScriptFolder() const
{
    // With a database its own folder counts and m_scriptFolder is not looked at; the
    // application-wide folder fills in when the one chosen is empty.
    const QString folder = GetManagerDatabase() ? *GetManagerDatabase()->ScriptDir : m_scriptFolder;
    return folder.isEmpty() ? *GetOraAppSettings().ScriptDir : folder;
}

void TfmBaseSQLEditor::RememberScriptFolder(const QString& fileName)
{
    m_scriptFolder = ExtractFilePath(fileName);
    if (!m_scriptFolder.isEmpty())
        GetOraAppSettings().ScriptDir = m_scriptFolder;
}

void TfmBaseSQLEditor::TakeFileName()
{
    RememberScriptFolder(frmEdit->FileName);
    CurrentQuery()->Tab.FileName = frmEdit->FileName;
    CurrentQuery()->Tab.FileCharset = frmEdit->Charset();
    tcHistory->setTabToolTip(tcHistory->currentIndex(), frmEdit->FileName);
    UpdateCaption();
    UpdateModifiedState();
}

void TfmBaseSQLEditor::LoadTabFromFile()
{
    frmEdit->LoadTextFromFile(CurrentQuery()->Tab.FileName, true, GetScriptFolder());
    TEditorQuery& query = *CurrentQuery();
    // exchange() stores the dialog's charset name and returns the former one, so the test is old
    // against new. A difference marks the query as changed even if its text stayed the same.
    if (std::exchange(query.CharsetName, frmEdit->dlgOpen.CharsetName) != frmEdit->dlgOpen.CharsetName)
        query.ForceModified = true;
}

bool TfmBaseSQLEditor::SaveTabToFile()
{
    const QString fileName = CurrentQuery()->Tab.FileName;
    if (fileName.isEmpty())
        return SaveTabToFileAs();
    const bool saved = frmEdit->SaveTextToFile(fileName, false);
    UpdateModifiedState();
    return saved;
}

bool TfmBaseSQLEditor::SaveTabToFileAs()
{
    QString proposed = CurrentQuery()->Tab.FileName;
    if (proposed.isEmpty())
        proposed = ReplaceFileNameCharsWithBlanks(StripHotkey(CurrentQuery()->Name));
    if (!frmEdit->SaveTextToFile(proposed, true, GetScriptFolder()))
        return false;
    TakeFileName();
    return true;
}

void TfmBaseSQLEditor::SaveAllTabsToFile()
{
    TCodePageSaveDlg dialog;
    dialog.Options = frmEdit->dlgSave.Options;
    dialog.Options.FileName.clear();
    dialog.Options.InitialDir = GetScriptFolder();
    dialog.CharsetName = "Unicode (UCS-2)";
    const auto fileName = dialog.Execute(this);
    if (!fileName)
        return;
    RememberScriptFolder(*fileName);
    // The text on screen may be newer than the one in its query, so it is stored before the loop
    // reads Text.
    StoreTabText(false);

    QString text = Format("/* \r\n    %s\r\n    %s\r\n */\r\n\r\n", Server().GetProductTitle(),
                          GetLocalizedText("sSQLEditorQueries", "SQL Editor queries"));
    for (const TEditorQuery& query : std::as_const(Queries.Items)) {
        text += Format("/*  %s %s  */\r\n\r\n%s\r\n\r\n", GetLocalizedText("sPage", "Page"),
                       StripHotkey(query.Name).replace("*/", "* /"), query.Text);
    }
    SaveScriptFile(*fileName, text, dialog.Charset(), !dialog.DontAddBOM);
}

bool TfmBaseSQLEditor::QueryTextTooLarge(int index)
{
    const int id = Queries.Items[index].Tab.Id;
    FillTabs(id);
    // SaveTabToFileAs() works on the current tab. If the tab bar does not hold this id, FillTabs()
    // leaves another tab current, and that one must not be saved instead.
    return m_currentTabId == id
           && ConfirmYesNo(FormatLocalizedText("sAskSaveQueryToFile",
                                               "Can't save the query from tab '%s'!\r\nSave it to file?",
                                               Queries.Items[index].Name))
           && SaveTabToFileAs();
}

} // namespace quillon
