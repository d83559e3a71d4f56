#pragma once

// The editors of one XLS cell format: font, borders, fill and, for a field, its aggregate, with a sample cell that
// follows every edit. The format belongs to the caller; showing it writes nothing. GUI thread only.

#include "exportlib/xls/xls_format.h"
#include "foundation/event.h"
#include "transfer/export/pages/page_kit.h"

namespace quillon {

class TXlsFormatEditor : public TLocalizedFrame {
public:
    explicit TXlsFormatEditor(QWidget* parent = nullptr);

    /// Runs after each edit of the format.
    Event<> OnChanged;

    /// Null leaves the editors as they are and makes them do nothing. The field is the same object, when the format is
    /// that of a field, whose aggregate the editors then show.
    void SetFormat(TxlsFormat* format, TxlsFieldFormat* field = nullptr);
    void SetAggregateVisible(bool visible);
    /// Shows the first of its tabs, the font.
    void ShowFirstTab();
    /// Shows the format again.
    void Refresh();

private:
    struct TSide {
        QString Name;
        TxlsBorder TxlsBorders::*Border;
        QToolButton* Toggle;
        QComboBox* Style;
        TSwatchButton* Color;
    };

    QToolButton* Toggle(const QString& name, const QString& hint, const QString& icon)
    {
        return MakeToggleButton(this, name, hint, icon);
    }
    void Edit(const std::function<void(TxlsFormat&)>& edit);
    void PickColor(TxlsColor& color);
    void ToggleUnderline(TxlsFontUnderline underline);
    void ToggleHorizontal(TxlsHorizontalAlignment alignment);
    void PaintBorderItems(const TSide& side);
    void PaintPatternItems();

    TxlsFormat* m_format = nullptr;
    TxlsFieldFormat* m_field = nullptr;
    bool m_showing = false;

    CONTROL(TPageControl, pcXLSDataFormat);
    CONTROL(QComboBox, cbXLSFont);
    CONTROL(QComboBox, cbXLSFontSize, with::Editable, FontSizeItems());
    CONTROL(TSwatchButton, btnXLSFontColor, "Font Color");
    QToolButton* const btnXLSFontBold = Toggle("btnXLSFontBold", "Bold", "format-text-bold");
    QToolButton* const btnXLSFontItalic = Toggle("btnXLSFontItalic", "Italic", "format-text-italic");
    QToolButton* const btnXLSFontStrikeOut = Toggle("btnXLSFontStrikeOut", "Strike Out", "format-text-strikethrough");
    QToolButton* const btnXLSUnderlineSingle = Toggle("btnXLSUnderlineSingle", "Single", "format-text-underline");
    QToolButton* const btnXLSUnderlineSingleAccounting =
        Toggle("btnXLSUnderlineSingleAccounting", "Single Accounting", "format-text-underline-squiggle");
    QToolButton* const btnXLSUnderlineDouble = Toggle("btnXLSUnderlineDouble", "Double", "format-text-underline");
    QToolButton* const btnXLSUnderlineDoubleAccounting =
        Toggle("btnXLSUnderlineDoubleAccounting", "Double Accounting", "format-text-underline-squiggle");
    QToolButton* const btnXLSHorizontalLeft = Toggle("btnXLSHorizontalLeft", "Left", "format-justify-left");
    QToolButton* const btnXLSHorizontalCenter = Toggle("btnXLSHorizontalCenter", "Center", "format-justify-center");
    QToolButton* const btnXLSHorizontalRight = Toggle("btnXLSHorizontalRight", "Right", "format-justify-right");
    QToolButton* const btnXLSHorizontalFill = Toggle("btnXLSHorizontalFill", "Justify", "format-justify-fill");
    QToolButton* const btnXLSVerticalTop = Toggle("btnXLSVerticalTop", "Top", "align-vertical-top");
    QToolButton* const btnXLSVerticalCenter = Toggle("btnXLSVerticalCenter", "Center", "align-vertical-center");
    QToolButton* const btnXLSVerticalBottom = Toggle("btnXLSVerticalBottom", "Bottom", "align-vertical-bottom");
    std::vector<TSide> m_sides;
    CONTROL(TSwatchButton, btnXLSFillBackground, "Background Color");
    CONTROL(TSwatchButton, btnXLSFillForeground, "Foreground Color");
    CONTROL(QComboBox, cbXLSFillPattern);
    CONTROL(TRadioGroup, rgXLSAggregate, "Function", QStringList{"None", "SUM", "AVG", "MIN", "MAX"});
    CONTROL(TPaintBox, pbXLSSample);
    TTabSheet* m_aggregateTab = nullptr;
};

} // namespace quillon
