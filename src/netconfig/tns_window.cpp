/*
 * Edits a tnsnames.ora model through three grids that depend on each other: the focused service
 * decides which descriptions are listed, and the focused description decides which addresses are.
 * An explorer tree mirrors the services and descriptions by position. It is rebuilt whenever
 * either grid reports a change, and focus travels both ways between tree and grids. The flag
 * m_following is shared by both directions and stops one move from setting off the opposite one.
 * Changes in the model reach the base window through ModelChanged.
 */
#include "netconfig/tns_window.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "netconfig/section_dialogs.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

QIcon ServiceIcon()
{
    return Icon("network-server-database");
}

QIcon DescriptionIcon()
{
    return Icon("db-database");
}

// The service name wins over the SID when both are set. With neither, the result is empty, and so
// is the caption of the explorer node.
QString ConnectNameOf(const TDescriptionSection& description)
{
    const TConnectDataSection& data = description.ConnectData;
    return data.ServiceName.IsEmpty() ? data.Sid.Get() : data.ServiceName.Get();
}

// A new description starts with a default address list and the service name "Service", so its node
// in the explorer has a caption from the start.
TDescriptionSection& AddDefaultDescription(TNetServiceSection& service)
{
    TDescriptionSection& description = service.AddDescription();
    AddDefaultAddressList(description);
    description.ConnectData.ServiceName.Set("Service");
    return description;
}

// Serves both grids, since either section type offers OptionsText and SetOptionsText. The caller
// supplies the condition for balancing to apply, which here means more than one item to balance:
// one description gives false, two give true.
template <class Section>
typename TSectionGrid<Section>::TColumn BalancingColumn(const TColumnSpec& spec, std::function<bool()> applies)
{
    return {spec, &Section::OptionsText, &Section::SetOptionsText,
            [](Section& section) { RunDialog<TfmBalancingOptions>(section); }, std::move(applies)};
}

/// The session data unit counts no more than 32 kilobytes.
template <class Column>
Column SessionDataUnitColumn(Column column)
{
    column.Unit = CalculatorUnit::SessionDataUnit;
    return column;
}

} // namespace

TfmTNSFileView::TfmTNSFileView(bool modal) : TfmConfigFileView(modal, "Local Naming Parameters", "tnsnames")
{
    auto* splitter = MakeControl<QSplitter>(this, "spSections", Qt::Vertical);
    Lay(tsConstructor,
        Panes{splitter,
              {Grow{Group{"Net services", Column{tlNetServices}}, 3},
               Grow{Group{"Descriptions", Column{tlDescriptions}}}, Grow{Group{"Addresses", Column{frmAddressList}}}}});
    // No pane can be dragged down to nothing, so all three levels stay in view.
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({240, 130, 200});
    aDefaultValues->setVisible(false);
    m_model.OnChange = [this](const TSimpleSection&, const QString&) { ModelChanged(); };

    SetUpServices();
    SetUpDescriptions();
    // Asked for anew on each call, so the address frame works on whichever description has the
    // focus at that moment.
    frmAddressList->GetContainer = [this] { return tlDescriptions->GetFocusedSection(); };
    ConnectAddressFrame(frmAddressList, GetLocalizedText("sAddresses", "Addresses"));
    SetUpExplorer();
}

void TfmTNSFileView::SetupHelpContext()
{
    SetHelpContext(this, 4500);
    SetHelpContext(tsConstructor, 4520);
    SetHelpContext(tsBody, 4530);
}

void TfmTNSFileView::SetUpServices()
{
    tlNetServices->SetUp(
        {.Count = [this] { return m_model.NetServiceCount(); },
         .At = [this](int index) -> TNetServiceSection& { return m_model.NetService(index); },
         .Append = [this] { return &AddNetService(); },
         .Delete = [this](int index) { m_model.DeleteNetService(index); },
         .Image = ServiceIcon()},
        {{{"tlNetServicesName", "Service Name", 0, Cell::Text},
          &TNetServiceSection::Name,
          &TNetServiceSection::SetName},
         BalancingColumn<TNetServiceSection>({"tlNetServicesBalancing", "Description List Balancing", 0, Cell::Button},
                                             [this] { return DescriptionCount() > 1; })});
    tlNetServices->SetEmptyText(Tr("There are no net services yet. Append adds one."));
    AddItemList(tlNetServices, tlNetServices, GetLocalizedText("sNetServices", "Net Services"));
    // Another service brings other descriptions, so the second grid is filled again from its first
    // row. The address frame follows through that grid's own focus event.
    When(tlNetServices, &TTreeList::FocusedNodeChanged, [this] { tlDescriptions->ShowSections(0); });
}

void TfmTNSFileView::SetUpDescriptions()
{
    using TGrid = TSectionGrid<TDescriptionSection>;
    TGrid::TColumn typeOfService = TGrid::FieldColumn({"tlDescriptionsTypeOfService",
                                                       "Type of Service",
                                                       110,
                                                       Cell::Combo,
                                                       {"", "RDB_DATABASE", "ORACLE8_DATABASE", "ORACLE9_DATABASE"}},
                                                      "TYPE_OF_SERVICE");
    typeOfService.Applies = [this] { return DescriptionCount() > 1; };
    // Count is 0 while no service has the focus, and Append then returns null. At and Delete
    // dereference the focused service without a test, so they may be called only with an index
    // below Count.
    tlDescriptions->SetUp(
        {.Count = [this] { return DescriptionCount(); },
         .At = [this](int index) -> TDescriptionSection& { return FocusedService()->Description(index); },
         .Append = [this] { return FocusedService() ? &AddDefaultDescription(*FocusedService()) : nullptr; },
         .Delete = [this](int index) { FocusedService()->DeleteDescription(index); },
         .Image = DescriptionIcon()},
        {{{"tlDescriptionsConnectData", "Connect Data", 0, Cell::Button},
          [](TDescriptionSection& description) { return description.ConnectData.AsText(); },
          [](TDescriptionSection& description, const QString& text) { description.ConnectData.LoadFromText(text); },
          [](TDescriptionSection& description) { RunDialog<TfmConnectData>(description.ConnectData); }},
         BalancingColumn<TDescriptionSection>({"tlDescriptionsBalancing", "Description Balancing", 140, Cell::Button},
                                              [this] { return frmAddressList->tcAddressLists->count() > 1; }),
         TGrid::FieldColumn({"tlDescriptionsRecvBufSize", "Receive Buffer", 100, Cell::Button}, "RECV_BUF_SIZE"),
         TGrid::FieldColumn({"tlDescriptionsSendBufSize", "Send Buffer", 85, Cell::Button}, "SEND_BUF_SIZE"),
         SessionDataUnitColumn(TGrid::FieldColumn({"tlDescriptionsSDU", "SDU", 60, Cell::Button}, "SDU")),
         typeOfService});
    AddItemList(tlDescriptions, tlDescriptions, GetLocalizedText("sDescriptions", "Descriptions"));
    // The addresses belong to the focused description and are shown again on each move. The
    // explorer then follows, unless the move came from the explorer itself.
    When(tlDescriptions, &TTreeList::FocusedNodeChanged, [this] {
        frmAddressList->ShowAddressLists();
        ExplorerFollowsGrids();
    });
}

// Tries new_service, then new_service1, new_service2 and so on until the model finds no service of
// that name. With new_service and new_service1 taken, the result is new_service2. The service is
// given a default description before it is returned, so it is never handed out empty.
TNetServiceSection& TfmTNSFileView::AddNetService()
{
    QString name = "new_service";
    for (int number = 1; m_model.FindNetService(name); ++number)
        name = Format("new_service%d", number);
    TNetServiceSection& service = m_model.AddNetService(name);
    AddDefaultDescription(service);
    return service;
}

// Fills the services grid from the model, passing on the current row, and then builds the tree,
// which reads its focus from the grids.
void TfmTNSFileView::ShowModel()
{
    tlNetServices->ShowSections(tlNetServices->CurrentItem());
    RebuildExplorer();
}

// The explorer tree, whose nodes stand at the positions of their sections

void TfmTNSFileView::SetUpExplorer()
{
    nbNavBar->AddGroup(ngExplorer);
    ngExplorer->AddControl(tlExplorerTree, true);
    // Only nodes with children are bold and carry a count: a service with two descriptions gets
    // the suffix "(2)", while a description, having no children, stays plain.
    tlExplorerTree->OnGetCellStyle = [](const TTreeNode& node, int, TCellStyle& style) {
        style.Bold = node.Count() > 0;
        if (style.Bold)
            style.Suffix = Format("(%d)", node.Count());
    };
    When(tlExplorerTree, &TTreeList::FocusedNodeChanged, [this](const TTreeNode* node) { GridsFollowExplorer(node); });
    // Nodes are matched to sections by index alone, so an insertion or deletion in either grid
    // would leave the tree pointing at the wrong sections if it were not rebuilt.
    tlNetServices->OnChanged.Subscribe([this] { RebuildExplorer(); });
    tlDescriptions->OnChanged.Subscribe([this] { RebuildExplorer(); });
}

void TfmTNSFileView::RebuildExplorer()
{
    {
        // Clearing and filling the tree can move its focus. The flag makes GridsFollowExplorer
        // ignore that, or the grids would lose their place during a rebuild.
        const QScopedValueRollback following(m_following, true);
        const QIcon serviceIcon = ServiceIcon();
        const QIcon descriptionIcon = DescriptionIcon();
        const TUpdateLock lock(*tlExplorerTree);
        tlExplorerTree->Clear();
        for (qsizetype index = 0; index < m_model.NetServiceCount(); ++index) {
            const TNetServiceSection& service = m_model.NetService(index);
            TTreeNode* node = tlExplorerTree->Add({service.Name()});
            node->SetImage(serviceIcon);
            for (qsizetype child = 0; child < service.NodeCount(); ++child)
                node->Add({ConnectNameOf(service.Description(child))})->SetImage(descriptionIcon);
        }
    }
    // Must stand outside the block above: the rollback has by now restored the flag, and with it
    // still set this call would return at once.
    ExplorerFollowsGrids();
}

void TfmTNSFileView::ExplorerFollowsGrids()
{
    if (m_following)
        return;
    const QScopedValueRollback following(m_following, true);
    TTreeNode* node = tlExplorerTree->Node(tlNetServices->CurrentItem());
    // The first description is shown by focusing the service node itself. Row 0 therefore stays on
    // the service, and row 1 goes to the child at index 1.
    if (node && tlDescriptions->CurrentItem() > 0)
        node = node->Child(tlDescriptions->CurrentItem());
    tlExplorerTree->SetFocusedNode(node);
}

// A service node leads to its first description, a description node to its own row. For the second
// description of the third service, the parent's index 2 goes to the services grid and the node's
// index 1 to the descriptions grid.
void TfmTNSFileView::GridsFollowExplorer(const TTreeNode* node)
{
    if (m_following || !node)
        return;
    const QScopedValueRollback following(m_following, true);
    // The service has to come first, because a change of service refills the descriptions from row
    // 0 and would undo a description chosen earlier.
    tlNetServices->FocusItem((node->Parent() ? node->Parent() : node)->Index());
    tlDescriptions->FocusItem(node->Parent() ? node->Index() : 0);
}

bool ShowTNSNamesEditor(const QString& homeName, bool modal)
{
    return OpenConfigFileWindow(CollectionKind::TnsEditor, homeName, modal,
                                [modal] { return CreateForm<TfmTNSFileView>(modal); });
}

} // namespace quillon
