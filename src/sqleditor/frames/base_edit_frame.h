#pragma once

#include "controls/bars/bar_manager.h"
#include "foundation/safe_thread.h"
#include "shell/frames/waiting_frame.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/files/file_dialogs.h"
#include "sqleditor/frames/host_frame.h"

#include <QProgressBar>

namespace quillon {

class TCodeInsight;
class TEncodeThread;
class TMisprintChecker;

/// The panels of a status bar for an editor frame: macros, caret, modified, insert mode, auto-correction, character
/// set, messages and progress.
inline const QList<int> EditFrameStatusPanels{-1, 80, 70, 70, 100, 110, 0, -1};

/// Puts the text into a comment, or takes it out; line comments go line by line.
QString ToggleCommentText(const QString& text, const TComment& comment);

/// An SQL editor with its options, actions, menus, status panels, misprint marks, templates and files. It knows no
/// database objects; windows use `TEditFrame`.
class TBaseEditFrame : public TEditorHostFrame {
public:
    explicit TBaseEditFrame(QWidget* parent = nullptr);
    ~TBaseEditFrame() override;

    TSQLUniMemo* const smmEdit = &Editor();
    TWaitingFrame* const frmWaiting;

    /// The text has changed, or is about to.
    Event<> OnChange;
    Event<> OnChanging;
    /// The text has changed or the caret has moved.
    Event<> OnEditorChange;
    /// Cancel was pressed on the waiting overlay.
    Event<> OnStop;
    /// The window's first say on the application's commands; setting the flag takes the frame's place.
    Event<EditorCommand, bool&> OnExtraCommand;
    /// The editor's menu is ready to open.
    Event<QMenu&> OnMenuPopup;
    Event<> OnPopupShow;
    Event<> OnPopupClose;

    QString GetEditorText() const { return smmEdit->Text(); }
    /// Leaves the frame unmodified, with the caret at the top.
    void SetEditorText(const QString& text) { smmEdit->SetText(text); }
    bool ReadOnly() const { return smmEdit->ReadOnly(); }
    void SetReadOnly(bool value);
    bool IsDebugMode() const { return smmEdit->DebugMode(); }
    void SetDebugMode(bool value) { smmEdit->SetDebugMode(value); }
    TOraDatabase* DatabaseItem() const;
    virtual void SetDatabaseItem(TOraDatabase* database);
    /// What the pages of a print are headed with.
    QString ContentTitle;

    /// The application's, unless others were set.
    TEditorProperties& GetEditorProperties() const;
    /// They stay the caller's; null returns to the application's.
    void SetEditorProperties(TEditorProperties* properties);
    void ApplyEditorProperties() override;
    void RefreshAnalysis();

    /// See `EditFrameStatusPanels`.
    void SetStatusBar(TStatusBar* bar) override;
    void UpdateStatusPanels() override;
    int StatusTextPanel = 6;
    /// The host's; shown while a file is loaded.
    QPointer<QProgressBar> ProgressBar;

    /// Completion, templates, parameter hints and the character table.
    TCodeInsight& Insight() const { return *m_insight; }
    TMisprintChecker& Misprints() const { return *m_misprints; }
    /// Words that are marked as variables.
    QStringList Variables;

    // Files (base_edit_frame_files.cpp).

    /// The file that was last loaded or saved with success.
    QString FileName;
    TCodePageOpenDlg dlgOpen;
    TCodePageSaveDlg dlgSave;
    /// With whether the text was replaced. A failure has been shown, and changes nothing.
    Event<bool> OnLoadFinished;
    /// Starts a load; false when the dialog was cancelled or there is no name.
    bool LoadTextFromFile(const QString& fileName = {}, bool showDialog = true, const QString& defaultDir = {},
                          TCharsetType charset = ctUndefined);
    /// Shown in the status bar while the text is written; empty for none.
    QString SavingStatus;
    /// False when the dialog was cancelled, or after showing why the file could not be written.
    bool SaveTextToFile(const QString& fileName = {}, bool showDialog = true, const QString& defaultDir = {});
    bool IsLoading() const { return m_loading; }
    void StopLoading(bool wait);
    bool Interrupted() const { return m_interrupted; }
    bool LoadFailed() const { return m_loadFailed; }
    bool CharsetSelectedManually() const { return m_charsetSelectedManually; }
    TCharsetType Charset() const { return m_charset; }
    /// Ignored while the frame is read-only.
    void SetCharset(TCharsetType charset);

    // Actions and menus (base_edit_frame_menus.cpp).

    TsqlCommandAction* GetBookmarkAction(int index, bool toggle) const;
    /// The sub-menu of the editor's menu that sets and clears the numbered bookmarks.
    QMenu* ToggleBookmarksMenu() const { return ToggleBookmarksItem; }
    CONTROL(QMenu, EditorMenu);
    CONTROL(QMenu, GutterBagMenu);
    EDITOR_COMMAND(sqlGotoLine, GotoLine, "", "go-jump");
    EDITOR_COMMAND(sqlToggleCase, ToggleCase, "", "format-text-capitalize");
    EDITOR_COMMAND(sqlLowerCase, LowerCase, "", "format-text-lowercase");
    EDITOR_COMMAND(sqlUpperCase, UpperCase, "", "format-text-uppercase");
    EDITOR_COMMAND(sqlIndent, Indent, "", "format-indent-more");
    EDITOR_COMMAND(sqlUnindent, Unindent, "", "format-indent-less");
    EDITOR_COMMAND(sqlToggleComment, ToggleComment, "", "edit-comment");
    EDITOR_COMMAND(sqlFormatSQL, Format, "", "format-justify-left");
    EDITOR_COMMAND(sqlSelCharacter, SelectCharacter, "", "format-text-symbol");
    EDITOR_COMMAND(sqlCodeTemplate, CodeTemplate);
    EDITOR_COMMAND(sqlCodeCompletion, CodeCompletion);
    EDITOR_COMMAND(sqlCodeParameters, CodeParameters);
    EDITOR_COMMAND(sqlNextBookmark, NextBookmark, "", "go-down");
    EDITOR_COMMAND(sqlPreviousBookmark, PreviousBookmark, "", "go-up");
    EDITOR_COMMAND(sqlExternalPrint, Print, "", "document-print");
    EDITOR_COMMAND(sqlExternalPreview, Preview, "", "document-print-preview");
    EDITOR_COMMAND(sqlExternalProperties, Properties, "", "configure");
    EDITOR_COMMAND(sqlOriginalHelp, KeywordHelp);
    EDITOR_COMMAND(sqlSaveAsFavorite, SaveAsFavorite, "Save as Favorite Query", "favorite");
    EDITOR_COMMAND(sqlSkip, SkipMisprint);
    EDITOR_COMMAND(sqlSkipAll, SkipAllMisprints);
    EDITOR_COMMAND(sqlCorrectAll, CorrectAllMisprints, "Correct All Possible Misprints");
    EDITOR_COMMAND(sqlAddToDictionary, AddToDictionary, "Add to Dictionary");
    EDITOR_COMMAND(sqlCorrectWith, CorrectWith, "Correct with...");
    EDITOR_COMMAND(sqlBreakpointToggle, ToggleBreakpoint);
    EDITOR_COMMAND(sqlBreakpointStyleToggle, BreakpointEnabled, .Caption = "Breakpoint Enabled", .Checkable = true);
    EDITOR_COMMAND(sqlBreakpointProperties, BreakpointProperties);
    COMMAND(aMacroExecute, "Playback Macro", "media-playback-start");
    COMMAND(aMacroRecord, .Caption = "Record Macro", .Icon = "media-record", .Checkable = true);
    COMMAND(aMacroStop, "Stop Macro Recording", "media-playback-stop");

protected:
    virtual void BuildContextMenu();
    /// Before the menu opens; x is -1 when it was asked for by the keyboard.
    virtual void UpdateMenuItems(int x);
    virtual std::optional<TCharsetType> SelectCharset(QIODevice& stream);
    virtual void BeforeLoadFile(const QString& /*fileName*/) {}
    virtual std::optional<memo::Mark> CheckWord(const TSyntToken& token);
    bool IsCommandAllowed(EditorCommand command) const override;
    /// Whether a misprint command has something to act on: a misprint under the caret, one in view, or a word that
    /// the dictionary lacks.
    bool IsMisprintCommandUseful(EditorCommand command) const;
    void RunExtraCommand(EditorCommand command, const QVariant& data) final;
    virtual void RunOwnCommand(EditorCommand command);
    int MessagePanel() const override { return StatusTextPanel; }
    /// Puts the corrections of the word at the caret at the top of the menu.
    void ShowSuggestions(bool show);

    void FrameCreate() override;
    void FrameDestroy() override;
    void FrameActionsUpdate() override;
    void Localize() override;

    CONTROL(QMenu, MarkersItem);
    CONTROL(QMenu, ToggleBookmarksItem);
    CONTROL(QMenu, GotoBookmarksItem);
    CONTROL(QMenu, QuickCodeItem);

private:
    void ToggleComment();
    int AskLineNumber(int line, int count) const;
    void CreateBookmarkActions();
    void FillGotoBookmarks(QMenu* menu, const QList<int>& numbers);
    void ShowGutterBagMenu(int line);
    void SetupMacroToolbar();
    void ShowLoadProgress(const QString& step, int percent);
    void LoadEnded();
    bool AskSaveName(const QString& fileName, const QString& defaultDir, QString& chosen);

    std::unique_ptr<TCodeInsight> m_insight;
    std::unique_ptr<TMisprintChecker> m_misprints;
    Handle<TOraDatabase> m_database;
    TEditorProperties* m_properties = nullptr;
    QPointer<TBar> tbMacroState;
    std::array<TsqlCommandAction*, BookmarkCount> m_gotoBookmark{};
    std::array<TsqlCommandAction*, BookmarkCount> m_toggleBookmark{};
    std::vector<std::unique_ptr<QAction>> m_suggestions;
    TThreadPtr<TEncodeThread> m_loader;
    TCharsetType m_charset = ctUndefined;
    bool m_byteOrderMark = true;
    bool m_loading = false;
    bool m_interrupted = false;
    bool m_loadFailed = false;
    bool m_charsetSelectedManually = false;
    bool m_firstOpen = true;
    bool m_firstSave = true;
};

} // namespace quillon
