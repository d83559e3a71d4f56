/*
 * Edits one TEditorColorAttribute in place. SetStyle() binds the controls to its fields and loads
 * them; a user's change runs Changed(), which stores the controls, loads them again to show the
 * colours that follow from the defaults, stores once more and raises OnChange. m_loading keeps the
 * loading itself from counting as a change. The owner must call SetStyle(nullptr) before the style
 * goes away.
 */
#include "options/editor/style_edit_frame.h"

#include "controls/editors/file_dialogs.h"
#include "controls/icons.h"

#include <QPainter>
#include <QScopedValueRollback>

namespace quillon {
namespace {

using enum TFormatType;

constexpr QSize LineSampleSize(48, 12);

// Draws the picture that stands for a border type in the border boxes, which have no text.
QIcon LineSample(TBorderLineType type, const QColor& color)
{
    using enum TBorderLineType;
    QPixmap picture = ScaledPicture(LineSampleSize);
    QPainter painter(&picture);
    const int left = 2;
    const int right = LineSampleSize.width() - 2;
    const int middle = LineSampleSize.height() / 2;
    painter.setPen(color);
    if (type == blWavyLine) {
        // Draws a zigzag by swapping up between 0 and 2. With middle at 6, the first stroke runs
        // from (2, 6) to (4, 4) and the next from (4, 4) to (6, 6).
        for (int x = left, up = 0; x + 2 <= right; x += 2, up = 2 - up)
            painter.drawLine(x, middle - up, x + 2, middle - (2 - up));
    } else if (type == blDouble) {
        painter.drawLine(left, middle - 1, right, middle - 1);
        painter.drawLine(left, middle + 1, right, middle + 1);
    } else {
        // The types up to blDashDotDot have the numbers of their pen styles.
        const int width = type == blSolid2 ? 2 : type == blSolid3 ? 3 : 1;
        painter.setPen(QPen(color, width, width > 1 ? Qt::SolidLine : Qt::PenStyle(type)));
        painter.drawLine(left, middle, right, middle);
    }
    // The painter has to finish before the pixmap is turned into an icon, since it would otherwise
    // still be painting on it.
    painter.end();
    return picture;
}

} // namespace

TStyleEditFrame::TStyleEditFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Column{
                  Row{"Style type", Grow{cbStyleType}, buFont},
                  Row{Group{"Foreground color", Row{chFor, Grow{ccForeground}}},
                      Group{"Background color", Row{chBack, Grow{ccBackground}}}},
                  Group{"Font style", Row{chBold, chItalic, chUnderline, chStrikeOut, chHidden, chReadOnly}},
                  Form{{"Vertical alignment", cbVertAlignment, "Capitalization", cbCapitalization}},
                  Group{"Borders",
                        Column{Form{{"Left", m_left.Type, m_left.Color, "Top", m_top.Type, m_top.Color},
                                    {"Right", m_right.Type, m_right.Color, "Bottom", m_bottom.Type, m_bottom.Color}},
                               chMultiline}},
              });

    WhenChanged(
        {cbStyleType, cbVertAlignment, cbCapitalization, chFor, ccForeground, chBack, ccBackground, chMultiline},
        [this] { Changed(); });
    for (QCheckBox* box : {chBold, chItalic, chUnderline, chStrikeOut, chHidden, chReadOnly}) {
        // The third state means that the style leaves this property open, that is, its flag is
        // absent from FormatFlags.
        box->setTristate(true);
        When(box, &QCheckBox::stateChanged, [this](int) { Changed(); });
    }
    WhenClicked(buFont, [this] { ChooseFont(); });

    EnableWhen(cbStyleType, [this] { return m_style && m_style->Enabled; });
    EnableWhen(chBack, [this] { return Decides(ftBackGround); });
    // While the default is ticked, the colour box only displays the default colour and cannot be
    // edited.
    EnableWhen(ccBackground, [this] { return Decides(ftBackGround) && !chBack->isChecked(); });
    EnableWhen(chFor, [this] { return Decides(ftColor); });
    EnableWhen(ccForeground, [this] { return Decides(ftColor) && !chFor->isChecked(); });
    EnableWhen({cbVertAlignment, chBold, chItalic, chUnderline, chStrikeOut}, [this] { return Decides(ftFontAttr); });
    EnableWhen(buFont, [this] { return Decides(ftCustomFont); });
}

// The side completes the control names: "Left" gives cbLeft and ccLeft.
TStyleEditFrame::TBorder TStyleEditFrame::MakeBorder(const QString& side)
{
    const TBorder border{MakeControl<QComboBox>(this, "cb" + side), MakeControl<TColorBox>(this, "cc" + side)};
    border.Type->setIconSize(LineSampleSize);
    Localizer.Exclude(border.Type);
    for (const auto& type : EnumNames<TBorderLineType>().Members())
        border.Type->addItem(LineSample(TBorderLineType(type.Ordinal), palette().color(QPalette::Text)), {});
    WhenChanged({border.Type, border.Color}, [this] { Changed(); });
    return border;
}

// Depends on the declaration order of TFormatType: a style decides a property if its type comes no
// later than last. A missing or disabled style, or one of type ftDefault, decides nothing.
bool TStyleEditFrame::Decides(TFormatType last) const
{
    return m_style && m_style->Enabled && *m_style->FormatType != ftDefault && *m_style->FormatType <= last;
}

void TStyleEditFrame::SetStyle(TEditorColorAttribute* style)
{
    // The guard restores the former value on every way out, including the early return for a null
    // style.
    const QScopedValueRollback loading(m_loading, true);
    m_style = style;
    // The old bindings refer to fields of the previous style and must go before new ones are made.
    Bindings.Clear();
    m_flags.clear();
    if (!style)
        return;
    BindStyle(*style);
    Bindings.Load();
    // A flag absent from FormatFlags shows as partially checked, whatever the value beneath it is.
    for (const auto& [box, flag, value] : m_flags) {
        const Qt::CheckState state = value.Get().toBool() ? Qt::Checked : Qt::Unchecked;
        box->setCheckState(style->FormatFlags->Contains(flag) ? state : Qt::PartiallyChecked);
    }
    // A style that does not decide a colour shows its default box unticked. This changes the
    // controls alone; the style follows when Changed() next stores them.
    if (!Decides(ftBackGround))
        chBack->setChecked(false);
    if (!Decides(ftColor))
        chFor->setChecked(false);
    if (DefaultStyle && chBack->isChecked())
        ccBackground->SetValue(DefaultStyle->BgColor);
    if (DefaultStyle && chFor->isChecked())
        ccForeground->SetValue(DefaultStyle->Font.Color);
}

void TStyleEditFrame::BindStyle(TEditorColorAttribute& style)
{
    Bind(cbStyleType, style.FormatType);
    Bind(cbVertAlignment, style.VertAlignment);
    Bind(cbCapitalization, style.ChangeCase);
    Bind(chFor, style.UseDefForeground);
    Bind(ccForeground, style.Font.Color);
    Bind(chBack, style.UseDefBackground);
    Bind(ccBackground, style.BgColor);
    Bind(chMultiline, style.MultiLineBorder);
    Bind(m_left.Type, style.BorderTypeLeft);
    Bind(m_left.Color, style.BorderColorLeft);
    Bind(m_top.Type, style.BorderTypeTop);
    Bind(m_top.Color, style.BorderColorTop);
    Bind(m_right.Type, style.BorderTypeRight);
    Bind(m_right.Color, style.BorderColorRight);
    Bind(m_bottom.Type, style.BorderTypeBottom);
    Bind(m_bottom.Color, style.BorderColorBottom);

    using enum TFormatFlag;
    using enum TFontStyle;
    BindFlag(chBold, ffBold, MemberOf(style.Font.Style, fsBold));
    BindFlag(chItalic, ffItalic, MemberOf(style.Font.Style, fsItalic));
    BindFlag(chUnderline, ffUnderline, MemberOf(style.Font.Style, fsUnderline));
    BindFlag(chStrikeOut, ffStrikeOut, MemberOf(style.Font.Style, fsStrikeOut));
    BindFlag(chHidden, ffHidden, style.Hidden);
    BindFlag(chReadOnly, ffReadOnly, style.ReadOnly);
}

// These boxes stay out of Bindings because their three states spread over two places, the value
// and its flag in FormatFlags.
void TStyleEditFrame::BindFlag(QCheckBox* box, TFormatFlag flag, TBoundValue value)
{
    m_flags.emplace_back(box, flag, std::move(value));
}

void TStyleEditFrame::Changed()
{
    // Loading and translating alter the controls too, and neither may write to the style.
    if (m_loading || !m_style || IsLocalizing())
        return;
    Bindings.Store();
    for (const auto& [box, flag, value] : m_flags) {
        // A partially checked box stores false and removes its flag, so the next load shows it
        // partially checked again.
        value.Set(box->checkState() == Qt::Checked);
        m_style->FormatFlags->Set(flag, box->checkState() != Qt::PartiallyChecked);
    }
    SetStyle(m_style); // the boxes show the colours that "Default" brings
    // Ticking chBack shows why a second store is needed: the first writes UseDefBackground with
    // the old colour, SetStyle() puts the default colour in the box, and this one writes it to
    // BgColor.
    Bindings.Store();
    OnChange();
}

// Cancelling leaves the style untouched. Reloading brings the font style boxes into line with the
// new font, and since Changed() does nothing while loading, OnChange is raised here.
void TStyleEditFrame::ChooseFont()
{
    if (const auto font = PromptFont(this, m_style->Font.ToQFont())) {
        m_style->Font.SetQFont(*font);
        SetStyle(m_style);
        OnChange();
    }
}

} // namespace quillon
