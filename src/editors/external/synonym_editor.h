#pragma once

#include "controls/editors/combo_boxes.h"
#include "editors/framework/object_editor.h"
#include "metadata/synonyms/synonym.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace quillon {

/// Creates or changes a synonym, private or public, of an object here or behind a database link.
class TfmSynonymView : public TObjectEditor<TOraSynonym> {
public:
    TfmSynonymView();

    /// Names the object that the new synonym is to stand for.
    void SetTarget(const TObjectKey& target, bool isPublic);

    CONTROL(QCheckBox, cbPublicSynonym, "P&ublic synonym");
    CONTROL(TImageComboBox, cbObjSchema);
    CONTROL(QLineEdit, edObject);
    CONTROL(QPushButton, btSelect, "Select object");
    CONTROL(TImageComboBox, cbDBLink);

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void AfterObjectApplied(TOraCollectionItemBase& item) override;
    void LoadItem(TOraSynonym& synonym) override;
    void StoreItem(TOraSynonym& synonym) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    bool CanRename() const override { return false; }
    bool CanHaveSynonym() const override { return false; }

    QString TargetOwner() const;
    void PublicClicked();
    void SchemaChanged();
    void LinkChanged();
    void SelectTarget();

    /// The schema of a window that was opened for a new synonym, until the user has been told where it went.
    QString m_openedSchema;
};

} // namespace quillon
