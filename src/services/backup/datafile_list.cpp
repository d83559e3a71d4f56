#include "services/backup/datafile_list.h"

#include "foundation/localized_text.h"
#include "metadata/database/database.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

namespace quillon {
namespace {

/// Toggles the box of a row that was clicked elsewhere than on the box. The state at the press tells the two apart: a
/// click on the box has changed it by the time the click is reported, and the view may keep the press of a box to
/// itself, so the press is seen on the viewport.
class TRowClickToggle : public QObject {
public:
    explicit TRowClickToggle(QTreeWidget& list) : QObject(&list), m_list(list)
    {
        list.viewport()->installEventFilter(this);
        connect(&list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            if (item && item == m_pressed && item->checkState(0) == m_state)
                item->setCheckState(0, m_state == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            m_pressed = m_list.itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            m_state = m_pressed ? m_pressed->checkState(0) : Qt::Unchecked;
        }
        return false;
    }

private:
    QTreeWidget& m_list;
    /// Only compared with the clicked row, never used.
    const QTreeWidgetItem* m_pressed = nullptr;
    Qt::CheckState m_state = Qt::Unchecked;
};

} // namespace

void SetUpDatafileList(QTreeWidget& list)
{
    list.setHeaderLabels({Tr("Backup"), Tr("Datafile"), Tr("Tablespace")});
    list.setRootIsDecorated(false);
    new TRowClickToggle(list);
}

void OfferScriptDirectory(QLineEdit& directory, QString& offered, const TOraDatabase* database)
{
    if (!directory.text().isEmpty() && directory.text() != offered)
        return;
    offered = database ? database->BackupDir->trimmed() : QString();
    directory.setText(offered);
}

} // namespace quillon
