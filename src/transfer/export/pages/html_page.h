#pragma once

// The option page of the HTML export: a colour scheme from the built-in templates or picked on a preview of a small
// table, files of custom colours, the title, the style sheet, pages of a fixed number of rows with their links, and
// attributes of the body and the table. It edits the writer in place. GUI thread only.

#include "controls/editors/button_edit.h"
#include "exportlib/markup/html_export.h"
#include "transfer/export/pages/page_kit.h"

#include <map>

namespace quillon {

class TExportHTMLPage : public TLocalizedFrame {
public:
    /// Whether the rows are split into pages is the engine's setting, not the writer's.
    TExportHTMLPage(TZundel4HTML& writer, TBoundValue useMultiFile, QWidget* parent = nullptr);

    void LoadControls();
    void ShowFirstTab() { pcHTMLOptions->SetActivePage(pcHTMLOptions->Page(0)); }
    /// Paints the preview in the writer's colours.
    void ShowHTMLPreviewColours();
    /// The colours no longer follow a built-in template.
    void SetHTMLTemplateCustom();
    void SaveColorTemplate(const QString& fileName);
    void LoadColorTemplate(const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* Panel(const QString& name, const QString& hint, QLabel* label = nullptr);
    QLabel* Label(const QString& name, const QString& caption, const QString& hint);
    /// A click on the control picks that colour.
    void PickOnClick(QWidget* control, TColor& color);
    void Paint(QWidget* control, TColor background, bool isText);
    void RaiseGroup(QObject* panel, bool raised);

    TZundel4HTML& m_writer;
    bool m_loading = false;
    QString m_templateFileName;
    std::map<QObject*, std::function<void()>> m_clicks;
    QList<QFrame*> m_headerPanels, m_tablePanels, m_oddPanels;
    QList<QLabel*> m_headerLabels, m_cellLabels;

    CONTROL(TPageControl, pcHTMLOptions);
    CONTROL(QComboBox, cbTemplate,
            QStringList{"Custom", "Black&White", "Classic", "ColorFul", "Gray", "MS_Money", "Murky", "Olive", "Plain",
                        "Simple"});
    CONTROL(QPushButton, buSaveHTMLTemplate, "&Save template... ");
    CONTROL(QPushButton, buLoadHTMLTemplate, "&Load template...");
    CONTROL(QFrame, paHTMLBackgroundColor);
    QLabel* laHTMLTextFontColor;
    QLabel* laHTMLLinkColor;
    QLabel* laHTMLVLinkColor;
    QLabel* laHTMLALinkColor;

    CONTROL(QLineEdit, edHTMLTitle);
    CONTROL(QRadioButton, rbHTMLInternalCSS, "Internal");
    CONTROL(QRadioButton, rbHTMLExternalCSS, "External");
    CONTROL(TFileNameEdit, edHTMLCSSFileName);
    CONTROL(QCheckBox, chHTMLOverwriteCSSFile, "Overwrite CSS file if it exists");
    CONTROL(QCheckBox, chHTMLBoolAsCheckBox, "Export boolean fields as HTML check boxes");

    CONTROL(QCheckBox, chHTMLUseMultiFile, "Use multi-file export");
    CONTROL(QLabel, laHTMLMaxRecords, "Record(s) in a single file");
    CONTROL(TSpinEdit, edHTMLMaxRecords, 0, 2147483647);
    CONTROL(QCheckBox, chHTMLGenerateIndex, "Generate index");
    CONTROL(QLineEdit, edHTMLIndexLinkTemplate);
    CONTROL(QCheckBox, chHTMLOnTop, "On top");
    CONTROL(QCheckBox, chHTMLOnBottom, "On bottom");
    CONTROL(QLineEdit, edHTMLIndexLinkTitle);
    CONTROL(QLineEdit, edHTMLFirstLinkTitle);
    CONTROL(QLineEdit, edHTMLPriorLinkTitle);
    CONTROL(QLineEdit, edHTMLNextLinkTitle);
    CONTROL(QLineEdit, edHTMLLastLinkTitle);

    CONTROL(TFileNameEdit, edHTMLBackground);
    CONTROL(QPlainTextEdit, mmHTMLBodyAttributes);
    CONTROL(QComboBox, cbHTMLDefaultFont);
    CONTROL(TSpinEdit, edHTMLCellPadding, 0, 100);
    CONTROL(TSpinEdit, edHTMLCellSpacing, 0, 100);
    CONTROL(TSpinEdit, edHTMLBorder, 0, 100);
    CONTROL(TFileNameEdit, edHTMLTableBackground);
    CONTROL(QLineEdit, edHTMLTableAttributes);
};

} // namespace quillon
