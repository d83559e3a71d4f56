#pragma once

#include "controls/editors/tree_combo_box.h"
#include "server/class_factory.h"
#include "shell/windows/database_window.h"

namespace quillon {

class TOraCollectionBase;

/// A window that shows one object of a database, existing or new. Its selector turns it to another object of its kind,
/// and it asks about unsaved changes before it leaves one. A subclass overrides `GetObjectKind`, `RefreshContents` and
/// `CompileObject`, and calls `SetModified(true)` after an edit.
class TfmBaseDBDependObject : public TfmBaseDBDepend {
public:
    explicit TfmBaseDBDependObject(QWidget* parent = nullptr);

    /// Loads an existing object, given by its caption, and shows the window. False when the window refuses the name.
    virtual bool OpenObjectByName(const QString& name, TOraDatabase* database);
    /// Shows the window for an object that is yet to be created. Subclasses take the name as a proposal.
    virtual void StartNewObject(const QString& name, TOraDatabase* database);

    /// Turns to another object and loads it, without a question.
    void SetObjectName(const QString& name) override;
    /// Null when the database has no such object.
    virtual TOraCollectionItemBase* GetEditedObject(bool load = false) const;
    TExplorerObject GetExplorerObject() const;
    virtual bool IsExistingObject() const { return ObjectExists(); }
    void SetObjectExists(bool exists) override;
    /// Asks about unsaved changes; false when the window has to stay as it is. With `reload` it then reads the object
    /// again.
    virtual bool ConfirmLeaveObject(bool reload);

    virtual bool IsDescriptionSaved() const { return m_descriptionSaved; }
    virtual void SetDescriptionSaved(bool saved);
    virtual bool HasUnsavedDescription() const { return IsExistingObject() && !IsDescriptionSaved(); }
    /// Answers whether it succeeded.
    virtual bool SaveDescription() { return true; }
    bool GetModifiedState() const override { return IsModified() || HasUnsavedDescription(); }

    /// Throws, and stays as it is, when the other database lacks the object.
    void SetManagerDatabase(TOraDatabase* database) override;
    void SelectDatabaseFromBar(TOraDatabase* database) override;
    void ObjectChanged(const TObjectChange& change) override;
    void UpdateCaption() override;
    QString GetWindowListCaption() const override;
    bool FormKeyDown(QKeyEvent& event) override;

    /// Set while the object is about to be dropped, which changes the question on closing.
    bool DropPending = false;

    COMMAND(aRefreshObject, "Refresh", "view-refresh", {}, "Refresh Object (F5)");
    COMMAND(aSaveDesc, "Save Description", "document-save", "F2");
    CONTROL(TTreeComboBox, tlcObject);
    CONTROL(TTreeComboBox, tlcBarObject, with::Hint("Object"));

protected:
    virtual bool OpenObject(const QString& name, TOraDatabase* database);
    virtual bool CanSelectObject(const QString& name) const { return !name.isEmpty(); }
    virtual QString GetCaptionName() const { return GetObjectName(); }
    virtual void aRefreshObjectExecute();

    // The selector. The data of an object's node is its `TExplorerObject`.
    virtual bool CanSelectOtherObject() const;
    virtual bool ShowsSelectorGroup() const { return true; }
    /// With its names loaded; null when the kind has none.
    virtual TOraCollectionBase* GetKindCollection() const;
    /// Runs each time the selector drops down, so opening a window never waits for it.
    virtual void FillObjectList();
    virtual void ObjectNodeAdded(TTreeNode& /*node*/, const TExplorerObject& /*object*/) {}
    virtual QString GetSelectedObjectName(const TTreeNode& node) const;
    /// Makes the selectors show the window's object.
    virtual void SelectCurrentObject();

    /// Each object has a section of its own.
    QString GetFormStorageSection() const override;
    bool CanRestoreSettings() const override;
    bool FormCloseQuery() override;
    void ObjectActionsUpdate() override;

    /// The name that the window is turning to; empty at other times.
    QString PendingName;
    bool Opening = false;

private:
    QString KindCaption() const { return GetObjectTypeCaption(GetObjectKind()); }
    void SwitchTo(const QString& name);
    void icbObjectPropertiesChange(const TTreeNode& node);
    void UpdateSelectorState();
    bool SaveChanges();
    ModalResult AskToSaveOnClose();

    bool m_descriptionSaved = true;
    bool m_captionAllowed = false;
};

/// Brings forward the window of an existing object, or opens one; null when the window refuses the name.
template <class Form>
Form* OpenObjectWindow(const QString& name, CollectionKind kind, TOraDatabase* database)
{
    if (Form* open = FindOpenDBChildWindow<Form>(name, kind, database); open && open->IsExistingObject()) {
        open->Show();
        return open;
    }
    FormPtr<Form> window = CreateForm<Form>();
    if (!window->OpenObjectByName(name, database))
        return nullptr;
    const QPointer<Form> opened = window.release();
    EnforceEditorsLimit();
    return opened;
}

template <class Form>
Form* OpenNewObjectWindow(TOraDatabase* database, const QString& name = {})
{
    FormPtr<Form> window = CreateForm<Form>();
    window->StartNewObject(name, database);
    const QPointer<Form> opened = window.release();
    EnforceEditorsLimit();
    return opened;
}

/// The class factory's row of an editor that needs nothing more than these two.
template <class Form>
TEditorRow EditorRowOf()
{
    return {[](const TExplorerObject& object) {
                OpenObjectWindow<Form>(object.GetCaption(), ObjectKindToCollectionKind(object.Kind), object.Database());
            },
            [](const TNewObjectRequest& request) { OpenNewObjectWindow<Form>(&request.Database); }};
}

} // namespace quillon
