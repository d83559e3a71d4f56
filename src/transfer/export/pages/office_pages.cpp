/*
 * Runs the style pages for five office export formats through one shared page class, with small
 * subclasses supplying a description of the format and a few extra controls. A class template
 * adapts each writer's options to an interface that hands out a style as a bundle of pointers and
 * bound values, leaving empty what the format lacks. Edits pass through Apply straight into the
 * focused style of the writer; ShowFocusedStyle carries values the other way, under a flag that
 * keeps them from being written back. The constructor builds and connects the controls, and the
 * lists stay empty until LoadControls fills them. Strip styles can be added, moved, deleted and
 * kept in ini files, while the base styles are a fixed set of four.
 */
#include "transfer/export/pages/office_pages.h"

#include "controls/editors/file_dialogs.h"
#include "exportlib/export_template.h"
#include "foundation/ini_file.h"
#include "foundation/messages.h"

#include <QButtonGroup>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabBar>

namespace quillon {
namespace {

using List = IOfficeStyleSet::List;

// The pointers lead into the style itself, so an edit through them lands in the writer's options
// at once. Use the bundle only while the style stays where it is: adding, deleting or moving
// strips may relocate the elements of the list, so fetch a new one afterwards.
TOfficeStyleFields FieldsOf(TXlsxCellStyle& style)
{
    // Designated initialisers have to follow the order in which the struct declares its members.
    // Those left out here, the highlighting and the border width, keep their defaults.
    return {.Font = &style.Font,
            .UseBackground = TBoundValue(style.UseBackground),
            .BackgroundColor = &style.BackgroundColor,
            .Alignment = TBoundValue(style.Alignment),
            .Vertical = TBoundValue(style.VerticalAligment),
            .WrapText = &style.WrapText,
            .UseBorder = TBoundValue(style.UseBorder),
            .BorderStyle = TBoundValue(style.Border.Style),
            .BorderColor = &style.Border.Color};
}

// Highlighting is an index into a fixed list here, not a free colour. There are no border members
// because the border belongs to the options as a whole and is edited on a tab of its own.
TOfficeStyleFields FieldsOf(TDocxCellStyle& style)
{
    return {.Font = &style.Font,
            .UseBackground = TBoundValue(style.UseBackground),
            .BackgroundColor = &style.BackgroundColor,
            .Alignment = TBoundValue(style.Alignment),
            .UseHighlight = TBoundValue(style.UseHighlight),
            .HighlightIndex = TBoundValue(style.HighlightColor)};
}

TOfficeStyleFields FieldsOf(TODSCellParagraphStyle& style)
{
    // The lambdas below capture the border object this reference names, not the local name, so
    // they stay usable after the function returns for as long as the style lives.
    TODFBorder& border = style.Border;
    // This border has no separate on/off flag, so the switch is derived from the line style: solid
    // reads as on, anything else as off.
    return {.Font = &style.Font,
            .UseBackground = TBoundValue(style.AllowBackground),
            .BackgroundColor = &style.BackgroundColor,
            .Alignment = TBoundValue(style.Alignment),
            .Vertical = TBoundValue(style.VerticalAligment),
            .UseBorder = TBoundValue([&border] { return border.BorderStyle == TODFBorderStyle::bsODFSolid; },
                                     [&border](bool on) {
                                         // Only solid and none are ever written, so a border that
                                         // held some other line style loses it when the switch is
                                         // set.
                                         border.BorderStyle =
                                             on ? TODFBorderStyle::bsODFSolid : TODFBorderStyle::bsODFNone;
                                     }),
            .BorderColor = &border.BorderColor,
            .BorderWidth = &border.BorderWidth};
}

// Highlighting takes a free colour with its own flag. The border is left out because one border in
// the options serves the whole export.
TOfficeStyleFields FieldsOf(TODTCellParagraphStyle& style)
{
    return {.Font = &style.Font,
            .UseBackground = TBoundValue(style.AllowBackground),
            .BackgroundColor = &style.BackgroundColor,
            .Alignment = TBoundValue(style.Alignment),
            .Vertical = TBoundValue(style.VerticalAligment),
            .UseHighlight = TBoundValue(style.AllowHighlight),
            .HighlightColor = &style.HighlightColor};
}

// Fits the styles whose reset is plain default construction. The overloads for single style types
// are ordinary functions, which overload resolution prefers to this template on an equal match.
template <class Style>
void ResetStyle(Style& style, bool /*caption*/)
{
    style = Style{};
}

/// A reset leaves the highlighting of a document's style alone.
void ResetStyle(TDocxCellStyle& style, bool /*caption*/)
{
    // The copy has to be taken first, since the next assignment wipes the highlighting along with
    // the rest.
    const TDocxCellStyle kept = style;
    style = TDocxCellStyle{};
    style.UseHighlight = kept.UseHighlight;
    style.HighlightColor = kept.HighlightColor;
}

TOfficeStyleFields FieldsOf(TrtfStyle& style)
{
    return {.Font = &style.Font,
            .UseBackground = TBoundValue(style.AllowBackground),
            .BackgroundColor = &style.BackgroundColor,
            .Alignment = TBoundValue(style.Alignment),
            .UseHighlight = TBoundValue(style.AllowHighlight),
            .HighlightColor = &style.HighlightColor};
}

/// The caption's reset of an RTF style keeps it bold and centred.
void ResetStyle(TrtfStyle& style, bool caption)
{
    style = TrtfStyle{};
    // Bold and centred are set afresh, whatever the user had chosen. The flag is true just for
    // base index 1, so strips and the other base styles end with the plain default.
    if (caption) {
        style.Font.Style.Include(TFontStyle::fsBold);
        style.Alignment = TrtfTextAlignment::talCenter;
    }
}

// The RTF options name their strips and caption a little differently.
template <class Options>
auto& StripsOf(Options& options)
{
    return options.StripStylesList;
}
// For TRTFOptions both functions match equally well, so the non-template one wins and the
// template's body is not instantiated for that type. CaptionOf works the same way.
QList<TrtfStyle>& StripsOf(TRTFOptions& options)
{
    return options.StripStyles;
}
template <class Options>
auto& CaptionOf(Options& options)
{
    return options.CaptionRowStyle;
}
TrtfStyle& CaptionOf(TRTFOptions& options)
{
    return options.CaptionStyle;
}

// Adapts one format's options to access by list and index. Base indices 0 to 3 mean header,
// caption, data and footer; strip indices are positions in the options' own list. The type of
// DataStyle stands for all of them, so the four base styles and the strips must share it. Nothing
// is copied: the options have to outlive the page that owns this object.
template <class Options>
class TStyleSet final : public IOfficeStyleSet {
    using Style = std::remove_cvref_t<decltype(std::declval<Options&>().DataStyle)>;

public:
    explicit TStyleSet(Options& options) : m_options(options) {}

    int Count(List list) const override
    {
        // The 4 has to agree with the array in At and with the captions LoadControls adds.
        return list == List::Base ? 4 : static_cast<int>(StripsOf(m_options).size());
    }
    TOfficeStyleFields Fields(List list, int index) override { return FieldsOf(At(list, index)); }
    // Index 1 of the base list is the caption; a strip at index 1 is not, hence the test of both.
    void Reset(List list, int index) override { ResetStyle(At(list, index), list == List::Base && index == 1); }
    void Paint(List list, int index, QPainter& painter, const QRect& box) const override
    {
        At(list, index).PaintSample(painter, box);
    }
    void AddStrip() override { StripsOf(m_options).append(Style{}); }
    // The index is not checked here. The page compares it with Count before calling, and the same
    // holds for MoveStrip.
    void DeleteStrip(int index) override { StripsOf(m_options).removeAt(index); }
    void MoveStrip(int from, int to) override { StripsOf(m_options).move(from, to); }
    // Whether the style is read or written depends on how the caller built the template:
    // LoadStyleFile passes true to its constructor, SaveStyleFile false.
    void ExchangeStrip(int index, TExportTemplate& stored, const char* section) override
    {
        StripsOf(m_options)[index].Exchange(stored, section);
    }
    TBoundValue StripType() override
    {
        // The options types name this member differently. Since m_options depends on the template
        // parameter, the branches not taken are discarded without being compiled for that type; a
        // new format with none of the three names fails to compile in the last branch.
        if constexpr (requires { m_options.StripStyleType; })
            return TBoundValue(m_options.StripStyleType);
        else if constexpr (requires { m_options.StripStyle; })
            return TBoundValue(m_options.StripStyle);
        else
            return TBoundValue(m_options.StripType);
    }

private:
    // Const, yet it returns a modifiable style: the constness of this object does not extend to
    // the options behind the reference. Paint relies on that to share the lookup with the editing
    // methods.
    Style& At(List list, int index) const
    {
        if (list == List::Strip)
            return StripsOf(m_options)[index];
        // The order defines the base indices and must match the captions in LoadControls. Index 1,
        // for instance, yields the caption's style under whichever name the options use.
        Style* const base[] = {&m_options.HeaderStyle, &CaptionOf(m_options), &m_options.DataStyle,
                               &m_options.FooterStyle};
        return *base[index];
    }

    Options& m_options;
};

// Lets the page constructors pass their options without spelling out the template argument.
template <class Options>
std::unique_ptr<IOfficeStyleSet> StylesOf(Options& options)
{
    return std::make_unique<TStyleSet<Options>>(options);
}

// Drops the first characters of each name and keeps the order of Members(). The order matters: the
// border editors store the position in the combo box as the style.
QStringList WithoutPrefix(const TEnumNames& names, int prefix)
{
    QStringList captions;
    for (const auto& member : names.Members())
        captions += member.Name.mid(prefix);
    return captions;
}

/// Digits and nothing else; an empty box is left with a default.
QValidator* DigitsOnly(QObject* parent)
{
    // Zero digits also match, so an empty box counts as acceptable and QLineEdit still emits
    // editingFinished for it. Three digits allow up to 999; the handlers clamp the number to the
    // permitted width.
    return new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), parent);
}

} // namespace

// Puts the format's token into the control's name: "b%1FontBold" becomes "bXlsxFontBold" on the
// Xlsx page. Code that looks a control up by name depends on this result.
template <class T>
T* TOfficeStylesPage::Make(const QString& name, auto&&... args)
{
    return MakeControl<T>(this, name.arg(m_info.Token), std::forward<decltype(args)>(args)...);
}

QAbstractButton* TOfficeStylesPage::ToggleButton(const QString& name, const QString& hint, const QString& icon)
{
    return MakeToggleButton(this, name.arg(m_info.Token), hint, icon);
}

TOfficeStylesPage::TOfficeStylesPage(TOfficePageInfo info, std::unique_ptr<IOfficeStyleSet> styles, QWidget* parent)
    : TLocalizedFrame(parent), m_info(std::move(info)), m_styles(std::move(styles))
{
    m_stylesTabs = Make<TPageControl>("pc%1Styles");
    m_baseTab = m_stylesTabs->AddPage(
        Make<TTabSheet>("ts%1BaseStyles", [](TTabSheet* tab) { tab->SetCaption("Base Styles"); }));
    m_stripTab = m_stylesTabs->AddPage(
        Make<TTabSheet>("ts%1StripStyles", [](TTabSheet* tab) { tab->SetCaption("Strip Styles"); }));
    m_baseList = Make<TTreeList>("tl%1BaseStyles");
    m_stripList = Make<TTreeList>("tl%1StripStyles");
    for (TTreeList* list : {m_baseList, m_stripList}) {
        list->SetColumns({{"tlcName", "Name"}});
        list->setHeaderHidden(true);
        list->SetReadOnly(true);
    }
    m_add = Make<QToolButton>("tbtAdd%1Style", with::Image("list-add"), with::Hint("Add style"));
    m_delete = Make<QToolButton>("tbtDel%1Style", with::Image("list-remove"), with::Hint("Delete style"));
    m_up = Make<QToolButton>("tbtMove%1StyleUp", with::Image("go-up"), with::Hint("Move style up"));
    m_down = Make<QToolButton>("tbtMove%1StyleDown", with::Image("go-down"), with::Hint("Move style down"));
    m_load = Make<QToolButton>("tbtLoad%1Style", with::Image("document-open"), with::Hint("Load styles"));
    m_save = Make<QToolButton>("tbtSave%1Style", with::Image("document-save"), with::Hint("Save styles"));
    m_stripType = Make<TRadioGroup>("rg%1StripType", " Strip type ", QStringList{"None", "Col", "Row"});
    m_stripType->SetColumns(3);

    Lay(m_baseTab, Column{Flush{m_baseList}});
    Lay(m_stripTab,
        Column{Row{m_add, m_delete, m_up, m_down, m_load, m_save, Stretch{}}, m_stripType, Grow{m_stripList}});
    // The editors must exist before they are connected, because ConnectEditors tests the pointers
    // of the optional ones to learn which this format has.
    LayEditors();
    ConnectEditors();
    Bind(m_stripType, m_styles->StripType());
}

// Creates just the editors that m_info asks for and arranges them. The other methods decide by the
// pointer of an optional control, not by m_info, so a control added here under a condition needs a
// null test wherever it is used.
void TOfficeStylesPage::LayEditors()
{
    m_font = Make<QComboBox>("cb%1Font");
    SetUpFontNameBox(m_font);
    m_fontSize = Make<QComboBox>("cb%1FontSize", with::Editable, FontSizeItems());
    // Where this is off, text other than digits can reach the handler of the size box as well.
    if (m_info.DigitSizes)
        m_fontSize->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_fontSize));
    m_fontColor = Make<TSwatchButton>("b%1FontColor", "Font color");
    m_bold = ToggleButton("b%1FontBold", "Bold", "format-text-bold");
    m_italic = ToggleButton("b%1FontItalic", "Italic", "format-text-italic");
    m_underline = ToggleButton("b%1FontUnderline", "Underlined", "format-text-underline");
    if (m_info.HasStrikeOut)
        m_strikeOut = ToggleButton("b%1FontStrikeOut", "Strike Out", "format-text-strikethrough");
    const bool isXlsx = m_info.Token == "Xlsx";
    // Object names differ between formats: the left button is "bXlsxFontHorizontalLeft" on one
    // page and "bDocxFontLeft" on another.
    const QString across = isXlsx ? "b%1FontHorizontal" : "b%1Font";
    // The position in this list is the value stored as the alignment: 0 left, 1 right, 2 centre, 3
    // justified. Reordering it would change what is written to the style. The optional button has
    // to come last so that the others keep their numbers.
    m_horizontal = {ToggleButton(across + "Left", "Left", "format-justify-left"),
                    ToggleButton(across + "Right", "Right", "format-justify-right"),
                    ToggleButton(across + "Center", "Center", "format-justify-center")};
    if (m_info.HasJustify)
        m_horizontal += ToggleButton(across + "Fill", "Justify", "format-justify-fill");
    if (m_info.HasVertical) {
        const bool isODT = m_info.Token == "ODT";
        const QString down = isODT ? "b%1Font" : "b%1FontVertical";
        // Here too the position is the stored value: 0 top, 1 centre, 2 bottom.
        m_vertical = {ToggleButton(down + "Top", "Top", "align-vertical-top"),
                      ToggleButton(down + (isODT ? "Middle" : "Center"), "Center", "align-vertical-center"),
                      ToggleButton(down + "Bottom", "Bottom", "align-vertical-bottom")};
    }
    // A QButtonGroup is exclusive by default, so checking one button releases the others. The
    // first is checked now, before any handler is connected, which gives each group a choice
    // without touching a style.
    for (const auto* buttons : {&m_horizontal, &m_vertical}) {
        auto* group = new QButtonGroup(this);
        for (QAbstractButton* button : *buttons)
            group->addButton(button);
        if (!buttons->isEmpty())
            buttons->front()->setChecked(true);
    }
    if (isXlsx)
        m_wrap = ToggleButton("b%1WrapText", "Wrap Text", "format-text-direction-ltr");
    m_allowBackground = Make<QCheckBox>("ch%1AllowBackground", "Background");
    m_backgroundColor = Make<TSwatchButton>("b%1BackgroundColor", "Background Color");
    if (m_info.HighlightKind == TOfficePageInfo::Highlight::List) {
        m_allowHighlight = Make<QCheckBox>("ch%1AllowHighlight", "Highlight");
        m_highlightList = Make<QComboBox>(
            "cb%1Highlight", QStringList{"hcNone", "hcYellow", "hcGreen", "hcCyan", "hcMagenta", "hcBlue", "hcRed",
                                         "hcDarkBlue", "hcDarkCyan", "hcDarkGreen", "hcDarkMagent", "hcDarkRed",
                                         "hcDarkYellow", "hcDarkGray", "hcLightGray", "hcBlack"});
        // Leaves the entries out of localisation, so they stay as written here.
        Localizer.Exclude(m_highlightList);
    } else if (m_info.HighlightKind == TOfficePageInfo::Highlight::Color) {
        m_allowHighlight = Make<QCheckBox>("ch%1AllowHighlight", "Highlight");
        m_highlightColor = Make<TSwatchButton>("b%1HighlightColor", "Highlight Color");
    }

    std::vector<TLayoutItem> styleButtons{m_bold, m_italic, m_underline};
    if (m_strikeOut)
        styleButtons.emplace_back(m_strikeOut);
    styleButtons.emplace_back(Gap{});
    // The list follows the ordinals (left, right, centre, justified); the row reads left, centre, right.
    for (const int index : {0, 2, 1, 3}) {
        // Without the justify button the list has three entries, and index 3 is passed over.
        if (index < m_horizontal.size())
            styleButtons.emplace_back(m_horizontal[index]);
    }
    if (!m_vertical.isEmpty())
        styleButtons.emplace_back(Gap{});
    for (QAbstractButton* button : m_vertical)
        styleButtons.emplace_back(button);
    if (m_wrap)
        styleButtons.emplace_back(m_wrap);
    styleButtons.emplace_back(Stretch{});
    std::vector<TLayoutItem> colours{m_fontColor, m_allowBackground, m_backgroundColor};
    if (m_allowHighlight)
        colours.emplace_back(m_allowHighlight);
    if (m_highlightList)
        colours.emplace_back(m_highlightList);
    if (m_highlightColor)
        colours.emplace_back(m_highlightColor);
    colours.emplace_back(Stretch{});
    // Built once and then placed either on a Font tab or in a plain group box, so both kinds of
    // page offer the same rows.
    const TLayoutItem fontEditors =
        Column{Form{{"Font", Grow{m_font}, "Size", m_fontSize}}, Row(styleButtons), Row(colours), Stretch{}};

    // Borders of single styles are edited only on pages with editor tabs. On the others the border
    // controls are never created, and a border for the whole export is the subclass's own
    // business.
    if (m_info.HasEditorTabs) {
        auto* tabs = Make<TPageControl>("pc%1Editors");
        m_editors = tabs;
        Lay(tabs->AddPage(Make<TTabSheet>("ts%1Font", [](TTabSheet* tab) { tab->SetCaption("Font"); })), fontEditors);
        m_borderEditorTab =
            tabs->AddPage(Make<TTabSheet>("ts%1Border", [](TTabSheet* tab) { tab->SetCaption("Border"); }));
        m_useBorder = Make<QCheckBox>("ch%1UseBorder", "Use Border");
        m_borderColor = Make<TSwatchButton>("b%1BorderColor", "Border color");
        // Xlsx chooses a line style from a list; the other format with editor tabs has a solid
        // line of a given width instead.
        if (isXlsx) {
            m_borderStyle = Make<QComboBox>("cb%1BorderStyle", WithoutPrefix(EnumNames<TXlsxBorderStyle>(), 3));
            Lay(m_borderEditorTab,
                Column{m_useBorder, Form{{"Style", m_borderStyle}}, Row{m_borderColor, Stretch{}}, Stretch{}});
        } else {
            m_borderWidth = Make<QLineEdit>("ed%1BorderWidth", "1");
            m_borderWidth->setValidator(DigitsOnly(m_borderWidth));
            Lay(m_borderEditorTab,
                Column{m_useBorder, Row{m_borderColor, Stretch{}}, Form{{"Border Width", m_borderWidth}}, Stretch{}});
        }
    } else {
        m_editors = Make<QGroupBox>(QString("pa%1Style"));
        Lay(m_editors, fontEditors);
    }
    m_resetItem = Make<QPushButton>("b%1ResetItem", "Reset Item");
    m_resetAll = Make<QPushButton>("b%1ResetAll", "Reset All");
    m_sample = Make<TPaintBox>("pb%1Sample");
    // Asks for the focused style at each painting, so a repaint is enough to show an edit. Without
    // a focused style nothing is drawn.
    m_sample->OnPaint = [this](QPainter& painter, const QRect& box) {
        if (const auto focus = Focused())
            m_styles->Paint(focus->List, focus->Index, painter, box);
    };
    Lay(this,
        Row{Grow{m_stylesTabs, 2}, Grow{Column{Grow{m_editors}, Row{m_resetItem, m_resetAll, Grow{m_sample}}}, 3}});
}

// Connects editors to the focused style. Those that hold a value go through Apply, which drops
// changes not made by the user; the colour buttons open a picker and then show the style again.
void TOfficeStylesPage::ConnectEditors()
{
    using enum TFontStyle;
    When(m_font, &QComboBox::currentTextChanged,
         [this](const QString& name) { Apply([&](TOfficeStyleFields& style) { style.Font->Name = name; }); });
    // Runs on each change of the text: typing 12 stores first 1, then 12. Text that gives no
    // number falls back to the format's default size.
    When(m_fontSize, &QComboBox::currentTextChanged, [this](const QString& size) {
        Apply([&](TOfficeStyleFields& style) { style.Font->Size = NumberOrDefault(size, m_info.DefaultFontSize); });
    });
    WhenClicked(m_fontColor, [this] {
        if (const auto focus = Focused()) {
            TExportFont& font = *m_styles->Fields(focus->List, focus->Index).Font;
            font.Color = PickColor(this, font.Color);
            ShowFocusedStyle();
        }
    });
    for (const auto& [button, style] :
         {std::pair{m_bold, fsBold}, {m_italic, fsItalic}, {m_underline, fsUnderline}, {m_strikeOut, fsStrikeOut}}) {
        // The strike-out button is null for formats that do not offer it.
        if (button)
            When(button, &QAbstractButton::toggled, [this, style](bool on) {
                Apply([&](TOfficeStyleFields& fields) { fields.Font->Style.Set(style, on); });
            });
    }
    for (int index = 0; index < m_horizontal.size(); ++index)
        When(m_horizontal[index], &QAbstractButton::toggled, [this, index](bool on) {
            // One click in an exclusive group toggles two buttons, the old one off and the new one
            // on. Only the second carries the new value.
            if (on)
                Apply([&](TOfficeStyleFields& style) { style.Alignment->Set(index); });
        });
    for (int index = 0; index < m_vertical.size(); ++index)
        When(m_vertical[index], &QAbstractButton::toggled, [this, index](bool on) {
            if (on)
                Apply([&](TOfficeStyleFields& style) { style.Vertical->Set(index); });
        });
    if (m_wrap)
        When(m_wrap, &QAbstractButton::toggled,
             [this](bool on) { Apply([&](TOfficeStyleFields& style) { *style.WrapText = on; }); });
    When(m_allowBackground, &QCheckBox::toggled, [this](bool on) {
        Apply([&](TOfficeStyleFields& style) { style.UseBackground->Set(on); });
        // Switching the background off blanks the swatch but leaves the colour in the style, so
        // switching it on again brings the earlier colour back.
        m_backgroundColor->SetColor(
            on && Focused() ? *m_styles->Fields(Focused()->List, Focused()->Index).BackgroundColor : clNone);
    });
    WhenClicked(m_backgroundColor, [this] { PickStyleColor(&TOfficeStyleFields::BackgroundColor); });
    EnableWhen(m_backgroundColor, m_allowBackground);
    if (m_allowHighlight) {
        When(m_allowHighlight, &QCheckBox::toggled, [this](bool on) {
            Apply([&](TOfficeStyleFields& style) {
                style.UseHighlight->Set(on);
                // The list signals only when its index changes. Storing the index shown at this
                // moment keeps the style in step with the box even if the user never touches the
                // list. A format with a free highlight colour has no index, and the test skips it.
                if (on && style.HighlightIndex)
                    style.HighlightIndex->Set(m_highlightList->currentIndex());
            });
            // ShowFocusedStyle may itself cause this signal by setting the box. The inner call
            // then finds the box already right, setChecked emits nothing, and the recursion ends.
            ShowFocusedStyle();
        });
        // The two branches have unrelated pointer types, so one is cast to QWidget* to give the
        // conditional expression a common type.
        EnableWhen(TObjects{m_highlightList ? static_cast<QWidget*>(m_highlightList) : m_highlightColor},
                   m_allowHighlight);
    }
    if (m_highlightList)
        When(m_highlightList, &QComboBox::currentIndexChanged,
             [this](int index) { Apply([&](TOfficeStyleFields& style) { style.HighlightIndex->Set(index); }); });
    if (m_highlightColor)
        WhenClicked(m_highlightColor, [this] { PickStyleColor(&TOfficeStyleFields::HighlightColor); });
    if (m_useBorder) {
        When(m_useBorder, &QCheckBox::toggled, [this](bool on) {
            Apply([&](TOfficeStyleFields& style) {
                style.UseBorder->Set(on);
                // Stores the style shown in the list, as with the highlighting. With nothing
                // selected the index is -1, and std::max turns it into 0, the first style.
                if (on && m_borderStyle)
                    style.BorderStyle->Set(std::max(m_borderStyle->currentIndex(), 0));
            });
            ShowFocusedStyle();
        });
        WhenClicked(m_borderColor, [this] { PickStyleColor(&TOfficeStyleFields::BorderColor); });
        EnableWhen(TObjects{m_borderColor}, m_useBorder);
    }
    if (m_borderStyle) {
        When(m_borderStyle, &QComboBox::currentIndexChanged, [this](int index) {
            // A combo box reports -1 when it has no selection, which is not a style.
            if (index >= 0)
                Apply([&](TOfficeStyleFields& style) { style.BorderStyle->Set(index); });
        });
        EnableWhen(m_borderStyle, m_useBorder);
    }
    if (m_borderWidth) {
        // Waits until the entry is complete. StoreBorderWidth rewrites the text of the box, which
        // would disturb the user if it ran at each key.
        When(m_borderWidth, &QLineEdit::editingFinished, [this] { StoreBorderWidth(); });
        EnableWhen(m_borderWidth, m_useBorder);
    }

    When(m_baseList, &TTreeList::FocusedNodeChanged, [this](TTreeNode*) { ShowFocusedStyle(); });
    When(m_stripList, &TTreeList::FocusedNodeChanged, [this](TTreeNode*) { ShowFocusedStyle(); });
    m_stylesTabs->OnPageChanged.Subscribe(this, Guarded([this] { StylesTabChanged(); }));
    StoreWhenChanged({m_stripType});
    WhenClicked(m_add, [this] { AddStripStyle(); });
    WhenClicked(m_delete, [this] { DeleteStripStyle(); });
    WhenClicked(m_up, [this] { MoveStripStyle(-1); });
    WhenClicked(m_down, [this] { MoveStripStyle(1); });
    WhenClicked(m_load, [this] {
        if (const auto file = PromptOpenFile(
                this, {.Title = "Load styles", .Filter = m_info.FileFilter, .DefaultExtension = m_info.FileExtension}))
            LoadStyleFile(*file);
    });
    WhenClicked(m_save, [this] {
        if (const auto file = PromptSaveFile(
                this, {.Title = "Save styles", .Filter = m_info.FileFilter, .DefaultExtension = m_info.FileExtension}))
            SaveStyleFile(*file);
    });
    WhenClicked(m_resetItem, [this] { ResetStyles(false); });
    WhenClicked(m_resetAll, [this] { ResetStyles(true); });

    // The conditions look up the focused node each time, since refilling the list replaces its
    // nodes. With three strips and the last focused, the down button is off because 2 < 2 is
    // false.
    const auto stripFocus = [this] { return m_stripList->FocusedNode(); };
    EnableWhen(m_delete, [stripFocus] { return stripFocus() != nullptr; });
    EnableWhen(m_up, [stripFocus] { return stripFocus() && stripFocus()->Index() > 0; });
    EnableWhen(m_down, [this, stripFocus] { return stripFocus() && stripFocus()->Index() < m_stripList->Count() - 1; });
    EnableWhen(m_save, [this] { return m_stripList->Count() > 0; });
    // On a tab added by a subclass there is no active list, so the editors and the reset buttons
    // are disabled there.
    EnableWhen({m_editors, m_resetItem, m_resetAll}, [this] { return ActiveList() && ActiveList()->Count() > 0; });
    if (m_info.HideEditorsWithoutFocus)
        ShowWhen({m_editors, m_resetItem, m_resetAll, m_sample}, [this] { return Focused().has_value(); });
}

// Null on a tab that a subclass has added, such as a Border tab. Callers must take that as no
// style to edit.
TTreeList* TOfficeStylesPage::ActiveList() const
{
    const TTabSheet* page = m_stylesTabs->ActivePage();
    return page == m_baseTab ? m_baseList : page == m_stripTab ? m_stripList : nullptr;
}

std::optional<TOfficeStylesPage::TFocus> TOfficeStylesPage::Focused() const
{
    TTreeList* list = ActiveList();
    const TTreeNode* node = list ? list->FocusedNode() : nullptr;
    if (!node)
        return std::nullopt;
    const List kind = list == m_baseList ? List::Base : List::Strip;
    // A node can briefly outlast its style, for example after DeleteStrip and before the list is
    // refilled. The check keeps such an index from reaching the options.
    if (node->Index() >= m_styles->Count(kind))
        return std::nullopt;
    return TFocus{kind, node->Index()};
}

// Fills the controls from the writer. The base list is rebuilt first because the editors show the
// focused style, and without a node there is none.
void TOfficeStylesPage::LoadControls()
{
    {
        const TUpdateLock lock(*m_baseList);
        m_baseList->Clear();
        // The order must match the array in TStyleSet::At, since a node's index selects the style.
        for (const char* caption : {"HEADER", "CAPTION", "DATA", "FOOTER"})
            m_baseList->Add({Tr(caption)});
    }
    m_baseList->SetFocusedNode(m_baseList->Node(0));
    Bindings.Load();
    if (m_nameEdit) {
        // Marks the change as display only, so the handler of the edit does not write the name
        // back.
        const QScopedValueRollback showing(m_showing, true);
        m_nameEdit->setText(*m_name);
    }
    FillStripList(0);
    ShowFocusedStyle();
    // Every tab of the styles stays readable, also where a page has added one.
    m_stylesTabs->setMinimumWidth(m_stylesTabs->tabBar()->sizeHint().width() + 8);
}

// Keeps a pointer to the caller's string, which must outlive the page, and writes each change of
// the text to it. The edit stays empty until LoadControls runs.
void TOfficeStylesPage::AddNameEdit(const QString& caption, QString& name)
{
    m_name = &name;
    m_nameEdit = Make<QLineEdit>(m_info.Token == "ODT" ? "ed%1TableName" : "ed%1SheetName");
    Lay(m_baseTab, Form{{caption, m_nameEdit}});
    When(m_nameEdit, &QLineEdit::textChanged, [this](const QString& text) {
        if (!m_showing)
            *m_name = text;
    });
}

void TOfficeStylesPage::AddPageOrientation(TZundelPageOrientation& orientation)
{
    auto* group = Make<TRadioGroup>("rg%1PageOrientation", " Page orientation ", QStringList{"Portrait", "Landscape"});
    Lay(m_baseTab, group);
    Bind(group, orientation);
    StoreWhenChanged({group});
}

// Writes the bindings on each change of one of the controls. Store names no single control, so a
// change signalled while Load is still running could otherwise put values of controls not yet
// filled into the options.
void TOfficeStylesPage::StoreWhenChanged(const TObjects& controls)
{
    WhenChanged(controls, [this] {
        if (!Bindings.IsLoading())
            Bindings.Store();
    });
}

// Rebuilds the nodes from the options, so pointers to earlier nodes must not be used after it.
// Captions follow the position: the strip at index 0 is STYLE_1.
void TOfficeStylesPage::FillStripList(int focus)
{
    {
        const TUpdateLock lock(*m_stripList);
        m_stripList->Clear();
        for (int index = 0; index < m_styles->Count(List::Strip); ++index)
            m_stripList->Add({QString("STYLE_%1").arg(index + 1)});
    }
    // Caps the wanted index at the last strip. After deleting index 2 of three strips, min(2, 1)
    // focuses the new last one. For an empty list the result is -1, and the test covers there
    // being no node.
    if (TTreeNode* node = m_stripList->Node(std::min(focus, m_stripList->Count() - 1)))
        m_stripList->SetFocusedNode(node);
    // Also needed when no node receives the focus, so that the sample stops showing a style that
    // is gone.
    ShowFocusedStyle();
}

void TOfficeStylesPage::ShowFirstTabs()
{
    m_stylesTabs->SetActivePage(m_baseTab);
    m_baseList->SetFocusedNode(m_baseList->Node(0));
    ShowFocusedStyle();
}

void TOfficeStylesPage::FocusList()
{
    // A disabled list does not take the keyboard focus, and on a subclass's tab there is no list
    // at all; the style is refreshed in either case.
    if (TTreeList* list = ActiveList(); list && list->isEnabled())
        list->setFocus();
    ShowFocusedStyle();
}

// Copies the focused style into the editors. With no focused style they keep what they showed
// last, and only the sample is repainted.
void TOfficeStylesPage::ShowFocusedStyle()
{
    const auto focus = Focused();
    if (focus) {
        // The setters below raise the same signals as the user's edits, and this flag makes Apply
        // ignore them. It is restored rather than cleared because calls can nest: the inner one
        // puts back true, so the outer stays protected to its end.
        const QScopedValueRollback showing(m_showing, true);
        TOfficeStyleFields style = m_styles->Fields(focus->List, focus->Index);
        const TExportFont& font = *style.Font;
        ShowFontName(m_font, font.Name);
        m_fontSize->setEditText(QString::number(font.Size));
        m_fontColor->SetColor(font.Color);
        using enum TFontStyle;
        m_bold->setChecked(font.Style.Contains(fsBold));
        m_italic->setChecked(font.Style.Contains(fsItalic));
        m_underline->setChecked(font.Style.Contains(fsUnderline));
        if (m_strikeOut)
            m_strikeOut->setChecked(font.Style.Contains(fsStrikeOut));
        // A value without a button, such as 3 where justify is not offered, leaves the checked
        // button as it was.
        if (const int across = style.Alignment->Get().toInt(); across < m_horizontal.size())
            m_horizontal[across]->setChecked(true);
        // An out-of-range value is clamped for display only: 5 checks the bottom button, and the
        // style keeps its 5.
        if (style.Vertical && !m_vertical.isEmpty())
            m_vertical[std::clamp(style.Vertical->Get().toInt(), 0, 2)]->setChecked(true);
        if (m_wrap)
            m_wrap->setChecked(*style.WrapText);
        const bool background = style.UseBackground->Get().toBool();
        m_allowBackground->setChecked(background);
        // An empty swatch means the background is off; the stored colour is untouched. Highlight
        // and border colours are shown the same way.
        m_backgroundColor->SetColor(background ? *style.BackgroundColor : clNone);
        if (m_allowHighlight) {
            const bool highlight = style.UseHighlight->Get().toBool();
            m_allowHighlight->setChecked(highlight);
            if (m_highlightList)
                m_highlightList->setCurrentIndex(style.HighlightIndex->Get().toInt());
            if (m_highlightColor)
                m_highlightColor->SetColor(highlight ? *style.HighlightColor : clNone);
        }
        if (m_useBorder) {
            const bool border = style.UseBorder->Get().toBool();
            m_useBorder->setChecked(border);
            m_borderColor->SetColor(border ? *style.BorderColor : clNone);
            if (m_borderStyle)
                m_borderStyle->setCurrentIndex(style.BorderStyle->Get().toInt());
            if (m_borderWidth)
                m_borderWidth->setText(QString::number(*style.BorderWidth));
        }
    }
    RepaintSample();
}

void TOfficeStylesPage::RepaintSample()
{
    m_sample->update();
}

// The gate for edits by value. It refuses changes made while a style is being displayed or the
// texts are being localised, and does nothing without a focused style. The bundle is a local
// object, but its members lead into the writer's options, so no step is needed to store it. Only
// the sample is repainted, as the editor already shows the new value.
void TOfficeStylesPage::Apply(const std::function<void(TOfficeStyleFields&)>& edit)
{
    if (m_showing || IsLocalizing())
        return;
    const auto focus = Focused();
    if (!focus)
        return;
    TOfficeStyleFields style = m_styles->Fields(focus->List, focus->Index);
    edit(style);
    RepaintSample();
}

// Serves several colour buttons by taking the member to edit as a pointer to member. That member
// must be one the format fills in, which holds because a button is connected only where its
// control was created.
void TOfficeStylesPage::PickStyleColor(TColor* TOfficeStyleFields::*field)
{
    const auto focus = Focused();
    if (!focus)
        return;
    TColor* color = m_styles->Fields(focus->List, focus->Index).*field;
    const TColor chosen = PickColor(this, *color);
    if (chosen == *color)
        return;
    *color = chosen;
    ShowFocusedStyle();
}

void TOfficeStylesPage::StoreBorderWidth()
{
    if (m_showing)
        return;
    // The result is kept between 0 and MaxWidth, although the box accepts any three digits.
    Apply([this](TOfficeStyleFields& style) {
        *style.BorderWidth =
            std::clamp(NumberOrDefault(m_borderWidth->text(), TODFBorder::MaxWidth), 0, TODFBorder::MaxWidth);
    });
    // Puts the accepted number back into the box, which may differ from what was typed.
    ShowFocusedStyle();
}

void TOfficeStylesPage::StylesTabChanged()
{
    // The null test comes first because both pointers may be null, and that must not count as a
    // match. A page with a base-only editor tab hides it while the strips are shown.
    if (m_borderEditorTab && m_baseOnlyTab == m_borderEditorTab)
        m_borderEditorTab->SetTabVisible(m_stylesTabs->ActivePage() == m_baseTab);
    // Some formats return to the first style at each change of tab; the others do so only if the
    // list has no focused node yet.
    if (TTreeList* list = ActiveList();
        list && list->Count() > 0 && (m_info.FocusFirstOnTabChange || !list->FocusedNode()))
        list->SetFocusedNode(list->Node(0));
    // The keyboard focus is moved only on a visible page, so switching tabs during set-up does not
    // take it from another control.
    if (isVisible())
        FocusList();
    else
        ShowFocusedStyle();
}

void TOfficeStylesPage::AddStripStyle()
{
    m_styles->AddStrip();
    // The new strip is appended, so its index is the count less one.
    FillStripList(m_styles->Count(List::Strip) - 1);
    m_stripList->setFocus();
}

void TOfficeStylesPage::DeleteStripStyle()
{
    const TTreeNode* node = m_stripList->FocusedNode();
    if (!node || node->Index() >= m_styles->Count(List::Strip))
        return;
    // Copied before the list is refilled, because that destroys the node.
    const int index = node->Index();
    m_styles->DeleteStrip(index);
    // The next strip moves into the freed place and gets the focus: deleting index 1 of four
    // focuses the former index 2. After the last one, the strip before it is taken.
    FillStripList(index);
    m_stripList->setFocus();
}

// Moves the focused strip by one place, up for -1 and down for 1. A step past either end is
// ignored: from index 0, -1 gives -1 and nothing happens.
void TOfficeStylesPage::MoveStripStyle(int step)
{
    const TTreeNode* node = m_stripList->FocusedNode();
    if (!node)
        return;
    const int from = node->Index();
    const int to = from + step;
    if (to < 0 || to >= m_styles->Count(List::Strip))
        return;
    m_styles->MoveStrip(from, to);
    m_stripList->SetFocusedNode(m_stripList->Node(to)); // the captions stay in their places
    ShowFocusedStyle();
}

// Resets the focused style or the whole active list, never both lists. Without a focused style
// even the full reset does nothing.
void TOfficeStylesPage::ResetStyles(bool all)
{
    const auto focus = Focused();
    if (!focus)
        return;
    if (all) {
        // The question appears only for formats that ask for it; for the others the first operand
        // is false and the dialog is not opened.
        if (m_info.ConfirmResetAll
            && !ConfirmYesNo(
                GetLocalizedText("sResetAllMsg", "This will reset all formats in the selected list. Continue?")))
            return;
        for (int index = 0; index < m_styles->Count(focus->List); ++index)
            m_styles->Reset(focus->List, index);
    } else {
        m_styles->Reset(focus->List, focus->Index);
    }
    ShowFocusedStyle();
}

// Replaces the strips with those in the file. The old ones go first, so a file with no matching
// section leaves the list empty. Base styles are not touched.
void TOfficeStylesPage::LoadStyleFile(const QString& fileName)
{
    TIniFile ini(fileName);
    while (m_styles->Count(List::Strip) > 0)
        m_styles->DeleteStrip(m_styles->Count(List::Strip) - 1);
    TExportTemplate stored(ini, true);
    QStringList captions;
    for (const QString& section : ini.Sections()) {
        // Sections with other names are skipped. The comparison ignores case, so "rtf_style_0" is
        // accepted for the prefix "RTF_STYLE_".
        if (section.size() < m_info.SectionPrefix.size()
            || !section.startsWith(m_info.SectionPrefix, Qt::CaseInsensitive))
            continue;
        m_styles->AddStrip();
        // The strip must be appended before it can be filled. The temporary byte array lives until
        // the end of the call, so its pointer is valid throughout.
        m_styles->ExchangeStrip(m_styles->Count(List::Strip) - 1, stored, section.toUtf8().constData());
        captions += "STYLE_" + section.mid(m_info.SectionPrefix.size());
    }
    FillStripList(0);
    // Has to follow FillStripList, which creates new nodes with numbered captions. These were
    // gathered in the order the strips were added, so a node's index finds its own: section
    // RTF_STYLE_0 is listed as STYLE_0.
    if (m_info.CaptionsFromSections) {
        for (TTreeNode* node : m_stripList->Nodes())
            node->SetText(captions.value(node->Index()));
    }
}

void TOfficeStylesPage::SaveStyleFile(const QString& fileName) const
{
    TIniFile ini(fileName);
    // Removes earlier contents. Otherwise sections of strips deleted since the last save would
    // remain and come back on loading.
    ClearIniFile(ini);
    TExportTemplate stored(ini, false);
    // Sections are numbered by position from the format's first number, so the order in the list
    // is the order saved. On the RTF page, which starts at 0, the second strip goes to
    // RTF_STYLE_1.
    for (int index = 0; index < m_styles->Count(List::Strip); ++index)
        m_styles->ExchangeStrip(
            index, stored,
            (m_info.SectionPrefix + QString::number(index + m_info.FirstSectionNumber)).toUtf8().constData());
    ini.UpdateFile();
}

// Offers neither strike-out nor justify, so the alignment buttons cover the values 0 to 2. Each
// style has its own border, edited on the second editor tab.
TExportXlsxPage::TExportXlsxPage(TZundel4Xlsx& writer, QWidget* parent)
    : TOfficeStylesPage({.Token = "Xlsx",
                         .FileFilter = "Excel 2007 style file (*.est)|*.est|All files (*.*)|*.*",
                         .FileExtension = "est",
                         .SectionPrefix = "XLSX_STRIP_STYLE_",
                         .HasStrikeOut = false,
                         .HasJustify = false,
                         .HasEditorTabs = true},
                        StylesOf(writer.XlsxOptions), parent)
{
    AddNameEdit("Sheet Name", writer.SheetName);
}

// Adds a Border tab beside the two style lists, because the border is one setting of the options
// and not part of a style. While that tab is open there is no active list, so the style editors
// are disabled.
TExportDocxPage::TExportDocxPage(TZundel4Docx& writer, QWidget* parent)
    : TOfficeStylesPage({.Token = "Docx",
                         .FileFilter = "Word 2007 style file (*.wst)|*.wst|All files (*.*)|*.*",
                         .FileExtension = "wst",
                         .SectionPrefix = "DOCX_STRIP_STYLE_",
                         .HasVertical = false,
                         .HighlightKind = TOfficePageInfo::Highlight::List,
                         .FocusFirstOnTabChange = true},
                        StylesOf(writer.DocxOptions), parent),
      m_options(writer.DocxOptions)
{
    AddPageOrientation(m_options.PageOrientation);

    TTabSheet* border = StylesTabs()->AddPage("tsDocxBorder", "Border");
    auto* useBorder = MakeControl<QCheckBox>(this, "cbDocxUseBorder", "Use Border");
    auto* style = MakeControl<QComboBox>(this, "cbDocxBorderStyle", WithoutPrefix(EnumNames<TDocxBorderStyle>(), 3));
    auto* color = MakeControl<TSwatchButton>(this, "bDocxBorderColor", "Border color");
    Lay(border, Column{useBorder, Form{{"Style", style}}, Row{color, Stretch{}}, Stretch{}});
    Bind(useBorder, m_options.UseBorder);
    Bind(style, m_options.Border.Style);
    StoreWhenChanged({useBorder, style});
    const auto showColor = [this, color] { color->SetColor(m_options.UseBorder ? m_options.Border.Color : clNone); };
    // Connected after StoreWhenChanged: Qt calls slots in the order of connection, and the swatch
    // reads the option that the earlier handler has just stored.
    When(useBorder, &QCheckBox::toggled, showColor);
    WhenClicked(color, [this, showColor] {
        // Without a border the swatch is blank and a click leaves the stored colour alone.
        if (m_options.UseBorder)
            m_options.Border.Color = PickColor(this, m_options.Border.Color);
        showColor();
    });
    EnableWhen({style, color}, useBorder);
}

TExportODSPage::TExportODSPage(TZundel4ODS& writer, QWidget* parent)
    : TOfficeStylesPage({.Token = "ODS",
                         .FileFilter = "OpenDocument Spreadsheet style file (*.sst)|*.sst|All files (*.*)|*.*",
                         .FileExtension = "sst",
                         .SectionPrefix = "ODS_STYLE_",
                         .DefaultFontSize = 10,
                         .HasEditorTabs = true,
                         .DigitSizes = true,
                         .FocusFirstOnTabChange = true},
                        StylesOf(writer.ODSOptions), parent)
{
    AddNameEdit("Sheet Name", writer.SheetName);
    // The base constructor has already created this tab from "ts%1Border" and the token. The two
    // names must stay in step, or findChild returns null and the tab is no longer hidden for
    // strips.
    SetBaseOnlyEditorTab(findChild<TTabSheet*>("tsODSBorder"));
}

// Strip sections are numbered from 0 and the captions are taken from them on loading. Resetting a
// whole list asks first, and the editors are hidden, not just disabled, while no style is focused.
TExportRTFPage::TExportRTFPage(TZundel4RTF& writer, QWidget* parent)
    : TOfficeStylesPage({.Token = "RTF",
                         .FileFilter = "RTF style file (*.rst)|*.rst|All files (*.*)|*.*",
                         .FileExtension = "rst",
                         .SectionPrefix = "RTF_STYLE_",
                         .DefaultFontSize = 10,
                         .HasVertical = false,
                         .HighlightKind = TOfficePageInfo::Highlight::Color,
                         .FirstSectionNumber = 0,
                         .CaptionsFromSections = true,
                         .ConfirmResetAll = true,
                         .HideEditorsWithoutFocus = true},
                        StylesOf(writer.Options), parent)
{
    AddPageOrientation(writer.Options.PageOrientation);
}

// The border is kept once in the options and edited on an added tab. Its controls are not bound,
// so the handlers here store the values and refresh the display themselves.
TExportODTPage::TExportODTPage(TZundel4ODT& writer, QWidget* parent)
    : TOfficeStylesPage({.Token = "ODT",
                         .FileFilter = "OpenDocument Format text style file (*.tst)|*.tst|All files (*.*)|*.*",
                         .FileExtension = "tst",
                         .SectionPrefix = "ODT_STYLE_",
                         .DefaultFontSize = 10,
                         .HighlightKind = TOfficePageInfo::Highlight::Color,
                         .DigitSizes = true,
                         .FocusFirstOnTabChange = true},
                        StylesOf(writer.ODTOptions), parent),
      m_options(writer.ODTOptions)
{
    AddNameEdit("Table Name", writer.TableName);

    TTabSheet* border = StylesTabs()->AddPage("tsODTBorder", "Border");
    auto* useBorder = MakeControl<QCheckBox>(this, "chODTUseBorder", "Use Border");
    auto* color = MakeControl<TSwatchButton>(this, "bODTBorderColor", "Border color");
    auto* width = MakeControl<QLineEdit>(this, "edODTBorderWidth");
    width->setValidator(DigitsOnly(width));
    Lay(border, Column{useBorder, Row{color, Stretch{}}, Form{{"Border Width", width}}, Stretch{}});
    const auto show = [this, useBorder, color, width] {
        const bool on = m_options.Border.BorderStyle == TODFBorderStyle::bsODFSolid;
        // Without the blocker setChecked could run the toggled handler, which writes the line
        // style and calls this function again; displaying a value would then change it.
        const QSignalBlocker blocker(useBorder);
        useBorder->setChecked(on);
        color->SetColor(on ? m_options.Border.BorderColor : clNone);
        width->setText(QString::number(m_options.Border.BorderWidth));
    };
    When(useBorder, &QCheckBox::toggled, [this, show](bool on) {
        m_options.Border.BorderStyle = on ? TODFBorderStyle::bsODFSolid : TODFBorderStyle::bsODFNone;
        // Shows the colour again, or blanks the swatch, to match the new state.
        show();
    });
    WhenClicked(color, [this, show] {
        m_options.Border.BorderColor = PickColor(this, m_options.Border.BorderColor);
        show();
    });
    When(width, &QLineEdit::editingFinished, [this, width, show] {
        // An empty box gives 1, and a number above MaxWidth is cut to it. The following call
        // writes the accepted value back into the box.
        m_options.Border.BorderWidth = std::clamp(NumberOrDefault(width->text(), 1), 0, TODFBorder::MaxWidth);
        show();
    });
    EnableWhen({color, width}, useBorder);
    StylesTabs()->OnPageChanged.Subscribe(this, show);
    // LoadControls does not reach these controls, so they are filled here once and again at each
    // change of tab. Options altered from outside show up at the next such change.
    show();
}

} // namespace quillon
