#pragma once

// The extras of an XLS sheet: hyperlinks, cell notes, charts with their series, extra cells and merged ranges, as a
// tree beside the editors of the focused one. The items belong to the writer and are edited in place. GUI thread only.

#include "controls/editors/button_edit.h"
#include "controls/tree/tree_list.h"
#include "exportlib/xls/xls_export.h"
#include "transfer/export/pages/xls_format_editor.h"

#include <QSlider>

namespace quillon {

class TExportXLSExtensionsPage : public TLocalizedFrame {
public:
    /// The kinds of node, which are also their pictures' numbers.
    enum NodeKind { kHyperlink = 3, kNote = 4, kChart = 5, kSeries = 6, kCell = 7, kMergedCells = 8 };

    explicit TExportXLSExtensionsPage(TZundel4XLS& writer, QWidget* parent = nullptr);

    /// Offers charts, whose series take their values from these columns; without it the tree has no charts.
    void SetChartColumns(const QStringList& columns);
    /// Rebuilds the tree from the writer.
    void FillXLSExtensionsTree();
    TTreeList* Tree() const { return tlXLSExtensions; }
    TTreeNode* Root(NodeKind kind) const;

    void AddExtension();
    void DeleteExtension();
    /// The format of the focused extra cell, which the cell's format editors change.
    TxlsFormat* GetEditedXLSFormat() const;

private:
    template <class T>
    T* Make(const QString& name, auto&&... args)
    {
        return MakeControl<T>(this, name, std::forward<decltype(args)>(args)...);
    }
    /// A box for a whole number, stored at the width of its property, at each change or when it is left.
    QLineEdit* NumberEdit(int kind, const QString& name, int mask, int fallback, bool whenLeft,
                          std::function<void(int)> store, std::function<int()> load);
    void LayHyperlinks();
    void LayNotes();
    void LayCharts();
    void LaySeries();
    void LayCells();
    void LayMergedCells();
    void ChangeNode();
    void ShowNode();
    bool CanEdit() const { return !m_showing && !IsLocalizing() && Kind() != 0 && HasItem(); }
    int Kind() const;
    bool HasItem() const;
    TTreeNode* AddNode(TTreeNode* parent, const QString& caption, NodeKind kind);

    TxlsHyperlink* Hyperlink() const;
    TxlsNote* Note() const;
    TxlsChart* Chart() const;
    TxlsChartSeries* Series() const;
    TxlsCell* Cell() const;
    TxlsMergedCells* MergedCells() const;
    void UpdateNoteGradient();
    void UpdateChartEnabling();
    void UpdateSeriesEnabling();
    void UpdateCellEnabling();

    TZundel4XLS& m_writer;
    std::optional<QStringList> m_chartColumns;
    bool m_showing = false;
    /// What fills the editors of a kind from the focused item.
    std::vector<std::pair<int, std::function<void()>>> m_loaders;

    CONTROL(QToolButton, tbtAddXLSExtension, with::Image("list-add"), with::Hint("Add Extension"));
    CONTROL(QToolButton, tbtDelXLSExtension, with::Image("list-remove"), with::Hint("Delete Extension"));
    CONTROL(TTreeList, tlXLSExtensions);
    CONTROL(TPageControl, pcXLSExtensions);
    TTabSheet* tshXLSHyperlinks = nullptr;
    TTabSheet* tshXLSNotes = nullptr;
    TTabSheet* tshXLSCharts = nullptr;
    TTabSheet* tshXLSSeries = nullptr;
    TTabSheet* tshXLSCells = nullptr;
    TTabSheet* tshXLSMergedCells = nullptr;

    CONTROL(TRadioGroup, rgXLSHyperlinkStyle, "Style", QStringList{"URL", "Local file"});
    CONTROL(QLineEdit, edXLSHyperlinkTitle);
    CONTROL(TButtonEdit, edXLSHyperlinkTarget);

    CONTROL(QPlainTextEdit, mmXLSNoteLines);
    CONTROL(QComboBox, cbXLSNoteFont);
    CONTROL(QComboBox, cbXLSNoteFontSize, with::Editable, FontSizeItems());
    CONTROL(TSwatchButton, btnXLSNoteFontColor, "Font color");
    QList<QToolButton*> m_noteStyle, m_noteUnderline, m_noteHorizontal, m_noteVertical;
    CONTROL(TRadioGroup, rgXLSNoteOrientation, "Orientation",
            QStringList{"No rotation", "Top to bottom", "Counter clock wise", "Clock wise"});
    CONTROL(QRadioButton, rbXLSNoteFillSolid, "Solid");
    CONTROL(QRadioButton, rbXLSNoteFillGradient, "Gradient");
    QList<QRadioButton*> m_gradients;
    CONTROL(TSwatchButton, btnXLSNoteBackgroundColor, "Background color");
    CONTROL(TSwatchButton, btnXLSNoteForegroundColor, "Foreground color");
    CONTROL(QSlider, trXLSNoteTransparency, Qt::Horizontal);
    CONTROL(QLabel, laXLSNoteTransparency);

    CONTROL(QLineEdit, edXLSChartTitle);
    CONTROL(QComboBox, cbXLSChartStyle,
            QStringList{"Column", "Column 3D", "Bar", "Bar 3D", "Line", "Line Mark", "Line 3D", "Pie", "Pie 3D", "Area",
                        "Area 3D", "Surface", "Surface 3D", "Radar", "Radar Area"});
    CONTROL(TRadioGroup, rgXLSChartLegendPosition, "Legend", QStringList{"Bottom", "Corner", "Top", "Right", "Left"});
    CONTROL(QCheckBox, chXLSChartShowLegend, "Show legend");
    CONTROL(QCheckBox, chXLSChartAutoColor, "Auto color");
    CONTROL(QRadioButton, rbXLSChartAutoPosition, "Auto");
    CONTROL(QRadioButton, rbXLSChartCustomPosition, "Custom");
    CONTROL(TRadioGroup, rgXLSChartPlacement, "Placement", QStringList{"Bottom", "Right"});
    QList<QLineEdit*> m_autoPosition, m_customPosition;
    CONTROL(QRadioButton, rbXLSChartCategoryLabelColumn, "Column");
    CONTROL(QRadioButton, rbXLSChartCategoryLabelCustom, "Custom");
    CONTROL(QComboBox, cbXLSChartCategoryLabelColumn);
    QList<QLineEdit*> m_categoryRange;

    CONTROL(QLineEdit, edXLSSeriesTitle);
    CONTROL(TSwatchButton, btnXLSSeriesColor, "Color");
    CONTROL(QRadioButton, rbXLSSeriesColumn, "Column");
    CONTROL(QRadioButton, rbXLSSeriesCustom, "Custom");
    CONTROL(QComboBox, cbXLSSeriesColumn);
    QList<QLineEdit*> m_seriesRange;

    CONTROL(TPageControl, pcXLSCells);
    CONTROL(QComboBox, cbXLSCellType, QStringList{"Boolean", "DateTime", "Numeric", "String"});
    CONTROL(QLineEdit, edXLSCellValue);
    CONTROL(QLineEdit, edXLSCellDateTimeFormat);
    CONTROL(QLineEdit, edXLSCellNumericFormat);
    CONTROL(TXlsFormatEditor, frXLSCellFormat);
};

} // namespace quillon
