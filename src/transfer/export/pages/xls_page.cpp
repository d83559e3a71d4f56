/*
 * Edits the formats and sheet options of an XLS writer through three lists that share one format
 * editor. Rows of the field and option lists carry copies of the formats, which reach the writer
 * only when StoreFormats runs; strip styles and the bound options are changed in the writer
 * directly. FocusChanged finds the active list and hands its focused format to the editor. Because
 * the editor keeps a plain pointer, methods that clear, move or remove formats first detach it
 * with SetFormat(nullptr), and m_loading silences FocusChanged while rows come and go.
 */
#include "transfer/export/pages/xls_page.h"

#include "controls/editors/file_dialogs.h"
#include "exportlib/export_template.h"
#include "foundation/ini_file.h"
#include "foundation/messages.h"
#include "foundation/text.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr const char* StyleFilter = "Excel style file (*.xst)|*.xst|All files (*.*)|*.*";
// Shared by LoadStyleFile and SaveStyleFile, so changing it makes files saved earlier load without
// styles.
constexpr const char* StyleSectionPrefix = "XLS_STYLE_";
// The place of HYPERLINK in OptionRows, counted from 0. It has to follow when rows are inserted or
// moved there, or edits of another row would be copied to the links.
constexpr int HyperlinkRow = 4;

/// The rows of the options list and the formats they copy.
constexpr std::pair<const char*, TxlsFormat TXLSOptions::*> OptionRows[] = {
    {"HEADER", &TXLSOptions::HeaderFormat},       {"CAPTION", &TXLSOptions::CaptionsFormat},
    {"AGGREGATE", &TXLSOptions::AggregateFormat}, {"FOOTER", &TXLSOptions::FooterFormat},
    {"HYPERLINK", &TXLSOptions::HyperlinkFormat},
};

void SetUpList(TTreeList* list)
{
    list->SetColumns({{"tlcName", "Name"}});
    list->setHeaderHidden(true);
    list->SetReadOnly(true);
}

} // namespace

TExportXLSPage::TExportXLSPage(TZundel4XLS& writer, TBoundValue pageBackground, QWidget* parent)
    : TLocalizedFrame(parent), m_writer(writer), m_extensions(CreateFrame<TExportXLSExtensionsPage>(writer, this))
{
    m_extensions->setObjectName("frXLSExtensions");
    for (TTreeList* list : {lstXLSFields, lstXLSOptions, lstXLSStyles})
        SetUpList(list);
    rgXLSStripStyle->SetColumns(3);
    edXLSPageBackground->Dialog = {.Title = "Page background",
                                   .Filter = "Pictures (*.bmp;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png|"
                                             "All files (*.*)|*.*"};

    Lay(pcXLSFormats->AddPage("tshXLSFields", "Fields"), Flush{lstXLSFields});
    Lay(pcXLSFormats->AddPage("tshXLSOptions", "Options"), Flush{lstXLSOptions});
    Lay(pcXLSFormats->AddPage("tshXLSStyles", "Styles"),
        Column{Row{tbtAddXLSStyle, tbtDelXLSStyle, tbtUpXLSStyle, tbtDownXLSStyle, tbtLoadXLSStyle, tbtSaveXLSStyle,
                   Stretch{}},
               rgXLSStripStyle, Grow{lstXLSStyles}});
    Lay(paXLSEditors, Column{Grow{frXLSFormat}, Row{sbuXLSResetItem, sbuXLSResetAll, Stretch{}}});
    Lay(pcXLS->AddPage("tsXLSDataFormat", "&Data format"), Row{Grow{pcXLSFormats, 2}, Grow{paXLSEditors, 3}});
    Lay(pcXLS->AddPage("tshXLSExtensions", "E&xtensions"), Flush{m_extensions});
    Lay(pcXLS->AddPage("tsXLSAdvanced", "&Advanced"), Column{Form{{"Page header", edXLSPageHeader},
                                                                  {"Page footer", edXLSPageFooter},
                                                                  {"Sheet title", edXLSSheetTitle},
                                                                  {"Page background", edXLSPageBackground}},
                                                             chXLSAutoCalcColWidth, Stretch{}});
    Lay(this, Flush{pcXLS});

    Bind(rgXLSStripStyle, m_writer.StripType);
    Bind(edXLSPageHeader, m_writer.Options.PageHeader);
    Bind(edXLSPageFooter, m_writer.Options.PageFooter);
    Bind(edXLSSheetTitle, m_writer.Options.SheetTitle);
    Bind(edXLSPageBackground, std::move(pageBackground));
    Bind(chXLSAutoCalcColWidth, m_writer.AutoCalcColWidth);
    WhenChanged({rgXLSStripStyle, edXLSPageHeader, edXLSPageFooter, edXLSSheetTitle, edXLSPageBackground,
                 chXLSAutoCalcColWidth},
                [this] {
                    // Loading sets the controls one after another, and each one reports a change.
                    // Storing at that point would write controls that are not filled yet over the
                    // writer's values.
                    if (!Bindings.IsLoading())
                        Bindings.Store();
                });

    // The handler ignores which list sent the signal, as FocusChanged looks up the active one
    // itself.
    for (TTreeList* list : {lstXLSFields, lstXLSOptions, lstXLSStyles})
        When(list, &TTreeList::FocusedNodeChanged, [this](TTreeNode*) { FocusChanged(); });
    // Another page means another list, and so another format for the editor. The keyboard focus
    // moves only while the data format page is in front, since FocusList would otherwise pick a
    // control of a different page.
    pcXLSFormats->OnPageChanged.Subscribe(this, Guarded([this] {
                                              FocusChanged();
                                              if (isVisible() && pcXLS->ActivePageIndex() == 0)
                                                  FocusList();
                                          }));
    pcXLS->OnPageChanged.Subscribe(this, Guarded([this] {
                                       if (isVisible())
                                           FocusList();
                                   }));
    // Each link in the writer has a format of its own, so editing the HYPERLINK row has to reach
    // them as well. Edits of other rows are left to StoreFormats.
    frXLSFormat->OnChanged.Subscribe(this, [this] {
        if (IsEditingHyperlinkFormat())
            ApplyHyperlinkFormatToAll();
    });

    WhenClicked(tbtAddXLSStyle, [this] { AddStyle(); });
    WhenClicked(tbtDelXLSStyle, [this] { DeleteStyle(); });
    WhenClicked(tbtUpXLSStyle, [this] { MoveStyle(-1); });
    WhenClicked(tbtDownXLSStyle, [this] { MoveStyle(1); });
    WhenClicked(tbtLoadXLSStyle, [this] {
        if (const auto file = PromptOpenFile(this, {.Filter = StyleFilter, .DefaultExtension = "xst"}))
            LoadStyleFile(*file);
    });
    WhenClicked(tbtSaveXLSStyle, [this] {
        if (const auto file = PromptSaveFile(this, {.Filter = StyleFilter, .DefaultExtension = "xst"}))
            SaveStyleFile(*file);
    });
    WhenClicked(sbuXLSResetItem, [this] { ResetItem(); });
    WhenClicked(sbuXLSResetAll, [this] { ResetAll(); });

    const auto focused = [this] { return lstXLSStyles->FocusedNode(); };
    EnableWhen(tbtDelXLSStyle, [focused] { return focused() != nullptr; });
    // With three styles, up is enabled for rows 1 and 2 and down for rows 0 and 1, the same limits
    // that MoveStyle checks.
    EnableWhen(tbtUpXLSStyle,
               [this, focused] { return focused() && lstXLSStyles->Count() > 1 && focused()->Index() > 0; });
    EnableWhen(tbtDownXLSStyle, [this, focused] {
        return focused() && lstXLSStyles->Count() > 1 && focused()->Index() < lstXLSStyles->Count() - 1;
    });
    EnableWhen(tbtSaveXLSStyle, [this] { return lstXLSStyles->Count() > 0; });
}

// Each of the list fills detaches the editor and ends in FocusChanged, so whichever list is
// active, the editor is attached again to its focused row at the end.
void TExportXLSPage::LoadControls()
{
    Bindings.Load();
    FillXLSFieldsList();
    FillXLSOptionsList();
    FillXLSStylesList();
    m_extensions->FillXLSExtensionsTree();
}

void TExportXLSPage::FillXLSFieldsList()
{
    // The editor may be pointing at the data of a row that Clear is about to destroy.
    frXLSFormat->SetFormat(nullptr);
    {
        const QScopedValueRollback loading(m_loading, true);
        const TUpdateLock lock(*lstXLSFields);
        lstXLSFields->Clear();
        for (const TxlsFieldFormat& format : m_writer.FieldFormats)
            lstXLSFields->Add({format.FieldName}, ObjectKind::None, format);
    }
    if (TTreeNode* first = lstXLSFields->Node(0))
        lstXLSFields->SetFocusedNode(first);
    // Called even after setting the focus, because an empty list or an unchanged focus need not
    // raise the signal, and the editor is still detached.
    FocusChanged();
}

void TExportXLSPage::FillXLSOptionsList()
{
    frXLSFormat->SetFormat(nullptr);
    {
        const QScopedValueRollback loading(m_loading, true);
        const TUpdateLock lock(*lstXLSOptions);
        lstXLSOptions->Clear();
        for (const auto& [caption, format] : OptionRows) {
            // The options are plain formats, but the rows hold the same type as those of the
            // fields, so GetEditedXLSFormat and ResetNode can read both lists in one way. Only the
            // format part is filled.
            TxlsFieldFormat copy;
            static_cast<TxlsFormat&>(copy) = m_writer.Options.*format;
            lstXLSOptions->Add({Tr(caption)}, ObjectKind::None, copy);
        }
    }
    // Needs no test for null, as OptionRows is fixed and has five rows.
    lstXLSOptions->SetFocusedNode(lstXLSOptions->Node(0));
    FocusChanged();
}

void TExportXLSPage::FillXLSStylesList()
{
    frXLSFormat->SetFormat(nullptr);
    {
        const QScopedValueRollback loading(m_loading, true);
        const TUpdateLock lock(*lstXLSStyles);
        lstXLSStyles->Clear();
        // These rows carry no data: the row's index finds the style in the writer, so list and
        // styles must have the same order. Captions count from 1, so index 0 reads STYLE_1.
        for (qsizetype index = 0; index < m_writer.StripStyles.size(); ++index)
            lstXLSStyles->Add({QString("STYLE_%1").arg(index + 1)});
    }
    if (TTreeNode* first = lstXLSStyles->Node(0))
        lstXLSStyles->SetFocusedNode(first);
    FocusChanged();
}

// Brings the copies in the rows back to the writer. Until it runs, edits of fields and options are
// unknown to the writer, except for the hyperlink format already given to the links.
void TExportXLSPage::StoreFormats()
{
    for (const TTreeNode* node : lstXLSOptions->Nodes()) {
        // The row's index chooses the option, and the assignment takes just the format part of the
        // copy, leaving out its field name and aggregate.
        if (const auto* format = node->DataAs<TxlsFieldFormat>(); format && node->Index() < int(std::size(OptionRows)))
            m_writer.Options.*OptionRows[node->Index()].second = *format;
    }
    // The list and the writer's formats part ways once a field is left out or moved, so they meet by name.
    for (const TTreeNode* node : lstXLSFields->Nodes()) {
        const auto* format = node->DataAs<TxlsFieldFormat>();
        if (!format)
            continue;
        const auto same = std::ranges::find_if(m_writer.FieldFormats, [&](const TxlsFieldFormat& each) {
            return SameText(each.FieldName, format->FieldName);
        });
        // A match is replaced as a whole, aggregate included. A name the writer does not have is
        // added at the end, and formats in the writer that have no row stay as they are.
        if (same != m_writer.FieldFormats.end())
            *same = *format;
        else
            m_writer.FieldFormats.append(*format);
    }
}

TTreeList* TExportXLSPage::GetActiveXLSFormatList() const
{
    // The numbers follow the order in which the constructor adds the pages. With no active page
    // the result is null, which callers test for.
    switch (pcXLSFormats->ActivePageIndex()) {
    case 0:
        return lstXLSFields;
    case 1:
        return lstXLSOptions;
    case 2:
        return lstXLSStyles;
    default:
        return nullptr;
    }
}

// For a style the pointer leads into the writer's list, otherwise into the row's own data. It is
// good only until that list changes or the row is removed, so it should not be kept across such a
// step.
TxlsFormat* TExportXLSPage::GetEditedXLSFormat() const
{
    TTreeList* list = GetActiveXLSFormatList();
    TTreeNode* node = list ? list->FocusedNode() : nullptr;
    if (!node)
        return nullptr;
    if (list == lstXLSStyles)
        return node->Index() < m_writer.StripStyles.size() ? &m_writer.StripStyles[node->Index()] : nullptr;
    return node->DataAs<TxlsFieldFormat>();
}

void TExportXLSPage::ShowFirstTabs()
{
    pcXLS->SetActivePage(pcXLS->Page(0));
    TTabSheet* fields = pcXLSFormats->Page(0);
    // The first page can be hidden, and then the options page takes its place.
    pcXLSFormats->SetActivePage(fields->TabVisible() ? fields : pcXLSFormats->Page(1));
    frXLSFormat->ShowFirstTab();
    // The page may have been the active one already, in which case no page change would have
    // updated the editor.
    FocusChanged();
}

void TExportXLSPage::FocusList()
{
    QWidget* control = nullptr;
    switch (pcXLS->ActivePageIndex()) {
    case 0:
        control = GetActiveXLSFormatList();
        break;
    case 1:
        control = m_extensions->Tree();
        break;
    case 2:
        control = edXLSPageHeader;
        break;
    default:
        break;
    }
    // A disabled widget cannot take the keyboard focus, so the focus is left where it was.
    if (control && control->isEnabled())
        control->setFocus();
}

void TExportXLSPage::FocusChanged()
{
    if (m_loading)
        return;
    TTreeList* list = GetActiveXLSFormatList();
    // Must come before SetFormat, whose Refresh selects an aggregate only if the tab is visible at
    // that time.
    frXLSFormat->SetAggregateVisible(list == lstXLSFields);
    TTreeNode* node = list ? list->FocusedNode() : nullptr;
    paXLSEditors->setVisible(node != nullptr);
    if (!node)
        return;
    TxlsFormat* format = GetEditedXLSFormat();
    if (!format)
        return; // the editors keep what they showed
    // Option rows hold a TxlsFieldFormat too, but their aggregate has no meaning here, so the
    // field is passed for the field list alone.
    frXLSFormat->SetFormat(format, list == lstXLSFields ? node->DataAs<TxlsFieldFormat>() : nullptr);
}

bool TExportXLSPage::IsEditingHyperlinkFormat() const
{
    return GetActiveXLSFormatList() == lstXLSOptions && lstXLSOptions->FocusedNode()
           && lstXLSOptions->FocusedNode()->Index() == HyperlinkRow;
}

// Overwrites the format of every link with that of the HYPERLINK row, including formats set for a
// single link. It does nothing while the options list has no such row.
void TExportXLSPage::ApplyHyperlinkFormatToAll()
{
    const TTreeNode* node = lstXLSOptions->Node(HyperlinkRow);
    const auto* format = node ? node->DataAs<TxlsFieldFormat>() : nullptr;
    if (!format)
        return;
    for (TxlsHyperlink& link : m_writer.Hyperlinks)
        link.Format = *format;
}

void TExportXLSPage::ResetNode(TTreeNode& node)
{
    TxlsFormat* format =
        node.Parent() == nullptr && node.DataAs<TxlsFieldFormat>() ? node.DataAs<TxlsFieldFormat>() : nullptr;
    // A style row has no data, so its format comes from the writer by index. This relies on the
    // node being from the active list.
    TTreeList* list = GetActiveXLSFormatList();
    if (list == lstXLSStyles && node.Index() < m_writer.StripStyles.size())
        format = &m_writer.StripStyles[node.Index()];
    if (!format) {
        // A row without a format of its own passes the reset on to its children.
        for (TTreeNode* child : node.Children())
            ResetNode(*child);
        return;
    }
    *format = TxlsFormat{}; // a field keeps its name and aggregate
    // Two option rows have defaults that differ from an empty format: captions are bold, links are
    // blue and underlined. The rows are known by their text, translated with Tr just as when the
    // list was filled.
    if (SameText(node.Text(), Tr("CAPTION")))
        format->Font.Style.Include(TxlsFontStyle::xfsBold);
    if (SameText(node.Text(), Tr("HYPERLINK"))) {
        format->Font.Underline = TxlsFontUnderline::fulSingle;
        format->Font.Color = TxlsColor::clrBlue;
        // A reset goes past the editor's Edit and so raises no OnChanged; the links have to be
        // updated here.
        ApplyHyperlinkFormatToAll();
    }
}

void TExportXLSPage::ResetItem()
{
    TTreeList* list = GetActiveXLSFormatList();
    if (TTreeNode* node = list ? list->FocusedNode() : nullptr) {
        ResetNode(*node);
        // The format was reset in place, so the editor's pointer still holds and only the display
        // is out of date.
        frXLSFormat->Refresh();
    }
}

void TExportXLSPage::ResetAll()
{
    TTreeList* list = GetActiveXLSFormatList();
    if (!list || list->Count() == 0)
        return;
    if (!ConfirmOkCancel(
            GetLocalizedText("sResetAllMsg", "This will reset all formats in the selected list. Continue?")))
        return;
    const int position = list->FocusedNode() ? list->FocusedNode()->Index() : 0;
    for (TTreeNode* node : list->Nodes())
        ResetNode(*node);
    // The list is not empty here, so the index is at least 0. FocusChanged follows because the
    // focus often stays on the same row, whose values are new.
    list->SetFocusedNode(list->Node(std::min(position, list->Count() - 1)));
    FocusChanged();
}

void TExportXLSPage::AddStyle()
{
    frXLSFormat->SetFormat(nullptr); // the styles may move in memory
    // The style is added before its row, so that a focus signal for the new row already finds a
    // format at that index.
    m_writer.StripStyles.append(TxlsFormat{});
    // The count is taken before the row is added: with two rows present the new one becomes
    // STYLE_3.
    TTreeNode* node = lstXLSStyles->Add({QString("STYLE_%1").arg(lstXLSStyles->Count() + 1)});
    lstXLSStyles->SetFocusedNode(node);
    FocusChanged();
    lstXLSStyles->setFocus();
}

void TExportXLSPage::DeleteStyle()
{
    TTreeNode* node = lstXLSStyles->FocusedNode();
    if (!node)
        return;
    // Read now, because the node is gone after Delete while the index is still needed to choose
    // the next row.
    const int index = node->Index();
    frXLSFormat->SetFormat(nullptr);
    if (index < m_writer.StripStyles.size())
        m_writer.StripStyles.removeAt(index);
    {
        // Deleting can move the focus while captions and indexes are still unsettled; the flag
        // holds FocusChanged back until the call at the end.
        const QScopedValueRollback loading(m_loading, true);
        node->Delete();
    }
    RenumberStyles();
    // The row that moved up gets the focus, or the new last one: removing row 2 of three focuses
    // row 1. After the only row is removed the index is -1, and the test covers the missing node.
    if (TTreeNode* next = lstXLSStyles->Node(std::min(index, lstXLSStyles->Count() - 1)))
        lstXLSStyles->SetFocusedNode(next);
    FocusChanged();
    lstXLSStyles->setFocus();
}

void TExportXLSPage::MoveStyle(int step)
{
    const TTreeNode* node = lstXLSStyles->FocusedNode();
    if (!node)
        return;
    const int from = node->Index();
    const int to = from + step;
    // The first and last rows have no neighbour on one side. The second upper limit keeps the swap
    // inside the writer's styles.
    if (to < 0 || to >= lstXLSStyles->Count() || to >= m_writer.StripStyles.size())
        return;
    // The swap exchanges contents and not places, so an attached editor would point at the other
    // style while showing this one.
    frXLSFormat->SetFormat(nullptr);
    m_writer.StripStyles.swapItemsAt(from, to);
    lstXLSStyles->SetFocusedNode(lstXLSStyles->Node(to)); // the captions stay in their places
    FocusChanged();
}

void TExportXLSPage::RenumberStyles()
{
    for (TTreeNode* node : lstXLSStyles->Nodes())
        node->SetText(QString("STYLE_%1").arg(node->Index() + 1));
}

void TExportXLSPage::LoadStyleFile(const QString& fileName)
{
    TIniFile ini(fileName);
    // The flag gives the direction of Exchange: true reads the styles here, false writes them in
    // SaveStyleFile.
    TExportTemplate stored(ini, true);
    frXLSFormat->SetFormat(nullptr);
    // The file replaces the present styles rather than adding to them, so a file without matching
    // sections leaves the list empty.
    m_writer.StripStyles.clear();
    {
        const QScopedValueRollback loading(m_loading, true);
        const TUpdateLock lock(*lstXLSStyles);
        lstXLSStyles->Clear();
        const QString prefix(StyleSectionPrefix);
        for (const QString& section : ini.Sections()) {
            if (!section.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            // The reference is used within this pass only, since the next emplace_back may move
            // the styles.
            TxlsFormat& style = m_writer.StripStyles.emplace_back();
            style.Exchange(stored, section.toUtf8().constData());
            // The caption comes from the section's name, but the format is found by index, so one
            // row is added for each style and in the same order.
            lstXLSStyles->Add({"STYLE_" + section.mid(prefix.size())});
        }
    }
    if (TTreeNode* first = lstXLSStyles->Node(0))
        lstXLSStyles->SetFocusedNode(first);
    FocusChanged();
}

void TExportXLSPage::SaveStyleFile(const QString& fileName) const
{
    TIniFile ini(fileName);
    // Without this, sections of a longer earlier save would remain: two styles saved over five
    // would load as five again.
    ClearIniFile(ini);
    TExportTemplate stored(ini, false);
    for (qsizetype index = 0; index < m_writer.StripStyles.size(); ++index)
        m_writer.StripStyles[index].Exchange(stored,
                                             (StyleSectionPrefix + QString::number(index)).toUtf8().constData());
    ini.UpdateFile();
}

} // namespace quillon
