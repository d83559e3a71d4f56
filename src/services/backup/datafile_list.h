#pragma once

class QTreeWidget;

namespace quillon {

/// The data file list of the backup and restore wizards: the columns "Backup" (the row's check box), "Datafile" and
/// "Tablespace". A click anywhere on a row toggles its box, as a click on the box itself does. GUI thread.
void SetUpDatafileList(QTreeWidget& list);

} // namespace quillon
