/*
 * Makes the captions of registered databases and fills lists, combo boxes and menus with them.
 * FillDatabaseList() filters and sorts, and the host list, the combo boxes and the menu take its
 * result in that order. The text of FormatHostCaption() also serves as the identity of a group, so
 * a change to it changes the grouping.
 */
#include "server/database_lists.h"

#include "controls/core/guard.h"
#include "controls/icons.h"
#include "foundation/captions.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "settings/app_settings.h"

#include <QComboBox>
#include <QMenu>

Q_DECLARE_METATYPE(quillon::Handle<quillon::TOraDatabase>)

namespace quillon {
namespace {

TOraDatabase* DatabaseAt(const QComboBox& combo, int index)
{
    return combo.itemData(index).value<Handle<TOraDatabase>>();
}

QIcon DatabaseIcon(const TOraDatabase& database)
{
    return KindIcon(Server().GetObjectKind(database));
}

} // namespace

QString FormatHostCaption(const QString& host, TDBConnectionType connectionType, int port)
{
    QString caption = host;
    // The port is compared as text with the default. If that is 1521, host Test with port 1522
    // over SSH gives "Test:1522 (SSH)", and port 1521 gives "Test (SSH)".
    if (port > 0 && QString::number(port) != Server().GetDefaultPortText())
        caption += Format(":%d", port);
    if (connectionType != TDBConnectionType::dbctDirect)
        caption += connectionType == TDBConnectionType::dbctSSH ? " (SSH)" : " (HTTP)";
    return caption.trimmed();
}

QString GetDatabaseHostCaption(const TOraDatabase& database)
{
    // No port is passed, so databases that differ in port alone share a group.
    return FormatHostCaption(database.Host, database.ConnectionType());
}

QString FormatDatabaseCaption(const TOraDatabase* database)
{
    return database ? Format("%s [%s]", database->Alias.Get(), database->Name.Get()) : QString();
}

QString FormatDefaultDatabaseAlias(const QString& host, const QString& name, TDBConnectionType connectionType)
{
    if (host.trimmed().isEmpty())
        return name.trimmed();
    return FormatLocalizedText("sDBAliasTempl", "%s on %s", name.trimmed(), FormatHostCaption(host, connectionType));
}

QList<TOraDatabase*> FillDatabaseList(const TDatabaseFilter& filter)
{
    QList<TOraDatabase*> databases = Server().Databases();
    databases.removeIf([&](const TOraDatabase* database) {
        // The version bound is exclusive: with AboveVersion 10, a database of version 10 is
        // dropped.
        return (filter.OnlyConnected && !database->IsConnected()) || database->ServerVersion <= filter.AboveVersion
               || (!filter.HostCaption.isEmpty() && !SameText(GetDatabaseHostCaption(*database), filter.HostCaption));
    });
    if (GetOraAppSettings().GetDBExplorerOptions().SortByAliases) {
        std::stable_sort(databases.begin(), databases.end(), [](const TOraDatabase* left, const TOraDatabase* right) {
            return QString::compare(left->Alias, right->Alias, Qt::CaseInsensitive) < 0;
        });
    }
    return databases;
}

QStringList FillHostList(bool onlyConnected)
{
    QStringList captions;
    // The braces fill the first member of TDatabaseFilter, so OnlyConnected has to stay first
    // there.
    for (const TOraDatabase* database : FillDatabaseList({onlyConnected})) {
        if (const QString caption = GetDatabaseHostCaption(*database); !captions.contains(caption, Qt::CaseInsensitive))
            captions << caption;
    }
    return captions;
}

TOraDatabase* FindDatabaseByHostCaption(const QString& caption)
{
    TOraDatabase* first = nullptr;
    for (TOraDatabase* database : Server().Databases()) {
        if (!SameText(GetDatabaseHostCaption(*database), caption))
            continue;
        if (database->IsConnected())
            return database;
        first = first ? first : database;
    }
    return first;
}

TOraDatabase* FindDatabaseByHost(const QString& host, TDBConnectionType connectionType, bool onlyConnected)
{
    TOraDatabase* database = FindDatabaseByHostCaption(FormatHostCaption(host, connectionType));
    // The search by caption prefers a connected database, so an unconnected result means that the
    // group has no connected one.
    return database && (database->IsConnected() || !onlyConnected) ? database : nullptr;
}

void FillDatabaseImageCombo(QComboBox& combo, const TDatabaseFilter& filter, bool aliasOnly)
{
    // Read before clear() removes the items. The blocker lasts to the end of the function, so
    // restoring the choice is silent too.
    const TOraDatabase* chosen = ComboDatabase(combo);
    const QSignalBlocker blocker(combo);
    combo.clear();
    for (TOraDatabase* database : FillDatabaseList(filter)) {
        combo.addItem(DatabaseIcon(*database), aliasOnly ? database->Alias.Get() : FormatDatabaseCaption(database),
                      QVariant::fromValue(Handle<TOraDatabase>(database)));
    }
    SelectComboDatabase(combo, chosen);
}

TOraDatabase* ComboDatabase(const QComboBox& combo)
{
    return DatabaseAt(combo, combo.currentIndex());
}

void SelectComboDatabase(QComboBox& combo, const TOraDatabase* database)
{
    // Runs from the last item down to -1, which is also the result for null or a database not in
    // the list and leaves the combo box without a choice.
    int index = database ? combo.count() - 1 : -1;
    while (index >= 0 && DatabaseAt(combo, index) != database)
        --index;
    combo.setCurrentIndex(index);
}

void OfferDatabases(QComboBox& combo, const TOraDatabase* database)
{
    FillDatabaseImageCombo(combo);
    if (database)
        SelectComboDatabase(combo, database);
    else if (combo.count() > 0)
        combo.setCurrentIndex(0);
}

void FillDatabasesPopupMenu(QMenu& menu, const std::function<void(TOraDatabase&)>& chosen)
{
    menu.clear();
    // QMenu::clear() deletes the menu's own actions but not its sub-menus, which would pile up
    // from one refill to the next.
    qDeleteAll(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));

    const bool grouped = GetOraAppSettings().GetDBExplorerOptions().ShowHosts;
    QHash<QString, QMenu*> groups;
    for (TOraDatabase* database : FillDatabaseList()) {
        const QString host = grouped ? GetDatabaseHostCaption(*database) : QString();
        // A reference into the hash, so the assignment below records the group. The upper-case key
        // puts "Test" and "TEST" in one sub-menu, titled as the first was spelled; without a
        // caption the entries go straight into the menu.
        QMenu*& group = groups[host.toUpper()];
        if (!group)
            group = host.isEmpty() ? &menu : menu.addMenu(KindIcon(ObjectKind::DatabaseGroup), EscapeHotkeys(host));
        QAction* entry = group->addAction(DatabaseIcon(*database), EscapeHotkeys(database->Alias));
        // The callback is copied, since the parameter may be gone by the time an entry is clicked.
        QObject::connect(entry, &QAction::triggered, entry,
                         Guarded([chosen, handle = Handle<TOraDatabase>(database)] { chosen(*handle); }));
    }
}

} // namespace quillon
