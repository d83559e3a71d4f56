#pragma once

#include "controls/panels/nav_bar.h"
#include "controls/panels/splitter.h"
#include "shell/windows/child_window.h"

namespace quillon {

/// A child window with a toolbar above and a navigation bar beside its content, which goes into `paClient`. All
/// windows of a kind share the arrangement of both.
class TfmBaseChildWithNavBar : public TfmBaseChild {
public:
    explicit TfmBaseChildWithNavBar(QWidget* parent = nullptr);

    /// Puts commands on the toolbar, as a group before "Restore Default Size", and into a group of the navigation bar.
    void AddCommands(TNavGroup* group, const QList<QAction*>& actions);
    /// Where further items go on the toolbar.
    int GetDefaultSizeLinkIndex() const;

    void ReloadFormSettings() override;
    void ApplyOptions() override;
    void SaveWindowState() override;

    COMMAND(aShowOptions, "Options", "configure", {}, "Show Options");
    CONTROL(TBarManager, bm);
    TBar* const ToolBar;
    CONTROL(TSplitter, spNavBarSplitter);
    CONTROL(TNavBar, nbNavBar);
    CONTROL(TNavGroup, ngDatabase, "Database");
    CONTROL(TNavGroup, ngGeneral, "General");
    CONTROL(QWidget, paClient);

protected:
    virtual QString GetNavBarStorageKey() const;
    virtual bool UsesNavBar() const;

    QString GetBarsStorageKey() const override;
    TBarManager* GetBarManager() const override { return bm; }
    void FormCreate() override;

private:
    void LoadNavBarSize();
    void SaveNavBarSize() const;

    bool m_navBarSizeLoaded = false;
};

/// A link that shows the action's caption in sentence case, and hides while the action is disabled. Index -1 appends.
TNavItem* AddNavItem(TNavGroup* group, QAction* action, int index = -1);
/// Gives a link made by `AddNavItem` a caption of its own, which later changes of its action leave alone.
void SetNavItemOwnCaption(TNavItem* item, const QString& caption);
/// Hides the group while none of its links is shown; answers how many are. For an update handler.
int UpdateNavBarGroupActions(TNavGroup* group);

} // namespace quillon
