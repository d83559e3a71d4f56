#pragma once

// The captions of registered databases and their groups, and the lists that offer them. GUI thread only.

#include "metadata/database/tunnel_options.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QMenu;

namespace quillon {

class TOraDatabase;

/// "Test", "Test (SSH)", "Test (HTTP)". A port is shown when it is given and not the default.
QString FormatHostCaption(const QString& host, TDBConnectionType connectionType = TDBConnectionType::dbctDirect,
                          int port = 0);
QString GetDatabaseHostCaption(const TOraDatabase& database);
/// "Alias [Name]"; empty for null.
QString FormatDatabaseCaption(const TOraDatabase* database);
/// "ORCL on Test"; without a group, the name.
QString FormatDefaultDatabaseAlias(const QString& host, const QString& name,
                                   TDBConnectionType connectionType = TDBConnectionType::dbctDirect);

struct TDatabaseFilter {
    bool OnlyConnected = false;
    QString HostCaption{}; ///< empty for all groups
    int AboveVersion = -1;
};

/// In the order of the repository, or by alias where the explorer sorts them so.
QList<TOraDatabase*> FillDatabaseList(const TDatabaseFilter& filter = {});
/// The distinct captions of the groups.
QStringList FillHostList(bool onlyConnected = false);
/// A connected database of the group, else its first; null when it has none.
TOraDatabase* FindDatabaseByHostCaption(const QString& caption);
TOraDatabase* FindDatabaseByHost(const QString& host, TDBConnectionType connectionType, bool onlyConnected = false);

/// Refills a combo box with databases and their pictures. Its choice stays if that is still offered; nothing is
/// signalled.
void FillDatabaseImageCombo(QComboBox& combo, const TDatabaseFilter& filter = {}, bool aliasOnly = true);
/// Null without a choice, and for a database that has been unregistered since.
TOraDatabase* ComboDatabase(const QComboBox& combo);
void SelectComboDatabase(QComboBox& combo, const TOraDatabase* database);
/// Refills the combo box with all databases and chooses this one, or the first when it is null.
void OfferDatabases(QComboBox& combo, const TOraDatabase* database);

/// One entry for each database, in a sub-menu for each group where the explorer shows groups.
void FillDatabasesPopupMenu(QMenu& menu, const std::function<void(TOraDatabase&)>& chosen);

} // namespace quillon
