#pragma once

#include "explorer/explorer_part.h"
#include "server/explorer_object.h"

namespace quillon {

/// The commands of the folders that mirror a directory of scripts. Each changes the disk, and then scans it again.
class TScriptCommands : public TExplorerPart {
public:
    explicit TScriptCommands(TfmBaseDBExplorer& explorer);

    COMMAND(aCreateScript, "New Script", "db-script+new");
    COMMAND(aOpenScript, "Open in Script Editor", "db-script+edit");
    COMMAND(aRenameScript, "Rename Script", "edit-rename");
    COMMAND(aDropScript, "Drop Script", "db-script+drop", "Shift+Del");
    COMMAND(aNewScriptFolder, "New Script Folder", "folder-new");
    COMMAND(aRenameScriptFolder, "Rename Script Folder", "edit-rename");
    COMMAND(aDropScriptFolder, "Drop Script Folder", "db-folder+drop", "Shift+Del");
    COMMAND(aSelectScriptDir, "Select Directory...", "folder-open");

    /// In the folder, or beside the script.
    void CreateScript(const TExplorerObject& place);
    void OpenScripts(const QList<TExplorerObject>& scripts);
    /// The scripts among the rows, else the focused script, after a question.
    void DropScripts(const QList<TExplorerObject>& rows);
    void MoveScripts(const QList<TExplorerObject>& scripts, const TExplorerObject& folder);

private:
    void UpdateScriptActions();
    void NewScriptFolder(const TExplorerObject& place);
    void RenameScript(const TExplorerObject& script);
    void RenameScriptFolder(const TExplorerObject& folder);
    void DeleteScriptFolder(const TExplorerObject& folder);
    void SelectScriptDir(TOraDatabase& database);
    /// Runs the change and shows what is on the disk then, also after a failure, with the focus on that path.
    void Change(const TExplorerObject& place, const QString& focusPath, const std::function<void()>& change);
};

} // namespace quillon
