// Opening, saving and watching the file of a script window.

#include "foundation/ask_to_save.h"
#include "foundation/captions.h"
#include "platform/registry.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "sqleditor/files/script_files.h"
#include "sqleditor/script/script_window.h"

#include <QFileInfo>
#include <QMimeData>

namespace quillon {
namespace {

// Ties the text of a script window to a file and remembers folders and recent names in the
// registry. Text comes in through LoadFile, the open dialog or ReceiveText, and each of them asks
// ConfirmSave first. A load ends in the OnLoadFinished handler, which calls FileTaken, as
// ReceiveText and Save do, to reset the modified flag, the watch and the stored file time.
// OfferReload compares that time with the disk when the watcher reports a change and when the
// window is activated.
constexpr qsizetype RecentCount = 10;

TRegistryKey WindowKey()
{
    return TRegistryKey(Server().GetToolsRegistryKey() + "\\SQLScript");
}

TRegistryKey RecentKey()
{
    return WindowKey().SubKey("ScriptFiles");
}

constexpr auto LastDirValue = "LastDir";

// Reads the list before the key is emptied, then writes it back whole with the newest first. With
// ten names stored, an eleventh goes to the front and the oldest drops out; a name already listed
// only moves to the front.
void AddRecentScript(const QString& fileName)
{
    QStringList names = RecentScripts();
    names.removeAll(fileName);
    names.prepend(fileName);
    const TRegistryKey key = RecentKey();
    key.Registry().Transaction([&] {
        key.Delete();
        for (const QString& name : names.mid(0, RecentCount))
            key.WriteBool(name, true);
    });
}

} // namespace

QStringList RecentScripts()
{
    return RecentKey().ValueNames();
}

void TfmOraSQLScript::ConnectFileCommands()
{
    WhenExecuted(aNew, [this] { ReceiveText({}); });
    WhenExecuted(aOpen, [this] {
        if (ConfirmSave())
            frmEdit->LoadTextFromFile({}, true, ScriptFolder());
    });
    WhenExecuted(aSave, [this] { Save(false); });
    WhenExecuted(aSaveAs, [this] { Save(true); });
    WhenExecuted(aSaveResults, [this] { SaveResults(); });
    frmEdit->OnLoadFinished.Subscribe(this, [this](bool loaded) {
        // Taken before the result is tested, so that a failed load does not leave the flag to the
        // next one.
        const bool modified = std::exchange(m_modifiedAfterLoad, false);
        if (!loaded)
            return;
        tlMessages->Clear();
        FileTaken();
        // Must follow FileTaken, which clears m_modified.
        m_modified = modified;
        StartParse();
    });
    When(pmReopenScripts, &QMenu::aboutToShow, [this] {
        LinksOf(pmReopenScripts).Clear();
        for (const QString& name : RecentScripts())
            LinksOf(pmReopenScripts).AddButton(EscapeHotkeys(name), [this, name] { LoadFile(name); });
    });
    When(&m_watcher, &QFileSystemWatcher::fileChanged, [this] {
        // A window in the background does not ask; FormActivate makes the check once the user
        // comes to it.
        if (isActiveWindow() && isVisible())
            OfferReload();
    });
}

QString TfmOraSQLScript::ScriptFolder() const
{
    if (!FileName().isEmpty())
        return QFileInfo(FileName()).path();
    // m_lastDir counts only without a database. A database whose ScriptDir is empty leads to the
    // application's folder instead.
    const QString folder = GetManagerDatabase() ? *GetManagerDatabase()->ScriptDir : m_lastDir;
    return folder.isEmpty() ? *GetOraAppSettings().ScriptDir : folder;
}

void TfmOraSQLScript::KeepFolder(const QString& folder)
{
    m_lastDir = folder;
    GetOraAppSettings().ScriptDir = folder;
}

void TfmOraSQLScript::ReadLastFolder()
{
    m_lastDir = WindowKey().ReadString(LastDirValue);
}

void TfmOraSQLScript::StoreLastFolder() const
{
    WindowKey().WriteString(LastDirValue, m_lastDir);
}

void TfmOraSQLScript::SaveResults()
{
    dlgSaveResults.InitialDir = ScriptFolder();
    const QStringList chosen = RunFileDialog(this, FileDialogKind::Save, dlgSaveResults);
    if (chosen.isEmpty())
        return;
    const TBusyCursor busy;
    const TStatusMessage status(stScript, frmEdit->StatusTextPanel, Tr("Saving results to file..."));
    SaveScriptFile(chosen.front(), frmRes->GetEditorText(), ctUtf8, false);
}

void TfmOraSQLScript::LoadFile(const QString& fileName, TScriptFileLoad load)
{
    if (!QFileInfo::exists(fileName))
        throw EError(FormatLocalizedText("sFileNotExist", "The file '%s' does not exist.", fileName));
    if (!ConfirmSave())
        return;
    // Set before the load starts, because the OnLoadFinished handler picks it up.
    m_modifiedAfterLoad = load.Temporary;
    if (!frmEdit->LoadTextFromFile(fileName, false, {}, load.Charset))
        m_modifiedAfterLoad = false;
}

void TfmOraSQLScript::ReceiveText(const QString& text)
{
    if (IsRunning() || !ConfirmSave())
        throw EAbort();
    // The name goes before FileTaken runs, which then drops the old file's watch and adds no new
    // one.
    frmEdit->FileName.clear();
    frmEdit->SetEditorText(text);
    tlMessages->Clear();
    // A generated script is not the user's work until the user edits it: closing it unedited asks nothing.
    FileTaken();
    StartParse();
}

bool TfmOraSQLScript::ConfirmSave()
{
    if (!GetModifiedState())
        return true;
    Show();
    return AskToSave(GetLocalizedText("sSaveChanges", "Save changes?"), [this] { return Save(false); });
}

bool TfmOraSQLScript::Save(bool askName)
{
    const bool unnamed = FileName().isEmpty();
    // A script without a name always brings up the dialog, with "Script" as the suggestion. When
    // this returns false, the modified state and the watch stay as they were.
    if (!frmEdit->SaveTextToFile(unnamed ? "Script" : FileName(), askName || unnamed, ScriptFolder()))
        return false;
    FileTaken();
    return true;
}

void TfmOraSQLScript::FileTaken()
{
    m_modified = false;
    // Qt prints a warning when removePaths gets an empty list.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    // Taken after a save too, so the watcher's report of the window's own write finds equal times
    // and asks nothing.
    m_fileTime = QFileInfo(FileName()).lastModified();
    if (!FileName().isEmpty()) {
        m_watcher.addPath(FileName());
        KeepFolder(QFileInfo(FileName()).path());
        AddRecentScript(FileName());
    }
    UpdateCaption();
}

void TfmOraSQLScript::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!IsRunning() && urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void TfmOraSQLScript::dropEvent(QDropEvent* event)
{
    // The question about unsaved changes must not come up inside the drag.
    QTimer::singleShot(0, this,
                       Guarded([this, url = event->mimeData()->urls().value(0)] { LoadFile(url.toLocalFile()); }));
}

void TfmOraSQLScript::FormActivate()
{
    TfmBaseDBDependTool::FormActivate();
    QTimer::singleShot(0, this, Guarded([this] { OfferReload(); }));
}

void TfmOraSQLScript::OfferReload()
{
    const QDateTime time = QFileInfo(FileName()).lastModified();
    // The exchange comes last on purpose: a change noticed during a run, a load or a modal dialog
    // leaves the old time stored and is offered later. Once it is reached, the new time is kept
    // before the question, so a user who declines is not asked again until the file changes once
    // more.
    if (!time.isValid() || IsRunning() || frmEdit->IsLoading() || QApplication::activeModalWidget()
        || std::exchange(m_fileTime, time) == time)
        return;
    // A file that was replaced is no longer watched.
    m_watcher.addPath(FileName());
    if (ConfirmYesNo(
            FormatLocalizedText("sChangeScript", "'%s' has been modified. Would you like to reload it?", FileName())))
        frmEdit->LoadTextFromFile(FileName(), false, {}, frmEdit->Charset());
}

} // namespace quillon
