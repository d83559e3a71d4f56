#include "settings/preferences.h"

namespace quillon {

TSQLFormatOptions TBaseSQLFormatterOptions::ToFormatOptions(const TEditorProperties& editor) const
{
    TSQLFormatOptions options;
    options.CaseReservedWord = CaseReservedWord;
    options.CaseIdentifier = CaseIdentifier;
    options.OptionInLine = OptionInLine;
    options.OptionCRLFFirstElement = OptionCRLFFirstElement;
    options.Option = Option;
    options.OptionOrAnd = OptionOrAnd;
    options.ListIndent = ListIndent;
    options.RightMargin = editor.Display.RightMargin;
    options.TabSize = editor.General.TabWidth();
    return options;
}

QList<TStoredMember> TBasePreferences::StoredMembers() const
{
    QList<TStoredMember> members = TSettingsGroup::StoredMembers();
    if (LeavesEditorOut)
        members.removeIf([this](const TStoredMember& member) { return member.AsGroup == &Editor2; });
    return members;
}

TOraPreferences::TOraPreferences()
{
    Editor2.QuickCode.CodeCompletion.SetDefault(false);
    Editor2.QuickCode.CodeDelay.SetDefault(2000);
}

} // namespace quillon
