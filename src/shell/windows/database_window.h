#pragma once

#include "controls/editors/combo_boxes.h"
#include "shell/windows/nav_bar_window.h"

#include <QMenu>

namespace quillon {

/// A child window that is bound to a database, which the user can switch. Its state is stored for each database.
///
/// A window that compiles or prints puts `aCompile` or `aPrint` on its bars with `AddCommands`.
class TfmBaseDBDepend : public TfmBaseChildWithNavBar {
public:
    explicit TfmBaseDBDepend(QWidget* parent = nullptr);

    /// Offers to connect the database, and throws `EAbort` when it stays disconnected.
    void SetManagerDatabase(TOraDatabase* database) override;
    /// What a choice in either list of databases does.
    virtual void SelectDatabaseFromBar(TOraDatabase* database);

    virtual bool IsModified() const { return m_modified; }
    virtual void SetModified(bool modified);
    bool GetModifiedState() const override { return IsModified(); }
    /// False while the window shows something that is yet to be created.
    bool ObjectExists() const { return m_objectExists; }
    virtual void SetObjectExists(bool exists);

    /// Answers whether it succeeded.
    virtual bool CompileObject() { return true; }
    virtual void RefreshObject() { RefreshWindow(); }
    /// `RefreshContents` under the wait cursor; afterwards the window is not modified.
    virtual void RefreshWindow();
    virtual bool IsRefreshing() const { return m_refreshing; }

    void ReloadFormSettings() override;
    /// The registrations changed, perhaps the alias that the caption and the list show.
    void RefreshHostList() override;
    void SaveWindowState() override;

    bool LastCompileResult = false;
    /// Set while the tool-window opener binds a window that it opened as a new one, which then starts empty.
    bool OpenedAsNew = false;

    COMMAND(aCompile, "Compile", "run-build", "Ctrl+F9");
    COMMAND(aPrint, "Print", "document-print");
    COMMAND(aSQLHelp, "Show SQL Help", "help-contents");
    CONTROL(QMenu, pmDBList);
    CONTROL(QToolButton, bbDBList, "Databases", with::Image("db-database"), with::Hint("Databases"));
    CONTROL(TImageComboBox, icbDatabases);

protected:
    /// Loads what the window shows.
    virtual void RefreshContents() {}
    /// Runs at the end of a change of database.
    virtual void DatabaseChanged() {}
    virtual void PrintWindow() {}
    virtual bool CanCompile() const { return true; }
    virtual bool HasSQLHelp() const { return false; }
    virtual QString GetSQLHelpKeyword() const { return {}; }
    virtual void ShowSQLHelp() {}

    // Databases.
    virtual bool CanChangeDatabase() const { return true; }
    /// Whether the lists offer it.
    virtual bool CanUseDatabase(const TOraDatabase* database) const;
    /// True for null and for a database that is connected, if need be after asking.
    virtual bool EnsureDatabaseActive(TOraDatabase* database);
    virtual TOraDatabase* ResolveDatabase(TOraDatabase* database) const { return database; }
    virtual bool UsesAliasCaption() const { return false; }
    virtual QString GetItemCaption(const TOraDatabase& database) const;

    // Pages. The active one is stored.
    virtual TPageControl* GetPageControl() const { return nullptr; }
    /// The page to open on in place of the stored one; -1 for none.
    virtual int GetInitialPageIndex() const { return -1; }
    virtual void EnsureVisiblePage(bool force);

    virtual bool SavesStateOnlyWhenExisting() const { return true; }
    /// Stores whether connecting the database is to reopen what the window shows now.
    void StoreIsActive(bool active);

    QString GetFormStorageKey() const override;
    QString GetFormStorageSection() const override;
    TBar* GetCaptionBar() const override { return ToolBar; }
    bool CanRestoreSettings() const override { return GetManagerDatabase() != nullptr; }
    void FormCreate() override;
    void ObjectActionsUpdate() override;

    /// The user is turning the window to another object, so it stays on its page.
    bool ChangingObject = false;

private:
    void FillDatabaseCombo();
    void icbDatabasesPropertiesChange();
    void pmDBListPopup();
    void ChooseDatabase(TOraDatabase* database);
    void RestoreActivePage(TPageControl& pages);

    QList<Handle<TOraDatabase>> m_listedDatabases;
    bool m_modified = false;
    bool m_objectExists = false;
    bool m_refreshing = false;
};

} // namespace quillon
