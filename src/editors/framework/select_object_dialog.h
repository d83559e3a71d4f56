#pragma once

#include "controls/editors/combo_boxes.h"
#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "server/explorer_object.h"
#include "shell/dialogs/dialog.h"

#include <QListView>

namespace quillon {

class TObjectNamesModel;

/// Lets the user pick an object of a database by kind and schema. The next one opens on the same kind and schema.
class TfmOraSelDBObject : public TfmDialog {
public:
    /// Without `kinds` it offers the usual ones.
    TfmOraSelDBObject(TOraDatabase& database, const QList<ObjectKind>& kinds = {});

    /// The kind None stands for the one that was used last.
    void SelectKindAndName(const QString& name, ObjectKind kind);
    void SelectSchema(const QString& schema);
    void SetMultiSelect();
    /// Offers no kind whose objects belong to another object, such as indexes and triggers.
    void HideSubObjectKinds();
    ObjectKind GetSelectedKind() const;
    QList<TExplorerObject> GetSelection() const;

private:
    QString GetPlacementSection() const override { return "SelectObject"; }
    void FormDestroy() override;
    void FillSchemaList();
    void FillKindTree(const QList<ObjectKind>& kinds);
    void tlObjectFocusedNodeChanged();
    void ShowKindObjects();
    void ApplyViewStyle();

    CONTROL(TSplitter, spMiddle);
    CONTROL(TTreeList, tlObject);
    CONTROL(QWidget, paObjects);
    CONTROL(QLabel, laObjType);
    CONTROL(TImageComboBox, cbSchema);
    CONTROL(QToolButton, bbIcons, with::Image("view-list-icons"), with::Hint("Icons"));
    CONTROL(QListView, lvObj);
    CONTROL(TOkCancelFrame, frmOkCancel);

    Handle<TOraDatabase> m_database;
    TObjectNamesModel* m_objects;
};

bool IsSelectableKind(ObjectKind kind);

/// What a selection starts with.
struct TObjectChoice {
    QString Name{};
    ObjectKind Kind = ObjectKind::None;
    QString Schema{};
    /// The only kinds to offer.
    QList<ObjectKind> Kinds{};
    /// For a caller that knows no sub-objects.
    bool HideSubObjects = false;
};

/// Nothing without a database, or when the user cancels.
std::optional<TExplorerObject> SelectDBObject(TOraDatabase* database, const TObjectChoice& start = {});
QList<TExplorerObject> SelectDBObjects(TOraDatabase& database);

} // namespace quillon
