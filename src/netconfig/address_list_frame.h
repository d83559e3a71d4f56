#pragma once

#include "controls/editors/button_edit.h"
#include "controls/kit.h"
#include "netconfig/section_grid.h"
#include "netfiles/addresses.h"

#include <QTabBar>

namespace quillon {

/// Appends a list with one TCP address for the user to fill in.
TAddressListSection& AddDefaultAddressList(TAddressListContainerSection& container);

/// The address lists of a description or of the name servers: a tab for each, and a grid of its addresses.
class TAddressListFrame : public TLocalizedFrame {
public:
    explicit TAddressListFrame(QWidget* parent = nullptr);

    /// The section whose lists are shown, or null. It is asked for at each use.
    std::function<TAddressListContainerSection*()> GetContainer = [] { return nullptr; };
    Event<const TOraSectionNode&> OnTest;

    /// Shows the container again, at the list nearest to that position.
    void ShowAddressLists(int selected = 0);
    TAddressListSection* CurrentAddressList() const;

    COMMAND(aAppend, "Add List", "list-add");
    COMMAND(aInsert, "Insert List", "edit-table-insert-row-above");
    COMMAND(aDelete, "Delete List", "list-remove");
    COMMAND(aUp, "Move List Up", "go-previous");
    COMMAND(aDown, "Move List Down", "go-next");
    COMMAND(aRun, "Test Address List", "network-connect");
    /// The buttons for whole lists, and the balancing.
    CONTROL(QWidget, paListTools);
    CONTROL(QTabBar, tcAddressLists);
    CONTROL(TButtonEdit, peBalancing);
    CONTROL(TSectionGrid<TAddressSection>, tlAddresses);

private:
    void FrameActionsUpdate() override;
    void SetUpGrid();
    void ShowSelectedList();
    void ShowBalancing();
    void AddList(int index);
    void MoveList(int step);
    TAddressSection* AppendAddress();
    void DeleteAddress(int index);
    void ShowTabs(int selected);
};

} // namespace quillon
