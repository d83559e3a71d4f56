/*
 * Runs the commands on the favourite objects and favourite queries of the tree and files what is
 * dropped there. The two kinds are kept differently, so many methods branch on IsAmongQueries:
 * queries and their folders are changed through Favorites(), whose events reload the section,
 * while favourite objects are edited as tree nodes that SaveObjects then writes out. Dialogs and
 * reloads can replace nodes in the middle of a method, so nodes are carried across them in a
 * TNodeRef, and results are found again by name.
 */
#include "explorer/commands/favorites.h"

#include "explorer/base_explorer.h"
#include "explorer/tree/sections.h"
#include "foundation/captions.h"
#include "foundation/shortcuts.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "server/explorer_routes.h"
#include "server/favorites.h"
#include "settings/app_settings.h"

#include <QApplication>

namespace quillon {
namespace {

using enum ObjectKind;

const QString NumberMark = QStringLiteral("[num_for_dup]");

// True for folders and entries, and false for what hangs below an entry.
bool IsAmongObjects(const TTreeNode* node)
{
    return GetNodeSection(node) == FavoriteObjects && GetNodeLevel(node) != NodeLevel::SubObject
           && GetNodeLevel(node) != NodeLevel::SubObjectFolder;
}

bool IsAmongQueries(const TTreeNode* node)
{
    return GetNodeSection(node) == FavoriteQueriesFolder;
}

// The folder that a new item goes into: an object's parent, or the node itself for anything else.
template <class Node>
Node& FolderOf(Node& node)
{
    return IsObjectNode(&node) ? *node.Parent() : node;
}

// Ignores case. Rename passes the node itself as the exception, which lets a folder go from
// "sales" to "Sales".
bool HasChildNamed(const TTreeNode& parent, const QString& name, const TTreeNode* except = nullptr)
{
    return std::ranges::any_of(
        parent.Children(), [&](const TTreeNode* child) { return child != except && SameText(child->Text(), name); });
}

/// The pattern with the lowest number that makes it free. One without a mark gets a number only when it needs one.
QString MakeDefaultFolderName(QString pattern, const QStringList& taken)
{
    // With "sales" taken, "Sales" gets the mark and the loop gives "Sales1"; with "Sales1" taken
    // too, it gives "Sales2". A free name without a mark comes back unchanged.
    if (!pattern.contains(NumberMark, Qt::CaseInsensitive) && taken.contains(pattern, Qt::CaseInsensitive))
        pattern += NumberMark;
    // Ends because by now the pattern is either free or has a mark, and the taken names are finite
    // in number.
    for (int number = 1;; ++number) {
        const QString name = QString(pattern).replace(NumberMark, QString::number(number), Qt::CaseInsensitive);
        if (!taken.contains(name, Qt::CaseInsensitive))
            return name;
    }
}

QString RemovalQuestion(const TExplorerObject& first, const QString& text, qsizetype count, bool ofQueries)
{
    if (count > 1)
        return ofQueries ? FormatLocalizedText(
                   "sDeleteFavoriteItems",
                   "Are you sure you wish to remove %d selected objects from the Favorite Queries?", count)
                         : FormatLocalizedText("sDeleteFavoriteObjects",
                                               "Are you sure to remove %d selected objects from the Favorite Objects?",
                                               count);
    if (first.Kind == FavoriteFolder)
        return ofQueries
                   ? FormatLocalizedText("sDeleteFavoriteFolder", "Are you sure you wish to delete folder '%s'?", text)
                   : FormatLocalizedText("sDeleteFavoriteObjectsFolder", "Are you sure to delete folder '%s'?", text);
    return ofQueries ? FormatLocalizedText("sRemoveFavoriteObject",
                                           "Are you sure you wish to remove object '%s' from Favorite Queries?"
                                           "              ",
                                           text)
                     : FormatLocalizedText("sFavObjRemoveFrom", "Remove '%s' from Favorite Objects", text);
}

} // namespace

TFavoriteCommands::TFavoriteCommands(TfmBaseDBExplorer& explorer) : TExplorerPart(explorer)
{
    // The commands on queries change the store and leave the tree to this: an event reloads the
    // section of its database, which can replace the nodes there.
    const auto refresh = [this](TOraDatabase& database) {
        m_explorer.Tree.RefreshSection(database, FavoriteQueriesFolder);
    };
    const auto follow = [refresh](const TExplorerObject& query) { refresh(*query.Database()); };
    Favorites().OnAdded.Subscribe(&explorer, follow);
    Favorites().OnRemoved.Subscribe(&explorer, follow);
    Favorites().OnChanged.Subscribe(&explorer,
                                    [follow](const TExplorerObject&, const TExplorerObject& now) { follow(now); });
    Favorites().OnFoldersChanged.Subscribe(&explorer, refresh);

    Bind(aCreateFavorite, {}, [this] { AddQueryAt(*FocusedNode(), {}); });
    Bind(aEditFavorite, {}, [this] { aEditFavoriteExecute(); });
    Bind(aOpenFavInNewSqlEditor, {}, [this] { routes::explorer::OpenFavoriteQuery(FocusedObject()); });
    Bind(aNewSubFolder, {}, [this] { NewFavoriteFolder(FolderOf(*FocusedNode())); });
    aNewSubFolder->SecondaryShortCuts.append(TextToShortCut("Ctrl+Shift+F"));
    Bind(aNewRootFolder, {}, [this] { NewFavoriteFolder(*m_explorer.Tabs.GetRootNode()); });
    Bind(aRenameFolder, {}, [this] { aRenameFolderExecute(); });
    Bind(aAddObject, {}, [this] { aAddObjectExecute(); });
    Bind(aDeleteObject, {}, [this] { aDeleteObjectExecute(); });
    // Carries its own condition; the commands bound with none are switched in UpdateActions, and
    // their handlers rely on that for a suitable focused node.
    Bind(
        bbRefreshFQ, [this] { return IsAmongQueries(FocusedNode()) && m_explorer.aRefresh->isEnabled(); },
        [this] { m_explorer.aRefresh->Execute(); });
    WhenIdle([this] { UpdateActions(); });
}

void TFavoriteCommands::UpdateActions()
{
    const TTreeNode* node = FocusedNode();
    const ObjectKind kind = ObjectOf(node).Kind;
    const bool isFavorite = IsAmongObjects(node) || IsAmongQueries(node);
    // Favourite folders have a level of their own and count as entries; the section's root, at
    // folder level, does not, so it cannot be removed.
    const bool isEntry = isFavorite && GetNodeLevel(node) != NodeLevel::Folder;
    const TTreeNode* root = m_explorer.Tabs.GetRootNode();
    aCreateFavorite->setEnabled(IsAmongQueries(node) && routes::explorer::EditFavoriteQuery);
    // A route that is not set disables its command, as the handler calls it untested.
    aEditFavorite->setEnabled(IsFavoriteQueryKind(kind) && routes::explorer::EditFavoriteQuery);
    aOpenFavInNewSqlEditor->setEnabled(IsFavoriteQueryKind(kind) && routes::explorer::OpenFavoriteQuery);
    aNewSubFolder->setEnabled(isFavorite);
    aNewRootFolder->setEnabled(IsFolderNode(root) && (IsAmongObjects(root) || IsAmongQueries(root)));
    aRenameFolder->setEnabled(kind == FavoriteFolder);
    aAddObject->setEnabled(isEntry && IsAmongObjects(node) && routes::explorer::SelectObjects);
    aDeleteObject->setEnabled(isEntry);

    // Escaped so that an ampersand in a name shows as itself and does not become a hotkey.
    const QString text = isEntry ? EscapeHotkeys(node->Text()) : QString();
    if (!isEntry || m_explorer.MainTree->SelectionCount() > 1)
        aDeleteObject->setText(GetLocalizedText("sFavObjRemoveObject", "Remove Object"));
    else if (kind == FavoriteFolder)
        aDeleteObject->setText(FormatLocalizedText("sFavObjRemoveFolder", "Remove Folder '%s'", text));
    else if (IsAmongQueries(node))
        aDeleteObject->setText(FormatLocalizedText("sFavoriteRemoveFrom", "Remove '%s' from Favorite Queries", text));
    else
        aDeleteObject->setText(FormatLocalizedText("sFavObjRemoveFrom", "Remove '%s' from Favorite Objects", text));
}

void TFavoriteCommands::SaveObjects(const TOraDatabase* database)
{
    // The whole section is written out from its nodes, so this has to follow a change to them, or
    // the change is not stored.
    SaveFavoriteObjects(*m_explorer.Tree.FindSection(database, FavoriteObjects));
    m_explorer.Tree.OnChanged();
}

// Queries

std::optional<TExplorerObject> TFavoriteCommands::AddFavoriteQuery(TOraDatabase& database, const QString& path,
                                                                   const QString& sql)
{
    QStringList taken;
    for (const TExplorerObject& stored : Favorites().LoadFavorites(database).Queries) {
        // Names have to differ within one folder; the same name under another path does not count.
        if (stored.Owner == path)
            taken << stored.Name;
    }
    TExplorerObject query = MakeFavoriteQuery(
        database, path, MakeDefaultFolderName(GetOraAppSettings().GetFavoriteNameTemplate(), taken), sql, false);
    // Without an editor the query is stored under the proposed name; when the editor is cancelled,
    // nothing is stored.
    if (routes::explorer::EditFavoriteQuery && !routes::explorer::EditFavoriteQuery(query, true))
        return {};
    return Favorites().AddFavorite(query);
}

void TFavoriteCommands::AddQueryAt(const TTreeNode& place, const QString& sql)
{
    const TNodeRef folder(*m_explorer.MainTree, &FolderOf(place));
    const auto query = AddFavoriteQuery(*ObjectOf(&place).Database(), GetFavoriteFolderPath(&place), sql);
    if (!query || !folder.Get())
        return;
    // Loaded before the search, as a folder that has not been opened may have no children to find
    // yet.
    m_explorer.Tree.LoadNode(*folder.Get());
    m_explorer.FocusNode(folder.Get()->FindChild(query->Name));
}

void TFavoriteCommands::aEditFavoriteExecute()
{
    // The parent is held and not the query's node, as storing the change reloads the section; the
    // query is then found by its new name.
    const TNodeRef parent(*m_explorer.MainTree, FocusedNode()->Parent());
    const TExplorerObject stored = FocusedObject();
    TExplorerObject query = stored;
    if (!routes::explorer::EditFavoriteQuery(query, false))
        return;
    query = Favorites().UpdateFavorite(stored, query);
    if (parent.Get())
        m_explorer.FocusNode(parent.Get()->FindChild(query.Name));
}

void TFavoriteCommands::DropText(const TTreeNode& target, const QString& text)
{
    const TNodeRef place(*m_explorer.MainTree, &target);
    const TExplorerObject stored = ObjectOf(&target);
    // On a query, Yes appends, No makes a new one in the same folder and Cancel does neither; on a
    // folder the answer counts as No without asking.
    const ModalResult appends =
        IsObjectNode(&target)
            ? AskYesNoCancel(GetLocalizedText("sAppendToFavorite", "Append to existing Favorite Query?"))
            : ModalResult::No;
    if (appends == ModalResult::Yes) {
        TExplorerObject query = stored;
        query.EditExtras().SQL += CrLf + text;
        // The unchanged copy tells the store which query the new text belongs to.
        Favorites().UpdateFavorite(stored, query);
    } else if (appends == ModalResult::No && place.Get()) {
        AddQueryAt(*place.Get(), text);
    }
}

void TFavoriteCommands::RemoveQueries(const QList<TExplorerObject>& queries)
{
    if (!ConfirmOkCancel(RemovalQuestion(queries.first(), queries.first().Name, queries.size(), true)))
        return;
    // Works on copies of the objects, because the first removal can already replace the nodes they
    // came from.
    for (const TExplorerObject& query : queries) {
        if (query.Kind == FavoriteFolder)
            Favorites().RemoveFolder(*query.Database(), GetFavoritePath(query.Owner, query.Name));
        else
            Favorites().RemoveFavorite(query);
    }
}

// Folders and entries

void TFavoriteCommands::NewFavoriteFolder(TTreeNode& parent)
{
    // Loaded first, so that the list of taken names below is complete.
    m_explorer.Tree.LoadNode(parent);
    const TNodeRef alive(*m_explorer.MainTree, &parent);
    QStringList taken;
    for (const TTreeNode* child : parent.Children())
        taken << child->Text();
    const QString proposal = MakeDefaultFolderName(*GetOraAppSettings().ObjTemplates.FavoriteObjects.Name, taken);
    QString name = proposal;
    if (!InputQueryText(GetLocalizedText("sprjNewFolder", "New Folder"),
                        GetLocalizedText("sNewFolderName", "New folder name"), name)
        || !alive.Get())
        return;
    // A blank answer falls back on the proposal; "Work" with "work" already there becomes "Work1".
    name = name.trimmed().isEmpty() ? proposal : MakeDefaultFolderName(name.trimmed(), taken);
    TOraDatabase* database = ObjectOf(&parent).Database();
    // For queries the new node comes from the store's event; among objects it is made here and
    // then saved.
    if (IsAmongQueries(&parent)) {
        Favorites().AddFolder(*database, GetFavoritePath(GetFavoriteFolderPath(&parent), name));
    } else {
        InsertFavorite(parent, MakeFavoriteFolder(database, name));
        SaveObjects(database);
    }
    m_explorer.FocusNode(parent.FindChild(name));
}

void TFavoriteCommands::aRenameFolderExecute()
{
    const TNodeRef folder(*m_explorer.MainTree, FocusedNode());
    QString name = FocusedNode()->Text();
    if (InputQueryText(GetLocalizedText("sRename", "Rename"),
                       GetLocalizedText("sFolderNewName", "Enter the folder's new name"), name)
        && folder.Get())
        Rename(*folder.Get(), name.trimmed());
}

// A blank name gets a message, the name of a sibling gets a beep, and an unchanged name does
// nothing. The focus is set by name at the end, as the node may have been replaced.
void TFavoriteCommands::Rename(TTreeNode& node, const QString& name)
{
    if (name.isEmpty())
        return ShowInformationBox(GetLocalizedText("sObjectNameNotDefined", "Object name is not specified."));
    TTreeNode& parent = *node.Parent();
    if (HasChildNamed(parent, name, &node))
        return QApplication::beep();
    const TExplorerObject stored = ObjectOf(&node);
    TExplorerObject renamed = stored;
    renamed.Name = name;
    if (name == stored.Name)
        return;
    m_explorer.Tabs.ObjectRenamed(stored, name);
    if (!IsAmongQueries(&node)) {
        // Written back at folder level, so among the favourite objects this method must be called
        // for folders alone.
        AssignNode(node, {renamed, name, NodeLevel::FavoriteFolder});
        SaveObjects(stored.Database());
    } else if (stored.Kind == FavoriteFolder) {
        Favorites().MoveFolder(*stored.Database(), GetFavoriteFolderPath(&node), GetFavoritePath(stored.Owner, name));
    } else {
        Favorites().UpdateFavorite(stored, renamed);
    }
    m_explorer.FocusNode(parent.FindChild(name));
}

void TFavoriteCommands::aAddObjectExecute()
{
    const TNodeRef folder(*m_explorer.MainTree, &FolderOf(*FocusedNode()));
    TOraDatabase* database = FocusedDatabase();
    const QList<TExplorerObject> chosen = routes::explorer::SelectObjects(*database);
    if (chosen.isEmpty() || !folder.Get())
        return;
    // What cannot be inserted, such as an object that is already there, is passed over silently.
    for (const TExplorerObject& object : chosen)
        InsertFavorite(*folder.Get(), MakeObjectNode(object, true));
    m_explorer.MainTree->SetExpanded(folder.Get());
    SaveObjects(database);
}

void TFavoriteCommands::aDeleteObjectExecute()
{
    const TTreeNode::List nodes = m_explorer.GetSelectedNodes();
    if (IsAmongQueries(nodes.front()))
        return RemoveQueries(ObjectsOf(nodes));
    // The nodes collected above are not used after the question, because the tree may have changed
    // while it was open: the focus is tested and the selection read again.
    if (!ConfirmOkCancel(
            RemovalQuestion(ObjectOf(nodes.front()), nodes.front()->Text(), qsizetype(nodes.size()), false))
        || !IsAmongObjects(FocusedNode()))
        return;
    // Read before the deletion, which can take the focused node away.
    const TOraDatabase* database = FocusedDatabase();
    DeleteNodes(m_explorer.GetSelectedNodes());
    SaveObjects(database);
}

void TFavoriteCommands::FileInto(TTreeNode& folder, const TTreeNode::List& nodes)
{
    const TNodeRef target(*m_explorer.MainTree, &folder);
    // Holds the first clash, however many of the nodes are there already.
    TNodeRef clash;
    if (IsAmongQueries(&folder))
        MoveQueryNodes(folder, nodes, clash);
    else
        FileObjectNodes(folder, nodes, clash);
    if (target.Get())
        m_explorer.MainTree->SetExpanded(target.Get());
    // The entry that is there already is shown, once for the whole drop.
    if (clash.Get()) {
        QApplication::beep();
        m_explorer.MainTree->SetSelectedNodes({clash.Get()});
        m_explorer.FocusNode(clash.Get());
    }
}

void TFavoriteCommands::MoveQueryNodes(const TTreeNode& folder, const TTreeNode::List& nodes, TNodeRef& clash)
{
    const QString path = GetFavoriteFolderPath(&folder);
    // These are copies, which outlive the nodes that a reload after a move can replace. An item
    // whose name is taken stays where it is, and the rest still move.
    for (const TExplorerObject& stored : ObjectsOf(nodes)) {
        TExplorerObject moved = stored;
        moved.Owner = path;
        if (HasChildNamed(folder, stored.Name)) {
            if (!clash.Get())
                clash = TNodeRef(*m_explorer.MainTree, folder.FindChild(stored.Name));
        } else if (stored.Kind == FavoriteFolder) {
            Favorites().MoveFolder(*stored.Database(), GetFavoritePath(stored.Owner, stored.Name),
                                   GetFavoritePath(path, stored.Name));
        } else {
            Favorites().UpdateFavorite(stored, moved);
        }
    }
}

void TFavoriteCommands::FileObjectNodes(TTreeNode& folder, const TTreeNode::List& nodes, TNodeRef& clash)
{
    for (TTreeNode* node : nodes) {
        const TExplorerObject& object = ObjectOf(node);
        TNodeSpec spec = object.Kind == FavoriteFolder ? MakeFavoriteFolder(object.Database(), object.Name)
                                                       : MakeObjectNode(object, true);
        // Kept aside because the insertion moves from the spec, and the search for a clash needs
        // them afterwards.
        const ObjectKind kind = spec.Object.Kind;
        const QString text = spec.Text;
        TTreeNode* entry = InsertFavorite(folder, std::move(spec));
        if (!entry && !clash.Get()) {
            const TTreeNode::List children = folder.Children();
            // Folder names are compared without case but object names exactly, as Oracle can hold
            // two objects whose names differ in case alone.
            const auto there = std::ranges::find_if(children, [&](const TTreeNode* child) {
                return child->Kind() == kind
                       && (kind == FavoriteFolder ? SameText(child->Text(), text) : child->Text() == text);
            });
            if (there != children.end())
                clash = TNodeRef(*m_explorer.MainTree, *there);
        }
        // A node that is a favourite already is moved; one from elsewhere stays, and the new entry
        // stands for it. In a move the entry just finds the place: if it lands at 1 between A and
        // C, the old node goes to index 1 and the entry is deleted, leaving A, the node and C.
        // Moving the old node keeps the contents of a folder, which the new entry lacks.
        if (entry && IsAmongObjects(node)) {
            node->MoveTo(&folder, entry->Index());
            entry->Delete();
        }
    }
    SaveObjects(ObjectOf(&folder).Database());
}

} // namespace quillon
