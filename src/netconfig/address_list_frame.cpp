#include "netconfig/address_list_frame.h"

#include "controls/icons.h"
#include "netconfig/section_dialogs.h"

namespace quillon {
namespace {

TAddressSection& AddDefaultAddress(TAddressListSection& list)
{
    TAddressSection& address = list.AddAddress(AddressProtocol::Tcp);
    address.Field("HOST").Set("Host");
    address.Field("PORT").Set("1521");
    return address;
}

} // namespace

TAddressListSection& AddDefaultAddressList(TAddressListContainerSection& container)
{
    TAddressListSection& list = container.AddAddressList();
    AddDefaultAddress(list);
    return list;
}

TAddressListFrame::TAddressListFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    const auto button = [this](const char* name, TAction* action) {
        auto* made = MakeControl<QToolButton>(this, name, with::Action(action));
        made->setAutoRaise(true);
        made->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return made;
    };
    Lay(paListTools,
        Row{button("buAppend", aAppend), button("buInsert", aInsert), button("buDelete", aDelete), button("buUp", aUp),
            button("buDown", aDown), button("buTNSPing", aRun), Gap{}, "Address list balancing", Grow{peBalancing}});
    Lay(this, Column{paListTools, Grow{Flush{Column{tcAddressLists, Grow{tlAddresses}}}}});
    tcAddressLists->setExpanding(false);
    tcAddressLists->setDrawBase(false);
    Localizer.Exclude(tcAddressLists);
    SetUpGrid();

    When(tcAddressLists, &QTabBar::currentChanged, [this] { ShowSelectedList(); });
    WhenExecuted(aAppend, [this] { AddList(-1); });
    WhenExecuted(aInsert, [this] { AddList(tcAddressLists->currentIndex()); });
    WhenExecuted(aDelete, [this] {
        GetContainer()->DeleteAddressList(tcAddressLists->currentIndex());
        ShowAddressLists(tcAddressLists->currentIndex());
    });
    WhenExecuted(aUp, [this] { MoveList(-1); });
    WhenExecuted(aDown, [this] { MoveList(1); });
    WhenExecuted(aRun, [this] { OnTest(*CurrentAddressList()); });
    When(peBalancing, &TButtonEdit::ButtonClicked, [this] {
        RunDialog<TfmBalancingOptions>(*CurrentAddressList());
        ShowBalancing();
    });
    When(peBalancing, &QLineEdit::editingFinished, [this] {
        if (!peBalancing->isModified() || !CurrentAddressList())
            return;
        const auto show = qScopeGuard([this] { ShowBalancing(); });
        CurrentAddressList()->SetOptionsText(peBalancing->text());
    });
}

void TAddressListFrame::SetUpGrid()
{
    using TGrid = TSectionGrid<TAddressSection>;
    tlAddresses->SetUp(
        {.Count = [this] { return CurrentAddressList() ? CurrentAddressList()->NodeCount() : 0; },
         .At = [this](int index) -> TAddressSection& { return CurrentAddressList()->Address(index); },
         .Append = [this] { return AppendAddress(); },
         .Delete = [this](int index) { DeleteAddress(index); },
         .Image = Icon("network-server")},
        {{{"tlAddressesProtocol", "Protocol", 0, Cell::Button},
          &TAddressSection::AddressText,
          &TAddressSection::LoadFromText,
          [](TAddressSection& address) { RunDialog<TfmProtocolOptions>(address); }},
         TGrid::FieldColumn({"tlAddressesRecvBufSize", "Receive Buffer", 100, Cell::Button}, "RECV_BUF_SIZE"),
         TGrid::FieldColumn({"tlAddressesSendBufSize", "Send Buffer", 100, Cell::Button}, "SEND_BUF_SIZE")});
}

TAddressListSection* TAddressListFrame::CurrentAddressList() const
{
    const TAddressListContainerSection* container = GetContainer();
    const int index = tcAddressLists->currentIndex();
    return container && index >= 0 && index < container->NodeCount() ? &container->AddressList(index) : nullptr;
}

void TAddressListFrame::ShowAddressLists(int selected)
{
    ShowTabs(selected);
    ShowSelectedList();
}

void TAddressListFrame::ShowTabs(int selected)
{
    const QSignalBlocker blocker(tcAddressLists);
    const int count = GetContainer() ? int(GetContainer()->NodeCount()) : 0;
    while (tcAddressLists->count() > count)
        tcAddressLists->removeTab(tcAddressLists->count() - 1);
    while (tcAddressLists->count() < count)
        tcAddressLists->addTab(FormatLocalizedText("sAddressListFmt", "Address List %d", tcAddressLists->count() + 1));
    tcAddressLists->setCurrentIndex(std::min(selected, count - 1));
    // A bar that is not on the screen yet does not tell its layout that it has got tabs.
    tcAddressLists->updateGeometry();
}

void TAddressListFrame::ShowSelectedList()
{
    ShowBalancing();
    tlAddresses->ShowSections(0);
}

void TAddressListFrame::ShowBalancing()
{
    peBalancing->setText(CurrentAddressList() ? CurrentAddressList()->OptionsText() : QString());
}

void TAddressListFrame::AddList(int index)
{
    TAddressListSection& list = AddDefaultAddressList(*GetContainer());
    list.MoveTo(index);
    ShowAddressLists(int(list.Index()));
}

void TAddressListFrame::MoveList(int step)
{
    const int target = tcAddressLists->currentIndex() + step;
    CurrentAddressList()->MoveTo(target);
    ShowAddressLists(target);
}

TAddressSection* TAddressListFrame::AppendAddress()
{
    if (!GetContainer())
        return nullptr;
    if (!CurrentAddressList()) {
        GetContainer()->AddAddressList();
        ShowTabs(0);
    }
    return &AddDefaultAddress(*CurrentAddressList());
}

void TAddressListFrame::DeleteAddress(int index)
{
    CurrentAddressList()->DeleteAddress(index);
    if (CurrentAddressList()->NodeCount() == 0) {
        GetContainer()->DeleteAddressList(tcAddressLists->currentIndex());
        ShowTabs(0);
    }
}

void TAddressListFrame::FrameActionsUpdate()
{
    const int index = tcAddressLists->currentIndex();
    const int count = tcAddressLists->count();
    aAppend->setEnabled(GetContainer() != nullptr);
    aInsert->setEnabled(count > 0);
    aDelete->setEnabled(count > 1);
    aUp->setEnabled(index > 0);
    aDown->setEnabled(index >= 0 && index < count - 1);
    aRun->setEnabled(tlAddresses->GetFocusedSection() != nullptr);
    peBalancing->setEnabled(tlAddresses->Count() > 1);
}

} // namespace quillon
