#pragma once

#include "controls/editors/combo_boxes.h"
#include "controls/panels/page_control.h"
#include "metadata/views/view_draft.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"
#include "sqleditor/frames/ddl_frame.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon {

class TOraDatabase;

/// The schema, name, columns, query and options of a view that is to be created, and its DDL.
class TfrmOraCreateView : public TLocalizedFrame {
public:
    explicit TfrmOraCreateView(QWidget* parent = nullptr);

    void SetDatabase(TOraDatabase* database);
    /// SCHEMA.NAME; a name without a schema is in the user's.
    QString GetViewName() const;
    void SetViewName(const QString& name);
    /// The first free name that begins with the name part of `name`, in its schema.
    void SetInitialName(const QString& name);
    QString GetSchemaName() const { return cbSchema->currentText(); }
    /// Shows what is wrong, on its page.
    bool ValidateView();
    /// Runs CREATE VIEW through the compile dialog. False after a failure, which has been shown, or a cancel.
    bool CreateView();
    bool HasName() const { return !edView->text().trimmed().isEmpty(); }

    CONTROL(TPageControl, pcViewInfo);
    CONTROL(TTabSheet, tsView, "View");
    CONTROL(TTabSheet, tsDDL, "DDL");
    CONTROL(TImageComboBox, cbSchema);
    CONTROL(QLineEdit, edView);
    CONTROL(QLineEdit, edFields);
    CONTROL(TEditFrame, frmDef);
    CONTROL(QCheckBox, chForce, "&Force");
    CONTROL(QCheckBox, chCheckOption, "&With check option");
    CONTROL(QCheckBox, chReadOnly, "&Read only");
    CONTROL(QLineEdit, edConsName, with::Disabled);
    CONTROL(TDDLFrame, frmDDL);

private:
    /// The view as the form describes it; m_database is set.
    TNewViewDraft Draft() const;
    void FillSchemas();
    void SchemaChosen();
    void ShowDDL();

    TOraDatabase* m_database = nullptr;
    QString m_defaultName;
};

/// The modal dialog in which the diagram creates a view.
class TfmOraNewViewModal : public TfmDialog {
public:
    TfmOraNewViewModal();

    /// True when the view was created; `name` is then its SCHEMA.NAME.
    bool Execute(TOraDatabase& database, QString& name);

    CONTROL(TfrmOraCreateView, frmView);
    CONTROL(QPushButton, bQBuilder, with::Image("tools-wizard"), with::Hint("Build subquery with Query Builder"));
    CONTROL(TOkCancelFrame, frmOkCancel);
    COMMAND(aReady, "&OK");

protected:
    QString GetPlacementSection() const override { return "CreateView"; }
    bool FormCloseQuery() override;

    void UpdateCaption() override;

private:
    void EditWithQueryBuilder();

    TOraDatabase* m_database = nullptr;
};

/// Creates a view in a dialog; `name` proposes SCHEMA.NAME and receives that of the new view. The explorer shows it.
bool ShowNewViewDialog(TOraDatabase& database, QString& name);

} // namespace quillon
