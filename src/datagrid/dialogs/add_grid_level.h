#pragma once

#include "controls/editors/tree_combo_box.h"
#include "controls/tree/tree_list.h"
#include "datagrid/dialogs/level_queries.h"
#include "server/class_factory.h"
#include "shell/wizards/wizard.h"
#include "sqleditor/frames/edit_frame.h"

#include <QMenu>

namespace quillon {

namespace routes {
/// The query builder as a dialog on a text; true, with the text replaced, when the user accepts.
inline Route<bool(TOraDatabase& database, QString& sql)> BuildLevelQuery;
} // namespace routes

/// Asks for a detail level: its master, its table or query, the columns that link the two, and how it is shown.
class TfmOraAddGridLevel : public TfmWizard {
public:
    /// `master` is preselected. Run sets it, and the definition.
    TfmOraAddGridLevel(TBaseDataFrame& frame, TGridLevel*& master, TLevelDefinition& definition);

protected:
    void UpdateBackAction() override;
    void aNextExecute() override;
    void aReadyExecute() override;

private:
    void LayPages();
    void AddLevelNodes(const TGridLevel& parent, TTreeNode& node);
    TGridLevel& Master() const;
    bool FromQuery() const { return rgSource->ItemIndex() == 1; }
    bool ByForeignKeys() const { return chByForeignKeys->isEnabled() && chByForeignKeys->isChecked(); }
    QString GetDetailTableName() const;
    /// Checks the page that is left and fills the next one; false stays.
    bool LeavePage(const TTabSheet* page);
    void FillTableList();
    void FillFieldLists(const QString& detailSQL);
    void FillForeignKeyMenu();
    void AddLink(const QString& masterField, const QString& detailField);
    void ShowForeignKeyLinks(const TForeignKeyLinks& key);
    TLevelDefinition Links() const;

    TBaseDataFrame& m_frame;
    TOraDatabase& m_database;
    TGridLevel*& m_master;
    TLevelDefinition& m_definition;

    CONTROL(TTabSheet, tsTable);
    CONTROL(TTabSheet, tsQuery);
    CONTROL(TTabSheet, tsBindFields);
    CONTROL(TTabSheet, tsParQuery);
    CONTROL(TTreeComboBox, peMasterLevel);
    CONTROL(TRadioGroup, rgSource, "Source of new level data", QStringList{"Table", "Query"});
    CONTROL(TImageComboBox, cbDetailTableSchema);
    CONTROL(TImageComboBox, cbDetailTable);
    CONTROL(QCheckBox, chByForeignKeys, "Show tables related by foreign keys only");
    CONTROL(TEditFrame, frmEdit);
    CONTROL(QPushButton, buQueryBuilder, "Query Builder...");
    CONTROL(TTreeList, tlMasterFields);
    CONTROL(TTreeList, tlDetailFields);
    CONTROL(QPushButton, buAdd, "Add");
    CONTROL(QPushButton, buRemove, "Remove");
    CONTROL(QPushButton, buFromFK, "From Foreign Key...", with::Hint("Get Fields from Foreign Key"));
    CONTROL(QMenu, pmForeignKeys);
    CONTROL(TTreeList, tlLinks);
    CONTROL(TEditFrame, frmEdit2);
    CONTROL(QLineEdit, edLevelCapt);
    CONTROL(TRadioGroup, rgLevelType, "Level type", QStringList{"Table view", "Card view"});
};

} // namespace quillon
