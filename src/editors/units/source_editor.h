#pragma once

#include "controls/tree/tree_list.h"
#include "editors/units/compiled_object_editor.h"

namespace quillon {

/// An editor whose object is one source text. Name and schema follow the header of the text; an existing object whose
/// header is given another name stays as it is, and Compile creates that other one.
class TfmSimpleEditor : public TfmDBCompileObject {
public:
    explicit TfmSimpleEditor(QWidget* parent = nullptr);

    QString GetSourceText() const { return frmEdit->GetEditorText(); }
    void SetSourceText(const QString& text) { frmEdit->SetEditorText(text); }
    void ObjectShown(const TExplorerObject& object) override;

    CONTROL(TEditFrame, frmEdit);
    CONTROL(TStatusBar, sbStatus, EditFrameStatusPanels);
    CONTROL(TTabSheet, tsProgramRoles, "Program Roles");
    CONTROL(TTreeList, tlProgramRoles);

protected:
    /// The text of a new object, with "[Schema]" and "[Name]".
    virtual QString GetSourceTemplate() const = 0;
    /// The word before the name in the header; by default the last one of the kind's word.
    virtual QString GetKindKeyword() const;
    /// Whether units of the kind can hold roles at all.
    virtual bool TakesProgramRoles() const { return false; }
    /// These two are for an item with a `TOraSourceProperties`.
    virtual QString ReadSource(TOraCollectionItemBase& item) const;
    virtual void WriteSource(TOraCollectionItemBase& item, const QString& source) const;

    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadProperties(TOraCollectionItemBase& item) override;
    void StoreProperties(TOraCollectionItemBase& item) override;
    void ValidateForm() override;
    QString GetEnteredName() const override { return edName->text(); }
    bool NamesAnotherObject() const override;
    void UpdateTabs() override;
    void DatabaseChanged() override;

private:
    /// False when the text names nothing.
    bool FollowHeader();
    bool HasProgramRoles() const;
    /// Whether an undo has brought the text of an existing object back to its loaded or compiled state, with its roles
    /// as they were.
    bool IsUndoneToLoadedState() const;
    void FillProgramRoles();
    /// The row under the mouse, else the focused one, with the rest of the selection when it belongs to it.
    TTreeNode::List RowsUnderCursor() const;
    void SetGranted(const TTreeNode::List& rows, bool granted);

    CONTROL(QMenu, pmGrants);
    COMMAND(aGrant, "Grant", "dialog-ok-apply");
    COMMAND(aRevoke, "Revoke", "edit-delete");
    COMMAND(aGrantAll, "Grant All");
    COMMAND(aRevokeAll, "Revoke All");

    QStringList m_grantedRoles;
    /// The roles as the object was loaded or last compiled.
    QStringList m_loadedRoles;
    /// The object whose text the editor holds, so that a reload of the same one keeps the place.
    TObjectKey m_loadedObject;
};

QString FillSourceTemplate(const QString& schema, const QString& name, QString text);

} // namespace quillon
