/*
 * Lays out the controls for the database designer's options and ties them to the options object
 * through two sets of bindings. Bindings covers the plain options and waits for the owner to store
 * it, whereas m_style points at the style of the one element chosen in cbElement and is stored as
 * soon as a control changes. ShowElement rebuilds m_style, so the style controls have nothing
 * behind them until LoadOptions or a choice of element has run it.
 */
#include "options/environment/designer_options_frame.h"

namespace quillon {

using enum TVDDElement;

TVDBDOptionsFrame::TVDBDOptionsFrame(TBaseVDDOptions& options, QWidget* parent)
    : TLocalizedFrame(parent), m_options(options)
{
    const TOptionControls make(*this);
    Bind(chShowAttrInfo, options.ShowAttrInfo);
    // Font families are names, not text to translate.
    Localizer.Exclude(cbFontName);
    // Keeps the box from growing to the width of the longest family in the list.
    cbFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cgFontStyle->SetColumns(3);
    Lay(this,
        Column{
            Form{{"Model notation", make.Combo("cbNotation",
                                               {"IDEF1x (Integration DEFinition for information modeling)",
                                                "IE (Information Engineering)"},
                                               options.Notation)}},
            Group{"Visual settings",
                  Form{{make.Check("chDrawPKFirst", "Draw PRIMARY KEY fields separately", options.DrawPKFirst),
                        make.Check("chOnlyNames", "Draw only names of entities", options.ShowOnlyNames)},
                       {make.Check("chEntIcons", "Draw entities icons", options.ShowEntIcons),
                        make.Check("chFKNames", "Draw FOREIGN KEY name", options.DrawFKNames)},
                       {make.Check("chAttrIcons", "Draw attributes icons", options.ShowAttrIcons),
                        make.Check("chPageBounds", "Draw page borders", options.DrawPageBounds)},
                       {chShowAttrInfo}}},
            Group{"Grid options", Row{make.Check("chShowGrid", "Show grid", options.ShowGrid),
                                      make.Check("chSnapToGrid", "Snap to grid", options.SnapToGrid), Stretch{},
                                      "Grid size", make.Spin("seGridX", 2, options.MaxGridSize, options.GridXSize), "x",
                                      make.Spin("seGridY", 2, options.MaxGridSize, options.GridYSize)}},
            Group{MakeControl<QGroupBox>(this, "gbVDDColors", "Style && Color"),
                  Column{Form{{"Element:", cbElement, "Font color", ccFont},
                              {"Font name", cbFontName, "Brush color", ccBrush},
                              {"Font size", seFontSize, "Pen color", ccPen}},
                         Row{cgFontStyle, buApplyToAll}}},
        });

    WhenChanged(cbElement, [this] { ShowElement(); });
    // Load fills these controls one after another. Storing in the middle would write the previous
    // element's remaining values into the style that is now bound.
    WhenChanged({cbFontName, seFontSize, ccFont, ccBrush, ccPen, cgFontStyle}, [this] {
        if (!m_style.IsLoading())
            m_style.Store();
    });
    WhenClicked(buApplyToAll, [this] { ApplyToAll(); });
    // Three rules together: the workspace leaves just the brush colour open, the selected item the
    // font and brush colours, a field everything but the pen.
    EnableWhen(ccPen, [this] { return QList{vdbdRelation, vdbdTable, vdbdComment}.contains(Element()); });
    EnableWhen({cbFontName, seFontSize, cgFontStyle},
               [this] { return Element() != vdbdPage && Element() != vdbdSelected; });
    EnableWhen(ccFont, [this] { return Element() != vdbdPage; });
}

void TVDBDOptionsFrame::LoadOptions()
{
    Bindings.Load();
    ShowElement();
}

TVDDElement TVDBDOptionsFrame::Element() const
{
    // The order repeats the entries of cbElement, so both lists must change together: index 3,
    // "Relation", gives vdbdRelation. With nothing chosen the index is -1 and vdbdPage is taken.
    static const QList elements{vdbdPage, vdbdSelected, vdbdTable, vdbdRelation, vdbdField, vdbdComment};
    return elements.value(cbElement->currentIndex(), vdbdPage);
}

void TVDBDOptionsFrame::ShowElement()
{
    TVDDElementAttr& style = m_options.GetStyle(Element());
    // The old bindings still refer to the former element's style; left in place, the next Store
    // would write there too.
    m_style.Clear();
    m_style.Bind(cbFontName, style.Font.Name);
    m_style.Bind(seFontSize, style.Font.Size);
    m_style.Bind(ccFont, style.Font.Color);
    m_style.Bind(ccBrush, style.BackgroundColor);
    m_style.Bind(ccPen, style.PenColor);
    m_style.Bind(cgFontStyle, style.Font.Style);
    m_style.Load();
}

void TVDBDOptionsFrame::ApplyToAll()
{
    const TVDDElementAttr style = m_options.GetStyle(Element());
    // Writes straight into the options, so no Store follows. An element also takes values whose
    // controls are disabled for it, such as the workspace's font.
    for (const auto& element : EnumNames<TVDDElement>().Members())
        m_options.GetStyle(TVDDElement(element.Ordinal)).Assign(style);
}

} // namespace quillon
