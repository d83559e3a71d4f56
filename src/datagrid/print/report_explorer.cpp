/*
 * Shows a folder of saved reports as a tree and lets the user open, create, rename and delete
 * entries. The disk is the only record: the commands change files first, then Refresh() rebuilds
 * the whole tree and SelectPath() finds the wanted entry again by its path. Each item carries its
 * full path as data, and the commands work from that path. Failures are thrown as EError, and
 * opening a report is left to the OnOpen callback.
 */
#include "datagrid/print/report_explorer.h"

#include "controls/icons.h"
#include "datagrid/print/report_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>

namespace quillon {
namespace {

// Holds the full path of an item. The visible text cannot stand in for it, as it lacks the folder
// and, for reports, the extension.
constexpr int PathRole = Qt::UserRole;

} // namespace

bool IsPlainFileName(const QString& name)
{
    // Both kinds of slash are refused on every platform, so "2024/05" fails on Windows and Linux
    // alike.
    return !name.trimmed().isEmpty() && name != "." && name != ".." && !name.contains(u'/') && !name.contains(u'\\')
           && !name.contains(QChar(0));
}

TReportExplorer::TReportExplorer(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Flush{Column{Grow{tvReports}}});
    tvReports->setHeaderHidden(true);
    tvReports->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    menu->addActions({ExplorerCreateNewFolder, ExplorerDelete, ExplorerRename});
    menu->addSeparator();
    menu->addAction(ExplorerProperties);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport has
    // to map it; mapping by the tree itself would be off by its frame.
    When(tvReports, &QWidget::customContextMenuRequested,
         [this, menu](const QPoint& place) { menu->popup(tvReports->viewport()->mapToGlobal(place)); });
    // Activating a folder does nothing here, and neither does a report whose file has vanished
    // since the last refresh. OnOpen is tested because calling an empty std::function throws.
    When(tvReports, &QTreeWidget::itemActivated, [this](QTreeWidgetItem* item) {
        const QString path = item->data(0, PathRole).toString();
        if (QFileInfo(path).isFile() && OnOpen)
            OnOpen(path);
    });
    for (TAction* action : FrameActions->Actions())
        action->FocusOnly = true;
    WhenExecuted(ExplorerCreateNewFolder, [this] { CreateFolder(); });
    WhenExecuted(ExplorerDelete, [this] { DeleteCurrent(); });
    WhenExecuted(ExplorerRename, [this] { RenameCurrent(); });
    WhenExecuted(ExplorerProperties, [this] { ShowProperties(); });
}

void TReportExplorer::SetFolder(const QString& folder)
{
    // Item paths are built from this one, and SelectPath() cleans its argument before comparing.
    // Without cleaning here, a folder given as "a//b" could yield items that are never found.
    m_folder = QDir::cleanPath(folder);
    Refresh();
}

void TReportExplorer::Refresh()
{
    // Read before clear(), which deletes the items. The path is a string of its own and outlives
    // them.
    const QString current = CurrentPath();
    tvReports->clear();
    if (!m_folder.isEmpty())
        Fill(tvReports->invisibleRootItem(), m_folder);
    tvReports->expandAll();
    SelectPath(current);
}

// Adds sub-folders first, each filled by recursion, then the reports, both sorted by name without
// regard to case. A folder that does not exist lists nothing, so the tree just stays empty.
void TReportExplorer::Fill(QTreeWidgetItem* parent, const QString& folder)
{
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QTreeWidgetItem(parent, {entry.fileName()});
        item->setIcon(0, Icon("folder"));
        item->setData(0, PathRole, entry.filePath());
        Fill(item, entry.filePath());
    }
    for (const QFileInfo& entry :
         dir.entryInfoList({"*." + TReportFile::Extension}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // Cuts off only the last extension, so a report saved as "May.2024" plus the extension
        // still shows as "May.2024".
        auto* item = new QTreeWidgetItem(parent, {entry.completeBaseName()});
        item->setIcon(0, Icon("x-office-document"));
        item->setData(0, PathRole, entry.filePath());
    }
}

QString TReportExplorer::CurrentPath() const
{
    const QTreeWidgetItem* item = tvReports->currentItem();
    return item ? item->data(0, PathRole).toString() : QString();
}

// Walks the items until one has this path. If none has, or the path is empty, it returns false and
// leaves the current item as it was.
bool TReportExplorer::SelectPath(const QString& path)
{
    for (QTreeWidgetItemIterator item(tvReports); *item; ++item) {
        if (!path.isEmpty() && (*item)->data(0, PathRole).toString() == QDir::cleanPath(path)) {
            tvReports->setCurrentItem(*item);
            return true;
        }
    }
    return false;
}

QString TReportExplorer::TargetFolder() const
{
    const QFileInfo current(CurrentPath());
    // With the report "/r/may/sales" current this gives "/r/may", with the folder "/r/may" current
    // also "/r/may", and with nothing current the root folder.
    return CurrentPath().isEmpty() ? m_folder : current.isDir() ? current.filePath() : current.path();
}

void TReportExplorer::FrameActionsUpdate()
{
    // DeleteCurrent(), RenameCurrent() and ShowProperties() use currentItem() without a null test,
    // so their commands must be disabled while nothing is chosen.
    const bool chosen = !CurrentPath().isEmpty();
    ExplorerCreateNewFolder->setEnabled(!m_folder.isEmpty());
    ExplorerDelete->setEnabled(chosen);
    ExplorerRename->setEnabled(chosen);
    ExplorerProperties->setEnabled(chosen);
}

void TReportExplorer::CreateFolder()
{
    QString name = Tr("New Folder");
    if (!InputQueryText(Tr("New Folder"), Tr("Name"), name))
        return;
    if (!IsPlainFileName(name))
        throw EError(Tr("\"%s\" is not a valid folder name.", name));
    const QString path = QDir(TargetFolder()).filePath(name.trimmed());
    // mkpath() also succeeds for a folder that is already there, hence the separate test for
    // existence. It creates missing parents too, so the root folder comes into being with the
    // first folder made in it.
    if (QFileInfo::exists(path) || !QDir().mkpath(path))
        throw EError(Tr("Cannot create the folder %s.", path));
    Refresh();
    SelectPath(path);
}

void TReportExplorer::DeleteCurrent()
{
    const QFileInfo current(CurrentPath());
    const QString name = tvReports->currentItem()->text(0);
    if (current.isDir()) {
        // The question comes first in the condition, so a "no" skips the deletion and goes on to
        // the harmless refresh.
        if (ConfirmYesNo(Tr("Delete the folder \"%s\" and all reports in it?", name))
            && !QDir(current.filePath()).removeRecursively())
            throw EError(Tr("Cannot delete the folder %s.", current.filePath()));
    } else if (ConfirmYesNo(Tr("Delete the report \"%s\"?", name)) && !QFile::remove(current.filePath())) {
        throw EError(Tr("Cannot delete the file %s.", current.filePath()));
    }
    Refresh();
}

void TReportExplorer::RenameCurrent()
{
    const QFileInfo current(CurrentPath());
    QString name = tvReports->currentItem()->text(0);
    // An unchanged name ends here; further on it would fail, as the target would be the existing
    // entry itself.
    if (!InputQueryText(Tr("Rename"), Tr("Name"), name) || name == tvReports->currentItem()->text(0))
        return;
    if (!IsPlainFileName(name))
        throw EError(Tr("\"%s\" is not a valid name.", name));
    // The tree hides the extension, so it is put back for reports. Typing it does not double it,
    // and folders get none. Only the report extension counts: "May.2024" still has it appended.
    const QString suffix = current.isDir() || name.trimmed().endsWith("." + TReportFile::Extension, Qt::CaseInsensitive)
                               ? QString()
                               : "." + TReportFile::Extension;
    // dir() is the parent even when the entry is a folder, so the entry is renamed in place.
    const QString renamed = current.dir().filePath(name.trimmed() + suffix);
    if (QFileInfo::exists(renamed) || !QDir().rename(current.filePath(), renamed))
        throw EError(Tr("Cannot rename %s to %s.", current.filePath(), renamed));
    Refresh();
    SelectPath(renamed);
}

void TReportExplorer::ShowProperties()
{
    const QFileInfo current(CurrentPath());
    QStringList lines{Tr("Name: %s", tvReports->currentItem()->text(0)), Tr("Location: %s", current.path())};
    if (current.isFile()) {
        lines += Tr("Size: %s bytes", QString::number(current.size()));
        // Reads the complete report to get at three values. If that fails, the error text becomes
        // a line of the box, and the name, location and size are still shown.
        try {
            const auto report = TReportFile::Load(current.filePath());
            lines += Tr("Title: %s", report->Caption());
            lines += Tr("Pages: %s", QString::number(report->PageCount()));
            lines += Tr("Saved: %s", report->Saved().toString(Qt::TextDate));
        } catch (const EError& error) {
            lines += error.Message();
        }
    }
    ShowInformationBox(lines.join(u'\n'));
}

} // namespace quillon
