/*
 * Creates, opens, renames, moves and deletes script files and folders from the explorer tree, and
 * sets the directory of a database's scripts. Names that the user types are checked before a path
 * is built from them. The work on the disk is handed as a function to Change, which scans the
 * section again and puts the focus on the given path. UpdateScriptActions decides at idle which
 * commands are enabled for the focused node.
 */
#include "explorer/commands/scripts.h"

#include "controls/editors/file_dialogs.h"
#include "explorer/base_explorer.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "metadata/database/database.h"
#include "server/explorer_routes.h"
#include "shell/global_data.h"

#include <QScopeGuard>

#include <algorithm>
#include <filesystem>

namespace quillon {
namespace {

const QString Extension = QStringLiteral(".sql");

// The path of a folder ends with its separator, so that ExtractFilePath() gives the folder itself, and for a script
// the folder that holds it.

bool IsPlainName(const QString& name)
{
    // Without separators and the two dot names, a name appended to a directory stands for an entry
    // directly inside it.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

void CheckScriptName(const QString& name)
{
    if (!IsPlainName(name))
        throw EError(FormatLocalizedText("sWrongScriptName", "Wrong script name: %s", name));
}

void CheckScriptIsNew(const QString& path)
{
    if (QFileInfo::exists(path))
        throw EError(GetLocalizedText("sScriptExists", "Script with the same name already exists!"));
}

/// The path of a folder that the user has named and that must not exist yet.
QString NewFolderPath(const QString& directory, const QString& name)
{
    if (!IsPlainName(name))
        throw EError(FormatLocalizedText("sWrongFolderName", "Wrong folder name: %s", name));
    if (QFileInfo::exists(directory + name))
        throw EError(GetLocalizedText("sDirectoryExists", "Directory with the same name already exists!"));
    // Returned without a separator at the end. The callers add one for the focus path, since
    // folder nodes carry it in their names.
    return directory + name;
}

// With Script.sql and Script1.sql on the disk, the base Script gives Script2. The extension counts
// in the test but is not part of the result.
QString FreeName(const QString& directory, const QString& base, const QString& extension = {})
{
    QString name = base;
    for (int number = 1; QFileInfo::exists(directory + name + extension); ++number)
        name = base + QString::number(number);
    return name;
}

/// It never replaces what is there.
void MoveFile(const QString& from, const QString& to)
{
    if (QFile file(from); !file.rename(to))
        throw EError(Tr("Cannot move '%s' to '%s'.\r\n%s", from, to, file.errorString()));
}

/// With all that is below it. A link is removed, never followed.
void RemoveFromDisk(const QString& path)
{
    std::error_code error;
    // cleanPath takes off the separator that ends a folder's path; with it, a link could be
    // resolved to the directory behind it. A path that is already gone gives no error.
    std::filesystem::remove_all(QFile::encodeName(QDir::cleanPath(path)).toStdString(), error);
    if (error)
        throw EError(Tr("Cannot delete '%s'.\r\n%s", path, GetSystemErrorMessage(error.value())));
}

bool CloseScriptWindows(const QString& path)
{
    // Without a route there are no windows to ask, which counts as closed.
    return !routes::explorer::CloseScript || routes::explorer::CloseScript(path);
}

} // namespace

TScriptCommands::TScriptCommands(TfmBaseDBExplorer& explorer) : TExplorerPart(explorer)
{
    const auto selected = [this] { return ObjectsOf(m_explorer.GetSelectedNodes()); };
    Bind(aCreateScript, {}, [this] { CreateScript(FocusedObject()); });
    Bind(aOpenScript, {}, [this, selected] { OpenScripts(selected()); });
    Bind(aRenameScript, {}, [this] { RenameScript(FocusedObject()); });
    Bind(aDropScript, {}, [this, selected] { DropScripts(selected()); });
    Bind(aNewScriptFolder, {}, [this] { NewScriptFolder(FocusedObject()); });
    Bind(aRenameScriptFolder, {}, [this] { RenameScriptFolder(FocusedObject()); });
    Bind(aDropScriptFolder, {}, [this] { DeleteScriptFolder(FocusedObject()); });
    Bind(aSelectScriptDir, {}, [this] { SelectScriptDir(*FocusedDatabase()); });
    WhenIdle([this] { UpdateScriptActions(); });
}

void TScriptCommands::UpdateScriptActions()
{
    const TTreeNode* node = FocusedNode();
    const ObjectKind kind = ObjectOf(node).Kind;
    const bool hasDirectory = IsScriptFolderKind(GetNodeSection(node)) && !ObjectOf(node).Name.isEmpty();
    // The top folder of a section stands for the chosen directory itself, so it can be neither
    // renamed nor dropped here.
    const bool isSubFolder = IsScriptFolderKind(kind) && !IsKindFolder(node);
    aCreateScript->setEnabled(hasDirectory);
    aNewScriptFolder->setEnabled(hasDirectory);
    // OpenScripts calls the route without a check, so the command has to be off while the route is
    // empty.
    aOpenScript->setEnabled(IsScriptKind(kind) && routes::explorer::OpenScript);
    aDropScript->setEnabled(IsScriptKind(kind));
    aRenameScript->setEnabled(kind == ObjectKind::LocalScript);
    aRenameScriptFolder->setEnabled(isSubFolder && kind == ObjectKind::LocalScriptsFolder);
    aDropScriptFolder->setEnabled(isSubFolder);
    aSelectScriptDir->setEnabled(GetNodeSection(node) == ObjectKind::LocalScriptsFolder);
}

void TScriptCommands::Change(const TExplorerObject& place, const QString& focusPath,
                             const std::function<void()>& change)
{
    // Set up before change() runs, so that the scan happens on the way out, whether it returns or
    // throws.
    const auto rescan = qScopeGuard([&] {
        // A script is mapped to the kind of the folder section that holds it; a folder already has
        // that kind.
        const ObjectKind kind = IsScriptKind(place.Kind) ? ObjectKindTreeImageIndex(place.Kind) : place.Kind;
        TTreeNode* section = m_explorer.Tree.FindSection(place.Database(), kind);
        if (!section)
            return;
        m_explorer.Tree.RefreshSection(*place.Database(), kind);
        // The rows have to be loaded again before the search, or the node of a new path would not
        // be found.
        m_explorer.Tree.LoadNode(*section);
        for (TTreeNode* node : section->Descendants()) {
            if (ObjectOf(node).Name == focusPath)
                m_explorer.FocusNode(node);
        }
    });
    change();
}

void TScriptCommands::CreateScript(const TExplorerObject& place)
{
    const QString directory = ExtractFilePath(place.Name);
    // The directory may not exist yet, and the new file needs it.
    ForceDirectories(directory);
    QString name = FreeName(directory, "Script", Extension);
    if (!InputQueryText(GetLocalizedText("sNewScript", "New Script"),
                        GetLocalizedText("sScriptName", "Enter the script's new name"), name))
        return;
    name = name.trimmed();
    CheckScriptName(name);
    // A dot at the end asks for no extension: Notes. becomes Notes, while Notes becomes Notes.sql
    // and notes.txt stays.
    if (name.endsWith(u'.'))
        name = name.chopped(1).trimmed();
    else if (!name.contains(u'.'))
        name += Extension;
    // Checked again, because taking off the dot can spoil the name: three dots pass the first
    // check and become two.
    CheckScriptName(name);

    const QString path = directory + name;
    CheckScriptIsNew(path);
    // NewOnly makes the open fail if the file has appeared since the check, so its content is not
    // overwritten.
    Change(place, path, [&] { OpenFileStream(path, QIODevice::WriteOnly | QIODevice::NewOnly); });
    if (routes::explorer::OpenScript)
        routes::explorer::OpenScript(path, place.Database(), {});
}

void TScriptCommands::OpenScripts(const QList<TExplorerObject>& scripts)
{
    for (const TExplorerObject& script : scripts) {
        if (IsScriptKind(script.Kind))
            routes::explorer::OpenScript(script.Name, script.Database(), {});
    }
}

void TScriptCommands::RenameScript(const TExplorerObject& script)
{
    // The extension is taken out wherever it first stands, and always put back at the end.
    QString name = script.DisplayName;
    if (const qsizetype place = name.indexOf(Extension); place >= 0)
        name.remove(place, Extension.size());
    if (!InputQueryText(GetLocalizedText("sRenameScript", "Rename script"),
                        GetLocalizedText("sEnterNewNameOfScript", "Enter new name of the script"), name))
        return;
    name = name.trimmed();
    CheckScriptName(name);
    const QString path = ExtractFilePath(script.Name) + name + Extension;
    // An unchanged name has to leave here, as the next check would find the script itself and
    // report a clash.
    if (path == script.Name)
        return;
    CheckScriptIsNew(path);
    Change(script, path, [&] { MoveFile(script.Name, path); });
}

void TScriptCommands::MoveScripts(const QList<TExplorerObject>& scripts, const TExplorerObject& folder)
{
    // The list must not be empty, as the focus goes to the new place of its first script.
    Change(folder, folder.Name + scripts.first().DisplayName, [&] {
        for (const TExplorerObject& script : scripts) {
            // Checked one at a time, so a clash stops the run and the scripts before it stay
            // moved.
            CheckScriptIsNew(folder.Name + script.DisplayName);
            MoveFile(script.Name, folder.Name + script.DisplayName);
        }
    });
}

void TScriptCommands::DropScripts(const QList<TExplorerObject>& rows)
{
    QList<TExplorerObject> scripts;
    std::ranges::copy_if(rows, std::back_inserter(scripts), [](const auto& row) { return IsScriptKind(row.Kind); });
    // Used when the selection holds no script, so that the focused one can still be dropped.
    if (scripts.isEmpty() && IsScriptKind(FocusedObject().Kind))
        scripts << FocusedObject();
    if (scripts.isEmpty())
        return;
    if (!ConfirmYesNo(scripts.size() == 1
                          ? FormatLocalizedText("sDeleteScript", "Are you sure you wish to delete script '%s'?",
                                                scripts.first().Name)
                          : GetLocalizedText("sDeleteScripts", "Are you sure you wish to delete selected scripts?")))
        return;
    Change(scripts.first(), {}, [&] {
        for (const TExplorerObject& script : scripts) {
            // Its windows are closed before the file goes. A refusal ends the run; scripts already
            // deleted stay deleted.
            if (!CloseScriptWindows(script.Name))
                break;
            RemoveFromDisk(script.Name);
        }
    });
}

void TScriptCommands::NewScriptFolder(const TExplorerObject& place)
{
    const QString directory = ExtractFilePath(place.Name);
    QString name = FreeName(directory, "ScriptFolder");
    if (!InputQueryText(GetLocalizedText("sNewScriptFolder", "New Script Folder"),
                        GetLocalizedText("sEnterNewScriptFolder", "Enter the script's folder new name"), name))
        return;
    const QString path = NewFolderPath(directory, name.trimmed());
    Change(place, path + u'/', [&] { ForceDirectories(path); });
}

void TScriptCommands::RenameScriptFolder(const TExplorerObject& folder)
{
    QString name = folder.DisplayName;
    if (!InputQueryText(GetLocalizedText("sRenameScriptFolder", "Rename Script folder"),
                        GetLocalizedText("sEnterNewScriptFolder", "Enter the script's folder new name"), name)
        || name == folder.DisplayName)
        return;
    // Without its last separator, /s/old/ becomes /s/old, from which ExtractFilePath gives the
    // parent /s/. With the separator it would give the folder itself, and the new folder would be
    // placed inside the old one.
    const QString oldPath = folder.Name.chopped(1);
    const QString path = NewFolderPath(ExtractFilePath(oldPath), name.trimmed());
    Change(folder, path + u'/', [&] { MoveFile(oldPath, path); });
}

void TScriptCommands::DeleteScriptFolder(const TExplorerObject& folder)
{
    if (ConfirmYesNo(FormatLocalizedText("sDeleteScriptFolder", "Are you sure you wish to delete script folder '%s'?",
                                         folder.Name)))
        Change(folder, {}, [&] { RemoveFromDisk(folder.Name); });
}

void TScriptCommands::SelectScriptDir(TOraDatabase& database)
{
    const std::optional<QString> directory =
        PromptFolder(&m_explorer, *database.ScriptDir, aSelectScriptDir->toolTip());
    if (!directory)
        return;
    // The assignment runs inside Change so that the scan after it already reads the new directory.
    // The choice is stored only when that has gone through.
    Change({&database, ObjectKind::LocalScriptsFolder}, {}, [&] { database.ScriptDir = *directory; });
    dmGlobal().SaveRepository();
}

} // namespace quillon
