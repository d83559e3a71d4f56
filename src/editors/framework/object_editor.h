#pragma once

#include "editors/framework/base_object_editor.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"

namespace quillon {

class TPermissionsFrame;

/// The base of all object editors: starting a new object, and the way from the form through the compile dialog to the
/// explorer. Most derive from it through `TObjectEditor`; README.md shows how.
class TfmDBObject : public TfmBaseDBObject {
public:
    explicit TfmDBObject(QWidget* parent = nullptr);

    /// Shows the window for an object that is yet to be created.
    void StartNew(const TNewObjectRequest& request);
    /// Runs after the window was opened or brought forward for the object, which may name a place in its text.
    virtual void ObjectShown(const TExplorerObject& /*object*/) {}
    /// A failure has been shown, and leaves the form as it is.
    bool CompileObject() override;

    /// An entry of a database-wide list of indexes or triggers stands for the item that its table holds.
    TOraCollectionItemBase* GetEditedObject(bool load = false) const override;
    /// Throws when the window has lost it.
    TOraDatabase& GetDatabase() const;
    /// The chosen schema, else the user's own.
    QString GetSchemaName() const;

    CONTROL(TTabSheet, tsPermissions, "Permissions");
    COMMAND(aCompileWithDebugInfo, "Compile with Debug Info", "debug-run");
    COMMAND(aRecompileDep, "Recompile dependency", "run-build-clean");

protected:
    /// The window and its Object page take the topics of the object's kind, unless the editor gave its own.
    void SetupHelpContext() override;

    // What an editor provides, beside `GetObjectKind` and `LoadProperties`.

    /// Copies the form into the item, which has its name already. It also runs to show the DDL of a new object.
    virtual void StoreProperties(TOraCollectionItemBase& item) = 0;
    /// Gives the form the values of a new object. Database and schema are set; the name is proposed afterwards.
    virtual void InitNewObject(const TNewObjectRequest& /*request*/) {}
    /// Posts open cell editors and checks the form with `Require`. An override calls the inherited one.
    virtual void ValidateForm();
    /// What the proposed names begin with; by default the kind's word, such as "SEQUENCE".
    virtual QString GetNameWord() const;
    virtual QString ProposeName() const;
    /// The collection that a new object goes into; for a sub-object, that of its parent.
    virtual TOraCollectionBase& GetTargetCollection() const;
    /// Runs the script of the stored changes.
    virtual void ApplyItem(TOraCollectionItemBase& item) { item.ApplyChanges(); }
    /// The window shows the applied object, and the explorer has been told.
    virtual void AfterObjectApplied(TOraCollectionItemBase& /*item*/) {}
    /// The applied object of this name could not be read back, and its item is gone; called inside the handler of that
    /// error, which it may rethrow.
    virtual void ObjectNotReloaded(const QString& /*owner*/, const QString& /*name*/) { throw; }
    /// The form of an existing object now describes another one, which Compile is to create.
    virtual bool NamesAnotherObject() const { return false; }
    virtual bool CanHaveSynonym() const;
    /// Whether the name of an existing object may be edited.
    virtual bool CanRename() const { return true; }

    /// Unless `valid`, shows and focuses the control and throws, naming it by its label or by `caption`.
    void Require(bool valid, QWidget* control, const QString& caption = {});
    /// The same for a control that must not be blank.
    void RequireText(QWidget* control, const QString& caption = {});
    /// Stops the compile of an existing object that other objects use, saying "Object has dependencies".
    void RefuseIfInUse();
    /// Proposes a free name again, unless the user has typed one.
    void RenewProposedName();
    /// The name in the box, in the case that the server will give it.
    virtual QString GetEnteredName() const;
    /// The text of a further schema box, or the window's schema for its first row.
    QString GetComboSchema(const QComboBox& combo) const;
    /// Puts "Compile with Debug Info" and "Recompile dependency" on the bars.
    void AddCompileCommands();
    /// The Delete key, without Shift, empties the choice of these boxes of optional values.
    void ClearOnDeleteKey(const QList<QComboBox*>& combos);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString BuildNewObjectDDL() override;
    void UpdateTabs() override;
    void PrintWindow() override;
    bool HasSQLHelp() const override { return true; }
    QString GetSQLHelpKeyword() const override;
    void ShowSQLHelp() override;
    int GetInitialPageIndex() const override;
    QString GetItemCaption(const TOraDatabase& database) const override;
    void ObjectActionsUpdate() override;

private:
    TOraCollectionItemBase& AddNewItem() const;
    TOraCollectionItemBase& CreateObject();
    TOraCollectionItemBase& AlterObject();
    TOraCollectionItemBase& ReloadAppliedItem(TOraCollectionItemBase& item);
    void ObjectApplied(TOraCollectionItemBase& item, const TExplorerObject& old);
    void OfferSynonym();
    void CreatePermissionsFrame();
    void aCompileWithDebugInfoExecute();

    TPermissionsFrame* m_permissionsFrame = nullptr;
    QList<QComboBox*> m_clearedOnDelete;
    /// Nothing until the form of a new object is ready.
    std::optional<QString> m_proposedName;
};

/// An editor whose two steps see the item as its own class.
template <class Item, class Base = TfmDBObject>
class TObjectEditor : public Base {
public:
    using Base::Base;

    CollectionKind GetObjectKind() const override { return Item::Kind.Collection; }

protected:
    virtual void LoadItem(Item& item) = 0;
    virtual void StoreItem(Item& item) = 0;
    Item& EditedItem() const { return dynamic_cast<Item&>(this->RequireEditedObject()); }

private:
    void LoadProperties(TOraCollectionItemBase& item) final { LoadItem(dynamic_cast<Item&>(item)); }
    void StoreProperties(TOraCollectionItemBase& item) final { StoreItem(dynamic_cast<Item&>(item)); }
};

/// Fills a box with the names of a collection, of one owner if that is given, and selects `selectName` or else the
/// first row. Answers whether the name was there.
bool FillComboFromCollection(QComboBox& combo, TOraCollectionBase& collection, const QString& owner = {},
                             const QString& selectName = {}, bool addDefault = false);

/// Enables or disables the controls together with the labels that a layout gave them.
void SetEnabledWithLabels(std::initializer_list<QWidget*> controls, bool enabled);

/// Reads the names of a database-wide list again unless it already holds the item, as after creating an index or a
/// trigger, which their table holds and such a list stands for.
template <class List>
void RefreshNamesUnlessListed(TOraDatabase& database, const TOraCollectionItemBase& item)
{
    List& list = database.Get<List>();
    if (!list.FindLoadedItem(item.GetName(), item.NameSpace()))
        list.RefreshNames();
}

/// The key of the object's window, as its item gives it, so that a window is found whichever way it was reached;
/// empty when there is no such object.
TObjectKey FindEditorKey(const TObjectKey& object);

/// Brings the object's editor forward, or opens one. Null when there is no such object.
template <class Form>
Form* ShowEditor(const TExplorerObject& object)
{
    const TObjectKey key = FindEditorKey(object);
    Form* window = key.IsEmpty() ? nullptr : OpenObjectWindow<Form>(key);
    if (window)
        window->ObjectShown(object);
    return window;
}

template <class Form>
Form* ShowNewEditor(const TNewObjectRequest& request)
{
    FormPtr<Form> window = CreateForm<Form>();
    window->StartNew(request);
    const QPointer<Form> opened = window.release();
    EnforceEditorsLimit();
    return opened;
}

template <class Form>
void RegisterEditor(ObjectKind kind)
{
    ClassFactory().RegisterEditor(kind, {ShowEditor<Form>, ShowNewEditor<Form>});
}

} // namespace quillon
