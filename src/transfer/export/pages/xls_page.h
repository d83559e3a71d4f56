#pragma once

// The option page of the XLS export: a cell format for each exported field, for each kind of special row and for each
// strip style; the files that keep strip styles; and the sheet's page settings. The field and row formats are copies
// that `StoreFormats` writes back; the strip styles are edited in place. GUI thread only.

#include "controls/editors/button_edit.h"
#include "controls/tree/tree_list.h"
#include "exportlib/xls/xls_export.h"
#include "transfer/export/pages/xls_extensions_page.h"
#include "transfer/export/pages/xls_format_editor.h"

namespace quillon {

class TExportXLSPage : public TLocalizedFrame {
public:
    /// The background is kept by the engine, not by the writer.
    TExportXLSPage(TZundel4XLS& writer, TBoundValue pageBackground, QWidget* parent = nullptr);

    /// Fills the three lists and the page settings from the writer.
    void LoadControls();
    /// Writes the edited field and row formats into the writer; a field's format goes to the field of its name.
    void StoreFormats();

    /// The first tab, with the field formats on it (the row formats when there are no fields), and the font tab of the
    /// editors, which show the focused format of that list.
    void ShowFirstTabs();
    /// The control of the active tab takes the focus: the active format list, the extensions tree or the page header.
    void FocusList();
    void FillXLSFieldsList();
    void FillXLSOptionsList();
    void FillXLSStylesList();
    /// The list of the active tab of the format lists.
    TTreeList* GetActiveXLSFormatList() const;
    /// The format that the editors change; null when nothing is focused.
    TxlsFormat* GetEditedXLSFormat() const;
    /// Gives every hyperlink of the sheet the format of the HYPERLINK row.
    void ApplyHyperlinkFormatToAll();

    void AddStyle();
    void DeleteStyle();
    void MoveStyle(int step);
    void LoadStyleFile(const QString& fileName);
    void SaveStyleFile(const QString& fileName) const;
    void ResetItem();
    void ResetAll();

    TXlsFormatEditor* Editor() const { return frXLSFormat; }
    /// The hyperlinks, notes, charts, extra cells and merged ranges of the sheet.
    TExportXLSExtensionsPage* Extensions() const { return m_extensions; }

private:
    void FocusChanged();
    void ResetNode(TTreeNode& node);
    void RenumberStyles();
    bool IsEditingHyperlinkFormat() const;

    TZundel4XLS& m_writer;
    bool m_loading = false;

    CONTROL(TPageControl, pcXLS);
    CONTROL(TPageControl, pcXLSFormats);
    CONTROL(TTreeList, lstXLSFields);
    CONTROL(TTreeList, lstXLSOptions);
    CONTROL(TTreeList, lstXLSStyles);
    CONTROL(QToolButton, tbtAddXLSStyle, with::Image("list-add"), with::Hint("Add style"));
    CONTROL(QToolButton, tbtDelXLSStyle, with::Image("list-remove"), with::Hint("Remove style"));
    CONTROL(QToolButton, tbtUpXLSStyle, with::Image("go-up"), with::Hint("Move style up"));
    CONTROL(QToolButton, tbtDownXLSStyle, with::Image("go-down"), with::Hint("Move style down"));
    CONTROL(QToolButton, tbtLoadXLSStyle, with::Image("document-open"), with::Hint("Load styles"));
    CONTROL(QToolButton, tbtSaveXLSStyle, with::Image("document-save"), with::Hint("Save styles"));
    CONTROL(TRadioGroup, rgXLSStripStyle, " Strip style ", QStringList{"None", "Col", "Row"});
    CONTROL(TXlsFormatEditor, frXLSFormat);
    CONTROL(QPushButton, sbuXLSResetItem, "Reset Item");
    CONTROL(QPushButton, sbuXLSResetAll, "Reset All");
    CONTROL(QWidget, paXLSEditors);
    TExportXLSExtensionsPage* m_extensions;

    CONTROL(QLineEdit, edXLSPageHeader);
    CONTROL(QLineEdit, edXLSPageFooter);
    CONTROL(QLineEdit, edXLSSheetTitle);
    CONTROL(TFileNameEdit, edXLSPageBackground);
    CONTROL(QCheckBox, chXLSAutoCalcColWidth, "Calculate column width automatically");
};

} // namespace quillon
