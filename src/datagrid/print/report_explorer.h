#pragma once

#include "controls/forms/frame.h"
#include "controls/forms/layout.h"
#include "controls/forms/named_controls.h"

#include <QTreeWidget>

namespace quillon {

/// The saved reports of a folder and its sub-folders, with the commands to keep them in order.
class TReportExplorer final : public TLocalizedFrame {
public:
    explicit TReportExplorer(QWidget* parent = nullptr);

    /// The folder is made when it is needed.
    void SetFolder(const QString& folder);
    void Refresh();
    /// The file or folder of the current item; empty for none.
    QString CurrentPath() const;
    bool SelectPath(const QString& path);

    /// A report file was chosen to be opened.
    std::function<void(const QString& fileName)> OnOpen;

    CONTROL(QTreeWidget, tvReports);
    COMMAND(ExplorerCreateNewFolder, "New Folder", "folder-new");
    COMMAND(ExplorerDelete, "Delete", "edit-delete", "Del");
    COMMAND(ExplorerRename, "Rename", {}, "F2");
    COMMAND(ExplorerProperties, "Properties...", "document-properties");

private:
    void FrameActionsUpdate() override;
    void Fill(QTreeWidgetItem* parent, const QString& folder);
    /// The folder that a new item goes into.
    QString TargetFolder() const;
    void CreateFolder();
    void DeleteCurrent();
    void RenameCurrent();
    void ShowProperties();

    QString m_folder;
};

/// True for a name that stays inside the folder it is given in.
bool IsPlainFileName(const QString& name);

} // namespace quillon
