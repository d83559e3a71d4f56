#pragma once

#include "controls/editors/tree_combo_box.h"
#include "server/class_factory.h"
#include "shell/windows/database_window.h"

namespace quillon {

class TOraCollectionBase;

/// A window that shows one object of a database, existing or new. The object's key is the window's identity: what it
/// loads, what the window manager finds it by; its caption, title and stored state are made from the key. Its selector
/// turns it to another object of its kind, and it asks about unsaved changes before it leaves one. A subclass
/// overrides `GetObjectKind`, `RefreshContents` and `CompileObject`, and calls `SetModified(true)` after an edit.
class TfmBaseDBDependObject : public TfmBaseDBDepend {
public:
    explicit TfmBaseDBDependObject(QWidget* parent = nullptr);

    /// Loads an existing object, the key's database and shows the window. False when the window refuses the object.
    virtual bool OpenObjectByName(const TObjectKey& object);
    /// Shows the window for an object that is yet to be created. Subclasses take the name as a proposal.
    virtual void StartNewObject(const QString& name, TOraDatabase* database);

    /// The object, in the window's database; empty for one that is yet to be created.
    TObjectKey GetObjectKey() const;
    /// Turns to another object and loads it, without a question.
    virtual void SetObjectKey(const TObjectKey& object);
    /// The same, and the window stays where it is.
    void ChangeObjectKeySilently(const TObjectKey& object);
    /// Null when the database has no such object.
    virtual TOraCollectionItemBase* GetEditedObject(bool load = false) const;
    TExplorerObject GetExplorerObject() const { return GetObjectKey(); }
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
    virtual bool OpenObject(const TObjectKey& object);
    virtual bool CanSelectObject(const TObjectKey& object) const { return !object.IsEmpty(); }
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
    virtual TObjectKey GetSelectedObjectName(const TTreeNode& node) const;
    /// Makes the selectors show the window's object.
    virtual void SelectCurrentObject();

    /// Each object has a section of its own.
    QString GetFormStorageSection() const override;
    bool CanRestoreSettings() const override;
    bool FormCloseQuery() override;
    /// Runs when the user has chosen not to save the changes on closing; false keeps the window open.
    virtual bool ConfirmDiscardOnClose() { return true; }
    void ObjectActionsUpdate() override;

    /// The object that the window is turning to; empty at other times.
    TObjectKey PendingKey;
    bool Opening = false;

private:
    /// What the window is titled by is the caption of its key, set with it.
    using TfmBaseDBDepend::ChangeObjectNameSilently;
    using TfmBaseDBDepend::SetObjectName;

    QString KindCaption() const { return GetObjectTypeCaption(GetObjectKind()); }
    void SwitchTo(const TObjectKey& object);
    /// Takes the key and its caption, and loads nothing.
    void TakeKey(const TObjectKey& object);
    void icbObjectPropertiesChange(const TTreeNode& node);
    void UpdateSelectorState();
    bool SaveChanges();
    ModalResult AskToSaveOnClose();

    TObjectKey m_key;
    bool m_descriptionSaved = true;
    bool m_captionAllowed = false;
};

/// The oldest listed object window that shows the object, restored if it is minimised; null when there is none. The
/// kinds match as the server's test of window kinds says, and the database is the key's. `accepts` narrows the search.
TfmBaseDBDependObject* FindOpenDBChildWindow(const TObjectKey& object,
                                             const std::function<bool(const TfmBaseDBDependObject&)>& accepts = {});

/// The same among the windows of a class.
template <class Form>
Form* FindOpenDBChildWindow(const TObjectKey& object)
{
    const auto isOfClass = [](const TfmBaseDBDependObject& window) {
        return dynamic_cast<const Form*>(&window) != nullptr;
    };
    return dynamic_cast<Form*>(FindOpenDBChildWindow(object, isOfClass));
}

/// Brings forward the window of an existing object, or opens one; null when the window refuses the object.
template <class Form>
Form* OpenObjectWindow(const TObjectKey& object)
{
    if (Form* open = FindOpenDBChildWindow<Form>(object); open && open->IsExistingObject()) {
        open->Show();
        return open;
    }
    FormPtr<Form> window = CreateForm<Form>();
    if (!window->OpenObjectByName(object))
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
    return {[](const TExplorerObject& object) { OpenObjectWindow<Form>(object.Key()); },
            [](const TNewObjectRequest& request) { OpenNewObjectWindow<Form>(&request.Database); }};
}

} // namespace quillon
