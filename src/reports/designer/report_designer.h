#pragma once

#include "controls/bars/bar_manager.h"
#include "controls/editors/property_grid.h"
#include "controls/kit.h"
#include "dataset/memory_data_set.h"
#include "reportengine/report_data.h"
#include "reports/designer/report_canvas.h"
#include "shell/windows/child_window.h"

#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>

namespace quillon {

/// The report designer, a child window: bands and objects placed by mouse on the report page, their properties in
/// the property grid, the data sets of the report with their fields, and the preview at F9. It keeps reports in
/// ".fr3" files. GUI thread.
class TfmReportDesigner final : public TfmBaseChild {
public:
    /// The data sets of the preview come from here; queries run on the session of the hook unless it has one.
    explicit TfmReportDesigner(TReportData data = {});

    CollectionKind GetObjectKind() const override { return CollectionKind::ReportDesigner; }
    /// Binds a copy of the rows, which the designer keeps, under the name.
    void BindCopy(const QString& name, TDataSet& rows);

    TReport& Report() { return *m_report; }
    /// Shows this report, which no file holds yet.
    void SetReport(TReport report);
    /// Makes it the report editor of a report that another window keeps, against the database: no files, and OK or
    /// Cancel, after which the caller takes `Report()` or leaves it.
    void EditReport(TOraDatabase* database, TReport report);
    bool IsEditing() const { return m_editing; }
    const QString& FileName() const { return m_fileName; }
    /// Since it was opened, saved or begun.
    bool IsModified() const;
    /// Refuses an older report and a file that is no report, and then keeps the report and file it had; shows what was
    /// left out of one that opens.
    void OpenFile(const QString& fileName);
    void SaveFile(const QString& fileName);
    /// A new band of the kind chosen in the list, below the others.
    void AddBand(TBandKind kind);
    /// A query of the report's data page, selected for its properties. It takes the first database component.
    void AddQuery();
    /// A database component for the active registered database; the report keeps its name and login, no password.
    void AddDatabase();

    CONTROL(TReportCanvas, Canvas);
    CONTROL(TPropertyGrid, pgProperties);
    CONTROL(QTreeWidget, tvData);

private:
    void ObjectActionsUpdate() override;
    bool FormCloseQuery() override;
    bool GetModifiedState() const override { return IsModified(); }
    TBarManager* GetBarManager() const override { return bm; }
    /// Something may have changed.
    void Touched() { m_modified.reset(); }
    /// Asks whether to save a modified report; false when the user cancels or the saving does not happen.
    bool ConfirmLeave();
    void UpdateCaption() override;
    void ShowReport();
    /// Where the engine keeps its settings for the report: the window's own place, or the bound database's.
    QString EngineSettingsKey() const;
    void ListDataSets();
    void ShowProperties();
    void ApplyProperty(const QString& name, const QString& value);
    QStringList FieldsOf(const TReportDataSet& dataSet);
    TReportDataSet* SelectedDataSet();
    TReportPage& DataPage();
    void Preview();
    bool Save(bool asNew);
    /// The master query of a report that the create-report wizard made, in the query builder.
    void EditMasterQuery();

    std::shared_ptr<TReport> m_report = std::make_shared<TReport>();
    TReportData m_data;
    QString m_fileName;
    /// The report as it was when it was last opened, saved or begun.
    QByteArray m_unchanged;
    mutable std::optional<bool> m_modified;
    std::vector<std::unique_ptr<TMemoryDataSet>> m_copies;
    bool m_showingDataSet = false;
    bool m_editing = false;
    TOraDatabase* m_editDatabase = nullptr;

    CONTROL(TBarManager, bm);
    CONTROL(QScrollArea, sbCanvas);
    CONTROL(QSplitter, spMain);
    CONTROL(QSplitter, spLeft);
    CONTROL(QComboBox, cbBandKind);
    COMMAND(aNew, "New Report", "document-new", "Ctrl+N");
    COMMAND(aOpen, "Open Report", "document-open", "Ctrl+O");
    COMMAND(aSave, "Save Report", "document-save", "Ctrl+S");
    COMMAND(aSaveAs, "Save Report As", "document-save-as");
    COMMAND(aAddBand, "Add Band", "list-add");
    COMMAND(aInsertText, "Insert Text", "insert-text");
    COMMAND(aInsertLine, "Insert Line", "draw-line");
    COMMAND(aInsertPicture, "Insert Picture", "insert-image");
    COMMAND(aInsertRichText, "Insert Rich Text", "format-text-bold");
    COMMAND(aAddDatabase, "Add Database", "network-server-database", {}, "Oracle Database");
    COMMAND(aAddQuery, "Add Query", "db-view+new", {}, "Oracle Query");
    COMMAND(aDelete, "Delete", "edit-delete", "Del");
    COMMAND(aPreview, "Preview", "document-preview", "F9");
    COMMAND(aQueryEdit, "Edit Query", "db-query");
    COMMAND(aEditOk, "OK", "dialog-ok-apply");
    COMMAND(aEditCancel, "Cancel", "dialog-cancel");
    COMMAND(aDesignerHelp, "Designer Help", "help-contents");
    QMenu* m_fileMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
};

/// Edits the report in the report editor against the database; true when the user kept the changes, which are then in
/// the report. Otherwise the report is as it was.
bool EditReportModal(TOraDatabase* database, TReport& report);

} // namespace quillon
