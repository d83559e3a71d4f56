/*
 * Edits the hyperlinks, notes, charts, series, cells and merged ranges that an XLS export adds to
 * its workbook. The tree serves as the index into the writer's lists: a node's kind picks the list
 * and its position among its siblings picks the item, so tree and lists must change together and
 * in the same order. A change of focus runs ChangeNode, which turns to the sheet of that kind and
 * lets ShowNode fill it through the functions collected in m_loaders. Edits go back through
 * handlers that look up the focused item at the moment of the change.
 */
#include "transfer/export/pages/xls_extensions_page.h"

#include "controls/core/busy_cursor.h"
#include "foundation/messages.h"
#include "transfer/export/pages/xls_color_dialog.h"

#include <QButtonGroup>
#include <QScopedValueRollback>

namespace quillon {
namespace {

using enum TxlsFontStyle;

// What the tree and the two tool buttons need to know about a kind of item.
struct TExtensionKind {
    int Kind;
    const char* Root;
    const char* Icon;
    /// Of the hints' identifiers.
    const char* Token;
    // Handed to GetLocalizedText together with an identifier built from Token: "Note" makes
    // "sExportXlsAddNote" here and "sExportXlsDelNote" for the other hint.
    const char* AddHint;
    const char* DeleteHint;
};

constexpr TExtensionKind Kinds[] = {
    {TExportXLSExtensionsPage::kHyperlink, "Hyperlinks", "insert-link", "Hyperlink", "Add hyperlink",
     "Delete hyperlink"},
    {TExportXLSExtensionsPage::kNote, "Notes", "view-pim-notes", "Note", "Add note", "Delete note"},
    {TExportXLSExtensionsPage::kChart, "Charts", "office-chart-bar", "Chart", "Add chart", "Delete chart"},
    {TExportXLSExtensionsPage::kSeries, "Series", "view-statistics", "Series", "Add series", "Delete series"},
    {TExportXLSExtensionsPage::kCell, "Cells", "cell_edit", "Cell", "Add cell", "Delete cell"},
    {TExportXLSExtensionsPage::kMergedCells, "Merged Cells", "edit-table-cell-merge", "MergedCell", "Add merged cells",
     "Delete merged cells"},
};

// The kind must have an entry in Kinds. For any other value find returns the end of the table,
// which must not be dereferenced; ChangeNode therefore leaves before this call when the kind is 0.
const TExtensionKind& InfoOf(int kind)
{
    return *std::ranges::find(Kinds, kind, &TExtensionKind::Kind);
}

// Gives 0 when there is no node or when it carries no int. Callers take 0 as "nothing to work on"
// and test for it before they use the kind.
int KindOf(const TTreeNode* node)
{
    const int* kind = node ? node->DataAs<int>() : nullptr;
    return kind ? *kind : 0;
}

/// The first number that no child of the parent bears in the pattern.
int FirstFreeNodeNumber(const TTreeNode& parent, const QString& pattern)
{
    // Fills gaps first: beside "Note_1" and "Note_3" the result is 2. The loop ends because the
    // parent has finitely many children.
    for (int number = 1;; ++number) {
        const QString caption = pattern.arg(number);
        if (std::ranges::none_of(parent.Children(), [&](const TTreeNode* child) { return child->Text() == caption; }))
            return number;
    }
}

QString CellCaption(const TxlsCell& cell)
{
    return Tr("Cell(Col: %1 Row: %2)").arg(cell.Col).arg(cell.Row);
}

// The callers count from 1, so an untitled third hyperlink reads "Hyperlink_3".
QString NamedOr(const QString& name, const QString& word, int number)
{
    return name.isEmpty() ? word + '_' + QString::number(number) : name;
}

} // namespace

// Makes a box for one number of an item and wires it both ways: store puts the parsed value into
// the item, and load goes into m_loaders for ShowNode. Both functions find the item through the
// focused node each time they are called, so one box serves all items of its kind.
QLineEdit* TExportXLSExtensionsPage::NumberEdit(int kind, const QString& name, int mask, int fallback, bool whenLeft,
                                                std::function<void(int)> store, std::function<int()> load)
{
    auto* edit = Make<QLineEdit>(name);
    edit->setMaximumWidth(90);
    const auto apply = [this, kind, edit, mask, fallback, store] {
        // The kind is tested because store goes straight to the list of that kind. With a node of
        // another kind focused, it would use that node's position in the wrong list.
        if (!CanEdit() || Kind() != kind)
            return;
        int value = NumberOrDefault(edit->text(), fallback);
        // With 0xFFFF, 65537 becomes 1 and -1 becomes 65535; with 0xFF, 300 becomes 44. A mask of
        // 0 leaves the number as it was typed.
        if (mask)
            value &= mask; // a Word keeps the low 16 bits, a Byte the low 8
        store(value);
        // Rewrites the box when its text is not the plain form of the stored number: "007" becomes
        // "7", and 300 under a Byte mask becomes "44". m_showing is raised because setText emits
        // textChanged once more.
        if (edit->text() != QString::number(value)) {
            const QScopedValueRollback showing(m_showing, true);
            edit->setText(QString::number(value));
        }
    };
    // With textChanged, a box cleared for typing takes the fallback at once. Waiting for
    // editingFinished lets the user finish the number first.
    if (whenLeft)
        When(edit, &QLineEdit::editingFinished, apply);
    else
        When(edit, &QLineEdit::textChanged, apply);
    m_loaders.emplace_back(kind, [edit, load] { edit->setText(QString::number(load())); });
    return edit;
}

TExportXLSExtensionsPage::TExportXLSExtensionsPage(TZundel4XLS& writer, QWidget* parent)
    : TLocalizedFrame(parent), m_writer(writer)
{
    tlXLSExtensions->SetColumns({{"tlcName", "Name"}});
    tlXLSExtensions->setHeaderHidden(true);
    tlXLSExtensions->SetReadOnly(true);
    // The tree alone chooses the sheet, so the tabs themselves stay out of sight.
    pcXLSExtensions->SetTabsHidden(true);
    // The sheets and boxes have to exist before the tree is filled at the end of the constructor,
    // because filling it ends in ChangeNode, which picks a sheet and runs the loaders.
    LayHyperlinks();
    LayNotes();
    LayCharts();
    LaySeries();
    LayCells();
    LayMergedCells();
    Lay(this, Row{Grow{Column{Row{tbtAddXLSExtension, tbtDelXLSExtension, Stretch{}}, Grow{tlXLSExtensions}}, 2},
                  Grow{pcXLSExtensions, 3}});

    When(tlXLSExtensions, &TTreeList::FocusedNodeChanged, [this](TTreeNode*) { ChangeNode(); });
    WhenClicked(tbtAddXLSExtension, [this] { AddExtension(); });
    WhenClicked(tbtDelXLSExtension, [this] { DeleteExtension(); });
    // m_chartColumns is not set yet, so this first tree has no "Charts" root; SetChartColumns
    // fills it again with one.
    FillXLSExtensionsTree();
}

void TExportXLSExtensionsPage::LayHyperlinks()
{
    tshXLSHyperlinks = pcXLSExtensions->AddPage("tshXLSHyperlinks", "Hyperlinks");
    auto* row = NumberEdit(
        kHyperlink, "edXLSHyperlinkRow", 0xFFFF, 0, false, [this](int v) { Hyperlink()->Row = quint16(v); },
        [this] { return Hyperlink()->Row; });
    auto* col = NumberEdit(
        kHyperlink, "edXLSHyperlinkCol", 0xFFFF, 0, false, [this](int v) { Hyperlink()->Col = quint16(v); },
        [this] { return Hyperlink()->Col; });
    edXLSHyperlinkTarget->Button()->setIcon(Icon("go-jump"));
    edXLSHyperlinkTarget->Button()->setToolTip(Tr("Open"));
    Lay(tshXLSHyperlinks, Column{Form{{"Row", row, "Col", col}}, rgXLSHyperlinkStyle,
                                 Form{{"Title", edXLSHyperlinkTitle}, {"Target", edXLSHyperlinkTarget}}, Stretch{}});
    // Covers the controls that NumberEdit did not make. The row and column boxes have already
    // registered loaders of their own under the same kind, and ShowNode runs them all.
    m_loaders.emplace_back(kHyperlink, [this] {
        rgXLSHyperlinkStyle->SetItemIndex(static_cast<int>(Hyperlink()->Style));
        edXLSHyperlinkTitle->setText(Hyperlink()->Title);
        edXLSHyperlinkTarget->setText(Hyperlink()->Target);
    });
    WhenChanged(rgXLSHyperlinkStyle, [this] {
        // An index below 0 means that no button is chosen, and it must not be cast to a style.
        if (CanEdit() && Kind() == kHyperlink && rgXLSHyperlinkStyle->ItemIndex() >= 0)
            Hyperlink()->Style = static_cast<TxlsHyperlinkStyle>(rgXLSHyperlinkStyle->ItemIndex());
    });
    When(edXLSHyperlinkTitle, &QLineEdit::textChanged, [this](const QString& title) {
        if (!CanEdit() || Kind() != kHyperlink)
            return;
        Hyperlink()->Title = title;
        TTreeNode* node = tlXLSExtensions->FocusedNode();
        // The caption follows the title as it is typed. An emptied title falls back to the
        // numbered word, "Hyperlink_2" for the second link, just as a refill of the tree would
        // name it.
        node->SetText(NamedOr(title, Tr("Hyperlink"), node->Index() + 1));
    });
    When(edXLSHyperlinkTarget, &QLineEdit::textChanged, [this](const QString& target) {
        if (CanEdit() && Kind() == kHyperlink)
            Hyperlink()->Target = target;
    });
    When(edXLSHyperlinkTarget, &TButtonEdit::ButtonClicked, [this] {
        // Opening the target changes nothing, so this asks for an item rather than for CanEdit.
        // HasItem has to come before the target is read, since a focused root has a position too
        // but no hyperlink.
        if (Kind() != kHyperlink || !HasItem() || Hyperlink()->Target.isEmpty())
            return;
        const TBusyCursor busy;
        OpenOnDesktop(Hyperlink()->Target);
    });
}

void TExportXLSExtensionsPage::LayNotes()
{
    tshXLSNotes = pcXLSExtensions->AddPage("tshXLSNotes", "Notes");
    auto* tabs = Make<TPageControl>("pcXLSNotes");
    Lay(tshXLSNotes, Flush{tabs});

    auto* row = NumberEdit(
        kNote, "edXLSNoteRow", 0xFFFF, 0, false, [this](int v) { Note()->Row = quint16(v); },
        [this] { return Note()->Row; });
    auto* col = NumberEdit(
        kNote, "edXLSNoteCol", 0xFFFF, 0, false, [this](int v) { Note()->Col = quint16(v); },
        [this] { return Note()->Col; });
    Lay(tabs->AddPage("tsXLSNoteBase", "Base"), Column{Form{{"Row", row, "Col", col}}, Grow{mmXLSNoteLines}});
    // Split and the loader's join use the same character, so the text comes back as it was. An
    // empty memo is stored as a list of one empty line.
    When(mmXLSNoteLines, &QPlainTextEdit::textChanged, [this] {
        if (CanEdit() && Kind() == kNote)
            Note()->Lines = mmXLSNoteLines->toPlainText().split('\n');
    });

    SetUpFontNameBox(cbXLSNoteFont);
    // A button's position is the TxlsFontStyle value it switches, both in the toggled handler and
    // in the loader, so this list has to follow the order of the enum.
    m_noteStyle = {MakeToggleButton(this, "btnXLSNoteFontBold", "Bold", "format-text-bold"),
                   MakeToggleButton(this, "btnXLSNoteFontItalic", "Italic", "format-text-italic"),
                   MakeToggleButton(this, "btnXLSNoteFontStrikeOut", "Strike Out", "format-text-strikethrough")};
    m_noteUnderline = {
        MakeToggleButton(this, "btnXLSNoteUnderlineSingle", "Single", "format-text-underline"),
        MakeToggleButton(this, "btnXLSNoteUnderlineSingleAccounting", "Single Accounting", "format-text-underline"),
        MakeToggleButton(this, "btnXLSNoteUnderlineDouble", "Double", "format-text-underline-squiggle"),
        MakeToggleButton(this, "btnXLSNoteUnderlineDoubleAccounting", "Double Accounting",
                         "format-text-underline-squiggle")};
    m_noteHorizontal = {MakeToggleButton(this, "btnXLSNoteHorizontalLeft", "Left", "format-justify-left"),
                        MakeToggleButton(this, "btnXLSNoteHorizontalCenter", "Center", "format-justify-center"),
                        MakeToggleButton(this, "btnXLSNoteHorizontalRight", "Right", "format-justify-right"),
                        MakeToggleButton(this, "btnXLSNoteHorizontalFill", "Justify", "format-justify-fill")};
    // Here too the position is the enum value, this time of TxlsVerticalAlignment.
    m_noteVertical = {MakeToggleButton(this, "btnXLSNoteVerticalTop", "Top", "align-vertical-top"),
                      MakeToggleButton(this, "btnXLSNoteVerticalCenter", "Center", "align-vertical-center"),
                      MakeToggleButton(this, "btnXLSNoteVerticalBottom", "Bottom", "align-vertical-bottom")};
    // A button group is exclusive by default: pressing one button releases the others, and the
    // pressed one cannot be released by a click. The underline and horizontal rows get no group,
    // because there all buttons may be up.
    auto* vertical = new QButtonGroup(this);
    for (QToolButton* button : m_noteVertical)
        vertical->addButton(button);
    const auto buttons = [](const QList<QToolButton*>& list) {
        std::vector<TLayoutItem> items(list.begin(), list.end());
        items.emplace_back(Stretch{});
        return Row(items);
    };
    Lay(tabs->AddPage("tsXLSNoteFont", "Font"),
        Column{Form{{"Font", Grow{cbXLSNoteFont}, "Size", cbXLSNoteFontSize}}, Row{btnXLSNoteFontColor, Stretch{}},
               buttons(m_noteStyle), buttons(m_noteUnderline), buttons(m_noteHorizontal), buttons(m_noteVertical),
               Stretch{}});
    When(cbXLSNoteFont, &QComboBox::currentTextChanged, [this](const QString& name) {
        if (CanEdit() && Kind() == kNote)
            Note()->Format.Font.Name = name;
    });
    // The size is taken when the box is left or a size is picked, so that a box cleared for typing stays empty.
    const auto storeNoteSize = [this] {
        if (!CanEdit() || Kind() != kNote)
            return;
        const QString text = cbXLSNoteFontSize->currentText();
        // Text that is no number becomes 8, and the box is rewritten below to show the size that
        // was stored.
        Note()->Format.Font.Size = NumberOrDefault(text, 8);
        if (text != QString::number(Note()->Format.Font.Size)) {
            const QScopedValueRollback showing(m_showing, true);
            cbXLSNoteFontSize->setEditText(QString::number(Note()->Format.Font.Size));
        }
    };
    When(cbXLSNoteFontSize->lineEdit(), &QLineEdit::editingFinished, storeNoteSize);
    When(cbXLSNoteFontSize, &QComboBox::textActivated, storeNoteSize);
    WhenClicked(btnXLSNoteFontColor, [this] {
        if (!CanEdit() || Kind() != kNote)
            return;
        TxlsColor& color = Note()->Format.Font.Color;
        // A cancelled dialog returns the colour passed in, so the assignment then changes nothing.
        color = SelectXLSColor(color);
        btnXLSNoteFontColor->SetColor(XlsPaletteColor(color));
    });
    for (int bit = 0; bit < m_noteStyle.size(); ++bit)
        When(m_noteStyle[bit], &QAbstractButton::toggled, [this, bit](bool on) {
            if (CanEdit() && Kind() == kNote)
                Note()->Format.Font.Style.Set(static_cast<TxlsFontStyle>(bit), on);
        });
    // Groups in which one button at most is down.
    using enum TxlsFontUnderline;
    // Lists the values in the order of the buttons in m_noteUnderline. Unlike the style buttons,
    // these go through a table, so the enum may have an order of its own.
    constexpr TxlsFontUnderline underlines[] = {fulSingle, fulSingleAccounting, fulDouble, fulDoubleAccounting};
    for (int index = 0; index < m_noteUnderline.size(); ++index)
        WhenClicked(m_noteUnderline[index], [this, index] {
            if (!CanEdit() || Kind() != kNote)
                return;
            // By the time of the click the button has already flipped. If it is down, its
            // underline was chosen; if it is up, the user released it, and the note goes back to
            // fulNone. ShowNode then loads the note again, which lifts the button that was down
            // before.
            const bool down = m_noteUnderline[index]->isChecked();
            Note()->Format.Font.Underline = down ? underlines[index] : fulNone;
            ShowNode();
        });
    using enum TxlsHorizontalAlignment;
    constexpr TxlsHorizontalAlignment across[] = {halLeft, halCenter, halRight, halFill};
    for (int index = 0; index < m_noteHorizontal.size(); ++index)
        WhenClicked(m_noteHorizontal[index], [this, index] {
            if (!CanEdit() || Kind() != kNote)
                return;
            // Works like the underline row: releasing the button returns to halGeneral, for which
            // there is no button, so such a note shows all four up.
            Note()->Format.Alignment.Horizontal = m_noteHorizontal[index]->isChecked() ? across[index] : halGeneral;
            ShowNode();
        });
    for (int index = 0; index < m_noteVertical.size(); ++index)
        When(m_noteVertical[index], &QAbstractButton::toggled, [this, index](bool on) {
            // A change in the exclusive group also reports the button that went up. Only the one
            // that went down carries the new alignment.
            if (on && CanEdit() && Kind() == kNote)
                Note()->Format.Alignment.Vertical = static_cast<TxlsVerticalAlignment>(index);
        });
    // Uses m_gradients although that list is filled further down. This works because loaders do
    // not run until the constructor has laid out all sheets.
    m_loaders.emplace_back(kNote, [this] {
        if (Kind() != kNote)
            return;
        const TxlsNoteFormat& format = Note()->Format;
        mmXLSNoteLines->setPlainText(Note()->Lines.join('\n'));
        ShowFontName(cbXLSNoteFont, format.Font.Name);
        cbXLSNoteFontSize->setEditText(QString::number(format.Font.Size));
        btnXLSNoteFontColor->SetColor(XlsPaletteColor(format.Font.Color));
        for (int bit = 0; bit < m_noteStyle.size(); ++bit)
            m_noteStyle[bit]->setChecked(format.Font.Style.Contains(static_cast<TxlsFontStyle>(bit)));
        for (int index = 0; index < m_noteUnderline.size(); ++index)
            m_noteUnderline[index]->setChecked(format.Font.Underline == underlines[index]);
        for (int index = 0; index < m_noteHorizontal.size(); ++index)
            m_noteHorizontal[index]->setChecked(format.Alignment.Horizontal == across[index]);
        // The test keeps an alignment without a button from reaching past the end of the list.
        if (const int down = static_cast<int>(format.Alignment.Vertical); down < m_noteVertical.size())
            m_noteVertical[down]->setChecked(true);
        rgXLSNoteOrientation->SetItemIndex(static_cast<int>(format.Orientation));
        (format.FillType == TxlsNoteFillType::nftGradient ? rbXLSNoteFillGradient : rbXLSNoteFillSolid)
            ->setChecked(true);
        m_gradients[static_cast<int>(format.Gradient)]->setChecked(true);
        btnXLSNoteBackgroundColor->SetColor(format.BackgroundColor);
        btnXLSNoteForegroundColor->SetColor(format.ForegroundColor);
        trXLSNoteTransparency->setValue(format.Transparency);
        laXLSNoteTransparency->setText(Tr("Transparency") + QString(" - %1%").arg(format.Transparency));
        // Called outright, since setChecked emits nothing when the button already has the wanted
        // state.
        UpdateNoteGradient();
    });

    auto* fillGroup = Make<QGroupBox>("gbXLSNoteFill");
    fillGroup->setTitle(Tr("Fill"));
    auto* gradientGroup = Make<QGroupBox>("gbXLSNoteGradient");
    gradientGroup->setTitle(Tr("Gradient"));
    // The position of a button is its TxlsNoteGradient value, in the loader and in the handler
    // alike. The captions below have to keep the same order.
    for (const char* name :
         {"rbXLSNoteGradientHorizontal", "rbXLSNoteGradientVertical", "rbXLSNoteGradientDiagonalUp",
          "rbXLSNoteGradientDiagonalDown", "rbXLSNoteGradientFromCorner", "rbXLSNoteGradientFromCenter"})
        m_gradients += Make<QRadioButton>(name);
    const QStringList gradientCaptions{"Horizontal",    "Vertical",    "Diagonal up",
                                       "Diagonal down", "From corner", "From center"};
    for (int index = 0; index < m_gradients.size(); ++index)
        m_gradients[index]->setText(gradientCaptions[index]);
    Lay(fillGroup, Row{rbXLSNoteFillSolid, rbXLSNoteFillGradient, Stretch{}});
    Lay(gradientGroup,
        Form{{m_gradients[0], m_gradients[1], m_gradients[2]}, {m_gradients[3], m_gradients[4], m_gradients[5]}});
    trXLSNoteTransparency->setRange(0, 100);
    Lay(tabs->AddPage("tsXLSNoteFill", "Fill"),
        Column{rgXLSNoteOrientation, fillGroup, gradientGroup,
               Row{btnXLSNoteBackgroundColor, btnXLSNoteForegroundColor, Stretch{}}, laXLSNoteTransparency,
               trXLSNoteTransparency, Stretch{}});
    WhenChanged(rgXLSNoteOrientation, [this] {
        if (CanEdit() && Kind() == kNote && rgXLSNoteOrientation->ItemIndex() >= 0)
            Note()->Format.Orientation = static_cast<TxlsOrientation>(rgXLSNoteOrientation->ItemIndex());
    });
    // A switch between the two is reported by both buttons, so this runs twice for one choice. The
    // state is read from the gradient button instead of the argument, and the last run sees the
    // final state.
    for (QRadioButton* button : {rbXLSNoteFillSolid, rbXLSNoteFillGradient})
        When(button, &QRadioButton::toggled, [this](bool) {
            if (CanEdit() && Kind() == kNote)
                Note()->Format.FillType =
                    rbXLSNoteFillGradient->isChecked() ? TxlsNoteFillType::nftGradient : TxlsNoteFillType::nftSolid;
            UpdateNoteGradient();
        });
    for (int index = 0; index < m_gradients.size(); ++index)
        When(m_gradients[index], &QRadioButton::toggled, [this, index](bool on) {
            if (on && CanEdit() && Kind() == kNote)
                Note()->Format.Gradient = static_cast<TxlsNoteGradient>(index);
        });
    // The pointer to member lets one handler serve both colours, while Note() is still looked up
    // at the time of the click.
    for (const auto& [button, color] : {std::pair{btnXLSNoteBackgroundColor, &TxlsNoteFormat::BackgroundColor},
                                        {btnXLSNoteForegroundColor, &TxlsNoteFormat::ForegroundColor}})
        WhenClicked(button, [this, button, color] {
            if (!CanEdit() || Kind() != kNote)
                return;
            TColor& stored = Note()->Format.*color;
            stored = PickColor(this, stored);
            button->SetColor(stored);
        });
    When(trXLSNoteTransparency, &QSlider::valueChanged, [this](int position) {
        // Set before the test, so that the percentage follows the slider while a note is being
        // loaded as well.
        laXLSNoteTransparency->setText(Tr("Transparency") + QString(" - %1%").arg(position));
        if (CanEdit() && Kind() == kNote)
            Note()->Format.Transparency = position;
    });
}

// Disabling leaves the chosen gradient checked and stored, so it is still there when the fill goes
// back to gradient.
void TExportXLSExtensionsPage::UpdateNoteGradient()
{
    for (QRadioButton* button : m_gradients)
        button->setEnabled(rbXLSNoteFillGradient->isChecked());
}

void TExportXLSExtensionsPage::LayCharts()
{
    tshXLSCharts = pcXLSExtensions->AddPage("tshXLSCharts", "Charts");
    auto* tabs = Make<TPageControl>("pcXLSCharts");
    Lay(tshXLSCharts, Flush{tabs});
    Lay(tabs->AddPage("tsXLSChartBase", "Base"),
        Column{Form{{"Title", edXLSChartTitle}, {"Style", cbXLSChartStyle}}, rgXLSChartLegendPosition,
               chXLSChartShowLegend, chXLSChartAutoColor, Stretch{}});
    When(edXLSChartTitle, &QLineEdit::textChanged, [this](const QString& title) {
        if (CanEdit() && Kind() == kChart)
            Chart()->Title = title; // the node keeps its caption
    });
    When(cbXLSChartStyle, &QComboBox::currentIndexChanged, [this](int index) {
        if (CanEdit() && Kind() == kChart && index >= 0)
            Chart()->Style = static_cast<TxlsChartStyle>(index);
    });
    WhenChanged(rgXLSChartLegendPosition, [this] {
        if (CanEdit() && Kind() == kChart && rgXLSChartLegendPosition->ItemIndex() >= 0)
            Chart()->LegendPlacement = static_cast<TxlsChartLegendPlacement>(rgXLSChartLegendPosition->ItemIndex());
    });
    // One handler stores both boxes; the one that did not change just writes its old value again.
    WhenChanged({chXLSChartShowLegend, chXLSChartAutoColor}, [this] {
        if (!CanEdit() || Kind() != kChart)
            return;
        Chart()->ShowLegend = chXLSChartShowLegend->isChecked();
        Chart()->AutoColor = chXLSChartAutoColor->isChecked();
    });

    // These find the focused chart anew at each call. The boxes below copy the small functions,
    // not a reference to a chart, so they keep working when the focus moves or the list changes.
    const auto autoPosition = [this]() -> TxlsChartAutoPosition& { return Chart()->Position.AutoPosition; };
    const auto customPosition = [this]() -> TxlsChartCustomPosition& { return Chart()->Position.CustomPosition; };
    // The mask is 0 here, so these four numbers are stored as typed. The layout below picks the
    // boxes by position: left, top, height, width.
    m_autoPosition = {NumberEdit(
                          kChart, "edXLSChartLeft", 0, 0, false, [=](int v) { autoPosition().Left = v; },
                          [=] { return autoPosition().Left; }),
                      NumberEdit(
                          kChart, "edXLSChartTop", 0, 0, false, [=](int v) { autoPosition().Top = v; },
                          [=] { return autoPosition().Top; }),
                      NumberEdit(
                          kChart, "edXLSChartHeight", 0, 0, false, [=](int v) { autoPosition().Height = v; },
                          [=] { return autoPosition().Height; }),
                      NumberEdit(
                          kChart, "edXLSChartWidth", 0, 0, false, [=](int v) { autoPosition().Width = v; },
                          [=] { return autoPosition().Width; })};
    // The X values are kept in a Byte and the Y values in a Word: 256 typed into X1 is stored as
    // 0, while in Y1 it stays 256.
    m_customPosition = {NumberEdit(
                            kChart, "edXLSChartPositionX1", 0xFF, 0, false,
                            [=](int v) { customPosition().X1 = quint8(v); }, [=] { return customPosition().X1; }),
                        NumberEdit(
                            kChart, "edXLSChartPositionY1", 0xFFFF, 0, false,
                            [=](int v) { customPosition().Y1 = quint16(v); }, [=] { return customPosition().Y1; }),
                        NumberEdit(
                            kChart, "edXLSChartPositionX2", 0xFF, 0, false,
                            [=](int v) { customPosition().X2 = quint8(v); }, [=] { return customPosition().X2; }),
                        NumberEdit(
                            kChart, "edXLSChartPositionY2", 0xFFFF, 0, false,
                            [=](int v) { customPosition().Y2 = quint16(v); }, [=] { return customPosition().Y2; })};
    auto* kindGroup = Make<QGroupBox>("gbXLSChartPosition");
    kindGroup->setTitle(Tr("Position"));
    Lay(kindGroup, Row{rbXLSChartAutoPosition, rbXLSChartCustomPosition, Stretch{}});
    Lay(tabs->AddPage("tsXLSChartPosition", "Position"),
        Column{kindGroup, rgXLSChartPlacement,
               Form{{"Left", m_autoPosition[0], "Top", m_autoPosition[1]},
                    {"Height", m_autoPosition[2], "Width", m_autoPosition[3]},
                    {"X1", m_customPosition[0], "Y1", m_customPosition[1]},
                    {"X2", m_customPosition[2], "Y2", m_customPosition[3]}},
               Stretch{}});
    for (QRadioButton* button : {rbXLSChartAutoPosition, rbXLSChartCustomPosition})
        When(button, &QRadioButton::toggled, [this](bool) {
            if (CanEdit() && Kind() == kChart)
                Chart()->Position.PositionType = rbXLSChartCustomPosition->isChecked()
                                                     ? TxlsChartPositionType::cptCustom
                                                     : TxlsChartPositionType::cptAuto;
            // Stands outside the test, so the boxes are enabled to match the buttons while a chart
            // is being loaded too.
            UpdateChartEnabling();
        });
    WhenChanged(rgXLSChartPlacement, [this] {
        if (CanEdit() && Kind() == kChart && rgXLSChartPlacement->ItemIndex() >= 0)
            Chart()->Position.AutoPosition.Placement =
                static_cast<TxlsChartPlacement>(rgXLSChartPlacement->ItemIndex());
    });

    // The same pattern for the label range, with columns kept in 8 bits and rows in 16.
    const auto labels = [this]() -> TxlsDataRange& { return Chart()->CategoryLabels; };
    m_categoryRange = {NumberEdit(
                           kChart, "edXLSChartCategoryLabelsCol1", 0xFF, 0, false,
                           [=](int v) { labels().Col1 = quint8(v); }, [=] { return labels().Col1; }),
                       NumberEdit(
                           kChart, "edXLSChartCategoryLabelsRow1", 0xFFFF, 0, false,
                           [=](int v) { labels().Row1 = quint16(v); }, [=] { return labels().Row1; }),
                       NumberEdit(
                           kChart, "edXLSChartCategoryLabelsCol2", 0xFF, 0, false,
                           [=](int v) { labels().Col2 = quint8(v); }, [=] { return labels().Col2; }),
                       NumberEdit(
                           kChart, "edXLSChartCategoryLabelsRow2", 0xFFFF, 0, false,
                           [=](int v) { labels().Row2 = quint16(v); }, [=] { return labels().Row2; })};
    auto* labelGroup = Make<QGroupBox>("gbXLSChartCategoryLabels");
    labelGroup->setTitle(Tr("Category labels"));
    Lay(labelGroup,
        Column{Row{rbXLSChartCategoryLabelColumn, Grow{cbXLSChartCategoryLabelColumn}}, rbXLSChartCategoryLabelCustom,
               Form{{"Col1", m_categoryRange[0], "Row1", m_categoryRange[1]},
                    {"Col2", m_categoryRange[2], "Row2", m_categoryRange[3]}}});
    Lay(tabs->AddPage("tsXLSChartCategoryLabels", "Category Labels"), Column{labelGroup, Stretch{}});
    for (QRadioButton* button : {rbXLSChartCategoryLabelColumn, rbXLSChartCategoryLabelCustom})
        When(button, &QRadioButton::toggled, [this](bool) {
            if (CanEdit() && Kind() == kChart)
                Chart()->CategoryLabelsType =
                    rbXLSChartCategoryLabelCustom->isChecked() ? TxlsRangeType::rtCustom : TxlsRangeType::rtColumn;
            UpdateChartEnabling();
        });
    // The column is stored by its name, not by its place in the box, so sorting the list in
    // SetChartColumns does not change its meaning.
    When(cbXLSChartCategoryLabelColumn, &QComboBox::currentTextChanged, [this](const QString& column) {
        if (CanEdit() && Kind() == kChart)
            Chart()->CategoryLabelsColumn = column;
    });
    m_loaders.emplace_back(kChart, [this] {
        if (Kind() != kChart)
            return;
        const TxlsChart& chart = *Chart();
        edXLSChartTitle->setText(chart.Title);
        cbXLSChartStyle->setCurrentIndex(static_cast<int>(chart.Style));
        rgXLSChartLegendPosition->SetItemIndex(static_cast<int>(chart.LegendPlacement));
        chXLSChartShowLegend->setChecked(chart.ShowLegend);
        chXLSChartAutoColor->setChecked(chart.AutoColor);
        (chart.Position.PositionType == TxlsChartPositionType::cptCustom ? rbXLSChartCustomPosition
                                                                         : rbXLSChartAutoPosition)
            ->setChecked(true);
        rgXLSChartPlacement->SetItemIndex(static_cast<int>(chart.Position.AutoPosition.Placement));
        (chart.CategoryLabelsType == TxlsRangeType::rtCustom ? rbXLSChartCategoryLabelCustom
                                                             : rbXLSChartCategoryLabelColumn)
            ->setChecked(true);
        // A name that is not in the list gives -1, which leaves the box without a selection.
        cbXLSChartCategoryLabelColumn->setCurrentIndex(
            cbXLSChartCategoryLabelColumn->findText(chart.CategoryLabelsColumn));
        // Needed even though the radio buttons call it as well: when the new chart has the same
        // choices as the last one, no button changes and no signal comes.
        UpdateChartEnabling();
    });
}

// Sets two independent choices. An automatic position opens the placement and its four numbers, a
// custom one the X and Y boxes; labels by column open the column box, custom labels the four range
// boxes.
void TExportXLSExtensionsPage::UpdateChartEnabling()
{
    const bool custom = rbXLSChartCustomPosition->isChecked();
    rgXLSChartPlacement->setEnabled(!custom);
    for (QLineEdit* edit : m_autoPosition)
        edit->setEnabled(!custom);
    for (QLineEdit* edit : m_customPosition)
        edit->setEnabled(custom);
    const bool byColumn = rbXLSChartCategoryLabelColumn->isChecked();
    cbXLSChartCategoryLabelColumn->setEnabled(byColumn);
    for (QLineEdit* edit : m_categoryRange)
        edit->setEnabled(!byColumn);
}

void TExportXLSExtensionsPage::LaySeries()
{
    tshXLSSeries = pcXLSExtensions->AddPage("tshXLSSeries", "Series");
    // Finds the series of the focused node at each call, like the chart functions in LayCharts.
    const auto range = [this]() -> TxlsDataRange& { return Series()->DataRange; };
    m_seriesRange = {NumberEdit(
                         kSeries, "edXLSSeriesDataRangeCol1", 0xFF, 0, false, [=](int v) { range().Col1 = quint8(v); },
                         [=] { return range().Col1; }),
                     NumberEdit(
                         kSeries, "edXLSSeriesDataRangeRow1", 0xFFFF, 0, false,
                         [=](int v) { range().Row1 = quint16(v); }, [=] { return range().Row1; }),
                     NumberEdit(
                         kSeries, "edXLSSeriesDataRangeCol2", 0xFF, 0, false, [=](int v) { range().Col2 = quint8(v); },
                         [=] { return range().Col2; }),
                     NumberEdit(
                         kSeries, "edXLSSeriesDataRangeRow2", 0xFFFF, 0, false,
                         [=](int v) { range().Row2 = quint16(v); }, [=] { return range().Row2; })};
    auto* dataGroup = Make<QGroupBox>("gbXLSSeriesData");
    dataGroup->setTitle(Tr("Data"));
    Lay(dataGroup, Column{Row{rbXLSSeriesColumn, Grow{cbXLSSeriesColumn}}, rbXLSSeriesCustom,
                          Form{{"Col1", m_seriesRange[0], "Row1", m_seriesRange[1]},
                               {"Col2", m_seriesRange[2], "Row2", m_seriesRange[3]}}});
    Lay(tshXLSSeries,
        Column{Form{{"Title", edXLSSeriesTitle}}, Row{btnXLSSeriesColor, Stretch{}}, dataGroup, Stretch{}});
    When(edXLSSeriesTitle, &QLineEdit::textChanged, [this](const QString& title) {
        if (CanEdit() && Kind() == kSeries)
            Series()->Title = title;
    });
    WhenClicked(btnXLSSeriesColor, [this] {
        if (!CanEdit() || Kind() != kSeries)
            return;
        // The series colour is a palette entry, so it is chosen in the palette dialog and turned
        // into a real colour just for the button.
        Series()->Color = SelectXLSColor(Series()->Color);
        btnXLSSeriesColor->SetColor(XlsPaletteColor(Series()->Color));
    });
    for (QRadioButton* button : {rbXLSSeriesColumn, rbXLSSeriesCustom})
        When(button, &QRadioButton::toggled, [this](bool) {
            if (CanEdit() && Kind() == kSeries)
                Series()->DataRangeType =
                    rbXLSSeriesCustom->isChecked() ? TxlsRangeType::rtCustom : TxlsRangeType::rtColumn;
            UpdateSeriesEnabling();
        });
    When(cbXLSSeriesColumn, &QComboBox::currentTextChanged, [this](const QString& column) {
        if (CanEdit() && Kind() == kSeries)
            Series()->DataColumn = column;
        UpdateSeriesEnabling();
    });
    m_loaders.emplace_back(kSeries, [this] {
        if (Kind() != kSeries)
            return;
        edXLSSeriesTitle->setText(Series()->Title);
        btnXLSSeriesColor->SetColor(XlsPaletteColor(Series()->Color));
        (Series()->DataRangeType == TxlsRangeType::rtCustom ? rbXLSSeriesCustom : rbXLSSeriesColumn)->setChecked(true);
        // As with the chart's labels, a column that is not in the list leaves the box without a
        // selection.
        cbXLSSeriesColumn->setCurrentIndex(cbXLSSeriesColumn->findText(Series()->DataColumn));
        UpdateSeriesEnabling();
    });
}

// Either the column box or the four range boxes can be used, according to the radio buttons. The
// values of the closed side are kept.
void TExportXLSExtensionsPage::UpdateSeriesEnabling()
{
    const bool byColumn = rbXLSSeriesColumn->isChecked();
    cbXLSSeriesColumn->setEnabled(byColumn);
    for (QLineEdit* edit : m_seriesRange)
        edit->setEnabled(!byColumn);
}

void TExportXLSExtensionsPage::LayCells()
{
    tshXLSCells = pcXLSExtensions->AddPage("tshXLSCells", "Cells");
    // The caption is made of the column and row, so both boxes renew it after storing. They store
    // when they are left, so the caption does not change with each digit.
    const auto recaption = [this] {
        if (TTreeNode* node = tlXLSExtensions->FocusedNode(); node && Kind() == kCell)
            node->SetText(CellCaption(*Cell()));
    };
    auto* col = NumberEdit(
        kCell, "edXLSCellCol", 0xFFFF, 0, true,
        [=, this](int v) {
            Cell()->Col = quint16(v);
            recaption();
        },
        [this] { return Cell()->Col; });
    auto* row = NumberEdit(
        kCell, "edXLSCellRow", 0xFFFF, 0, true,
        [=, this](int v) {
            Cell()->Row = quint16(v);
            recaption();
        },
        [this] { return Cell()->Row; });
    Lay(pcXLSCells->AddPage("tsXLSCellBase", "Base"), Column{Form{{"Col", col, "Row", row},
                                                                  {"Type", cbXLSCellType},
                                                                  {"Value", edXLSCellValue},
                                                                  {"Date and time format", edXLSCellDateTimeFormat},
                                                                  {"Numeric format", edXLSCellNumericFormat}},
                                                             Stretch{}});
    frXLSCellFormat->SetAggregateVisible(false);
    Lay(pcXLSCells->AddPage("tsXLSCellFormat", "Format"), Flush{frXLSCellFormat});
    Lay(tshXLSCells, Flush{pcXLSCells});
    When(cbXLSCellType, &QComboBox::currentIndexChanged, [this](int index) {
        if (CanEdit() && Kind() == kCell && index >= 0) {
            // The text is taken from the box before the type changes and set again afterwards, so
            // that the new type is applied to what the user typed and not to a value already
            // converted to the old type.
            const QString text = edXLSCellValue->text();
            Cell()->SetCellType(static_cast<TxlsCellType>(index));
            Cell()->SetValue(TValue(text));
        }
        // Runs for a loaded type as well as a chosen one, so it stands outside the test.
        UpdateCellEnabling();
    });
    When(edXLSCellValue, &QLineEdit::textChanged, [this](const QString& text) {
        if (CanEdit() && Kind() == kCell)
            Cell()->SetValue(TValue(text)); // converted to the cell's type
    });
    When(edXLSCellDateTimeFormat, &QLineEdit::textChanged, [this](const QString& text) {
        if (CanEdit() && Kind() == kCell)
            Cell()->DateTimeFormat = text;
    });
    When(edXLSCellNumericFormat, &QLineEdit::textChanged, [this](const QString& text) {
        if (CanEdit() && Kind() == kCell)
            Cell()->NumericFormat = text;
    });
    m_loaders.emplace_back(kCell, [this] {
        if (Kind() != kCell)
            return;
        cbXLSCellType->setCurrentIndex(static_cast<int>(Cell()->CellType()));
        edXLSCellValue->setText(Cell()->Value().ToString());
        edXLSCellDateTimeFormat->setText(Cell()->DateTimeFormat);
        edXLSCellNumericFormat->setText(Cell()->NumericFormat);
        UpdateCellEnabling();
    });
}

// The date and time format is open for ctDateTime and the numeric one for ctNumeric; for all other
// types both are closed.
void TExportXLSExtensionsPage::UpdateCellEnabling()
{
    const int type = cbXLSCellType->currentIndex();
    edXLSCellDateTimeFormat->setEnabled(type == static_cast<int>(TxlsCellType::ctDateTime));
    edXLSCellNumericFormat->setEnabled(type == static_cast<int>(TxlsCellType::ctNumeric));
}

void TExportXLSExtensionsPage::LayMergedCells()
{
    tshXLSMergedCells = pcXLSExtensions->AddPage("tshXLSMergedCells", "Merged Cells");
    // The pointer to member names the field, so one function makes all four boxes. It is captured
    // by value because the box goes on using it after this method has returned.
    const auto edit = [this](const char* name, quint16 TxlsMergedCells::*place) {
        return NumberEdit(
            kMergedCells, name, 0xFFFF, 0, true, [this, place](int v) { MergedCells()->*place = quint16(v); },
            [this, place] { return MergedCells()->*place; });
    };
    Lay(tshXLSMergedCells, Column{Form{{"First col", edit("edXLSMergedCellsFirstCol", &TxlsMergedCells::FirstCol),
                                        "First row", edit("edXLSMergedCellsFirstRow", &TxlsMergedCells::FirstRow)},
                                       {"Last col", edit("edXLSMergedCellsLastCol", &TxlsMergedCells::LastCol),
                                        "Last row", edit("edXLSMergedCellsLastRow", &TxlsMergedCells::LastRow)}},
                                  Stretch{}});
}

// This call is what brings charts into the tree: once m_chartColumns is set, even to an empty
// list, the "Charts" root is added. The sorting is done on the page's copy, so the caller's list
// keeps its order.
void TExportXLSExtensionsPage::SetChartColumns(const QStringList& columns)
{
    m_chartColumns = columns;
    m_chartColumns->sort(Qt::CaseInsensitive);
    for (QComboBox* box : {cbXLSChartCategoryLabelColumn, cbXLSSeriesColumn}) {
        // Clearing and filling a box changes its current text, and its handler stores that text as
        // a column of the focused item. The raised flag marks these changes as the page's own.
        const QScopedValueRollback showing(m_showing, true);
        box->clear();
        box->addItems(*m_chartColumns);
    }
    FillXLSExtensionsTree();
}

// Without a parent the node becomes a root. The kind is stored as a plain int because KindOf asks
// for an int. Roots, folders and items carry the same kind, so their level is needed to tell them
// apart.
TTreeNode* TExportXLSExtensionsPage::AddNode(TTreeNode* parent, const QString& caption, NodeKind kind)
{
    TTreeNode* node = parent ? parent->Add({caption}, ObjectKind::None, int(kind))
                             : tlXLSExtensions->Add({caption}, ObjectKind::None, int(kind));
    node->SetImage(Icon(InfoOf(kind).Icon));
    return node;
}

// Returns null when the tree has no such root, as for kChart before SetChartColumns has been
// called.
TTreeNode* TExportXLSExtensionsPage::Root(NodeKind kind) const
{
    for (TTreeNode* root : tlXLSExtensions->Nodes()) {
        if (KindOf(root) == kind)
            return root;
    }
    return nullptr;
}

// Rebuilds the tree from the writer's lists. Nodes are added in list order, because a node's
// position is later used as the index of its item.
void TExportXLSExtensionsPage::FillXLSExtensionsTree()
{
    frXLSCellFormat->SetFormat(nullptr);
    {
        const QScopedValueRollback showing(m_showing, true);
        const TUpdateLock lock(*tlXLSExtensions);
        tlXLSExtensions->Clear();
        TTreeNode* links = AddNode(nullptr, Tr("Hyperlinks"), kHyperlink);
        for (int index = 0; index < m_writer.Hyperlinks.Count(); ++index)
            AddNode(links, NamedOr(m_writer.Hyperlinks[index].Title, Tr("Hyperlink"), index + 1), kHyperlink);
        // Notes have no title to show, so they are numbered by their position.
        TTreeNode* notes = AddNode(nullptr, Tr("Notes"), kNote);
        for (int index = 0; index < m_writer.Notes.Count(); ++index)
            AddNode(notes, Tr("Note") + QString("_%1").arg(index + 1), kNote);
        if (m_chartColumns) {
            TTreeNode* charts = AddNode(nullptr, Tr("Charts"), kChart);
            for (int index = 0; index < m_writer.Charts.Count(); ++index) {
                const TxlsChart& chart = m_writer.Charts[index];
                TTreeNode* node = AddNode(charts, NamedOr(chart.Title, Tr("Chart"), index + 1), kChart);
                // Each chart has this one folder as its child, even without series. That fixes the
                // levels the other methods count on: chart 1, folder 2, series 3.
                TTreeNode* series = AddNode(node, Tr("Series"), kSeries);
                for (int each = 0; each < chart.Series.Count(); ++each)
                    AddNode(series, NamedOr(chart.Series[each].Title, Tr("Series"), each + 1), kSeries);
            }
        }
        TTreeNode* cells = AddNode(nullptr, Tr("Cells"), kCell);
        for (const TxlsCell& cell : m_writer.Cells)
            AddNode(cells, CellCaption(cell), kCell);
        TTreeNode* merged = AddNode(nullptr, Tr("Merged Cells"), kMergedCells);
        for (int index = 0; index < m_writer.MergedCells.Count(); ++index)
            AddNode(merged, Tr("Merged Cells") + QString(" %1").arg(index + 1), kMergedCells);
    }
    tlXLSExtensions->ExpandBranch();
    // The focus goes to the first hyperlink, or else to the first note, or else to the
    // "Hyperlinks" root, which was added above and so is there even when all lists are empty.
    TTreeNode* first = Root(kHyperlink)->Child(0);
    if (!first)
        first = Root(kNote)->Child(0);
    tlXLSExtensions->SetFocusedNode(first ? first : Root(kHyperlink));
    // Called outright, so that the sheet is filled whether or not the tree reported the new focus.
    ChangeNode();
}

int TExportXLSExtensionsPage::Kind() const
{
    return KindOf(tlXLSExtensions->FocusedNode());
}

// Tells whether the focused node stands for an item that is in the writer's list. Roots fail by
// their level. The count is tested because tree and list can differ for a moment: after the last
// of three notes is deleted from the list, its node still has position 2 while the count is 2.
bool TExportXLSExtensionsPage::HasItem() const
{
    const TTreeNode* node = tlXLSExtensions->FocusedNode();
    if (!node)
        return false;
    const int kind = KindOf(node);
    const int index = node->Index();
    switch (kind) {
    case kHyperlink:
        return node->Level() == 1 && index < m_writer.Hyperlinks.Count();
    case kNote:
        return node->Level() == 1 && index < m_writer.Notes.Count();
    case kChart:
        return node->Level() == 1 && index < m_writer.Charts.Count();
    case kSeries: {
        if (node->Level() != 3)
            return false;
        // The way up from a series leads through the folder to the chart, whose position is the
        // index into Charts.
        const int chart = node->Parent()->Parent()->Index();
        return chart < m_writer.Charts.Count() && index < m_writer.Charts[chart].Series.Count();
    }
    case kCell:
        return node->Level() == 1 && index < m_writer.Cells.Count();
    case kMergedCells:
        return node->Level() == 1 && index < m_writer.MergedCells.Count();
    default:
        return false;
    }
}

// Like the accessors that follow, this indexes without a test. It may be called only when the
// focused node is of this kind and HasItem is true. The pointer should not be kept across an Add
// or Delete, since items may move.
TxlsHyperlink* TExportXLSExtensionsPage::Hyperlink() const
{
    return &m_writer.Hyperlinks[tlXLSExtensions->FocusedNode()->Index()];
}

TxlsNote* TExportXLSExtensionsPage::Note() const
{
    return &m_writer.Notes[tlXLSExtensions->FocusedNode()->Index()];
}

TxlsChart* TExportXLSExtensionsPage::Chart() const
{
    return &m_writer.Charts[tlXLSExtensions->FocusedNode()->Index()];
}

// Needs a focused node of level 3: the grandparent is then the chart. From the folder itself the
// same steps would end at the "Charts" root.
TxlsChartSeries* TExportXLSExtensionsPage::Series() const
{
    const TTreeNode* node = tlXLSExtensions->FocusedNode();
    return &m_writer.Charts[node->Parent()->Parent()->Index()].Series[node->Index()];
}

TxlsCell* TExportXLSExtensionsPage::Cell() const
{
    return &m_writer.Cells[tlXLSExtensions->FocusedNode()->Index()];
}

TxlsMergedCells* TExportXLSExtensionsPage::MergedCells() const
{
    return &m_writer.MergedCells[tlXLSExtensions->FocusedNode()->Index()];
}

// Null unless the focused node is a cell that exists, so the caller has to test the result.
TxlsFormat* TExportXLSExtensionsPage::GetEditedXLSFormat() const
{
    return Kind() == kCell && HasItem() ? &Cell()->Format : nullptr;
}

void TExportXLSExtensionsPage::ChangeNode()
{
    const TTreeNode* node = tlXLSExtensions->FocusedNode();
    const int kind = KindOf(node);
    // Without a focused node there is nothing to delete and no sheet to turn to, so the current
    // sheet stays.
    if (!kind) {
        tbtDelXLSExtension->setEnabled(false);
        return;
    }
    const TExtensionKind& info = InfoOf(kind);
    tbtAddXLSExtension->setToolTip(GetLocalizedText(Format("sExportXlsAdd%s", info.Token), info.AddHint));
    tbtDelXLSExtension->setToolTip(GetLocalizedText(Format("sExportXlsDel%s", info.Token), info.DeleteHint));
    // The sheets must be in the order of the kinds, because the distance from kHyperlink is the
    // index.
    TTabSheet* const sheets[] = {tshXLSHyperlinks, tshXLSNotes, tshXLSCharts,
                                 tshXLSSeries,     tshXLSCells, tshXLSMergedCells};
    // Has to come before ShowNode, which enables the controls of the active page and no others.
    pcXLSExtensions->SetActivePageSilently(sheets[kind - kHyperlink]);
    ShowNode();
    // A chart's folder of series is no item of its own.
    tbtDelXLSExtension->setEnabled(node->Level() > 0 && !(kind == kSeries && node->Level() == 2));
}

void TExportXLSExtensionsPage::ShowNode()
{
    const QScopedValueRollback showing(m_showing, true);
    const bool hasItem = HasItem();
    // Only the sheet of the focused item can be edited; the others wait disabled behind their hidden tabs.
    for (TTabSheet* sheet : pcXLSExtensions->Pages()) {
        // Qt disables everything inside a disabled widget, so the direct children are enough.
        // Going deeper would also enable boxes that UpdateChartEnabling and its like have closed.
        for (QWidget* child : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setEnabled(hasItem && sheet == pcXLSExtensions->ActivePage());
    }
    // Done before the early return, so that the format frame also lets go of the last cell when
    // the focus moves to a node without an item.
    frXLSCellFormat->SetFormat(Kind() == kCell && hasItem ? &Cell()->Format : nullptr);
    if (!hasItem)
        return;
    for (const auto& [kind, load] : m_loaders) {
        if (kind == Kind())
            load();
    }
}

// Adds an item of the focused node's kind, whether a root, a folder or another item has the focus.
// The item goes to the end of its list and its node to the end of its parent, which keeps their
// positions equal.
void TExportXLSExtensionsPage::AddExtension()
{
    TTreeNode* focused = tlXLSExtensions->FocusedNode();
    const int kind = KindOf(focused);
    if (!kind)
        return;
    frXLSCellFormat->SetFormat(nullptr); // the items may move in memory
    TTreeNode* added = nullptr;
    {
        const QScopedValueRollback showing(m_showing, true);
        const TUpdateLock lock(*tlXLSExtensions);
        // Numbers by the captions in use and not by the count: beside "Hyperlink_1" and
        // "Hyperlink_3" the new item is called "Hyperlink_2", though it stands last.
        const auto numbered = [](TTreeNode* parent, const QString& pattern) {
            return pattern.arg(FirstFreeNodeNumber(*parent, pattern));
        };
        switch (kind) {
        case kHyperlink: {
            TTreeNode* root = Root(kHyperlink);
            const QString caption = numbered(root, Tr("Hyperlink") + "_%1");
            m_writer.Hyperlinks.Add().Title = caption;
            added = AddNode(root, caption, kHyperlink);
            break;
        }
        case kNote: {
            TTreeNode* root = Root(kNote);
            // The caption of a note lives in the tree alone; nothing of it is stored in the
            // writer.
            m_writer.Notes.Add();
            added = AddNode(root, numbered(root, Tr("Note") + "_%1"), kNote);
            break;
        }
        case kChart: {
            TTreeNode* root = Root(kChart);
            const QString caption = numbered(root, Tr("Chart") + "_%1");
            m_writer.Charts.Add().Title = caption;
            added = AddNode(root, caption, kChart);
            // The folder is created along with the chart, since series can be added only through
            // it.
            AddNode(added, Tr("Series"), kSeries);
            break;
        }
        case kSeries: {
            // From the folder the series goes into it, from a series into the folder it lies in.
            // The level test turns away a node that has no such folder.
            TTreeNode* folder = focused->Level() == 2 ? focused : focused->Parent();
            if (!folder || folder->Level() != 2)
                return;
            const QString caption = numbered(folder, Tr("Series") + "_%1");
            m_writer.Charts[folder->Parent()->Index()].Series.Add().Title = caption;
            added = AddNode(folder, caption, kSeries);
            break;
        }
        case kCell: {
            TTreeNode* root = Root(kCell);
            // The caption comes from the column and row the new cell starts with, so it needs no
            // number.
            added = AddNode(root, CellCaption(m_writer.Cells.Add()), kCell);
            break;
        }
        case kMergedCells: {
            TTreeNode* root = Root(kMergedCells);
            m_writer.MergedCells.Add();
            added = AddNode(root, numbered(root, Tr("Merged Cells") + " %1"), kMergedCells);
            break;
        }
        default:
            // Leaves before the code below, which needs an added node.
            return;
        }
    }
    tlXLSExtensions->SetExpanded(added->Parent());
    if (kind == kChart)
        tlXLSExtensions->SetExpanded(added);
    // A focused root or folder goes on to the new item; a focused item keeps the focus.
    if (added->Parent() == focused)
        tlXLSExtensions->SetFocusedNode(added);
    // Needed even when the focus stays where it was: the format frame was emptied above, and a
    // focused cell has to get its format back, perhaps at a new address.
    ChangeNode();
}

void TExportXLSExtensionsPage::DeleteExtension()
{
    TTreeNode* node = tlXLSExtensions->FocusedNode();
    // HasItem also turns away a chart's folder of series, whose level is 2 and not 3.
    if (!node || node->Level() == 0 || !HasItem())
        return;
    // Kind and position are noted before anything is removed, because both are still needed once
    // the node is gone.
    const int kind = KindOf(node);
    const int index = node->Index();
    // The frame must let go of the format before a cell is deleted, or it would point into an item
    // that no longer exists.
    frXLSCellFormat->SetFormat(nullptr);
    switch (kind) {
    case kHyperlink:
        m_writer.Hyperlinks.Delete(index);
        break;
    case kNote:
        m_writer.Notes.Delete(index);
        break;
    case kChart:
        m_writer.Charts.Delete(index);
        break;
    case kSeries:
        m_writer.Charts[node->Parent()->Parent()->Index()].Series.Delete(index);
        break;
    case kCell:
        m_writer.Cells.Delete(index);
        break;
    case kMergedCells:
        m_writer.MergedCells.Delete(index);
        break;
    default:
        return;
    }
    TTreeNode* parent = node->Parent();
    {
        // Removing the node can move the focus while the list is already one item shorter than the
        // tree, so the page counts as being filled for that moment.
        const QScopedValueRollback showing(m_showing, true);
        node->Delete();
    }
    // The focus goes to the item that moved up into the gap, or to the new last one: with three
    // items, deleting position 0 focuses 0, and deleting 2 focuses min(2, 1) = 1. When the only
    // child is gone the position is -1, and the parent takes the focus.
    TTreeNode* next = parent->Child(std::min(index, parent->Count() - 1));
    tlXLSExtensions->SetFocusedNode(next ? next : parent);
    // Loads the sheet for the new focus and, if that is a cell, gives the format frame its format
    // again.
    ChangeNode();
}

} // namespace quillon
