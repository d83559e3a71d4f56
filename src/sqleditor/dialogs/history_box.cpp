/*
 * Fills an editable combo box from a string list in the registry and writes that list back when
 * asked. The drop-down is read once, at construction, so a remembered text appears in the next box
 * made with the same key name.
 */
#include "sqleditor/dialogs/history_box.h"

#include "foundation/registry_lists.h"
#include "server/server.h"

namespace quillon {

THistoryBox::THistoryBox(const QString& keyName, QWidget* parent)
    : QComboBox(parent), m_key(Server().GetMRURegistryKey() + u'\\' + keyName)
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    setMaxVisibleItems(8);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(30);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Completing in place would search for more, or in another case, than was typed.
    setCompleter(nullptr);
    addItems(LoadStringsFromRegistry(m_key));
    setCurrentIndex(-1);
}

void THistoryBox::Remember()
{
    constexpr int MostEntries = 14;
    // Read again here, so that texts which another box has stored since are kept.
    QStringList entries = LoadStringsFromRegistry(m_key);
    SaveStringsToRegistry(entries, currentText(), m_key, {}, MostEntries);
}

} // namespace quillon
