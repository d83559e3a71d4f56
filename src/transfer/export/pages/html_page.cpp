/*
 * Builds the tabs for the HTML export options and ties their controls directly to the fields of
 * the writer, which must therefore outlive the page. Colours are chosen by clicking parts of a
 * sample table: eventFilter looks the clicked control up in m_clicks, and the stored action
 * changes the writer, switches the template box to custom and repaints the preview. Most other
 * controls go through Bindings and are stored on each change, while the body attributes and the
 * default font have handlers of their own. LoadControls carries values the other way and sets
 * m_loading meanwhile, so that filling the controls does not write back to the writer.
 */
#include "transfer/export/pages/html_page.h"

#include "controls/editors/file_dialogs.h"

#include <QEvent>
#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr const char* TemplateFilter = "HTML template file (*.htf)|*.htf";
constexpr const char* PictureFilter =
    "Pictures (*.bmp;*.gif;*.jpg;*.jpeg;*.png)|*.bmp;*.gif;*.jpg;*.jpeg;*.png|All files (*.*)|*.*";

} // namespace

// Makes one coloured cell of the preview. A plain frame has no click signal, so the page watches
// it through its event filter; the action itself is registered separately with PickOnClick.
QFrame* TExportHTMLPage::Panel(const QString& name, const QString& hint, QLabel* label)
{
    auto* panel = MakeControl<QFrame>(this, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    panel->setToolTip(Tr(hint));
    panel->installEventFilter(this);
    panel->setMinimumWidth(70);
    if (label)
        Lay(panel, Padded{label});
    return panel;
}

QLabel* TExportHTMLPage::Label(const QString& name, const QString& caption, const QString& hint)
{
    auto* label = MakeControl<QLabel>(this, name, caption);
    label->setToolTip(Tr(hint));
    // The label needs a filter of its own: it lies on top of its panel and picks the text colour,
    // whereas the panel picks the background.
    label->installEventFilter(this);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Builds the preview and the tabs first, then binds the controls, and last connects the change
// handlers and the enabling rules. The preview colours are not painted here; that comes with
// LoadControls.
TExportHTMLPage::TExportHTMLPage(TZundel4HTML& writer, TBoundValue useMultiFile, QWidget* parent)
    : TLocalizedFrame(parent), m_writer(writer)
{
    // These references reach into the writer, and the click actions registered below keep
    // referring to the same fields after the constructor has returned.
    THTMLOptions& body = m_writer.HTMLOptions;
    TTableOptions& table = m_writer.TableOptions;

    laHTMLTextFontColor = Label("laHTMLTextFontColor", "Default text", "Click to select default font color");
    laHTMLLinkColor = Label("laHTMLLinkColor", "Non-visited link", "Click to select non-visited link color");
    laHTMLVLinkColor = Label("laHTMLVLinkColor", "Visited link", "Click to select visited link color");
    laHTMLALinkColor = Label("laHTMLALinkColor", "Active link", "Click to select active link color");
    paHTMLBackgroundColor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paHTMLBackgroundColor->setAutoFillBackground(true);
    paHTMLBackgroundColor->setToolTip(Tr("Click to select background color"));
    paHTMLBackgroundColor->installEventFilter(this);
    PickOnClick(paHTMLBackgroundColor, body.BackgroundColor);
    PickOnClick(laHTMLTextFontColor, body.TextFont.Color);
    PickOnClick(laHTMLLinkColor, body.LinkColor);
    PickOnClick(laHTMLVLinkColor, body.VLinkColor);
    PickOnClick(laHTMLALinkColor, body.ALinkColor);

    const QStringList headers{"Num", "Name", "Age"};
    // The sample is stored row by row with three cells each: row 2, column 1, both counted from
    // zero, is cell 7, "Cid".
    const QStringList sample{"1", "Ann", "31", "2", "Bob", "45", "3", "Cid", "27", "4", "Dan", "52"};
    for (int index = 1; index <= 3; ++index) {
        QLabel* label = Label(QString("laHTMLHeadersRowFontColor_%1").arg(index), headers[index - 1],
                              "Click to select header font color");
        m_headerLabels += label;
        // The three header labels share one colour field, so a click on any of them recolours all
        // three. The header panels and the table cells work the same way.
        PickOnClick(label, table.HeadersRowFontColor);
        QFrame* panel =
            Panel(QString("paHTMLHeadersRowBgColor_%1").arg(index), "Click to select header row color", label);
        m_headerPanels += panel;
        PickOnClick(panel, table.HeadersRowBgColor);
    }
    // The header panels form the first row of the grid; the loop adds four data rows under it.
    std::vector<Form::Cells> rows{{m_headerPanels[0], m_headerPanels[1], m_headerPanels[2]}};
    for (int row = 0; row < 4; ++row) {
        Form::Cells cells;
        for (int col = 0; col < 3; ++col) {
            const int cell = row * 3 + col;
            QLabel* label = Label(QString("laHTMLTableFontColor_%1").arg(cell + 1), sample[cell],
                                  "Click to select table font color");
            m_cellLabels += label;
            PickOnClick(label, table.TableFontColor);
            // Rows 1 and 3 show the table's colour, rows 2 and 4 that of the odd rows.
            const bool isTableRow = row % 2 == 0;
            // Numbers the panels of each kind from 1 to 6 for their control names: row 2, column 1
            // gives 2 / 2 * 3 + 1 + 1 = 5. Rows 0 and 1 both give 1 to 3, which does not clash
            // because the name prefixes differ.
            const int number = row / 2 * 3 + col + 1;
            QFrame* panel =
                isTableRow
                    ? Panel(QString("paHTMLTableBgColor_%1").arg(number), "Click to select odd row color", label)
                    : Panel(QString("paHTMLOddRowBgColor_%1").arg(number), "Click to select even row color", label);
            (isTableRow ? m_tablePanels : m_oddPanels) += panel;
            // Here row counts from zero, so OddRowBgColor belongs to rows 1 and 3; the hints count
            // from one and call the same rows even.
            PickOnClick(panel, isTableRow ? table.TableBgColor : table.OddRowBgColor);
            cells.push_back(panel);
        }
        rows.push_back(cells);
    }
    Lay(paHTMLBackgroundColor,
        Padded{Column{Row{laHTMLTextFontColor, laHTMLLinkColor, laHTMLVLinkColor, laHTMLALinkColor, Stretch{}},
                      Form(rows), Stretch{}}});
    Lay(pcHTMLOptions->AddPage("tsHTMLPreview", "&Preview"),
        Column{Row{"Template", cbTemplate, buSaveHTMLTemplate, buLoadHTMLTemplate, Stretch{}},
               Grow{paHTMLBackgroundColor}});

    // The style sheet is a file that the export may write, hence a save dialog instead of an open
    // dialog.
    edHTMLCSSFileName->Kind = FileDialogKind::Save;
    edHTMLCSSFileName->Dialog = {.Title = "Browse", .Filter = "Style sheets files (*.css)|*.css|All Files (*.*)|*.*"};
    Lay(pcHTMLOptions->AddPage("tsHTMLBasic", "&Basic"),
        Column{Form{{"Title", edHTMLTitle}},
               Group{" Cascade style sheet options ",
                     Column{Row{rbHTMLInternalCSS, rbHTMLExternalCSS, Stretch{}},
                            Form{{"CSS file name", edHTMLCSSFileName}}, chHTMLOverwriteCSSFile}},
               chHTMLBoolAsCheckBox, Stretch{}});

    Lay(pcHTMLOptions->AddPage("tsHTMLMultiFile", "Multi-file"),
        Column{
            Group{" Multi-file export ", Column{chHTMLUseMultiFile, Row{laHTMLMaxRecords, edHTMLMaxRecords, Stretch{}},
                                                chHTMLGenerateIndex, Form{{"Prefix", edHTMLIndexLinkTemplate}}}},
            Group{" Navigation ",
                  Column{Row{chHTMLOnTop, chHTMLOnBottom, Stretch{}}, Form{{"Index link", edHTMLIndexLinkTitle},
                                                                           {"First link", edHTMLFirstLinkTitle},
                                                                           {"Prior link", edHTMLPriorLinkTitle},
                                                                           {"Next link", edHTMLNextLinkTitle},
                                                                           {"Last link", edHTMLLastLinkTitle}}}},
            Stretch{}});

    SetUpFontNameBox(cbHTMLDefaultFont);
    for (TFileNameEdit* edit : {edHTMLBackground, edHTMLTableBackground})
        edit->Dialog = {.Filter = PictureFilter};
    mmHTMLBodyAttributes->setMaximumHeight(80);
    Lay(pcHTMLOptions->AddPage("tsHTMLAdvanced", "&Advanced"),
        Column{Group{" Body options ", Form{{"Background", edHTMLBackground},
                                            {"Advanced attributes", mmHTMLBodyAttributes},
                                            {"Default font", cbHTMLDefaultFont}}},
               Group{" Table Options ", Form{{"Cell padding", edHTMLCellPadding, "Cell spacing", edHTMLCellSpacing,
                                              "Border", edHTMLBorder},
                                             {"Background", edHTMLTableBackground},
                                             {"Advanced attributes", edHTMLTableAttributes}}},
               Stretch{}});
    Lay(this, Flush{pcHTMLOptions});

    Bind(edHTMLTitle, m_writer.Title);
    Bind({rbHTMLInternalCSS, rbHTMLExternalCSS}, m_writer.UsingCSS);
    Bind(edHTMLCSSFileName, m_writer.CSSFileName);
    Bind(chHTMLOverwriteCSSFile, m_writer.OverwriteCSSFile);
    Bind(chHTMLBoolAsCheckBox, m_writer.BoolAsCheckBox);
    // The multi-file switch is the one bound value that the caller supplies instead of the writer.
    // It is moved from, so the parameter must not be used after this line.
    Bind(chHTMLUseMultiFile, std::move(useMultiFile));
    Bind(edHTMLMaxRecords, m_writer.MaxRecords);
    Bind(chHTMLGenerateIndex, m_writer.GenerateIndex);
    TZundelHTMLNavigation& navigation = m_writer.Navigation;
    Bind(edHTMLIndexLinkTemplate, navigation.IndexLinkTemplate);
    Bind(chHTMLOnTop, navigation.OnTop);
    Bind(chHTMLOnBottom, navigation.OnBottom);
    Bind(edHTMLIndexLinkTitle, navigation.IndexLinkTitle);
    Bind(edHTMLFirstLinkTitle, navigation.FirstLinkTitle);
    Bind(edHTMLPriorLinkTitle, navigation.PriorLinkTitle);
    Bind(edHTMLNextLinkTitle, navigation.NextLinkTitle);
    Bind(edHTMLLastLinkTitle, navigation.LastLinkTitle);
    Bind(edHTMLBackground, body.BackgroundFileName);
    Bind(edHTMLCellPadding, table.CellPadding);
    Bind(edHTMLCellSpacing, table.CellSpacing);
    Bind(edHTMLBorder, table.Border);
    Bind(edHTMLTableBackground, table.BackgroundFileName);
    Bind(edHTMLTableAttributes, table.AdvancedAttributes);
    // Each control bound above is listed here. A newly bound control needs an entry too, or
    // editing it alone will not store its value.
    WhenChanged({edHTMLTitle,
                 rbHTMLInternalCSS,
                 rbHTMLExternalCSS,
                 edHTMLCSSFileName,
                 chHTMLOverwriteCSSFile,
                 chHTMLBoolAsCheckBox,
                 chHTMLUseMultiFile,
                 edHTMLMaxRecords,
                 chHTMLGenerateIndex,
                 edHTMLIndexLinkTemplate,
                 chHTMLOnTop,
                 chHTMLOnBottom,
                 edHTMLIndexLinkTitle,
                 edHTMLFirstLinkTitle,
                 edHTMLPriorLinkTitle,
                 edHTMLNextLinkTitle,
                 edHTMLLastLinkTitle,
                 edHTMLBackground,
                 edHTMLCellPadding,
                 edHTMLCellSpacing,
                 edHTMLBorder,
                 edHTMLTableBackground,
                 edHTMLTableAttributes},
                [this] {
                    // Store is held back while controls are being filled: at that point some still
                    // show old contents, which would overwrite values in the writer that have not
                    // been shown yet.
                    if (!Bindings.IsLoading() && !m_loading)
                        Bindings.Store();
                });
    When(mmHTMLBodyAttributes, &QPlainTextEdit::textChanged, [this] {
        // The attributes are not bound, since the writer keeps them as a list with one entry per
        // line. Empty lines are dropped: "a", a blank line and "b" give two entries.
        if (!m_loading)
            m_writer.HTMLOptions.AdvancedAttributes =
                mmHTMLBodyAttributes->toPlainText().split('\n', Qt::SkipEmptyParts);
    });
    When(cbHTMLDefaultFont, &QComboBox::currentTextChanged, [this](const QString& name) {
        if (!m_loading)
            m_writer.HTMLOptions.TextFont.Name = name;
    });

    // Runs for a choice by the user and also when SetHTMLTemplateCustom moves the box. During
    // LoadControls it does nothing, so showing the current template does not apply it.
    When(cbTemplate, &QComboBox::currentIndexChanged, [this](int index) {
        if (m_loading)
            return;
        // An index outside this range, such as -1 for no selection, leaves the writer alone and
        // only repaints the preview.
        if (index >= 0 && index <= static_cast<int>(THTMLTemplate::htSimple))
            m_writer.SetHTMLTemplate(static_cast<THTMLTemplate>(index)); // a template in force is not applied again
        ShowHTMLPreviewColours();
    });
    WhenClicked(buSaveHTMLTemplate, [this] {
        // Proposes the file last saved or loaded on this page, and "custom.htf" until there is
        // one.
        const QString proposed = m_templateFileName.isEmpty() ? "custom.htf" : m_templateFileName;
        if (const auto file = PromptSaveFile(this, {.Title = "Save as HTML template",
                                                    .Filter = TemplateFilter,
                                                    .DefaultExtension = "htf",
                                                    .FileName = proposed}))
            SaveColorTemplate(*file);
    });
    WhenClicked(buLoadHTMLTemplate, [this] {
        // A cancelled dialog gives no file name, and nothing changes.
        if (const auto file = PromptOpenFile(
                this, {.Title = "Load HTML template", .Filter = TemplateFilter, .DefaultExtension = "htf"}))
            LoadColorTemplate(*file);
    });

    const auto external = [this] { return rbHTMLExternalCSS->isChecked(); };
    EnableWhen({edHTMLCSSFileName, chHTMLOverwriteCSSFile}, external);
    const auto multi = [this] { return chHTMLUseMultiFile->isChecked(); };
    // Navigation links need a multi-file export and at least one place to stand. With multi-file
    // on but neither top nor bottom checked, the link titles stay disabled.
    const auto linked = [this, multi] { return multi() && (chHTMLOnTop->isChecked() || chHTMLOnBottom->isChecked()); };
    EnableWhen({laHTMLMaxRecords, edHTMLMaxRecords, chHTMLGenerateIndex, chHTMLOnTop, chHTMLOnBottom}, multi);
    EnableWhen(edHTMLIndexLinkTemplate, [this, multi] { return multi() && chHTMLGenerateIndex->isChecked(); });
    // The index link has a further condition, because without a generated index there is no page
    // for it to lead to.
    EnableWhen(edHTMLIndexLinkTitle, [this, linked] { return linked() && chHTMLGenerateIndex->isChecked(); });
    EnableWhen({edHTMLFirstLinkTitle, edHTMLPriorLinkTitle, edHTMLNextLinkTitle, edHTMLLastLinkTitle}, linked);
}

void TExportHTMLPage::PickOnClick(QWidget* control, TColor& color)
{
    // The lambda captures the colour by reference, so it changes the option itself, not a copy,
    // and that option must live as long as the page can be clicked. A second call for the same
    // control would replace its action.
    m_clicks[control] = [this, &color] {
        const auto chosen = PromptColor(this, color.ToQColor());
        // A cancelled colour dialog leaves the colour as well as the chosen template as they were.
        if (!chosen)
            return;
        color = TColor::FromQColor(*chosen);
        // Once a single colour has been changed, the set no longer matches a ready-made template,
        // so the box moves to custom.
        SetHTMLTemplateCustom();
    };
}

bool TExportHTMLPage::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (const auto click = m_clicks.find(watched); click != m_clicks.end()) {
            Guarded(click->second)();
            // The event ends here. Passed on, a release over a label would reach the panel beneath
            // it, and a second colour dialog would open for the background.
            return true;
        }
        break;
    case QEvent::Enter:
        RaiseGroup(watched, true);
        break;
    case QEvent::Leave:
        RaiseGroup(watched, false);
        break;
    default:
        break;
    }
    // Entering and leaving are passed on after the frames have been redrawn, so the usual handling
    // of these events still takes place.
    return TLocalizedFrame::eventFilter(watched, event);
}

void TExportHTMLPage::RaiseGroup(QObject* panel, bool raised)
{
    // Raises all panels of the group under the mouse, because they share one colour: the user sees
    // beforehand which cells a click will change. Labels and the large background panel are in
    // none of the three groups, so nothing happens for them.
    for (const QList<QFrame*>* group : {&m_headerPanels, &m_tablePanels, &m_oddPanels}) {
        if (!group->contains(panel))
            continue;
        for (QFrame* each : *group)
            each->setFrameShadow(raised ? QFrame::Raised : QFrame::Sunken);
    }
}

void TExportHTMLPage::Paint(QWidget* control, TColor color, bool isText)
{
    // Changes a copy of the control's palette and sets it back, which leaves the other colour
    // roles as they are. The Window colour shows on the panels because they were set to fill their
    // background.
    QPalette colours = control->palette();
    colours.setColor(isText ? QPalette::WindowText : QPalette::Window, color.ToQColor());
    control->setPalette(colours);
}

// Repaints the whole preview from the writer's current options, not just the control that was
// clicked, since one option colours several controls and a template can change many at once.
void TExportHTMLPage::ShowHTMLPreviewColours()
{
    const THTMLOptions& body = m_writer.HTMLOptions;
    const TTableOptions& table = m_writer.TableOptions;
    Paint(paHTMLBackgroundColor, body.BackgroundColor, false);
    Paint(laHTMLTextFontColor, body.TextFont.Color, true);
    Paint(laHTMLLinkColor, body.LinkColor, true);
    Paint(laHTMLVLinkColor, body.VLinkColor, true);
    Paint(laHTMLALinkColor, body.ALinkColor, true);
    for (QLabel* label : m_headerLabels)
        Paint(label, table.HeadersRowFontColor, true);
    for (QLabel* label : m_cellLabels)
        Paint(label, table.TableFontColor, true);
    for (QFrame* panel : m_headerPanels)
        Paint(panel, table.HeadersRowBgColor, false);
    for (QFrame* panel : m_tablePanels)
        Paint(panel, table.TableBgColor, false);
    for (QFrame* panel : m_oddPanels)
        Paint(panel, table.OddRowBgColor, false);
}

void TExportHTMLPage::SetHTMLTemplateCustom()
{
    // Moving the box runs its change handler, but Qt sends that signal only when the index really
    // changes. With custom already selected nothing would be repainted, hence the explicit call
    // below.
    cbTemplate->setCurrentIndex(static_cast<int>(THTMLTemplate::htCustom));
    ShowHTMLPreviewColours();
}

void TExportHTMLPage::SaveColorTemplate(const QString& fileName)
{
    // The name is remembered after the call, so if saving throws, the previous file is still the
    // one proposed next time.
    m_writer.SaveStyle(fileName);
    m_templateFileName = fileName;
}

void TExportHTMLPage::LoadColorTemplate(const QString& fileName)
{
    m_writer.LoadStyle(fileName);
    m_templateFileName = fileName;
    // The loaded colours come from a file and not from a ready-made template, so the box shows
    // custom and the preview is repainted with them.
    SetHTMLTemplateCustom();
}

void TExportHTMLPage::LoadControls()
{
    {
        // Filling the controls sets off their change handlers; this flag makes them return early.
        // Without it, setting the box could apply the template over the user's colours. The
        // rollback restores the flag even when loading throws.
        const QScopedValueRollback loading(m_loading, true);
        cbTemplate->setCurrentIndex(static_cast<int>(m_writer.HTMLTemplate()));
        mmHTMLBodyAttributes->setPlainText(m_writer.HTMLOptions.AdvancedAttributes.join('\n'));
        ShowFontName(cbHTMLDefaultFont, m_writer.HTMLOptions.TextFont.Name);
        Bindings.Load();
    }
    // The template handler skipped its repaint while the flag was set, so the preview is brought
    // up to date here, after the block has ended.
    ShowHTMLPreviewColours();
}

} // namespace quillon
