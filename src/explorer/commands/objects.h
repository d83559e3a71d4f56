#pragma once

#include "explorer/explorer_part.h"
#include "server/explorer_object.h"

namespace quillon {

/// Opens, creates, renames and drops the objects of a database, and remembers those that were open.
class TObjectCommands : public TExplorerPart {
public:
    explicit TObjectCommands(TfmBaseDBExplorer& explorer);

    COMMAND(aNewObject, "New Object...", "document-new", "Ctrl+N");
    COMMAND(aEditObject, "Edit Object...", "document-edit", "Ctrl+O");
    COMMAND(aRenameObject, "Rename Object...", "edit-rename", "Ctrl+R");
    COMMAND(aDropObject, "Drop Object", "edit-delete", "Shift+Del");
    COMMAND(bbDuplicate, "D&uplicate Object...", "edit-duplicate");
    QMenu* const bsiRecent;

    static bool CanEditObject(const TExplorerObject& object);
    static bool CanDropObject(const TExplorerObject& object);

    /// Opens the editor after making sure that the object is there; false when it is not.
    bool ExecuteObjectAction(const TExplorerObject& object, bool readNames = true);
    bool OpenObjectByName(const QString& name, TOraDatabase& database);
    /// The node of an object that has vanished is removed.
    void OpenObjects(const QList<TExplorerObject>& objects);
    /// `parent` is the table or view of a sub-object.
    void CreateNewObject(TOraDatabase& database, ObjectKind kind, const TExplorerObject& parent = {});
    /// The focused node's schema, else the user's own.
    QString GetTargetSchema(const TOraDatabase& database) const;
    void RenameObject(const TExplorerObject& object, const QString& typedName);
    /// After the usual questions. The objects are of one database.
    void DropSelectedObjects(const QList<TExplorerObject>& objects);
    void AddRecent(const TExplorerObject& object);

    /// What "New Object..." does on a database or a group: makes a new database and registers it.
    std::function<void()> CreateDatabase;

private:
    void aNewObjectExecute();
    void aRenameObjectExecute();
    void UpdateActions();
    void UpdateActionCaptions();
    void AfterObjectsChanged(const QList<TExplorerObject>& objects);
    TTreeNode* ChooseNodeAfterDrop() const;
    void FillRecentMenu();

    QList<TExplorerObject> RecentObjects;
};

} // namespace quillon
