// The pages of the environment options below "Grid".

#include "options/environment/environment_dialog.h"

namespace quillon {

// Controls made through New are tied to their option on creation; the two layout radio buttons
// come from MakeControl without one, so the Bind call near the end ties them. The enabling rules
// come last, when the controls they join exist.
void TfmOraOptions::AddGridPage()
{
    // Kept in a variable because the layout and the enabling rule for the line count both need it.
    auto* autoHeight = New.Check("chCellAutoHeight", "Cell auto-height", Grid.CellAutoHeight);
    auto* maxLines = New.Spin("seCellMaxLines", 0, NoLimit, Grid.CellTextMaxLineCount);
    maxLines->setToolTip("0 is no limit");
    auto* saveLayout = MakeControl<QRadioButton>(this, "rbSaveLayout", "Save and restore layout");
    auto* fitWidths = MakeControl<QRadioButton>(this, "rbFitWidths", "Autofit column widths");
    // The box says the opposite of the option: it is checked when DontRestoreSorting is false, and
    // checking it stores false.
    auto* sorting =
        New.Check("chRestoreSorting", "Restore sorting (except SQL sort)", Inverted(Grid.DontRestoreSorting));
    // Root and detail levels offer the same four boxes, so one helper builds both. The prefix
    // keeps the control names apart: "chRoot" gives chRootGroupBy, "chDetail" gives
    // chDetailGroupBy. The options are taken by reference so that the boxes are bound to the
    // settings themselves.
    const auto level = [this](const QString& name, Option<bool>& groupBy, Option<bool>& indicator,
                              Option<bool>& navigator, Option<bool>& newItemRow) {
        return Column{New.Check(name + "GroupBy", "Show \"Group By\" box", groupBy),
                      New.Check(name + "Indicator", "Show indicator", indicator),
                      New.Check(name + "Navigator", "Show navigator", navigator),
                      New.Check(name + "NewItemRow", "Show \"New Item Row\"", newItemRow)};
    };
    // Grid.Init() covers the options of the grid group, including those shown on the other grid
    // pages, which pass no reset of their own. The print data choice belongs to Tools.Reports, so
    // it has to be reset separately.
    const auto reset = [this] {
        Grid.Init();
        Tools.Reports.DontSavePrintDataOpts.Reset();
    };
    Lay(AddOptionsPage("tsGrid", "Grid", 6001, "table", 11116, reset),
        Column{
            Form{
                {New.Check("chImmediateEditor", "Show editor immediately", Grid.ImmediateEditor),
                 New.Check("chColumnAutoWidth", "Column auto-width", Grid.ColumnAutoWidth)},
                {New.Check("chAlwaysShowEditor", "Always show editor", Grid.AlwaysShowEditor),
                 New.Check("chStripyGrid", "Striped &grids", Grid.StripyGrid)},
                {New.Check("chAutoSearch", "Enable auto-search in grid", Grid.AutoSearch),
                 New.Check("chInvertSelect", "Invert selection", Grid.InvertSelect)},
                {New.Check("chRowMultiSelect", "Row multi-selection", Grid.RowMultiSelect)},
            },
            autoHeight,
            Indented{Row{"Cell max line count", maxLines}},
            Group{"Grid layout preference", Column{saveLayout, Indented{sorting}, fitWidths}},
            Row{Group{"Root level options", level("chRoot", Grid.RootGroupByBox, Grid.RootIndicator, Grid.RootNavigator,
                                                  Grid.RootNewItemRow)},
                Group{"Detail level options",
                      Column{level("chDetail", Grid.DetailGroupByBox, Grid.DetailIndicator, Grid.DetailNavigator,
                                   Grid.DetailNewItemRow),
                             New.Check("chHideDetailTabs", "Hide tabs for single detail", Grid.HideDetailTabsForOne)}}},
        });
    // The pair is handled as one index, 0 for saving the layout and 1 for fitting the widths.
    // SaveGridView alone decides what is shown on loading: when it is false, the second button is
    // selected, whatever the width setting says.
    Bind({saveLayout, fitWidths}, {[this] { return Grid.SaveGridView() ? 0 : 1; },
                                   [this](int index) {
                                       // Both settings are written from the one index, so they end
                                       // up as opposites: index 0 passes false here and true to
                                       // SetSaveGridView, index 1 the reverse.
                                       Grid.SetFitWidths(index == 1);
                                       Grid.SetSaveGridView(index == 0);
                                   }});
    // The line limit has a meaning only for cells that size themselves, so it follows the
    // auto-height box.
    EnableWhen(maxLines, autoHeight);
    // Sorting is restored as part of a saved layout, so the box is of no use while the widths are
    // fitted instead.
    EnableWhen(sorting, saveLayout);
}

// The order of creation differs from the order on screen: the asynchronous box is made before the
// connection box but laid out indented below it. Keep the two orders apart when moving lines here.
void TfmOraOptions::AddDataOptionsPage()
{
    using enum TGetRecordsCountMode;
    // Bound first, so that it is stored while the option that it reads still has its old value.
    auto* async = New.Check("chAsyncExecution", "Asynchronous query execution",
                            {[this] { return Grid.AsyncQueryExecution && !Grid.SharedConnection; },
                             [this](bool on) { Grid.AsyncQueryExecution = on; }});
    // Checked means that SharedConnection is false. The getter of the asynchronous box reads the
    // same option: with AsyncQueryExecution and SharedConnection both true, that box loads
    // unchecked.
    auto* separate =
        New.Check("chSeparateConnections", "Use separate connections for each data view within a database *",
                  Inverted(Grid.SharedConnection));
    // Neither radio button has an option of its own; they are bound as a pair after the layout,
    // because together they express the single option SelectAll.
    auto* selectAll = MakeControl<QRadioButton>(this, "rbSelectAll", "Select all records from a table *");
    auto* selectOnly = MakeControl<QRadioButton>(this, "rbSelectOnly", "Select only");
    // The range starts at 1, since having no limit is expressed by the other radio button and not
    // by a zero.
    auto* limit = New.Spin("seLimitRecords", 1, NoLimit, Grid.LimitRecords);
    auto* records = MakeControl<QLabel>(this, "laRecords", "records *");
    // Captions and values are matched by position: index 0 is grcAlways, 1 is grcNever and 2 is
    // grcSometimes. A change of order has to be made in both lists, and in the rule for the
    // latency below, which tests for index 2.
    auto* counting = New.Radio("rgRecordsCount", "Default records count retrieving mode",
                               {"Always retrieve", "Never retrieve", "Retrieve for quick queries"},
                               OneOf(Grid.GetRecordsCountMode, {grcAlways, grcNever, grcSometimes}));
    auto* latency = New.Spin("seQuickQueryLatency", 10, 100000, Grid.QuickQueryLatency);
    // The arrows move in steps of 10, which suits a range that runs from 10 to 100000
    // milliseconds.
    latency->Increment = 10;
    Lay(AddOptionsPage("tsDataOptions", "Data Options", 6100, "db-database", 1111601),
        Column{
            Group{"Limit options in table and view editors",
                  Column{selectAll, Row{selectOnly, limit, records, Stretch{}}}},
            separate,
            Indented{async},
            New.Check("chClientSort", "Perform data sorting on client in data view *", Inverted(Grid.SQLSort)),
            New.Check("chClientFilter", "Perform data filtration on client in data view *", Inverted(Grid.SQLFilter)),
            Row{New.Radio("rgGridMode", "Default grid mode", {"Load all rows *", "Load visible rows *"},
                          FirstIsTrue(Grid.LoadAllRowsMode)),
                counting},
            Form{{"Load visible rows mode if records more than *",
                  New.Spin("seSwitchToGridMode", 1, NoLimit, Grid.SwitchToGridModeRecs)},
                 {"String fields width (chars)", New.Spin("seStrFldsWidth", 0, 5000, Grid.StrFldsWidth)},
                 {"Quick query latency", Row{latency, "msec", Stretch{}}}},
            Note{"Note: Changing the options marked with the asterisk (*) symbol does not influence the way data are "
                 "viewed in currently opened windows. These options are used as default values for Data Options "
                 "parameters for newly registered databases. To change the options for registered databases please use "
                 "Database Registration Info dialog."},
        });
    // The first button of the pair stands for true, so the order in this list matters: selectAll
    // shows SelectAll as true, selectOnly shows it as false.
    Bind({selectAll, selectOnly}, FirstIsTrue(Grid.SelectAll));
    // The label is disabled along with the number, so that the whole phrase "Select only ...
    // records" looks inactive.
    EnableWhen({limit, records}, selectOnly);
    EnableWhen(async, separate);
    // Index 2 is "Retrieve for quick queries", the one mode in which a latency is needed. The
    // lambda copies the pointer, because it is called after this method has returned.
    EnableWhen(latency, [counting] { return counting->ItemIndex() == 2; });
    // A click copies the new state to the dependent box: checking separate connections also checks
    // asynchronous execution, and unchecking clears it, so no disabled box is left checked.
    // Afterwards the user can still uncheck the asynchronous box alone.
    WhenClicked(separate, [=] { async->setChecked(separate->isChecked()); });
}

void TfmOraOptions::AddPrintDataPage()
{
    // No enumerators are listed here, so the position of a caption is what ties it to a member of
    // TPrintDataOptions. Inserting or moving a caption would shift the meaning of those after it.
    // The set is read and written as a whole through the two accessors.
    auto* saved = New.Checks("cgPrintData", "Save/restore following print data properties",
                             {"Card view representation", "Detail view representation", "Expanding", "Formatting",
                              "Level options", "\"On every page\" options", "Pagination", "Preview options",
                              "Image options (refinements)", "Selection options", "Report size options",
                              "Showing grid elements", "Page number format", "Page settings", "Report title"},
                             {[this] { return Tools.Reports.GetSavePrintDataOpts(); },
                              [this](TPrintDataOptions options) { Tools.Reports.SetSavePrintDataOpts(options); }});
    // Splits the fifteen boxes into two columns to keep the page low.
    saved->SetColumns(2);
    Lay(AddOptionsPage("tsPrintData", "Print Data", 6200, "document-print", 1111602), Column{saved});
}

void TfmOraOptions::AddFormatsPage()
{
    using G = TBaseGridOptions;
    // These formats are reached through getters and setters instead of Option fields, so the
    // helper takes pointers to member functions. Both are captured by value, as the binding is
    // used after the helper has returned.
    const auto format = [this](const char* name, const QStringList& offered, QString (G::*get)() const,
                               void (G::*set)(const QString&)) {
        // The parentheses around Grid.*get are required, because a call binds more tightly than
        // the .* operator.
        return New.EditCombo(
            name, offered,
            {[this, get] { return (Grid.*get)(); }, [this, set](const QString& text) { (Grid.*set)(text); }});
    };
    // The doubled ampersand stands for a literal one; a single ampersand marks a mnemonic, as in
    // "Striped &grids".
    Lay(AddOptionsPage("tsFormats", "Color && Formats", 6300, "color-management", 1111603),
        Column{
            Group{"Display formats",
                  Form{
                      {"Integer fields", format("cbIntFormat", Grid.IntFormats, &G::IntFormat, &G::SetIntFormat)},
                      {"Float fields", format("cbFloatFormat", Grid.FloatFormats, &G::FloatFormat, &G::SetFloatFormat)},
                      {"Datetime fields",
                       format("cbDateTimeFormat", Grid.DateTimeFormats, &G::DateTimeFormat, &G::SetDateTimeFormat)},
                      {"Date fields", format("cbDateFormat", Grid.DateFormats, &G::DateFormat, &G::SetDateFormat)},
                      {"Time fields", format("cbTimeFormat", Grid.TimeFormats, &G::TimeFormat, &G::SetTimeFormat)},
                  }},
            Row{Group{"Colors", Form{{"Grid", New.Color("ccGridColor", Grid.GridColor)},
                                     {"Row", New.Color("ccRowColor", Grid.RowColor)},
                                     {"Strip", New.Color("ccStripColor", Grid.StripyColor)}}},
                Group{"NULL values", Form{{"Text", New.Edit("edNullText", Grid.NullText)},
                                          {"Font color", New.Color("ccNullColor", Grid.NullColor)}}}},
        });
}

// The grid lines show one enumeration as two boxes. Read as a mask, no box is 0 and gives glNone,
// Horizontal is 1 and gives glHorizontal, Vertical is 2 and gives glVertical, and both are 3 and
// give glBoth. The cell button and card layout choices pass their option without a value list, so
// their captions have to follow the order of the option's own values.
void TfmOraOptions::AddAdvancedPage()
{
    using enum TcxGridLines;
    auto* bigMemo = New.Check("chBigMemo", "Large memo editor", Grid.FVBigMemo);
    auto* memoLines = New.Spin("seMemoLines", 2, 1000, Grid.FVMemoLines);
    Lay(AddOptionsPage("tsAdvanced", "Advanced", 6400, "configure", 1111604),
        Column{
            Form{
                {New.Check("chCellHints", "Cell hints for clipped text", Grid.GridCellHints),
                 New.Check("chNextCellOnEnter", "Next cell on pressing Enter", Grid.GoToNextCellOnEnter)},
                {New.Check("chFocusOnCycle", "Focus cell on cycle", Grid.FocusCellOnCycle),
                 New.Check("chNavigatorHints", "Show navigator hints", Grid.ShowNavigatorHints)},
                {New.Check("chFocusFirstCell", "Focus first cell on new record", Grid.FocusFirstCellOnNewRecord),
                 New.Check("chColumnMRU", "MRU list in column filter", Grid.ColumnMRUItemsList)},
            },
            Row{New.Radio("rgCellButtons", "Show cell buttons",
                          {"On cell editor activation", "For focused record", "Always"}, Grid.ShowEditButtons),
                // The values stand in the order of the two boxes' masks.
                New.Checks("cgGridLines", "Grid lines", {"Horizontal", "Vertical"},
                           OneOf(Grid.GridLines, {glNone, glHorizontal, glVertical, glBoth}))},
            Row{New.Radio("rgCardLayout", "Card layout direction", {"Horizontal", "Vertical"},
                          Grid.CardLayoutDirection),
                New.Radio("rgDetailTabs", "Detail tabs position", {"Top", "Left"}, FirstIsTrue(Grid.DetailTabsOnTop))},
            Row{"Card width", New.Spin("seCardWidth", 50, 3000, Grid.CardWidth)},
            Group{"Form view",
                  Column{Row{bigMemo, Gap{}, "Number of lines", memoLines, Stretch{}},
                         New.Check("chFormMemoWrap", "Word wrap in memo editor", Grid.FormColMemoWordWrap),
                         New.Check("chFormStringWrap", "Word wrap in string editor", Grid.FormColStringWordWrap)}},
        });
    // The number of lines applies to the large memo editor, so it can be edited only while that
    // editor is chosen.
    EnableWhen(memoLines, bigMemo);
}

void TfmOraOptions::AddColumnsPage()
{
    using enum TcxSpinEditButtonsPosition;
    // Two bindings here are easy to misread. "Popup memo editors" is the inverse of
    // ShowTextFields, so checking it stores false. The button positions are matched by place in
    // the list: index 1, "Horizontal / left and right", is sbpHorzLeftRight.
    Lay(AddOptionsPage("tsColumnOptions", "Column Options", 6502, "edit-table-insert-column-right", 1111605),
        Column{
            New.Check("chAutoSelect", "Auto-select text", Grid.GridColAutoSelect),
            New.Check("chHideSelection", "Hide selection on losing focus", Grid.GridColHideSelection),
            Group{"Memo editor",
                  Column{New.Check("chWantReturns", "Inserting Return characters", Grid.GridColMemoWantReturns),
                         New.Check("chWantTabs", "Inserting Tab characters", Grid.GridColMemoWantTabs),
                         New.Check("chGridMemoWrap", "Word wrap in grid", Grid.GridColMemoWordWrap),
                         New.Check("chPopupMemo", "Popup memo editors", Inverted(Grid.ShowTextFields))}},
            Group{"Spin editor",
                  Column{New.Check("chUseCtrlInc", "Use Ctrl+Up instead of Up to increase value", Grid.UseCtrlInc),
                         New.Check("chFastButtons", "Show large increment buttons", Grid.GridColSpinFastButtons),
                         Row{"Increment", New.Spin("seSpinInc", 1, 1000, Grid.GridColSpinInc), Gap{}, "Large increment",
                             New.Spin("seSpinLargeInc", 1, 10000, Grid.GridColSpinLargeInc)}}},
            New.Radio("rgSpinButtons", "Spin editor buttons' position",
                      {"Vertical", "Horizontal / left and right", "Horizontal / right"},
                      OneOf(Grid.GridColSpinButtonPos, {sbpVert, sbpHorzLeftRight, sbpHorzRight})),
        });
}

} // namespace quillon
