/*
 * Copies chosen groups of print settings and builds two dialogs: one edits the settings, the other
 * switches commands on and off. In the first, small helpers create a control and bind it to a
 * reference into the caller's options; the constructor loads the bindings once the pages are
 * built, and OK stores them. The options therefore have to outlive the dialog. The second holds no
 * settings: on OK it compares its boxes with the commands and executes those that differ.
 */
#include "datagrid/print/print_options.h"

#include "controls/editors/button_edit.h"
#include "controls/editors/combo_boxes.h"
#include "datagrid/print/grid_report.h"

#include <QDoubleSpinBox>
#include <QPageSize>

namespace quillon {

// Groups outside the set keep what they hold in the target. PaperSize is not among the groups, so
// a caller that needs it copies it separately.
void CopyPrintOptions(const TBaseReportOptions& from, TBaseReportOptions& to, TPrintDataOptions which)
{
    using enum TPrintDataOption;
    using O = TBaseReportOptions;
    // The group is a pointer to member, generic because the groups differ in type. One pointer
    // picks the same group on both sides, so source and target cannot get out of step.
    const auto copy = [&](TPrintDataOption option, auto group) {
        if (which.Contains(option))
            (to.*group).Assign(from.*group);
    };
    copy(pdoCards, &O::PrintDataOptCards);
    copy(pdoDetails, &O::PrintDataOptDetails);
    copy(pdoExpanding, &O::PrintDataOptExpanding);
    copy(pdoFormatting, &O::PrintDataOptFormatting);
    copy(pdoLevels, &O::PrintDataOptLevels);
    copy(pdoOnEveryPage, &O::PrintDataOptOnEveryPage);
    copy(pdoPagination, &O::PrintDataOptPagination);
    copy(pdoPreview, &O::PrintDataOptPreview);
    copy(pdoRefinements, &O::PrintDataOptRefinements);
    copy(pdoSelection, &O::PrintDataOptSelection);
    copy(pdoSize, &O::PrintDataOptSize);
    copy(pdoView, &O::PrintDataOptView);
    copy(pdoPrinterPage, &O::PrintDataPrinterPage);
    copy(pdoReportTitle, &O::PrintDataReportTitle);
    // A single option and not a group with Assign(), so it is copied by value.
    if (which.Contains(pdoPageNumberFormat))
        to.PrintDataPageNumberFormat = *from.PrintDataPageNumberFormat;
}

// Makes a control and ties it to a setting. Further arguments go on to MakeControl(): a caption,
// the choices of a combo box, the bounds of a spin edit or a function that sets the control up.
// AutoTextInserter() finds edits by the name given here.
template <class Control, class... Args>
Control* TfmPrintOptions::Bound(const char* name, TBoundValue value, Args&&... args)
{
    auto* control = MakeControl<Control>(this, name, std::forward<Args>(args)...);
    Bind(control, std::move(value));
    return control;
}

TfmPrintOptions::TfmPrintOptions(TBaseReportOptions& options, Page page)
{
    SetCaption("Print Options");
    Lay(this, Column{Grow{pcOptions}, frmOkCancel});
    Lay(pcOptions->AddPage("tsReport", "Report"), ReportPage(options));
    Lay(pcOptions->AddPage("tsPaper", "Page"), PaperPage(options.PrintDataPrinterPage));
    TPrintTitleOptions& title = options.PrintDataReportTitle;
    Lay(pcOptions->AddPage("tsTitle", "Title"),
        Column{Form{{"&Text", Bound<QLineEdit>("edTitle", title.Text)},
                    {"&Print", Bound<QComboBox>("cbTitleMode", title.Mode,
                                                QStringList{"Never", "On the first page", "On every top page"})},
                    {"&Alignment",
                     Bound<QComboBox>("cbTitleAlignment", title.TextAlignX, QStringList{"Left", "Center", "Right"})},
                    {"&Font", FontEdit("feTitle", title.Font)}}});
    // The band edits have to exist before AutoTextInserter() looks one up by name. Items in braces
    // are evaluated from left to right, so the Form has to stay after the Groups.
    Lay(pcOptions->AddPage("tsBands", "Header and Footer"),
        Column{Group{"Header", BandEdits("Header", options.PrintDataPrinterPage.PageHeader)},
               Group{"Footer", BandEdits("Footer", options.PrintDataPrinterPage.PageFooter)},
               Form{{"&Autotext", AutoTextInserter()},
                    {"Page &numbers",
                     Bound<QComboBox>("cbPageNumbers", options.PrintDataPageNumberFormat,
                                      QStringList{"1, 2, 3", "a, b, c", "A, B, C", "i, ii, iii", "I, II, III"})},
                    {"&Date", Bound<QLineEdit>("edDateFormat", options.PrintDataPrinterPage.DateFormat), "&Time",
                     Bound<QLineEdit>("edTimeFormat", options.PrintDataPrinterPage.TimeFormat)}},
               Note{Tr("In titles, headers and footers these are replaced on each page: %s. Empty date and time "
                       "formats print the short regional forms.",
                       AutoTextEntries().join(", "))}});
    // The number of the enum value serves as the index of the page, so the pages above have to be
    // added in the order of the enum: Page::Title is 2 and opens the third one, tsTitle.
    pcOptions->SetActivePageSilently(pcOptions->Page(static_cast<int>(page)));
    // Comes after the last Bound(), so that the controls of all four pages take part.
    Bindings.Load();
    WhenClicked(frmOkCancel->buOK, [this] { Bindings.Store(); });
}

TfmPrintPreferences::TfmPrintPreferences(const QList<TAction*>& toggles)
{
    SetCaption("Preferences");
    std::vector<TLayoutItem> checks;
    QList<QCheckBox*> boxes;
    // boxes[n] belongs to toggles[n], so a disabled command gets a box as well; that box is
    // disabled too and cannot be changed by the user. The commands are used again on OK and have
    // to live until then.
    for (TAction* toggle : toggles) {
        auto* box = MakeControl<QCheckBox>(this, qPrintable("ch" + toggle->objectName()), toggle->text());
        box->setChecked(toggle->isChecked());
        box->setEnabled(toggle->isEnabled());
        boxes += box;
        checks.emplace_back(box);
    }
    Lay(this, Column{Group{"Show", Column(checks)}, frmOkCancel});
    WhenClicked(frmOkCancel->buOK, [toggles, boxes] {
        for (qsizetype index = 0; index < toggles.size(); ++index) {
            // Execute() rather than setChecked(), so that the work tied to the command is done
            // too. A command that already agrees with its box is left alone.
            if (boxes[index]->isChecked() != toggles[index]->isChecked())
                toggles[index]->Execute();
        }
    });
}

QCheckBox* TfmPrintOptions::Check(const char* name, const char* caption, Option<bool>& value)
{
    return Bound<QCheckBox>(name, value, caption);
}

// The setting is a TFont and the editor works with a QFont, so the binding is a pair of functions
// that convert in each direction. Both keep a reference, so font has to be part of the options and
// not a local copy.
QWidget* TfmPrintOptions::FontEdit(const char* name, TFont& font)
{
    return Bound<TFontEdit>(
        name, {[&font] { return font.ToQFont(); }, [&font](const QFont& chosen) { font.SetQFont(chosen); }});
}

QWidget* TfmPrintOptions::Millimetres(const char* name, Option<double>& value)
{
    // QDoubleSpinBox holds its value within the range, so a stored margin of 80 would show as 70.
    return Bound<QDoubleSpinBox>(name, value, [](QDoubleSpinBox* box) { box->setRange(0, 70); });
}

// Checks are tied to their options one by one, so the layout need not follow the groups: the Rows
// box alone draws on selection, details, expanding and levels. An option from a further group also
// needs a line in CopyPrintOptions() to be saved.
TLayoutItem TfmPrintOptions::ReportPage(TBaseReportOptions& options)
{
    TPrintViewOptions& view = options.PrintDataOptView;
    TPrintFormattingOptions& formatting = options.PrintDataOptFormatting;
    return Column{
        Row{Group{"Show",
                  Column{Check("chCaption", "Caption", view.Caption), Check("chHeaders", "Headers", view.Headers),
                         Check("chFooters", "Footers", view.Footers),
                         Check("chGroupFooters", "Group footers", view.GroupFooters),
                         Check("chFilterBar", "Filter", view.FilterBar)}},
            Group{"Rows",
                  Column{Check("chSelection", "Selected rows only", options.PrintDataOptSelection.ProcessSelection),
                         Check("chFocusedView", "Focused level only", options.PrintDataOptDetails.OnlyFocusedView),
                         Check("chStartFromFocused", "Start from the focused level",
                               options.PrintDataOptDetails.StartFromFocusedView),
                         Check("chExpandGroups", "Expand groups", options.PrintDataOptExpanding.ExpandGroupRows),
                         Check("chExpandMasters", "Expand details", options.PrintDataOptExpanding.ExpandMasterRows),
                         Check("chSkipEmpty", "Skip empty details", options.PrintDataOptLevels.SkipEmptyViews)}},
            Group{"Pages",
                  Column{Check("chRepeatCaption", "Caption on every page", options.PrintDataOptOnEveryPage.Caption),
                         Check("chRepeatHeaders", "Headers on every page", options.PrintDataOptOnEveryPage.Headers),
                         Check("chRepeatFooters", "Footers on every page", options.PrintDataOptOnEveryPage.Footers),
                         Check("chRepeatFilter", "Filter on every page", options.PrintDataOptOnEveryPage.FilterBar),
                         Check("chWholeColumns", "Do not split columns", options.PrintDataOptPagination.Columns),
                         Check("chWholeRows", "Do not split rows", options.PrintDataOptPagination.Rows),
                         Check("chGroupPages", "A page for each group", options.PrintDataOptPagination.TopLevelGroup),
                         Check("chAutoWidth", "Fit columns to the page", options.PrintDataOptSize.AutoWidth)}}},
        Row{Group{"Cells",
                  Column{Check("chNoBackground", "No background colors", formatting.SuppressBackgroundColors),
                         Check("chGraphicsAsText", "Check boxes as text",
                               options.PrintDataOptRefinements.DisplayGraphicsAsText),
                         Check("chFlatChecks", "Flat check boxes", options.PrintDataOptRefinements.FlatCheckMarks),
                         Row{Check("chAutoHeight", "Wrap long texts, lines at most",
                                   options.PrintDataOptPreview.AutoHeight),
                             Bound<TSpinEdit>("seMaxLines", options.PrintDataOptPreview.MaxLineCount, 0, 99)}}},
            Group{"Cards",
                  Column{Check("chCardBorders", "Borders", options.PrintDataOptCards.Borders),
                         Check("chCardAutoWidth", "As wide as the page", options.PrintDataOptCards.AutoWidth),
                         Check("chExpandCards", "With their details", options.PrintDataOptExpanding.ExpandCards),
                         Bound<QCheckBox>("chCardSpace",
                                          {[&cards = options.PrintDataOptCards] { return *cards.InterCardsSpace > 0; },
                                           [&cards = options.PrintDataOptCards](bool space) {
                                               // Ticking keeps a space that is set already: 0
                                               // becomes 4, while 10 stays 10. Clearing stores 0,
                                               // so the former width is lost and a later tick gives
                                               // 4.
                                               cards.InterCardsSpace = space ? std::max(*cards.InterCardsSpace, 4) : 0;
                                           }},
                                          "Space between cards")}}},
        Form{{"&Font", FontEdit("feReport", formatting.Font)},
             {"Grid &lines", Bound<TColorBox>("cbLines", formatting.GridLineColor)}}};
}

TLayoutItem TfmPrintOptions::PaperPage(TPrintPageOptions& page)
{
    // The two lists are matched by index: the default takes 0, so A3 is at 1 in both. A paper has
    // to be added to both at the same place.
    QStringList keys{QString()}, names{Tr("Default")};
    for (const auto id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Letter,
                          QPageSize::Legal, QPageSize::Tabloid}) {
        // The key is what gets bound to the setting, as it does not depend on the language; the
        // name is translated for display.
        keys += QPageSize::key(id);
        names += QPageSize::name(id);
    }
    return Column{
        Form{{"&Paper", Bound<QComboBox>("cbPaper", OneOf(page.PaperName, keys), names)},
             {"&Scale, %", Bound<TSpinEdit>("seScale", page.ScaleFactor, 10, 500)}},
        Check("chLandscape", "Landscape", page.Landscape),
        Group{"Margins, mm",
              Form{{"Left", Millimetres("seLeft", page.MarginLeft), "Right", Millimetres("seRight", page.MarginRight)},
                   {"Top", Millimetres("seTop", page.MarginTop), "Bottom", Millimetres("seBottom", page.MarginBottom)},
                   {"Header", Millimetres("seHeader", page.HeaderHeight), "Footer",
                    Millimetres("seFooter", page.FooterHeight)}}}};
}

// Puts the chosen entry into a header or footer edit. The edit that had the focus last has to be
// remembered, because choosing an entry moves the focus to the combo box.
TLayoutItem TfmPrintOptions::AutoTextInserter()
{
    auto* entries = MakeControl<QComboBox>(this, "cbAutoText", AutoTextEntries());
    auto* insert = MakeControl<QPushButton>(this, "buInsertAutoText", Tr("&Insert"));
    // A click on the button leaves the focus in the edit.
    insert->setFocusPolicy(Qt::NoFocus);
    // The target until a band edit gets the focus, so that the button has an effect from the
    // start.
    m_autoTextTarget = findChild<QLineEdit*>("edFooterCenter");
    // The signal reports focus changes of the whole program; now is null when the focus leaves it,
    // and the cast then gives null too. Edits are recognized by the names that BandEdits() forms,
    // so the prefixes have to change in both places.
    When(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
        auto* edit = qobject_cast<QLineEdit*>(now);
        if (edit && (edit->objectName().startsWith("edHeader") || edit->objectName().startsWith("edFooter")))
            m_autoTextTarget = edit;
    });
    WhenClicked(insert, [this, entries] {
        if (!m_autoTextTarget)
            return;
        // Goes in at the cursor and replaces selected text. The focus then returns to the edit, so
        // that typing can go on there.
        m_autoTextTarget->insert(entries->currentText());
        m_autoTextTarget->setFocus();
    });
    return Row{Grow{entries}, insert};
}

// Prefix and place make up the name: Header and Left give edHeaderLeft. The characters behind
// qPrintable() live until the end of the full expression, so they last for the call but the
// pointer must not be kept.
TLayoutItem TfmPrintOptions::BandEdits(const QString& prefix, TPrintPageBand& band)
{
    const auto edit = [&](const char* place, Option<QString>& text) {
        return Bound<QLineEdit>(qPrintable("ed" + prefix + place), text);
    };
    return Form{{"Left", edit("Left", band.LeftTitle), "Center", edit("Center", band.CenterTitle), "Right",
                 edit("Right", band.RightTitle)},
                {"Font", FontEdit(qPrintable("fe" + prefix), band.Font)}};
}

} // namespace quillon
