#pragma once

#include "controls/tree/tree_list.h"
#include "server/class_factory.h"
#include "shell/windows/host_window.h"

#include <QMenu>

namespace quillon {

namespace routes {

/// Opens the data export wizard for the rows of a list; `name` is proposed for the file.
inline Route<void(const TTreeList& list, TOraDatabase* database, const QString& title, const QString& name)> ExportList;

} // namespace routes

/// A host window with a list of items, whose columns the user can hide. A subclass sets the columns of `tlList` in its
/// constructor, and hides the commands that it has no use for.
class TfmBaseHostWithList : public TfmBaseHost {
public:
    explicit TfmBaseHostWithList(QWidget* parent = nullptr);

    void ReloadFormSettings() override;
    void SaveWindowState() override;

    COMMAND(aAdd, "Add", "list-add");
    COMMAND(aEdit, "Edit", "document-edit");
    COMMAND(aDelete, "Delete", "list-remove");
    COMMAND(aExportList, "Export List...", "document-export", {}, "Export List");
    /// Above the list, for a subclass's own controls.
    CONTROL(QWidget, paListOnTop);
    CONTROL(TTreeList, tlList);
    CONTROL(QMenu, pmList);
    CONTROL(QMenu, bsiColumns, "Columns");

protected:
    virtual void AddItem() {}
    virtual void EditItem() {}
    virtual void DeleteItem() {}
    virtual bool CanAdd() const { return IsHostConnected(); }
    virtual bool CanEdit() const { return IsHostConnected() && tlList->FocusedNode(); }
    virtual bool CanDelete() const { return IsHostConnected() && tlList->FocusedNode(); }
    virtual bool CanExportList() const { return tlList->Count() > 0; }
    virtual QString GetExportTitle() const;

    /// Always shown.
    virtual bool IsFixedColumn(int index) const { return index == 0; }
    /// Shown and hidden by the window, not by the user.
    virtual bool IsUnstoredColumn(int /*index*/) const { return false; }
    /// Never shown.
    virtual bool IsHiddenColumn(int /*index*/) const { return false; }
    virtual void LoadColumnWidths();
    virtual void SaveColumnWidths();

    void DisconnectHost() override;
    bool IsRefreshEnabled() const override { return IsHostConnected(); }
    void ObjectActionsUpdate() override;

private:
    QString ListKey() const;
    void FillColumnsMenu();

    /// Negative for a column that is hidden.
    QList<int> m_widths;
};

} // namespace quillon
