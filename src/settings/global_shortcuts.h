#pragma once

#include "foundation/option.h"
#include "foundation/shortcuts.h"

#include <array>

namespace quillon {

enum class TShortcutCategory {
    Windows,
    DBExplorer,
    Tools,
    View,
    SQLEditor,
    DataOperation,
    Other,
    Debugger,
    EditorDebugger
};

/// What is fixed about a command.
struct TShortcutInfo {
    TShortCut DefaultShortCut = TShortCut::None;
    TShortcutCategory Category = TShortcutCategory::Windows;
    /// The actions that carry the command in the windows.
    QStringList ActionNames;
};

/// The shortcut of one command.
struct TGlobalShortCut : TSettingsGroup {
    Option<TShortCut> ShortCut{this, "ShortCut"};
    int Index = 0;
};

/// The user's shortcuts for the commands that many windows share. A new command is a row in the table.
class TGlobalShortcuts : public TSettingsGroup {
public:
    static constexpr int Count = 66;

    TGlobalShortcuts();

    /// Null for a command that is not available. These throw EError for an index outside the table.
    TGlobalShortCut* GetItem(int index);
    const TGlobalShortCut* GetItem(int index) const;
    static TShortcutInfo GetShortcutInfo(int index);
    /// The debugger lives in the SQL editor, so the commands of a debugger window are left out.
    static bool IsShortcutAvailable(int index);

    /// The first available command that lists the action, whatever the case of its name; null when none does.
    const TGlobalShortCut* FindByActionName(const QString& actionName) const;

    void Assign(const TSettingsGroup& source) override;
    QList<TStoredMember> StoredMembers() const override;

private:
    std::array<TGlobalShortCut, Count> m_items;
};

QString GetShortcutCaption(int index);
QString GetShortcutCategoryCaption(TShortcutCategory category);

} // namespace quillon
