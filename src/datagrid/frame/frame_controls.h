/*
 * Declares the widgets and commands that a data frame consists of, without saying what the
 * commands do. The constructor arranges the widgets into pages and bars and marks some commands as
 * FocusOnly; IsFocusShortcutAction then reports that mark for a given action. Other classes reach
 * the members directly, as the form view does when it puts two of the commands into the context
 * menus of its editors.
 */
#pragma once

#include "controls/bars/bar_manager.h"
#include "controls/kit.h"
#include "controls/panels/page_control.h"
#include "controls/panels/status_bar.h"
#include "datagrid/grid/navigator.h"
#include "datagrid/grid/panes.h"
#include "shell/forms/base_form.h"

#include <QScrollArea>

namespace quillon {

/// The controls and commands of a data frame. Its parts give them their behaviour; hosts may put the commands on their
/// own bars.
class TDataFrameControls : public TBaseFrame {
public:
    enum StatusPanel { RecordsPanel, ModifiedPanel, ReadOnlyPanel, FilterPanel, TimePanel };

    // The constructor uses these members without creating them, so each must exist before its body
    // runs.
    CONTROL(QWidget, paClient);
    CONTROL(TPageControl, Pages);
    CONTROL(TTabSheet, tsGrid, "&Grid View");
    CONTROL(TTabSheet, tsForm, "For&m View");
    CONTROL(TTabSheet, tsPrint, "P&rint Data");
    CONTROL(TTabSheet, tsBlobView, "&Blob View");
    CONTROL(TDataGrid, dgData);
    CONTROL(QScrollArea, paForm);
    CONTROL(TStatusBar, stData, QList<int>{170, 90, 90, 120, 120, 0});
    /// Holds the toolbars.
    CONTROL(QWidget, dcData);
    CONTROL(TBar, DataBar);
    CONTROL(TBar, LimitBar);
    CONTROL(TGridNavigator, Navigator);
    CONTROL(QLineEdit, FindEdit);
    CONTROL(TSpinEdit, RecordLimitEdit);

    COMMAND(aExportData, "&Export Data...", "document-export", "Ctrl+E");
    COMMAND(aExportAsInsert, "Export as &SQL Script...", "text-x-script");
    COMMAND(aImportData, "&Import Data...", "document-import", "Ctrl+I");
    COMMAND(aSetToNull, "Set To &NULL", "edit-clear", "Ctrl+Shift+0");
    COMMAND(aSetToEmptyString, "Set To Empty &String");
    COMMAND(aSetToNow, "Set To No&w");
    COMMAND(aSetToGUID, "Set to New &GUID");
    COMMAND(aEditBlob, "Edit &BLOB...", "document-edit", "Ctrl+B");
    COMMAND(aSaveBlob, "Save BLOB to File...", "document-save-as");
    COMMAND(aLoadBlob, "Load BLOB from File...", "document-open");
    COMMAND(aQFilterEquals, "= Value", {}, "Ctrl+Q");
    COMMAND(aQFilterNotEquals, "<> Value");
    COMMAND(aQFilterSmaller, "< Value");
    COMMAND(aQFilterGreater, "> Value");
    COMMAND(aQFilterSmallerEquals, "<= Value");
    COMMAND(aQFilterGreaterEquals, ">= Value");
    COMMAND(aDisableFilter, "Disable Filter");
    COMMAND(aClearSorting, "Clear Sorting");
    COMMAND(aCopy, "Copy Cell", "edit-copy", "Ctrl+Ins");
    COMMAND(aPaste, "Paste Cell", "edit-paste", "Shift+Ins");
    COMMAND(aCopyAll, "Copy All &Records", {}, "Ctrl+Shift+C");
    COMMAND(aCopySelected, "Copy &Selected Records");
    COMMAND(aPasteRecs, "Paste Records", {}, "Ctrl+Shift+V");
    // Separate from aCopy and aPaste, though the captions are the same: these two sit in the
    // context menus of the form's editors and have no shortcut of their own, so they do not
    // compete with the keys of the grid commands.
    COMMAND(aCopyFormView, "Copy Cell", "edit-copy");
    COMMAND(aPasteFormView, "Paste Cell", "edit-paste");
    COMMAND(aAddLevel, "&Add Grid Level...", "list-add", {}, "Add Level");
    COMMAND(aDeleteLevel, "&Delete Grid Level", "list-remove", {}, "Delete Current Level");
    COMMAND(aSummary, "Column S&ummary...");
    COMMAND(aBestFit, "Fit Columns &Widths", "zoom-fit-width", "Ctrl+Alt+W");
    COMMAND(aProperties, "&Properties...", "configure");
    COMMAND(aExpandAll, "E&xpand All");
    COMMAND(aCollapseAll, "C&ollapse All");
    COMMAND(aNextTab, "Next Tab", {}, "Ctrl+Alt+N");
    COMMAND(aPrevTab, "Previous Tab", {}, "Ctrl+Alt+P");
    // The four paging commands have no caption, only an icon and a descriptive text.
    COMMAND(aLimitFirst, {}, "go-top", {}, "First page");
    COMMAND(aLimitPrev, {}, "go-up", {}, "Previous page");
    COMMAND(aLimitNext, {}, "go-down", {}, "Next page");
    COMMAND(aLimitLast, {}, "go-bottom", {}, "Last page");
    COMMAND(aReopenData, "Reopen Data", "view-refresh");

protected:
    // Protected, so that only a derived frame can be created, one that adds the behaviour.
    explicit TDataFrameControls(QWidget* parent);

    void SetupHelpContext() override;
    // Answers from the flag that the constructor sets; a new command whose shortcut should work
    // only inside the frame must be added to the list there.
    bool IsFocusShortcutAction(const TAction& action) const override { return action.FocusOnly; }
};

} // namespace quillon
