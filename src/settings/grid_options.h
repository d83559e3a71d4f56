#pragma once

#include "foundation/option.h"
#include "foundation/query_modes.h"
#include "settings/normalizers.h"

namespace quillon {

QUILLON_ENUM(TcxGridShowEditButtons, gsebNever, gsebForFocusedRecord, gsebAlways);
QUILLON_ENUM(TcxGridLines, glBoth, glNone, glVertical, glHorizontal);
QUILLON_ENUM(TcxGridCardViewLayoutDirection, ldHorizontal, ldVertical);
QUILLON_ENUM(TcxSpinEditButtonsPosition, sbpHorzLeftRight, sbpHorzRight, sbpVert);
/// The columns by which an edited row is found again.
QUILLON_ENUM(TUpdateMode, upWhereAll, upWhereChanged, upWhereKeyOnly);

/// The defaults of the data grids.
class TBaseGridOptions : public TSettingsGroup {
public:
    /// The display formats; empty for the field's own. A setter also adds a new format to the list of its kind.
    QString IntFormat() const { return m_intFormat; }
    QString FloatFormat() const { return m_floatFormat; }
    QString DateTimeFormat() const { return m_dateTimeFormat; }
    QString DateFormat() const { return m_dateFormat; }
    QString TimeFormat() const { return m_timeFormat; }
    void SetIntFormat(const QString& format) { SetFormat(m_intFormat, IntFormats, format); }
    void SetFloatFormat(const QString& format) { SetFormat(m_floatFormat, FloatFormats, format); }
    void SetDateTimeFormat(const QString& format) { SetFormat(m_dateTimeFormat, DateTimeFormats, format); }
    void SetDateFormat(const QString& format) { SetFormat(m_dateFormat, DateFormats, format); }
    void SetTimeFormat(const QString& format) { SetFormat(m_timeFormat, TimeFormats, format); }

    /// Switching one of these two on switches the other off.
    bool FitWidths() const { return m_fitWidths; }
    bool SaveGridView() const { return m_saveGridView; }
    void SetFitWidths(bool value);
    void SetSaveGridView(bool value);

    static QString GetIntDisplayFormat();
    /// For 0 decimals, a format that shows those that the value has.
    static QString GetFloatDisplayFormat(int decimals);

    void AfterLoad() override;

    Option<TColor> GridColor{this, "GridColor", clWindow};
    Option<TColor> RowColor{this, "RowColor", clHighlight};
    Option<TColor> StripyColor{this, "StripyColor", clInactiveCaptionText};
    Option<QStringList> IntFormats{this, "IntFormats"};
    Option<QStringList> FloatFormats{this, "FloatFormats"};
    Option<QStringList> DateFormats{this, "DateFormats"};
    Option<QStringList> TimeFormats{this, "TimeFormats"};
    Option<QStringList> DateTimeFormats{this, "DateTimeFormats"};
    Option<bool> StripyGrid{this, "StripyGrid", false};
    Option<QString> NullText{this, "NullText", "Null"};
    Option<TColor> NullColor{this, "NullColor", clInactiveCaptionText};
    /// In characters; 0 is automatic.
    Option<int> StrFldsWidth{this, "StrFldsWidth", 0};
    /// The rows that table and view editors select, unless SelectAll is on.
    Option<int> LimitRecords{this, "LimitRecords", 1000};
    Option<bool> SelectAll{this, "SelectAll", false};
    Option<bool> UseCtrlInc{this, "UseCtrlInc", false};
    Option<bool> ImmediateEditor{this, "ImmediateEditor", false};
    Option<bool> AutoSearch{this, "AutoSearch", false};
    Option<bool> RowMultiSelect{this, "RowMultiSelect", true};
    Option<bool, AlwaysTrue> StoreResult{this, "StoreResult", true};
    Option<bool> SharedConnection{this, "SharedConnection", false};
    /// With more rows than this a grid loads only those that are visible.
    Option<int> SwitchToGridModeRecs{this, "SwitchToGridModeRecs", 3000};
    Option<bool> LoadAllRowsMode{this, "LoadAllRowsMode", true};
    Option<bool> UseTransactions{this, "UseTransactions", true};
    /// Sort and filter on the server.
    Option<bool> SQLSort{this, "SQLSort", false};
    Option<bool> SQLFilter{this, "SQLFilter", false};
    Option<bool> DontRestoreSorting{this, "DontRestoreSorting", true};
    Option<bool, AlwaysTrue> ExpandButtonsForEmptyDetails{this, "ExpandButtonsForEmptyDetails", true};
    Option<int> CellTextMaxLineCount{this, "CellTextMaxLineCount", 0};
    Option<TcxGridShowEditButtons> ShowEditButtons{this, "ShowEditButtons", TcxGridShowEditButtons::gsebNever};
    Option<bool> InvertSelect{this, "InvertSelect", true};
    Option<bool> AlwaysShowEditor{this, "AlwaysShowEditor", false};
    Option<bool> AsyncQueryExecution{this, "AsyncQueryExecution", true};
    Option<bool> GridCellHints{this, "GridCellHints", false};
    Option<bool> FocusCellOnCycle{this, "FocusCellOnCycle", false};
    Option<bool> FocusFirstCellOnNewRecord{this, "FocusFirstCellOnNewRecord", false};
    Option<bool> GoToNextCellOnEnter{this, "GoToNextCellOnEnter", false};
    Option<bool> ShowNavigatorHints{this, "ShowNavigatorHints", true};
    Option<bool> ColumnMRUItemsList{this, "ColumnMRUItemsList", true};
    Option<bool> ColumnAutoWidth{this, "ColumnAutoWidth", false};
    Option<bool> CellAutoHeight{this, "CellAutoHeight", false};
    Option<TcxGridLines> GridLines{this, "GridLines", TcxGridLines::glBoth};
    Option<int> CardWidth{this, "CardWidth", 200};
    Option<TcxGridCardViewLayoutDirection> CardLayoutDirection{this, "CardLayoutDirection",
                                                               TcxGridCardViewLayoutDirection::ldHorizontal};

    Option<bool> RootGroupByBox{this, "RootGroupByBox", true};
    Option<bool> RootIndicator{this, "RootIndicator", true};
    Option<bool> RootNavigator{this, "RootNavigator", false};
    Option<bool> RootNewItemRow{this, "RootNewItemRow", false};
    Option<bool> DetailTabsOnTop{this, "DetailTabsOnTop", true};
    Option<bool> DetailGroupByBox{this, "DetailGroupByBox", false};
    Option<bool> DetailIndicator{this, "DetailIndicator", true};
    Option<bool> DetailNavigator{this, "DetailNavigator", false};
    Option<bool> DetailNewItemRow{this, "DetailNewItemRow", false};
    Option<bool> HideDetailTabsForOne{this, "HideDetailTabsForOne", false};

    Option<bool> GridColAutoSelect{this, "GridColAutoSelect", true};
    Option<bool> GridColHideSelection{this, "GridColHideSelection", true};
    Option<double> GridColSpinInc{this, "GridColSpinInc", 1};
    Option<double> GridColSpinLargeInc{this, "GridColSpinLargeInc", 10};
    Option<TcxSpinEditButtonsPosition> GridColSpinButtonPos{this, "GridColSpinButtonPos",
                                                            TcxSpinEditButtonsPosition::sbpVert};
    Option<bool> GridColSpinFastButtons{this, "GridColSpinFastButtons", false};
    Option<bool> GridColMemoWantReturns{this, "GridColMemoWantReturns", true};
    Option<bool> GridColMemoWantTabs{this, "GridColMemoWantTabs", false};
    Option<bool> GridColMemoWordWrap{this, "GridColMemoWordWrap", true};
    Option<bool> FormColMemoWordWrap{this, "FormColMemoWordWrap", false};
    Option<bool> FormColStringWordWrap{this, "FormColStringWordWrap", false};

    Option<TUpdateMode> UpdateMode{this, "UpdateMode", TUpdateMode::upWhereAll};
    /// A large memo editor in the form view.
    Option<bool> FVBigMemo{this, "FVBigMemo", true};
    Option<int> FVMemoLines{this, "FVMemoLines", 10};
    Option<bool> ShowTextFields{this, "ShowTextFields", true};
    Option<TGetRecordsCountMode> GetRecordsCountMode{this, "GetRecordsCountMode", TGetRecordsCountMode::grcNever};
    /// The milliseconds below which a query counts as quick.
    Option<int> QuickQueryLatency{this, "QuickQueryLatency", 800};

private:
    static void SetFormat(Option<QString>& current, Option<QStringList>& offered, const QString& format);

    Option<QString> m_intFormat{this, "IntFormat"};
    Option<QString> m_floatFormat{this, "FloatFormat"};
    Option<QString> m_dateTimeFormat{this, "DateTimeFormat"};
    Option<QString> m_dateFormat{this, "DateFormat"};
    Option<QString> m_timeFormat{this, "TimeFormat"};
    Option<bool> m_fitWidths{this, "FitWidths", false};
    Option<bool> m_saveGridView{this, "SaveGridView", true};
};

class TOraGridOptions : public TBaseGridOptions {
public:
    TOraGridOptions();
};

} // namespace quillon
