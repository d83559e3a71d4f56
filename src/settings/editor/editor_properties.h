#pragma once

// The options of the SQL editor.

#include "settings/editor/auto_correction.h"
#include "settings/editor/editor_colors.h"

namespace quillon {

QUILLON_ENUM(TSyntaxMemoOption, soKeepCaretInText = 4, soHideSelection = 6, soAutoIndentMode = 8, soGroupUndo = 10,
             soDragText = 13, soKeepTrailingBlanks = 16, soUndoAfterSave = 20);
QUILLON_ENUM(TSyntaxMemoOptionEx, soAutoLineNumGutter);
QUILLON_ENUM(TAddEditorOption, queoFindTextAtCursor, queoShowHyperlinks);
QUILLON_ENUM(TTabMode, tmTabChar, tmSpaces, tmDialog, tmSmartTab);

struct TEditorGeneral : TSettingsGroup {
    Option<EnumSet<TSyntaxMemoOption>> Options{
        this, "Options", EnumSet<TSyntaxMemoOption>::All() - EnumSet{TSyntaxMemoOption::soHideSelection}};
    Option<EnumSet<TSyntaxMemoOptionEx>> OptionsEx{this, "OptionsEx", EnumSet<TSyntaxMemoOptionEx>::All()};
    Option<EnumSet<TAddEditorOption>> AdditionalOptions{this, "AdditionalOptions", EnumSet<TAddEditorOption>::All()};
    Option<TTabMode> TabMode{this, "TabMode", TTabMode::tmSpaces};
    Option<QString> TabStops{this, "TabStops", "4"};
    Option<int> UndoLimit{this, "UndoLimit", 1000};
    /// Which of the server's comment styles the comment command uses.
    Option<int> CommentIndex{this, "CommentIndex", 0};
    Option<bool> ShowLineNumbers{this, "ShowLineNumbers", true};
    Option<bool> CodeFolding{this, "CodeFolding", true};
    /// Typing overwrites.
    Option<bool> ReplaceMode{this, "ReplaceMode", false};
    Option<bool> ResolveAliases{this, "ResolveAliases", true};
    Option<bool> SeekVariables{this, "SeekVariables", true};
    Option<bool> DontAddBOM{this, "DontAddBOM", false};

    /// TabStops as a number; 4 when it is none.
    int TabWidth() const;
};

struct TEditorDisplay : TSettingsGroup {
    Option<bool> VisibleRightMargin{this, "VisibleRightMargin", true};
    Option<bool> VisibleGutter{this, "VisibleGutter", true};
    Option<int> RightMargin{this, "RightMargin", 80};
    Option<int> GutterWidth{this, "GutterWidth", 30};
    SubGroup<TFont> EditorFont{this, "EditorFont", TFont::Defaults("Monospace", 10)};
    /// Changed lines are marked in the gutter.
    Option<bool> DisplayLineState{this, "DisplayLineState", true};
    Option<bool> DisableLexer{this, "DisableLexer", false};
    Option<TColor> BGColor{this, "BGColor", clWindow};
    Option<TColor> GutterColor{this, "GutterColor", clBtnFace};
};

QUILLON_ENUM(TEditorQuickCodeSort, qsByScope, qsByName);

/// The collection kinds that code completion offers, in the order of their codes.
QList<CollectionKind> GetCompletionKinds();

/// Code completion, parameter hints and keyboard templates.
struct TEditorQuickCode : TSettingsGroup {
    TEditorQuickCode() { FillQuickCodeAttributes(); }

    SubGroup<TEditorColorCollection> AttrCollection{this, "AttrCollection"};
    Option<bool> CodeCompletion{this, "CodeCompletion", true};
    Option<bool> CodeParameters{this, "CodeParameters", true};
    Option<bool> CodeComplSortFields{this, "CodeComplSortFields", false};
    /// In milliseconds.
    Option<int> CodeDelay{this, "CodeDelay", 1000};
    /// The number of typed characters from which the list opens by itself.
    Option<int> CodeSensitivity{this, "CodeSensitivity", 3};
    Option<bool> AcceptBySpace{this, "AcceptBySpace", false};
    Option<bool> UseKeyboardTemplate{this, "UseKeyboardTemplate", true};
    Option<bool> ShowInfoHint{this, "ShowInfoHint", true};
    Option<bool> RefreshCodeComplitionsNames{this, "RefreshCodeComplitionsNames", false};
    Option<TEditorQuickCodeSort> ListSort{this, "ListSort", TEditorQuickCodeSort::qsByScope};
    Option<int> Width{this, "Width", 360};
    Option<int> Height{this, "Height", 220};

    /// Replaces the styles by a plain one for each completion kind, the keywords and the functions.
    void FillQuickCodeAttributes();
    /// Names the styles in the active language.
    void RefreshCaptions();
    void Init() override;
};

struct TEditorProperties : TSettingsGroup {
    SubGroup<TEditorGeneral> General{this, "General"};
    SubGroup<TEditorDisplay> Display{this, "Display"};
    SubGroup<TEditorColors> Colors{this, "Colors"};
    SubGroup<TEditorQuickCode> QuickCode{this, "QuickCode"};
    SubGroup<TEditorAutoCorrection> AutoCorrection{this, "AutoCorrection"};
    /// The options of version 3.3 have been taken over.
    Option<bool> Ver4BeenRun{this, "Ver4BeenRun", false};
    Option<QString> LastOpenFileCharsetName{this, "LastOpenFileCharsetName"};
    Option<QString> LastSaveFileCharsetName{this, "LastSaveFileCharsetName"};
    Option<bool> LastSaveByteOrderMark{this, "LastSaveByteOrderMark", true};

    /// Each of these falls back on the other's stored name.
    QString GetLastOpenFileCharsetName() const;
    QString GetLastSaveFileCharsetName() const;

    /// Gives a style of the completion list, or for null all of them, the look of the default style.
    void ResetQuickCodeAttribute(TEditorColorAttribute* attribute = nullptr);
    /// Leaves Ver4BeenRun, or the old options would come back at the next start.
    void Init() override;
};

} // namespace quillon
