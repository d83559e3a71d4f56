// The pages of the visual options: the options of one kind of control above samples of it.

#include "controls/bars/bar_manager.h"
#include "controls/icons.h"
#include "controls/panels/nav_bar.h"
#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "options/visual/visual_dialog.h"
#include "shell/forms/appearance.h"

namespace quillon {
namespace {

// The help topic of the first page. Later pages count up from it in the order in which they are
// added.
constexpr int FirstPageHelp = 11131;

// These items run parallel to Kinds(): the index of an item is the position of its value there, so
// both lists must change together.
const QStringList& KindItems()
{
    static const QStringList value{"Standard", "Flat", "Ultraflat"};
    return value;
}

// Parallel to BorderStyles(), item for item.
const QStringList& BorderItems()
{
    static const QStringList value{"None", "Single", "Thick", "Flat", "3D", "Ultraflat"};
    return value;
}

/// For a choice whose last item also stands for the values that it lacks.
template <class E>
TBoundValue OneOfOrLast(Option<E>& option, const QList<E>& values)
{
    // A value missing from the list is shown as the last item: of three kinds, an unlisted one
    // gives index 2. In the other direction, an index outside the list, such as the -1 of an empty
    // choice, keeps the option as it is. The option is held by reference and must outlive the
    // binding, while the list is copied.
    return {[&option, values] { return values.contains(*option) ? values.indexOf(*option) : values.size() - 1; },
            [&option, values](qsizetype index) { option = values.value(index, *option); }};
}

/// The value that the choice shows for one that it lacks.
template <class E>
void MakeShown(Option<E>& option, const QList<E>& values)
{
    // Uses the same test as OneOfOrLast, so the stored value and the item on screen agree once
    // this has run.
    if (!values.contains(*option))
        option = values.last();
}

const QList<TLookAndFeelKind>& Kinds()
{
    static const QList<TLookAndFeelKind> value{TLookAndFeelKind::lfStandard, TLookAndFeelKind::lfFlat,
                                               TLookAndFeelKind::lfUltraFlat};
    return value;
}

const QList<TEditBorderStyle>& BorderStyles()
{
    static const QList<TEditBorderStyle> value{TEditBorderStyle::ebsNone,  TEditBorderStyle::ebsSingle,
                                               TEditBorderStyle::ebsThick, TEditBorderStyle::ebsFlat,
                                               TEditBorderStyle::ebs3D,    TEditBorderStyle::ebsUltraFlat};
    return value;
}

// The order is that of the items of "cbEditButtons" in AddEditsPage. MakeShownValues uses the list
// too, so a style added here needs an item there.
const QList<TEditButtonStyle>& ButtonStyles()
{
    static const QList<TEditButtonStyle> value{TEditButtonStyle::bts3D, TEditButtonStyle::btsFlat,
                                               TEditButtonStyle::btsSimple, TEditButtonStyle::btsHotFlat,
                                               TEditButtonStyle::btsUltraFlat};
    return value;
}

TBoundValue KindOf(TAppearanceLookAndFeel& options)
{
    return OneOfOrLast(options.Kind, Kinds());
}

TBoundValue BorderOf(Option<TEditBorderStyle>& style)
{
    return OneOfOrLast(style, BorderStyles());
}

// Builds a new tree at each call, because a widget can sit in only one place and some pages show
// two. The focus goes to the child "Item2", which gives the options for selection and focus
// rectangle something to act on.
TTreeList* SampleTree()
{
    auto* tree = new TTreeList;
    tree->SetColumns({{{}, Tr("Name")}});
    TTreeNode* first = tree->Add({GetLocalizedText("sTreeItemsample1", "Item1")}, ObjectKind::Table);
    first->Add({GetLocalizedText("sTreeItemsample2", "Item2")}, ObjectKind::Table);
    TTreeNode* third = tree->Add({GetLocalizedText("sTreeItemsample3", "Item3")}, ObjectKind::Table);
    third->Add({FormatLocalizedText("sTreeItemsampleFmt", "Item%d", 4)}, ObjectKind::Table);
    tree->SetFocusedNode(first->Child(0));
    return tree;
}

QList<QAction*> SampleActions(QObject* owner)
{
    const QList actions{new QAction(Icon("document-open"), Tr("Open"), owner),
                        new QAction(Icon("document-save"), Tr("Save"), owner),
                        new QAction(Icon("document-print"), Tr("Print"), owner)};
    // One action is disabled so that the sample also shows how a disabled image looks.
    actions.last()->setEnabled(false);
    return actions;
}

} // namespace

// Adds one page, with its options above a panel of samples. The group must be a part of m_shown,
// because the reset changes it through the reference long after this call has returned. The number
// of pages already there sets both the sort position and the help topic: the third page finds 2,
// and so gets 30 and 11133.
void TfmVisualOpts::AddPage(const QString& name, const QString& caption, const char* icon, TSettingsGroup& group,
                            const TLayoutItem& options, const TLayoutItem& sample)
{
    const int index = pcPages->PageCount();
    const auto reset = [this, &group] {
        group.Init();
        m_options.Schemes[m_options.ActiveScheme].Assign(m_shown);
    };
    TTabSheet* page = AddOptionsPage(name, caption, 10 * (index + 1), icon, FirstPageHelp + index, reset);
    auto* panel = new QWidget;
    Lay(page, Column{options, Grow{Group{"Sample", Grow{panel}}}});
    // Only direct children of the page are watched. The samples go into the panel, one level
    // deeper, so clicking a sample check box does not make the scheme custom. An option control of
    // a type other than these three would need a test of its own here to be noticed.
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QCheckBox*>(control) || qobject_cast<QComboBox*>(control)
            || qobject_cast<TButtonGroupBox*>(control))
            WhenChanged(control, [this] { ControlChanged(); });
    }
    Lay(panel, sample);
    SetComponentTag(panel, KeepsOwnAppearanceTag);
    // UpdateSamples goes through these panels and dresses their direct children in m_shown, so a
    // sample has to be laid straight into the panel.
    m_samples += panel;
}

// Replaces values that the choices cannot show before the controls are loaded. The lists are those
// given to the bindings: a tree kind outside Kinds(), for example, becomes lfUltraFlat, the item
// its combo box would show anyway.
void TfmVisualOpts::MakeShownValues()
{
    for (auto* look : std::initializer_list<TAppearanceLookAndFeel*>{&m_shown.TreeListOptions, &m_shown.TabCtrlOptions,
                                                                     &m_shown.ButtonOptions})
        MakeShown(look->Kind, Kinds());
    MakeShown(m_shown.EditCtrlOptions.ButtonStyle, ButtonStyles());
    MakeShown(m_shown.GroupBoxOptions.BorderStyle, BorderStyles());
}

// The order of the calls is the order of the pages and also fixes their help topics: bars take the
// first one, trees the second, edit controls the third. Moving or inserting a page shifts the
// topics of those after it. The bindings refer to the groups inside m_shown, so schemes are
// assigned into that object and its groups stay where they are.
void TfmVisualOpts::AddPages()
{
    AddBarsPage();

    auto& trees = m_shown.TreeListOptions;
    AddPage("tsTrees", "Trees and Lists", "view-list-tree", trees,
            Column{Form{{"&Look && feel", New.Combo("cbTreeKind", KindItems(), KindOf(trees))}},
                   New.Check("chTreeHideSelection", "&Hide selection", trees.HideSelection),
                   New.Check("chTreeHideFocus", "H&ide focus rectangle", trees.HideFocus),
                   New.Check("chTreeNative", "&Native style", trees.NativeStyle)},
            Row{SampleTree(), SampleTree()});

    AddEditsPage();

    auto& checks = m_shown.CheckBoxOptions;
    AddPage("tsCheckBoxes", "Check Boxes", "checkbox", checks,
            Column{Form{{"&Border style", New.Combo("cbCheckBorder", BorderItems(), BorderOf(checks.BorderStyle))}},
                   New.Check("chCheckHotTrack", "&Hot track", checks.HotTrack),
                   New.Check("chCheckShadow", "S&hadow", checks.Shadow),
                   New.Check("chCheckNative", "&Native style", checks.NativeStyle)},
            Column{new QCheckBox(Tr("Check box")), new TRadioGroup(Tr("Radio group"), {Tr("First"), Tr("Second")})});

    auto& buttons = m_shown.ButtonOptions;
    auto* disabled = new QPushButton(Tr("Disabled"));
    disabled->setEnabled(false);
    AddPage("tsButtons", "Buttons", "insert-button", buttons,
            Column{Form{{"&Button kind", New.Combo("cbButtonKind", KindItems(), KindOf(buttons))}},
                   New.Check("chButtonNative", "&Native style", buttons.NativeStyle)},
            Row{new QPushButton(Tr("Button")), new QPushButton(Icon("document-save"), Tr("Save")), disabled});

    AddTabsPage();

    auto& groups = m_shown.GroupBoxOptions;
    AddPage("tsGroupBoxes", "Group Boxes", "object-group", groups,
            Column{Form{{"&Border style", New.Combo("cbGroupBorder", BorderItems(), BorderOf(groups.BorderStyle))}},
                   New.Check("chGroupNative", "&Native style", groups.NativeStyle),
                   New.Check("chGroupShadow", "S&hadow", groups.Shadow)},
            Grow{new QGroupBox(Tr("Group box"))});

    auto& splitters = m_shown.SplitterOptions;
    auto* splitter = new TSplitter;
    splitter->addWidget(SampleTree());
    splitter->addWidget(SampleTree());
    // The first tree can be named by widget(0) only after both have been added.
    splitter->SetControl(splitter->widget(0), 160);
    AddPage("tsSplitters", "Splitters", "view-split-left-right", splitters,
            Column{Form{{"&Hot zone style",
                         New.Combo("cbHotZone",
                                   {"Windows XP task bar", "Media Player 8", "Media Player 9", "Simple", "None"},
                                   splitters.HotZone)}},
                   New.Check("chHotZoneDrag", "Hot &zone drags a splitter", splitters.HotZoneDrag)},
            Grow{splitter});

    using enum TNavBarStyle;
    auto& navigation = m_shown.NavBarOptions;
    auto* bar = new TNavBar;
    bar->AddGroup({}, Tr("General"), SampleActions(bar));
    // The captions and the styles are matched by position, so "Office 11" stands for nsOffice11
    // and "Advanced" for nsAdvanced.
    AddPage("tsNavBar", "Navigation Bar", "view-sidetree", navigation,
            Column{Form{{"&View style", New.Combo("cbNavStyle", {"Office 11", "XP", "Simple", "Advanced"},
                                                  OneOf(navigation.Style, {nsOffice11, nsXP, nsSimple, nsAdvanced}))}},
                   New.Check("chNavBorder", "&Border", navigation.Border)},
            Grow{bar});
}

void TfmVisualOpts::AddBarsPage()
{
    using enum TBarManagerStyle;
    auto& options = m_shown.BarOptions;
    // These three controls are made ahead of the page because the enabling rules at the end need
    // to refer to them.
    auto* recent = New.Check("chRecentFirst", "Menu shows recent commands first", options.ShowRecentlyFirst);
    auto* fullMenus = New.Check("chFullMenus", "S&how full menus after delay", options.ShowFullMenus);
    auto* faded = New.Check("chFadedImages", "&Gray-scale disabled images", options.FadedImages);
    auto* bars = new TBarManager;
    QMenu* menu = bars->MainMenu().AddSubMenu(Tr("File"));
    TBar* toolBar = bars->AddBar({}, {});
    // The sample bar stays in its place and cannot be dragged about.
    toolBar->setMovable(false);
    // The same actions go into the menu and onto the bar, so both show identical commands, and
    // they belong to the bar manager.
    for (QAction* action : SampleActions(bars)) {
        LinksOf(menu).Add(action);
        toolBar->Links().Add(action);
    }
    AddPage(
        "tsBars", "Bars and Menus", "application-menu", options,
        Column{Form{{"&Bar style",
                     New.Combo("cbBarStyle", {"Standard", "Enhanced", "Flat", "XP-native", "Office 11"},
                               OneOfOrLast(options.BarStyle, {bmsStandard, bmsEnhanced, bmsFlat, bmsXP, bmsOffice11}))},
                    {"&Menu animation", New.Combo("cbMenuAnimation", {"None", "Random", "Unfold", "Slide", "Fade"},
                                                  options.MenuAnimations)}},
               New.Check("chSunkenBorder", "&Sunken border", options.SunkenBorder),
               New.Check("chUseF10", "&Use F10 for menu", options.UseF10), recent, Indented{fullMenus},
               New.Check("chFlatClose", "&Flat close buttons", options.FlatCloseButton), faded},
        Grow{bars});
    // The delay option is tied to the one for recent commands, under which it is indented.
    EnableWhen(fullMenus, recent);
    // Gray-scale images cannot be chosen with the Office 11 style. The test reads the option in
    // m_shown, which ControlChanged has brought up to date, and not the combo box.
    EnableWhen(faded, [&options] { return *options.BarStyle != bmsOffice11; });
}

void TfmVisualOpts::AddEditsPage()
{
    auto& options = m_shown.EditCtrlOptions;
    auto* edges = New.Checks("cgEdges", "Edges", {"&Left", "T&op", "&Right", "Botto&m"}, options.Edges);
    // Four columns put the four edges on a single line.
    edges->SetColumns(4);
    // The sample needs controls with buttons, such as this one and the spin edit, for the button
    // options to show; a plain line edit has only its border.
    auto* combo = new QComboBox;
    combo->addItems({Tr("First"), Tr("Second")});
    AddPage("tsEdits", "Edit Controls", "edit-rename", options,
            Column{Form{{"&Border style", New.Combo("cbEditBorder", BorderItems(), BorderOf(options.BorderStyle))},
                        {"Button &style", New.Combo("cbEditButtons", {"3D", "Flat", "Simple", "Hotflat", "Ultraflat"},
                                                    OneOfOrLast(options.ButtonStyle, ButtonStyles()))},
                        {"Button &transparency",
                         New.Combo("cbTransparency", {"None", "Inactive", "Always", "Hide inactive", "Hide unselected"},
                                   options.ButtonTransparency)}},
                   edges,
                   Row{New.Check("chEditHotTrack", "&Hot track", options.HotTrack),
                       New.Check("chEditShadow", "S&hadow", options.Shadow),
                       New.Check("chEditNative", "&Native style", options.NativeStyle),
                       New.Check("chEditAutosize", "&Autosize", options.Autosize)}},
            Column{Row{new QLineEdit(Tr("Text")), combo, new TSpinEdit}, new QPlainTextEdit(Tr("Memo"))});
}

void TfmVisualOpts::AddTabsPage()
{
    auto& options = m_shown.TabCtrlOptions;
    auto* slants = New.Check("chSlants", "S&lants", options.Slants);
    auto* kind = New.Radio("rgSlantKind", "Slants Kind", {"Cut corner", "Slant"}, options.SlantKind);
    auto* position = New.Checks("cgSlantPosition", "Slants position", {"Left", "Right"}, options.SlantPositions);
    auto* tabs = new QTabWidget;
    // The pages are empty because only the tabs matter for the sample.
    for (const QString& caption : {Tr("Fields"), Tr("Keys"), Tr("Data")})
        tabs->addTab(new QWidget, caption);
    // The tab styles are the three values of Kinds() under other captions: choosing "Buttons"
    // stores lfFlat, and "Flat" stores lfUltraFlat.
    AddPage("tsPageControls", "Page Controls", "tab-duplicate", options,
            Column{Form{{"&Tab style", New.Combo("cbTabStyle", {"Tabs", "Buttons", "Flat"}, KindOf(options))}},
                   Row{New.Check("chTabHotTrack", "&Hot track", options.HotTrack),
                       New.Check("chTabMultiline", "&Multiline pages", options.Multiline),
                       New.Check("chTabNative", "&Native style", options.NativeStyle), slants},
                   Row{kind, position}},
            Grow{tabs});
    // Both slant groups depend on the check box that turns slants on.
    EnableWhen({kind, position}, slants);
}

} // namespace quillon
