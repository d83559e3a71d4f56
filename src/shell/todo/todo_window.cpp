/*
 * Shows and changes the to-do items that are kept with a database's registration. FillList adds
 * the items in their order, so a row's number is also the item's index, and the commands rely on
 * that. A change goes into the collection first and then through Store, which fills the list again
 * and saves the repository. The dialog edits one item through bindings, loaded at construction and
 * written back in Accept.
 */
#include "shell/todo/todo_window.h"

#include "controls/core/widget_tree.h"
#include "foundation/captions.h"
#include "foundation/registry_lists.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "shell/global_data.h"

namespace quillon {
namespace {

constexpr int HelpContext = 22;
constexpr int MaxCategories = 14;

QString CategoriesKey()
{
    return Server().GetMRURegistryKey() + "\\ToDoCategories";
}

} // namespace

TfmToDo::TfmToDo()
{
    SetHelpContext(this, HelpContext);
    Lay(paClient, Flush{tlActions});
    tlActions->SetColumns({{"cxtlcAction", "Action"},
                           {"cxtlcPriority", "Priority", 70, Cell::Integer},
                           {"cxtlcUser", "User", 130},
                           {"cxtlcCategory", "Category", 150}});
    tlActions->SetReadOnly(true);
    tlActions->SetPopupMenu(pmToDo);
    SetActiveControl(tlActions);
    FormStorage.AddStoredProperty(tlActions, "ColumnWidths");
    AddCommands(ngGeneral, {aAddItem, aEditItem, aDeleteItem, aDeleteAll});
    LinksOf(pmToDo).Add({aAddItem, aEditItem, NewGroup, aDeleteItem, aDeleteAll});

    // The handlers use the database and the focused row without testing them, so these conditions
    // must cover what each handler needs.
    EnableWhen(aAddItem, [this] { return GetManagerDatabase() != nullptr; });
    EnableWhen({aEditItem, aDeleteItem}, [this] { return GetManagerDatabase() && tlActions->FocusedNode(); });
    EnableWhen(aDeleteAll, [this] { return GetManagerDatabase() && tlActions->Count() > 0; });
    WhenExecuted(aAddItem, [this] { aAddExecute(); });
    WhenExecuted(aEditItem, [this] { aEditExecute(); });
    WhenExecuted(aDeleteItem, [this] { aDeleteExecute(); });
    WhenExecuted(aDeleteAll, [this] { aDeleteAllExecute(); });
    When(tlActions, &TTreeList::NodeActivated, [this] { aEditItem->Execute(); });
}

QString TfmToDo::GetObjectName() const
{
    return GetLocalizedText("sToDoCaption", "To-Do Items");
}

void TfmToDo::UpdateCaption()
{
    const TOraDatabase* database = GetManagerDatabase();
    SetCaption(database ? FormatLocalizedText("sToDoCaptionFmt", "To-Do Items - [%s]", *database->Alias)
                        : GetObjectName());
    TfmBaseDBDependTool::UpdateCaption();
}

void TfmToDo::RefreshHostList()
{
    TfmBaseDBDependTool::RefreshHostList();
    // The items came with the registration that was just read again.
    FillList(FocusedRow());
}

// Gives 0 when no row has the focus. Callers take the number before FillList empties the list.
int TfmToDo::FocusedRow() const
{
    return tlActions->FocusedNode() ? tlActions->FocusedNode()->Index() : 0;
}

void TfmToDo::FillList(int focusedRow)
{
    {
        // The lock ends with the inner block, before the focus is set. Without a database the list
        // is left empty.
        const TUpdateLock lock(*tlActions);
        tlActions->Clear();
        if (!GetManagerDatabase())
            return;
        // Line breaks are joined for the row only; the item keeps them.
        for (const TToDoItem& item : GetManagerDatabase()->ToDoItems)
            tlActions->Add({JoinLinesWithBlanks(item.Action), int(*item.Priority), *item.UserName, *item.Category});
    }
    // After the last of five rows is deleted, row 4 becomes row 3. For an empty list the number is
    // -1.
    tlActions->SetFocusedNode(tlActions->Node(std::min(focusedRow, tlActions->Count() - 1)));
}

// The list is filled before the save, so it shows the changed collection even when the save
// throws.
void TfmToDo::Store(int focusedRow)
{
    FillList(focusedRow);
    dmGlobal().SaveRepository();
}

void TfmToDo::aAddExecute()
{
    // The dialog works on a local item, so refusing it leaves the collection as it was.
    TToDoItem item;
    item.UserName = *GetManagerDatabase()->Login;
    if (!RunDialog<TfmToDoItem>(item, true))
        return;
    GetManagerDatabase()->ToDoItems.Add(item);
    // The list still has its old rows here, so with three of them the count is 3, which is the row
    // of the new item.
    Store(tlActions->Count());
}

void TfmToDo::aEditExecute()
{
    // The dialog refers to the item inside the collection, which must not be replaced meanwhile.
    // RepositoryChangedElsewhere puts a reload off while a modal window is open.
    if (RunDialog<TfmToDoItem>(GetManagerDatabase()->ToDoItems[FocusedRow()], false))
        Store(FocusedRow());
}

void TfmToDo::aDeleteExecute()
{
    if (!ConfirmYesNo(GetLocalizedText("sAreYouSureDeleteItem", "Are you sure you want to delete this item?")))
        return;
    GetManagerDatabase()->ToDoItems.Delete(FocusedRow());
    // The list is not yet filled again, so this is still the deleted item's row, and the focus
    // falls on the item that moved up into it.
    Store(FocusedRow());
}

void TfmToDo::aDeleteAllExecute()
{
    if (!ConfirmYesNo(GetLocalizedText("sAreYouSureDeleteAllItems", "Are you sure you want to delete all items?")))
        return;
    GetManagerDatabase()->ToDoItems.Clear();
    Store(0);
}

TfmToDoItem::TfmToDoItem(TToDoItem& item, bool isNew) : m_categories(LoadStringsFromRegistry(CategoriesKey()))
{
    Localizer.Exclude(this);
    SetCaption(isNew ? GetLocalizedText("sNewToDoCaption", "New To-Do Item")
                     : GetLocalizedText("sEditToDoCaption", "Edit To-Do Item"));
    SetDefaultSize(480, 340);
    SetHelpContext(this, HelpContext);
    Lay(this, Column{
                  "&Text",
                  Grow{frmText},
                  Form{{"&Priority", edPriority}, {"&User name", edUserName}, {"Cate&gory", cbCategory}},
                  frmOkCancel,
              });
    frmText->setTabChangesFocus(true);
    // The entries are stored category names, not texts of the program to translate.
    Localizer.Exclude(cbCategory);
    // Filling an empty combo box selects its first entry, so this comes before Bindings.Load(),
    // which puts the item's own category there.
    cbCategory->addItems(m_categories);

    Bind(frmText, item.Action);
    Bind(edPriority, item.Priority);
    Bind(edUserName, item.UserName);
    Bind(cbCategory, item.Category);
    Bindings.Load();
    WhenClicked(frmOkCancel->buOK, [this] { Accept(); });
}

void TfmToDoItem::Accept()
{
    Bindings.Store();
    // The item is already written, so an error in storing the list of categories must not spoil
    // the edit.
    IgnoringErrors([this] {
        SaveStringsToRegistry(m_categories, cbCategory->currentText().trimmed(), CategoriesKey(), {}, MaxCategories);
    });
}

} // namespace quillon
