/*
 * Builds the tabs for font, borders, fill and aggregate and ties their controls to a TxlsFormat
 * that the caller owns. A change by the user goes through Edit, which writes it into the format,
 * repaints the sample and raises OnChanged. Refresh goes the other way and sets m_showing, so that
 * the handlers drop the signals its own setters cause. Colours go through PickColor instead, and
 * the aggregate is written straight to the field. Format and field are kept as plain pointers, so
 * the owner has to call SetFormat again before either is moved or destroyed.
 */
#include "transfer/export/pages/xls_format_editor.h"

#include "controls/icons.h"
#include "transfer/export/pages/xls_color_dialog.h"

#include <QPainter>
#include <QScopedValueRollback>

namespace quillon {
namespace {

using enum TxlsFontStyle;

constexpr QSize LineSampleSize(56, 12);
constexpr QSize TileSampleSize(56, 16);

QColor ColorOf(TxlsColor color)
{
    return XlsPaletteColor(color).ToQColor();
}

QIcon LineIcon(TxlsBorderStyle style, const QColor& color)
{
    QPixmap picture = ScaledPicture(LineSampleSize);
    // The item's own text says "None".
    if (style != TxlsBorderStyle::bstNone) {
        QPainter painter(&picture);
        painter.setPen(color);
        DrawBorderStyleSample(painter, style, QRect(QPoint(), LineSampleSize));
    }
    return picture;
}

// Works on a copy of the fill in which just the pattern is exchanged, so the tile shows the
// pattern in the format's own colours and the format stays as it is.
QIcon TileIcon(TxlsPattern pattern, const TxlsFill& fill)
{
    QPixmap picture = ScaledPicture(TileSampleSize);
    QPainter painter(&picture);
    const QRect tile(QPoint(), TileSampleSize);
    TxlsFill sample = fill;
    sample.Pattern = pattern;
    sample.PaintSample(painter, tile);
    painter.setPen(Qt::black);
    // An outline one pixel wide falls on the far side of the rectangle's right and bottom edges.
    // Shrinking 56 by 16 to 55 by 15 puts those lines on column 55 and row 15, still inside the
    // picture.
    painter.drawRect(tile.adjusted(0, 0, -1, -1));
    if (pattern == TxlsPattern::ptNone) {
        // Covers what PaintSample left, but starts one pixel in on each side, so the outline drawn
        // before survives around the word.
        painter.fillRect(tile.adjusted(1, 1, -1, -1), Qt::white);
        painter.drawText(tile, Qt::AlignCenter, Tr("None"));
    }
    return picture;
}

} // namespace

TXlsFormatEditor::TXlsFormatEditor(QWidget* parent) : TLocalizedFrame(parent)
{
    SetUpFontNameBox(cbXLSFont);
    for (const auto& [name, border] : {std::pair{"Top", &TxlsBorders::Top},
                                       {"Bottom", &TxlsBorders::Bottom},
                                       {"Left", &TxlsBorders::Left},
                                       {"Right", &TxlsBorders::Right}}) {
        // The side's name is part of the control names and of the icon: "Top" gives
        // btnXLSBorderTop, cbXLSBorderTop, btnXLSBorderTopColor and format-border-set-top.
        const QString side(name);
        TSide each{side, border, Toggle("btnXLSBorder" + side, side + " Border", "format-border-set-" + side.toLower()),
                   MakeControl<QComboBox>(this, "cbXLSBorder" + side),
                   MakeControl<TSwatchButton>(this, "btnXLSBorder" + side + "Color", side + " Border Color")};
        each.Style->setIconSize(LineSampleSize);
        Localizer.Exclude(each.Style);
        // The position of a caption is cast to TxlsBorderStyle and back, so the order here has to
        // be that of the enumeration, with "None" at 0. A new style needs its caption at the
        // matching place.
        each.Style->addItems({Tr("None"), Tr("Thin"), Tr("Medium"), Tr("Dashed"), Tr("Dotted"), Tr("Thick"),
                              Tr("Double"), Tr("Hair"), Tr("Medium dashed"), Tr("Dash dot"), Tr("Medium dash dot"),
                              Tr("Dash dot dot"), Tr("Medium dash dot dot"), Tr("Slanted dash dot")});
        m_sides.push_back(each);
    }
    cbXLSFillPattern->setIconSize(TileSampleSize);
    Localizer.Exclude(cbXLSFillPattern);
    // The items have no text; PaintPatternItems gives them their pictures once there is a format.
    // The index is the pattern's number, and the loop includes ptThinThinSpots, so a pattern added
    // after that one would get no item.
    for (int pattern = 0; pattern <= static_cast<int>(TxlsPattern::ptThinThinSpots); ++pattern)
        cbXLSFillPattern->addItem(QString());
    pbXLSSample->setMinimumHeight(56);
    pbXLSSample->OnPaint = [this](QPainter& painter, const QRect& box) {
        if (m_format)
            m_format->PaintSample(painter, box);
    };

    Lay(pcXLSDataFormat->AddPage("tsXLSFont", "&Font"),
        Column{Form{{"Font", Grow{cbXLSFont}, "Size", cbXLSFontSize}},
               Row{btnXLSFontColor, Gap{}, btnXLSFontBold, btnXLSFontItalic, btnXLSFontStrikeOut, Stretch{}},
               Row{"Underline", btnXLSUnderlineSingle, btnXLSUnderlineSingleAccounting, btnXLSUnderlineDouble,
                   btnXLSUnderlineDoubleAccounting, Stretch{}},
               Row{"Alignment", btnXLSHorizontalLeft, btnXLSHorizontalCenter, btnXLSHorizontalRight,
                   btnXLSHorizontalFill, Gap{}, btnXLSVerticalTop, btnXLSVerticalCenter, btnXLSVerticalBottom,
                   Stretch{}},
               Stretch{}});
    std::vector<Form::Cells> borderRows;
    for (const TSide& side : m_sides)
        borderRows.push_back({side.Toggle, Grow{side.Style}, side.Color});
    Lay(pcXLSDataFormat->AddPage("tsXLSBorders", "&Borders"), Column{Form(borderRows), Stretch{}});
    Lay(pcXLSDataFormat->AddPage("tsXLSFill", "F&ill"),
        Column{Row{btnXLSFillBackground, btnXLSFillForeground, Stretch{}}, Form{{"Pattern", cbXLSFillPattern}},
               Stretch{}});
    m_aggregateTab = pcXLSDataFormat->AddPage("tsXLSAggregate", "&Aggregate");
    Lay(m_aggregateTab, Column{rgXLSAggregate, Stretch{}});
    Lay(this, Column{Grow{pcXLSDataFormat}, pbXLSSample});

    When(cbXLSFont, &QComboBox::currentTextChanged,
         [this](const QString& name) { Edit([&](TxlsFormat& format) { format.Font.Name = name; }); });
    When(cbXLSFontSize, &QComboBox::currentTextChanged, [this](const QString& size) {
        Edit([&](TxlsFormat& format) { format.Font.Size = NumberOrDefault(size, 10); });
    });
    WhenClicked(btnXLSFontColor, [this] {
        if (m_format)
            PickColor(m_format->Font.Color);
    });
    // These three are independent flags in one set, so they can be combined. They listen to
    // toggled, which setChecked raises too, hence the check of m_showing in Edit.
    for (const auto& [button, style] :
         {std::pair{btnXLSFontBold, xfsBold}, {btnXLSFontItalic, xfsItalic}, {btnXLSFontStrikeOut, xfsStrikeOut}})
        When(button, &QAbstractButton::toggled,
             [this, style](bool on) { Edit([&](TxlsFormat& format) { format.Font.Style.Set(style, on); }); });
    using enum TxlsFontUnderline;
    // The four exclude one another through the format, not through a button group: the handler
    // changes the stored value and Refresh then sets all four buttons from it.
    for (const auto& [button, underline] : {std::pair{btnXLSUnderlineSingle, fulSingle},
                                            {btnXLSUnderlineSingleAccounting, fulSingleAccounting},
                                            {btnXLSUnderlineDouble, fulDouble},
                                            {btnXLSUnderlineDoubleAccounting, fulDoubleAccounting}})
        WhenClicked(button, [this, underline] { ToggleUnderline(underline); });
    using enum TxlsHorizontalAlignment;
    for (const auto& [button, alignment] : {std::pair{btnXLSHorizontalLeft, halLeft},
                                            {btnXLSHorizontalCenter, halCenter},
                                            {btnXLSHorizontalRight, halRight},
                                            {btnXLSHorizontalFill, halFill}})
        WhenClicked(button, [this, alignment] { ToggleHorizontal(alignment); });
    using enum TxlsVerticalAlignment;
    for (const auto& [button, alignment] :
         {std::pair{btnXLSVerticalTop, valTop}, {btnXLSVerticalCenter, valCenter}, {btnXLSVerticalBottom, valBottom}})
        WhenClicked(button, [this, alignment] {
            Edit([&](TxlsFormat& format) { format.Alignment.Vertical = alignment; });
            // Clicking the button that is already down releases it although the stored alignment
            // stays the same, so the buttons are set from the format again.
            Refresh(); // one of the three is always down
        });
    for (const TSide& side : m_sides) {
        WhenClicked(side.Toggle, [this, side] {
            if (!m_format)
                return;
            // The click has already flipped the button when this runs. With style 0 it is now
            // down, so off is false and style 1, Thin, is chosen. With style 5, Thick, it is now
            // up, so the style goes back to 0. Setting the index runs the handler below, which
            // does the writing.
            const bool off = !side.Toggle->isChecked() || side.Style->currentIndex() > 0;
            side.Style->setCurrentIndex(off ? 0 : 1);
            Refresh();
        });
        When(side.Style, &QComboBox::currentIndexChanged, [this, side](int index) {
            if (index < 0)
                return;
            Edit(
                [&](TxlsFormat& format) { (format.Borders.*side.Border).Style = static_cast<TxlsBorderStyle>(index); });
            // Keeps the button in step when the style is picked from the list. setChecked does not
            // emit clicked, so the handler above is not run again. During Refresh the button is
            // set there.
            if (!m_showing)
                side.Toggle->setChecked(index > 0);
        });
        WhenClicked(side.Color, [this, side] {
            if (m_format)
                PickColor((m_format->Borders.*side.Border).Color);
        });
    }
    WhenClicked(btnXLSFillBackground, [this] {
        if (!m_format)
            return;
        PickColor(m_format->Fill.Background);
        // A colour behind "no pattern" would not count as a fill, so the pattern becomes solid:
        // white with ptNone, then red picked, ends as red with ptSolid. OnChanged then runs a
        // second time, after the one in PickColor.
        if (m_format->Fill.Background != TxlsColor::clrWhite && m_format->Fill.Pattern == TxlsPattern::ptNone) {
            m_format->Fill.Pattern = TxlsPattern::ptSolid;
            Refresh();
            OnChanged();
        }
    });
    WhenClicked(btnXLSFillForeground, [this] {
        if (m_format)
            PickColor(m_format->Fill.Foreground);
    });
    When(cbXLSFillPattern, &QComboBox::currentIndexChanged, [this](int index) {
        if (index < 0)
            return;
        bool whitened = false;
        Edit([&](TxlsFormat& format) {
            format.Fill.Pattern = static_cast<TxlsPattern>(index);
            // The reverse of the step in the background button's handler: choosing pattern 0 on a
            // red background also makes the background white. The flag stays false when Edit
            // refuses the change, and then nothing has to be shown again.
            whitened = index == 0 && format.Fill.Background != TxlsColor::clrWhite;
            if (whitened)
                format.Fill.Background = TxlsColor::clrWhite;
        });
        if (whitened)
            Refresh();
    });
    WhenChanged(rgXLSAggregate, [this] {
        // The aggregate is part of the field and not of TxlsFormat, so this goes past Edit and has
        // to test m_showing itself. An index of -1 means no choice and must not be cast.
        if (m_showing || !m_field || rgXLSAggregate->ItemIndex() < 0)
            return;
        m_field->Aggregate = static_cast<TxlsAggregate>(rgXLSAggregate->ItemIndex());
        OnChanged();
    });
    EnableWhen({pcXLSDataFormat}, [this] { return m_format != nullptr; });
}

// Both pointers are held until the next call. Showing the new format does not raise OnChanged, so
// a caller can switch formats without setting off its own reaction to edits.
void TXlsFormatEditor::SetFormat(TxlsFormat* format, TxlsFieldFormat* field)
{
    m_format = format;
    m_field = field;
    Refresh();
}

void TXlsFormatEditor::SetAggregateVisible(bool visible)
{
    m_aggregateTab->SetTabVisible(visible);
}

void TXlsFormatEditor::ShowFirstTab()
{
    pcXLSDataFormat->SetActivePage(pcXLSDataFormat->Page(0));
}

void TXlsFormatEditor::Refresh()
{
    // The rollback restores the former value rather than false, so a nested Refresh does not let
    // signals through too early.
    const QScopedValueRollback showing(m_showing, true);
    if (m_format) {
        const TxlsFormat& format = *m_format;
        ShowFontName(cbXLSFont, format.Font.Name);
        // Sets the text instead of choosing an item, so a size that is not in the list is shown as
        // well.
        cbXLSFontSize->setEditText(QString::number(format.Font.Size));
        btnXLSFontBold->setChecked(format.Font.Style.Contains(xfsBold));
        btnXLSFontItalic->setChecked(format.Font.Style.Contains(xfsItalic));
        btnXLSFontStrikeOut->setChecked(format.Font.Style.Contains(xfsStrikeOut));
        using enum TxlsFontUnderline;
        btnXLSUnderlineSingle->setChecked(format.Font.Underline == fulSingle);
        btnXLSUnderlineSingleAccounting->setChecked(format.Font.Underline == fulSingleAccounting);
        btnXLSUnderlineDouble->setChecked(format.Font.Underline == fulDouble);
        btnXLSUnderlineDoubleAccounting->setChecked(format.Font.Underline == fulDoubleAccounting);
        using enum TxlsHorizontalAlignment;
        btnXLSHorizontalLeft->setChecked(format.Alignment.Horizontal == halLeft);
        btnXLSHorizontalCenter->setChecked(format.Alignment.Horizontal == halCenter);
        btnXLSHorizontalRight->setChecked(format.Alignment.Horizontal == halRight);
        btnXLSHorizontalFill->setChecked(format.Alignment.Horizontal == halFill);
        using enum TxlsVerticalAlignment;
        btnXLSVerticalTop->setChecked(format.Alignment.Vertical == valTop);
        btnXLSVerticalCenter->setChecked(format.Alignment.Vertical == valCenter);
        btnXLSVerticalBottom->setChecked(format.Alignment.Vertical == valBottom);
        for (const TSide& side : m_sides) {
            const TxlsBorder& border = format.Borders.*side.Border;
            side.Toggle->setChecked(border.Style != TxlsBorderStyle::bstNone);
            side.Style->setCurrentIndex(static_cast<int>(border.Style));
            side.Color->SetColor(XlsPaletteColor(border.Color));
            // The line pictures are drawn in the border's colour, so another format needs new ones
            // even when the style is the same.
            PaintBorderItems(side);
        }
        btnXLSFontColor->SetColor(XlsPaletteColor(format.Font.Color));
        btnXLSFillBackground->SetColor(XlsPaletteColor(format.Fill.Background));
        btnXLSFillForeground->SetColor(XlsPaletteColor(format.Fill.Foreground));
        cbXLSFillPattern->setCurrentIndex(static_cast<int>(format.Fill.Pattern));
        PaintPatternItems();
        // Without a field, or with the tab hidden, nothing is selected. The tab's visibility is
        // read at this moment, so SetAggregateVisible has to come before SetFormat.
        rgXLSAggregate->SetItemIndex(m_field && m_aggregateTab->TabVisible() ? static_cast<int>(m_field->Aggregate)
                                                                             : -1);
    }
    pbXLSSample->update();
}

void TXlsFormatEditor::Edit(const std::function<void(TxlsFormat&)>& edit)
{
    // Signals also come from Refresh and while captions are being translated; neither is an edit
    // by the user, and letting them through would write control contents back into the format. The
    // controls are not refreshed here, so callers that change more than their own control call
    // Refresh afterwards.
    if (m_showing || !m_format || IsLocalizing())
        return;
    edit(*m_format);
    pbXLSSample->update();
    OnChanged();
}

void TXlsFormatEditor::PickColor(TxlsColor& color)
{
    // The colour is a reference into the format, which must therefore stay in place until the
    // dialog returns. The callback redraws the icons, since they are finished pictures that keep
    // the palette colours they were painted with.
    const TxlsColor chosen = SelectXLSColor(color, [this] {
        for (const TSide& side : m_sides)
            PaintBorderItems(side);
        PaintPatternItems();
    });
    // Picking the same colour again counts as no edit, so OnChanged stays silent.
    if (chosen == color)
        return;
    color = chosen;
    Refresh();
    OnChanged();
}

void TXlsFormatEditor::ToggleUnderline(TxlsFontUnderline underline)
{
    Edit([&](TxlsFormat& format) {
        // A second click takes the underline away: fulSingle stored and Single clicked gives
        // fulNone, while Double clicked gives fulDouble.
        format.Font.Underline = format.Font.Underline == underline ? TxlsFontUnderline::fulNone : underline;
    });
    Refresh();
}

void TXlsFormatEditor::ToggleHorizontal(TxlsHorizontalAlignment alignment)
{
    Edit([&](TxlsFormat& format) {
        // halGeneral has no button of its own, so after a second click on the same alignment all
        // four are up.
        format.Alignment.Horizontal =
            format.Alignment.Horizontal == alignment ? TxlsHorizontalAlignment::halGeneral : alignment;
    });
    Refresh();
}

void TXlsFormatEditor::PaintBorderItems(const TSide& side)
{
    if (!m_format)
        return;
    const QColor color = ColorOf((m_format->Borders.*side.Border).Color);
    for (int style = 0; style < side.Style->count(); ++style)
        side.Style->setItemIcon(style, LineIcon(static_cast<TxlsBorderStyle>(style), color));
}

void TXlsFormatEditor::PaintPatternItems()
{
    if (!m_format)
        return;
    // A tile shows both fill colours as well as the pattern, so a change of either colour makes
    // the whole set of pictures stale.
    for (int pattern = 0; pattern < cbXLSFillPattern->count(); ++pattern)
        cbXLSFillPattern->setItemIcon(pattern, TileIcon(static_cast<TxlsPattern>(pattern), m_format->Fill));
}

} // namespace quillon
