#pragma once

// The option page of the PDF export: the four fonts of the document, the page and its margins, and the grid. It edits
// the writer's options in place. GUI thread only.

#include "controls/tree/tree_list.h"
#include "exportlib/pdf/pdf_options.h"
#include "transfer/export/pages/page_kit.h"

namespace quillon {

class TExportPDFPage : public TLocalizedFrame {
public:
    explicit TExportPDFPage(TPDFOptions& options, QWidget* parent = nullptr);

    /// Fills the controls from the options.
    void LoadControls();
    /// When the wizard comes to the page: the font list takes the focus, and the editors show its focused font.
    void FocusList();
    /// Null until the font list has a focused node.
    TPDFFont* CurrentFont() const;

private:
    void ShowPDFFont();
    void UpdatePDFFontSample();
    void ShowPDFPageOptions();
    /// The number in the box, or the value it had when the text is none.
    double NumberIn(const QLineEdit* box, double current) const;
    void StoreLength(QLineEdit* box);

    TPDFOptions& m_options;
    bool m_showing = false;

    CONTROL(TTreeList, tlPDFFonts);
    CONTROL(QComboBox, cbPDFFontName,
            QStringList{"Helvetica", "Helvetica Bold", "Helvetica Oblique", "Helvetica Bold Oblique", "Courier",
                        "Courier Bold", "Courier Oblique,", "Courier Bold Oblique", "Times Roman", "Times Bold",
                        "Times Italic,", "Times Bold Italic", "Symbol", "Zapf Dingbats"});
    CONTROL(QComboBox, cbPDFFontEncoding,
            QStringList{"StandardEncoding", "WinAnsiEncoding", "MacRomanEncoding", "PDFDocEncoding"});
    CONTROL(TSpinEdit, edPDFFontSize, 1, 2147483647);
    CONTROL(QLabel, paPDFFontColor, "Sample");
    CONTROL(QPushButton, buPDFFontColor, "Font color...");
    CONTROL(QComboBox, cbPDFPageFormat,
            QStringList{"Letter", "Legal", "A3", "A4", "A5", "B5(JIS)", "US Std Fanfold", "Fanfold", "User"});
    CONTROL(QComboBox, cbPDFPageUnits, QStringList{"Inches", "Millimeters", "Dots"});
    CONTROL(QComboBox, cbPDFPageOrientation, QStringList{"Portrait", "Landscape"});
    CONTROL(QLineEdit, edPDFPageWidth);
    CONTROL(QLineEdit, edPDFPageHeight);
    CONTROL(QLineEdit, edPDFMarginLeft);
    CONTROL(QLineEdit, edPDFMarginRight);
    CONTROL(QLineEdit, edPDFMarginTop);
    CONTROL(QLineEdit, edPDFMarginBottom);
    CONTROL(QLineEdit, edPDFColSpacing);
    CONTROL(QLineEdit, edPDFRowSpacing);
    CONTROL(TSpinEdit, edPDFGridLineWidth, 0, 2147483647);
};

} // namespace quillon
