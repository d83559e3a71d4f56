#pragma once

#include "metadata/extract/ora_extract.h"
#include "server/object_key.h"
#include "shell/wizards/wizard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QValidator>

namespace quillon {

class TEditFrame;
class TOraCollectionBase;

/// A row of the details page: a sub-object of the table that the copy may keep, under a new name.
struct TDuplicateDetail {
    enum class Group { Indexes, Keys, ForeignKeys, Checks, Triggers };
    Group Kind;
    QString Name;
    QString NewName;
};

/// The sub-objects of a table that its copy can keep: indexes that back no key, keys, foreign keys, checks other
/// than NOT NULL, and triggers, each proposed with "_NEW" after its name.
std::vector<TDuplicateDetail> DuplicateDetailsOf(TOraCollectionItemBase& table);

/// A name for a copy that is free in the collection: the name with the suffix, and then with the first number from 1
/// that makes it free.
QString MakeUniqueObjectName(TOraCollectionBase& collection, const QString& name, const QString& schema);

/// The Duplicate Object wizard: the source database, the object, the target database, schema and name, the sub-objects
/// of a table that come along, and the definition, which the user may edit and then runs on the target. Modal; GUI
/// thread.
class TfmOraDuplicateWizard : public TfmWizard {
public:
    explicit TfmOraDuplicateWizard(QWidget* parent = nullptr);

    /// Preselects the source, and the object when it is given; the wizard then opens on the name page.
    void Preselect(TOraDatabase* source, TOraDatabase* target, const TObjectKey& object = {});
    /// Set when the definition ran without error.
    bool Succeeded = false;
    TOraDatabase* SourceDatabase() const;
    TOraDatabase* TargetDatabase() const;
    /// What the definition is built from.
    TDuplicateRequest Request() const;
    /// After a successful run: shows the new object in the explorer, and opens it when asked.
    void AfterDuplicate();

    CONTROL(QLabel, laSourceDB, "&Source database");
    CONTROL(QComboBox, cbSourceDB);

    CONTROL(TTabSheet, tsSourceObjects);
    CONTROL(QLabel, laObjects, "&Objects");
    CONTROL(QComboBox, cbObjects);
    CONTROL(QLabel, laSchemas, "&Schema");
    CONTROL(QComboBox, ccbSchemas);
    CONTROL(QLabel, tpObjType, " Tables");
    CONTROL(QListWidget, lvDupl);
    COMMAND(bbIcons, "Icons");
    COMMAND(bbList, "List");

    CONTROL(TTabSheet, tsNewObjectParam);
    CONTROL(QLabel, laTargetDB, "&Target database");
    CONTROL(QComboBox, cbTargetDB);
    CONTROL(QLabel, laNameSpace, "New object name&space");
    CONTROL(QComboBox, cbNameSpace);
    CONTROL(QLabel, laName, "&New object name");
    CONTROL(QLineEdit, edName);
    CONTROL(QGroupBox, cgTableOptions, " Table options ");
    CONTROL(QCheckBox, chCopyData, "Copy &data");
    CONTROL(QCheckBox, chIncludeGrants, "Include &grants");

    CONTROL(TTabSheet, tsObjectDetails);
    CONTROL(QTreeWidget, tlDetails);

    CONTROL(QCheckBox, cbCloseWizard, "Close the Wizard after duplicating");
    CONTROL(QCheckBox, cbOpenObject, "Open object when finished");
    CONTROL(QLabel, tpObjectDefinition, "New object definition");
    TEditFrame* const EditFrame;

protected:
    bool CanGoNext() const;
    void aNextExecute() override;
    void aReadyExecute() override;
    void BaseActionsUpdate() override;

private:
    QString GetPlacementSection() const override { return "DuplicateWizard"; }
    ObjectKind ChosenKind() const;
    QString ChosenSchema() const;
    QString TargetSchema() const;
    bool NameExists(const QString& name) const;
    void FillKinds();
    void FillObjects();
    void FillSchemas(QComboBox& combo, TOraDatabase* database, const QString& first);
    void LeaveObjectsPage();
    void TargetChanged();
    void ProposeNewName();
    void FillDetails();
    void DetailChanged(QTreeWidgetItem* item, int column);
    void BuildDefinition();
    /// Shows the objects as large icons or as a list, and keeps the choice for the next time.
    void SetIconView(bool icons);

    TObjectKey m_source;
    /// A redo log group is named by its number.
    QValidator* m_digitsOnly;
    bool m_definitionStale = true;
    bool m_detailsChanged = false;
    bool m_detailsUpdating = false;
};

/// Runs the wizard on the object, or from its first page without one, and answers whether it made the copy.
bool DuplicateObjectTo(TOraDatabase* source, TOraDatabase* target, const TObjectKey& object);

/// Installs the Duplicate commands of the explorer and the main window, and the copy of a node dropped onto another
/// database.
void RegisterDuplicateWizard();

} // namespace quillon
