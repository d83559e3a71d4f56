#pragma once

#include "editors/framework/name_edit.h"
#include "shell/windows/object_window.h"
#include "sqleditor/frames/ddl_frame.h"
#include "sqleditor/frames/memo_frame.h"

namespace quillon {

class TDependencyFrame;
class TSubObjFrame;

/// The pages that every object editor has (Object, Dependencies, Description, DDL), its name and schema boxes, and the
/// description. Editors derive from `TfmDBObject`, which adds the way from the form to the server.
class TfmBaseDBObject : public TfmBaseDBDependObject {
public:
    explicit TfmBaseDBObject(QWidget* parent = nullptr);

    /// Is ignored while the form is being filled.
    void SetModified(bool modified) override;
    bool IsLoading() const { return m_loading; }
    bool ConfirmLeaveObject(bool reload) override;

    /// These two include the descriptions of the sub-object pages.
    bool HasUnsavedDescription() const override;
    bool SaveDescription() override;
    /// False when the user cancels, or saving fails.
    bool AskSaveDescription();

    /// Empty for "< Default >".
    QString GetSelectedSchema() const;
    void SelectSchema(const QString& name);
    void ObjectChanged(const TObjectChange& change) override;
    /// While the dependencies load, the caption tells how far they have come.
    void UpdateCaption() override;

    CONTROL(TPageControl, Pages);
    CONTROL(TTabSheet, tsObject, "&Object");
    CONTROL(QWidget, paName);
    CONTROL(TImageComboBox, cbSchema);
    CONTROL(TNameEdit, edName);
    /// The editor lays its own controls into this.
    CONTROL(QWidget, paObject);
    CONTROL(TTabSheet, tsDependencies, "De&pendencies");
    CONTROL(TTabSheet, tsDescription, "&Description");
    CONTROL(TMemoEditFrame, mmDesc);
    CONTROL(TTabSheet, tsDDL, "DD&L");
    CONTROL(TNavGroup, ngObject);

    COMMAND(aDepTree, "Dependency Tree...", "view-list-tree", {}, "Dependency Tree");
    COMMAND(aSaveDescriptionToFile, "Save Description to File...", "document-save-as", {}, "Save Description to File");
    COMMAND(aCopyDescToClipboard, "Copy Description to Clipboard", "edit-copy");
    COMMAND(aSaveDDLtoFile, "Save DDL to File...", "document-save-as", {}, "Save DDL to File");
    COMMAND(aOpenDDLinSQLEditor, "Open DDL in SQL Editor", KindIcon(ObjectKind::SqlEditor));

protected:
    // For the constructor of an editor.

    /// A further page of the form, before the common pages. Answers it, for `Lay`.
    TTabSheet* AddPropertiesPage(TTabSheet* page);
    /// A page about the existing object. `load` runs each time it is shown, and after a refresh while it is.
    TTabSheet* AddLoadedPage(TTabSheet* page, std::function<void()> load);
    /// Such a page with a list of the object's parts.
    void AddSubObjectPage(TTabSheet* page, TSubObjFrame* frame);
    /// The commands that the navigation bar offers while the page is active.
    void SetPageCommands(TTabSheet* page, const QList<QAction*>& actions);
    /// The page's links show their commands' captions in sentence case, but for quoted names.
    void SetPageCommandsInSentenceCase(TTabSheet* page) { m_sentenceCasePages.insert(page); }
    /// The link of a page command that the navigation bar names otherwise than the command's menus do.
    void SetNavCaption(QAction* action, const QString& caption) { m_navCaptions[action] = caption; }
    /// A change of any of these controls modifies the window.
    void WatchEdits(const TObjects& controls);

    /// Runs the work without its changes counting as edits.
    void WhileLoading(const std::function<void()>& work);
    /// The strip below the Object page; an empty text hides it.
    void ShowNote(const QString& text);
    void LoadActivePage();
    /// Whether leaving the object unsaved asks "Discard changes?"; by default only on a page of its properties.
    virtual bool IsPropertiesPageActive() const { return m_propertiesPages.contains(Pages->ActivePage()); }
    /// Asks "Discard changes?".
    static bool ConfirmDiscardChanges();
    /// Throws when the object is gone.
    TOraCollectionItemBase& RequireEditedObject() const;
    QString GetShortObjectName() const { return GetObjectKey().Name; }
    /// Gives the item the description, if that has been edited.
    void StoreDescription(TOraCollectionItemBase& item) const;

    /// Fills the form from the existing object.
    virtual void LoadProperties(TOraCollectionItemBase& item) = 0;
    /// The script of the form as it stands.
    virtual QString BuildNewObjectDDL() = 0;
    /// Shows and enables what depends on whether the object exists. An override calls the inherited one first.
    virtual void UpdateTabs();
    virtual bool HasDependencies() const;
    virtual bool HasSchemaSelector() const;
    /// The comment is written by the script of the owning object.
    virtual bool IsDescriptionOnOwner() const { return false; }
    virtual void LoadDescription();
    virtual void FillSchemaList();

    void RefreshContents() override;
    void DatabaseChanged() override;
    bool CanSelectObject(const TObjectKey& object) const override;
    bool CanCompile() const override { return !ReadOnly() && (IsModified() || !IsExistingObject()); }
    TPageControl* GetPageControl() const override { return Pages; }
    void FormCreate() override;
    void ObjectActionsUpdate() override;

    /// What fills a page when it is shown.
    QHash<const TTabSheet*, std::function<void()>> PageLoaders;

private:
    QString NotFoundText(const QString& name) const;
    bool SaveOwnDescription();
    void DiscardDescriptions();
    void LoadDependencies();
    void ShowDDL();
    void UpdateObjectNavGroup();
    QString ProposeFileName(const QString& suffix) const;
    void aSaveDescriptionToFileExecute();

    CONTROL(QFrame, paNote, with::Hidden);
    CONTROL(QLabel, imInfo);
    CONTROL(QLabel, laMessage, with::WordWrap);

    QList<TTabSheet*> m_propertiesPages{tsObject};
    QHash<const TTabSheet*, QList<QAction*>> m_pageCommands;
    QSet<const TTabSheet*> m_sentenceCasePages;
    QHash<const QAction*, QString> m_navCaptions;
    QList<TSubObjFrame*> m_subObjectFrames;
    TDependencyFrame* m_dependenciesFrame = nullptr;
    QString m_plainCaption;
    QString m_shownCaption;
    TBaseDDLFrame* m_ddlFrame = nullptr;
    bool m_loading = false;
};

} // namespace quillon
