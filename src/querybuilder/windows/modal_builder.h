#pragma once

// The query builder as a dialog: other windows (the view editors, the grid-level dialog, the reports) hand it a
// database and an SQL text and take back the query the user accepted. The object list beside the diagram lists the
// database's tables and views. GUI thread.

#include "querybuilder/frame/query_builder_frame.h"
#include "querybuilder/windows/object_list.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

class TfmOraModalSQLBuilder : public TfmDialog {
public:
    TfmOraModalSQLBuilder();
    ~TfmOraModalSQLBuilder() override;

    /// True on OK, or on Yes to "Save changes?"; the text is then the builder's query.
    bool Execute(TOraDatabase& database, QString& sql);
    /// Shows the text, in the builder when it can read it, and lists the database's objects.
    void Bind(TOraDatabase& database, const QString& sql);

    TOraQueryBuilderFrame& Frame() const { return *frmBuilder; }
    TObjectListController& ObjectList() const { return *m_objectList; }

    CONTROL(TOraQueryBuilderFrame, frmBuilder);
    CONTROL(TTreeList, tlObjects);
    CONTROL(QMenu, pmView);
    CONTROL(TSplitter, spObjectPanelSplitter);
    CONTROL(QToolButton, bClearQuery, with::Hint("Clear query"));
    CONTROL(QToolButton, bRunQuery, with::Hint("Execute query"));
    CONTROL(QToolButton, bLoadQuery, with::Hint("Load query"));
    CONTROL(QToolButton, bSaveQuery, with::Hint("Save query"));
    CONTROL(QToolButton, bCancel, with::Hint("Cancel execution"));
    CONTROL(TOkCancelFrame, OkCancelFrame);

protected:
    QString GetPlacementSection() const override { return "ModalSQLBuilder"; }
    bool FormCloseQuery() override;
    void FormClose(CloseAction& action) override;
    void FormDestroy() override;

private:
    void SetButtonsIdle(bool idle);
    void ActivateEditUnlessShown();

    std::unique_ptr<TObjectListController> m_objectList;
    TOraDatabase* m_database = nullptr;
    QString m_initialSQL;
};

/// Runs the modal builder on the text; true, with the text replaced, when the user accepted a query.
bool ExecuteModalSQLBuilder(TOraDatabase& database, QString& sql);
/// The same, where a table named without its owner is looked for last in `alternativeSchema`.
bool ExecuteOraModalSQLBuilder(TOraDatabase& database, QString& sql, const QString& alternativeSchema);

} // namespace quillon
