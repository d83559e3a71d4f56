#pragma once

#include <QString>

class QLineEdit;
class QTreeWidget;

namespace quillon {

class TOraDatabase;

/// The data file list of the backup and restore wizards: the columns "Backup" (the row's check box), "Datafile" and
/// "Tablespace". A click anywhere on a row toggles its box, as a click on the box itself does. GUI thread.
void SetUpDatafileList(QTreeWidget& list);

/// Proposes the registration's backup folder of `database` as the script directory of the backup and restore wizards.
/// A directory that the user typed, or that a template gave, stays; one that was proposed for another database follows
/// the database now chosen. `offered` keeps what was proposed last.
void OfferScriptDirectory(QLineEdit& directory, QString& offered, const TOraDatabase* database);

} // namespace quillon
