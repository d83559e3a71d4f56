/*
 * Builds the page for the PDF settings and keeps its controls and m_options in step. A user's
 * change reaches a signal handler that writes straight into m_options, while LoadControls and the
 * Show methods copy the other way with m_showing raised, so that the signals they cause store
 * nothing. The font editors work on whichever font CurrentFont finds for the focused node of the
 * list. Page lengths are kept in whole points and converted for display, so a change of format,
 * unit, orientation or length ends in ShowPDFPageOptions, which writes the boxes afresh. The
 * constructor fills no editor; that is left to LoadControls.
 */
#include "transfer/export/pages/pdf_page.h"

#include <QLocale>
#include <QScopedValueRollback>

namespace quillon {

TExportPDFPage::TExportPDFPage(TPDFOptions& options, QWidget* parent) : TLocalizedFrame(parent), m_options(options)
{
    tlPDFFonts->SetColumns({{"tlcName", "Font"}});
    tlPDFFonts->setHeaderHidden(true);
    tlPDFFonts->SetReadOnly(true);
    paPDFFontColor->setAlignment(Qt::AlignCenter);
    paPDFFontColor->setFrameShape(QFrame::StyledPanel);
    paPDFFontColor->setAutoFillBackground(true);
    paPDFFontColor->setMinimumHeight(48);
    Lay(this, Row{Grow{Column{Grow{tlPDFFonts},
                              Form{{"Base font name", cbPDFFontName},
                                   {"Font encoding", cbPDFFontEncoding},
                                   {"Font size", edPDFFontSize}},
                              Row{Grow{paPDFFontColor}, buPDFFontColor}}},
                  Grow{Column{Group{" Page options ", Form{{"Page size", cbPDFPageFormat},
                                                           {"Units", cbPDFPageUnits},
                                                           {"Orientation", cbPDFPageOrientation},
                                                           {"Width", edPDFPageWidth, "Height", edPDFPageHeight}}},
                              Group{" Margins ", Form{{"Left", edPDFMarginLeft, "Right", edPDFMarginRight},
                                                      {"Top", edPDFMarginTop, "Bottom", edPDFMarginBottom}}},
                              Group{" Grid options ", Form{{"Col spacing", edPDFColSpacing},
                                                           {"Row spacing", edPDFRowSpacing},
                                                           {"Line width", edPDFGridLineWidth}}},
                              Stretch{}}}});

    When(tlPDFFonts, &TTreeList::FocusedNodeChanged, [this](TTreeNode*) { ShowPDFFont(); });
    // The shared guard of the font editors: an edit goes through only with a focused font and
    // while the page is not filling its own controls. The sample is redrawn after the edit because
    // it takes its size and colour from the stored font.
    const auto editFont = [this](auto edit) {
        if (TPDFFont* font = CurrentFont(); font && !m_showing) {
            edit(*font);
            UpdatePDFFontSample();
        }
    };
    When(cbPDFFontName, &QComboBox::currentIndexChanged, [editFont](int index) {
        // The position in the box is the enum value, so the captions must stay in the order of
        // TPDFFontName. Qt reports -1 when nothing is selected, and max turns that into 0, the
        // first entry.
        editFont([index](TPDFFont& font) { font.BaseFont = static_cast<TPDFFontName>(std::max(index, 0)); });
    });
    When(cbPDFFontEncoding, &QComboBox::currentIndexChanged, [editFont](int index) {
        editFont([index](TPDFFont& font) { font.FontEncoding = static_cast<TPDFFontEncoding>(std::max(index, 0)); });
    });
    WhenChanged(edPDFFontSize, [this, editFont] {
        editFont([this](TPDFFont& font) { font.FontSize = static_cast<int>(edPDFFontSize->Value()); });
    });
    WhenClicked(buPDFFontColor, [this, editFont] {
        editFont([this](TPDFFont& font) { font.FontColor = PickColor(this, font.FontColor); });
    });
    EnableWhen({cbPDFFontName, cbPDFFontEncoding, edPDFFontSize, buPDFFontColor},
               [this] { return CurrentFont() != nullptr; });

    TZundelPDFPageOptions& page = m_options.PageOptions;
    When(cbPDFPageFormat, &QComboBox::currentIndexChanged, [this, &page](int index) {
        if (m_showing || index < 0)
            return;
        // The setter may change more than the format, so all page controls are read back from the
        // options afterwards.
        page.SetPageFormat(static_cast<TZundelPageFormat>(index));
        ShowPDFPageOptions();
    });
    When(cbPDFPageUnits, &QComboBox::currentIndexChanged, [this, &page](int index) {
        if (m_showing || index < 0)
            return;
        // Changes the unit of display alone: the lengths stay in points, and the call below writes
        // them into the boxes again in the new unit.
        page.Units = static_cast<TZundelUnits>(index);
        ShowPDFPageOptions();
    });
    When(cbPDFPageOrientation, &QComboBox::currentIndexChanged, [this, &page](int index) {
        if (m_showing || index < 0)
            return;
        page.SetOrientation(static_cast<TZundelPageOrientation>(index));
        ShowPDFPageOptions();
    });
    // Lengths are taken when the box is left or Enter is pressed. Storing at each keystroke would
    // rewrite a half-typed number under the cursor.
    for (QLineEdit* box :
         {edPDFPageWidth, edPDFPageHeight, edPDFMarginLeft, edPDFMarginRight, edPDFMarginTop, edPDFMarginBottom})
        When(box, &QLineEdit::editingFinished, [this, box] { StoreLength(box); });
    When(edPDFColSpacing, &QLineEdit::editingFinished,
         [this] { m_options.ColSpacing = NumberIn(edPDFColSpacing, m_options.ColSpacing); });
    When(edPDFRowSpacing, &QLineEdit::editingFinished,
         [this] { m_options.RowSpacing = NumberIn(edPDFRowSpacing, m_options.RowSpacing); });
    WhenChanged(edPDFGridLineWidth, [this] {
        if (!m_showing)
            m_options.GridLineWidth = static_cast<int>(edPDFGridLineWidth->Value());
    });
}

// Finds the font by the node's position alone, so the array must keep the order of the captions
// that LoadControls adds: node 2, "Data Font", gives DataFont. The pointer leads into m_options,
// so a write through it edits the export options directly.
TPDFFont* TExportPDFPage::CurrentFont() const
{
    const TTreeNode* node = tlPDFFonts->FocusedNode();
    if (!node)
        return nullptr;
    TPDFFont* const fonts[] = {&m_options.HeaderFont, &m_options.CaptionFont, &m_options.DataFont,
                               &m_options.FooterFont};
    return fonts[node->Index()];
}

void TExportPDFPage::LoadControls()
{
    {
        // Setting the line width would otherwise run its change handler and store the value while
        // the page is still loading.
        const QScopedValueRollback showing(m_showing, true);
        edPDFColSpacing->setText(QLocale().toString(m_options.ColSpacing));
        edPDFRowSpacing->setText(QLocale().toString(m_options.RowSpacing));
        edPDFGridLineWidth->SetValue(m_options.GridLineWidth);
    }
    ShowPDFPageOptions();
    {
        const TUpdateLock lock(*tlPDFFonts);
        tlPDFFonts->Clear();
        for (const char* caption : {"Header Font", "Caption Font", "Data Font", "Footer Font"})
            tlPDFFonts->Add({Tr(caption)});
    }
    tlPDFFonts->SetFocusedNode(tlPDFFonts->Node(0));
    // Called outright, so that the editors are filled whether or not the list reported a change of
    // focus.
    ShowPDFFont();
}

void TExportPDFPage::FocusList()
{
    if (tlPDFFonts->isEnabled())
        tlPDFFonts->setFocus();
    ShowPDFFont();
}

void TExportPDFPage::ShowPDFFont()
{
    const TPDFFont* font = CurrentFont();
    if (!font)
        return;
    {
        const QScopedValueRollback showing(m_showing, true);
        cbPDFFontName->setCurrentIndex(static_cast<int>(font->BaseFont));
        cbPDFFontEncoding->setCurrentIndex(static_cast<int>(font->FontEncoding));
        edPDFFontSize->SetValue(font->FontSize);
    }
    // Comes after the boxes are set, since the sample takes its face and style from the text of
    // the name box.
    UpdatePDFFontSample();
}

void TExportPDFPage::UpdatePDFFontSample()
{
    const TPDFFont* font = CurrentFont();
    if (!font)
        return;
    // Face and style are read out of the shown name: "Courier Bold Oblique" gives Courier New,
    // bold and italic, while "Helvetica" and "Zapf Dingbats" match no face and fall to Arial.
    const QString name = cbPDFFontName->currentText().toUpper();
    const QString face = name.contains("COURIER")  ? "Courier New"
                         : name.contains("TIMES")  ? "Times New Roman"
                         : name.contains("SYMBOL") ? "Symbol"
                                                   : "Arial";
    QFont sample(face);
    // QFont wants a point size above 0. The limits touch the sample alone: a stored size of 200 is
    // drawn at 72 and stays 200.
    sample.setPointSize(std::clamp(font->FontSize, 1, 72));
    sample.setBold(name.contains("BOLD"));
    sample.setItalic(name.contains("OBLIQUE") || name.contains("ITALIC"));
    paPDFFontColor->setFont(sample);
    QPalette colours = paPDFFontColor->palette();
    colours.setColor(QPalette::WindowText, font->FontColor.ToQColor());
    paPDFFontColor->setPalette(colours);
}

void TExportPDFPage::ShowPDFPageOptions()
{
    const QScopedValueRollback showing(m_showing, true);
    const TZundelPDFPageOptions& page = m_options.PageOptions;
    cbPDFPageFormat->setCurrentIndex(static_cast<int>(page.PageFormat()));
    cbPDFPageUnits->setCurrentIndex(static_cast<int>(page.Units));
    cbPDFPageOrientation->setCurrentIndex(static_cast<int>(page.Orientation()));
    // Inches are shown with two decimals, the other units as whole numbers. StoreLength must
    // format in the same way, because it compares its text with the one written here.
    const int decimals = page.Units == TZundelUnits::unInch ? 2 : 0;
    const auto show = [&](QLineEdit* box, int points) {
        box->setText(QLocale().toString(PointsToUnits(page.Units, points), 'f', decimals));
    };
    show(edPDFPageWidth, page.Size().width());
    show(edPDFPageHeight, page.Size().height());
    show(edPDFMarginLeft, page.Margins.left());
    show(edPDFMarginRight, page.Margins.right());
    show(edPDFMarginTop, page.Margins.top());
    show(edPDFMarginBottom, page.Margins.bottom());
}

// Tries the user's locale first and then the plain C notation. Under a German locale "1234,56" is
// read at once, while "1234.56" fails there and is read by the second attempt. An empty or
// unreadable text gives the current value.
double TExportPDFPage::NumberIn(const QLineEdit* box, double current) const
{
    bool isNumber = false;
    double value = QLocale().toDouble(box->text().trimmed(), &isNumber);
    if (!isNumber)
        value = box->text().trimmed().toDouble(&isNumber);
    return isNumber ? value : current;
}

// Stores the length of one of the six boxes and then rewrites them all, so that a rejected text
// gives way to the length in force and an accepted one takes the standard form.
void TExportPDFPage::StoreLength(QLineEdit* box)
{
    if (m_showing)
        return;
    TZundelPDFPageOptions& page = m_options.PageOptions;
    const int decimals = page.Units == TZundelUnits::unInch ? 2 : 0;
    const auto length = [&](int points) {
        const double shown = PointsToUnits(page.Units, points);
        // Without this test, merely leaving a box could change the length: 100 points show as 35
        // millimetres, and 35 millimetres are only about 99 points.
        if (box->text() == QLocale().toString(shown, 'f', decimals))
            return points; // an unchanged text does not move the length by its rounding
        return UnitsToPoints(page.Units, NumberIn(box, shown));
    };
    if (box == edPDFPageWidth || box == edPDFPageHeight) {
        QSize size = page.Size();
        if (box == edPDFPageWidth)
            size.setWidth(length(size.width()));
        else
            size.setHeight(length(size.height()));
        page.SetSize(size); // a size of its own makes the format "User"
        ShowPDFPageOptions();
        return;
    }
    QMargins& margins = page.Margins;
    if (box == edPDFMarginLeft)
        margins.setLeft(length(margins.left()));
    else if (box == edPDFMarginRight)
        margins.setRight(length(margins.right()));
    else if (box == edPDFMarginTop)
        margins.setTop(length(margins.top()));
    else
        margins.setBottom(length(margins.bottom()));
    ShowPDFPageOptions();
}

} // namespace quillon
