#pragma once

// The small dialog in which the XLS pages pick a colour of the workbook's palette for a font, border, fill, note or
// chart series. GUI thread only.

#include "controls/kit.h"
#include "exportlib/xls/xls_format.h"

#include <functional>

namespace quillon {

/// The palette as a grid of swatches, 8 to a row, with their names as hints.
class TXlsPaletteBox : public QWidget {
public:
    static constexpr int CellSize = 22;
    static constexpr int Columns = 8;
    static constexpr int Rows = 5;

    explicit TXlsPaletteBox(QWidget* parent = nullptr);

    int Selected() const { return m_selected; }
    void SetSelected(int index);
    /// The cell under a point: a point right of the last column counts to the next row.
    static int IndexAt(QPoint point);
    static QString NameOf(int index);

    std::function<void()> OnDoubleClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    /// The hint names the cell under the mouse, and a shown hint changes at once when the mouse reaches another cell.
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int m_selected = 0;
    int m_hovered = -1;
};

class TfmExportXLSColorEditor : public TKeshBaseForm {
public:
    TfmExportXLSColorEditor(TxlsColor current, std::function<void()> onActivate);

    TxlsColor Selected() const { return static_cast<TxlsColor>(pbColors->Selected()); }

protected:
    void FormActivate() override;

private:
    std::function<void()> m_onActivate;

    CONTROL(TXlsPaletteBox, pbColors);
    CONTROL(QPushButton, bOk, "OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, bCancel, "Cancel", with::Result(ModalResult::Cancel));
};

/// The chosen colour, or the current one when the dialog is cancelled. The handler runs whenever the dialog becomes
/// active, so that the caller can repaint what shows the colour.
TxlsColor SelectXLSColor(TxlsColor current, std::function<void()> onActivate = {});

} // namespace quillon
