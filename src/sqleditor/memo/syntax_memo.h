#pragma once

#include "settings/editor/editor_properties.h"
#include "sqleditor/keys/commands.h"
#include "sqleditor/memo/decorations.h"
#include "sqleditor/memo/memo_text.h"

#include <QPointer>
#include <array>
#include <vector>

class QMenu;

namespace quillon {

class TKeyMapping;

enum class TSyntSelectionMode { msNone, msNormal, msColumn, msLine };
enum class IncSearchState { Started, Changed, Stopped };

/// A command with its argument: a text to insert, or a column and line as a point.
struct TMacroStep {
    EditorCommand Command;
    QVariant Data;
};

/// The middle layer of the editor, which knows no SQL: commands and their keys, bookmarks, the marker stack, macros,
/// searching and the look.
class TSyntaxMemo : public TMemoText, private ISearchableText {
public:
    explicit TSyntaxMemo(QWidget* parent = nullptr);

    // Commands (memo_commands.cpp, memo_edits.cpp) and keys (memo_keys.cpp).

    /// May refuse a command.
    std::function<bool(EditorCommand)> OnCheckCommand;
    /// Runs before a command; setting the flag takes its place. A mouse click is reported as SelGotoXY.
    Event<EditorCommand, bool&> OnExecuteCommand;
    /// The commands that the control does not know.
    Event<EditorCommand, const QVariant&> OnExtraCommand;
    /// Takes the current line, counted from 1, and the number of lines; answers the line to go to.
    std::function<int(int line, int count)> OnGetLineNumber;
    /// Without one the default keys apply. It must outlive the editor.
    void SetKeyMapping(const TKeyMapping* mapping) { m_keyMapping = mapping; }
    /// Empty for a command without keys.
    QString ShortcutText(EditorCommand command) const;
    virtual bool IsCommandAvailable(EditorCommand command) const;
    /// False when it is not available.
    bool ExecCommand(EditorCommand command, const QVariant& data = {});
    /// Remembers the first key of two, and answers Prefix for it.
    EditorCommand CommandForShortcut(TShortCut key, QLocale::Language layout = QLocale::AnyLanguage);

    bool ReplaceMode() const { return Send(SCI_GETOVERTYPE) != 0; }
    void SetReplaceMode(bool value) { Send(SCI_SETOVERTYPE, value); }
    TSyntSelectionMode SelectMode = TSyntSelectionMode::msNormal;
    bool WordWrap() const { return Send(SCI_GETWRAPMODE) != SC_WRAP_NONE; }
    void SetWordWrap(bool value) { Send(SCI_SETWRAPMODE, value ? SC_WRAP_WORD : SC_WRAP_NONE); }
    bool CodeFolding() const { return m_general.CodeFolding; }
    /// Holds until the properties are applied again. Either way every folded line shows again, and the folding band
    /// follows.
    void SetCodeFolding(bool on);
    /// The first and the last selected line; a selection that ends at the start of a line leaves that out.
    std::pair<int, int> SelectedLines() const;
    void TrimTrailingBlanks();
    /// Clears the modified state and, unless the options keep it, the undo history.
    void MarkSaved();

    Event<> OnMacroChange;
    bool IsRecordingMacro() const { return m_recording; }
    bool HasMacro() const { return !m_recording && !m_macro.isEmpty(); }

    // Bookmarks, markers and the gutter (memo_marks.cpp).

    /// With the number of the bookmark, or -1 for a marker.
    Event<TDocPos, int> OnMarkSet;
    /// With the band, the line, and whether it was a double click.
    Event<memo::Band, int, bool> OnGutterClick;
    Event<int> OnGutterBagClick;
    bool BookmarkExists(int number) const { return BookmarkPos(number) >= 0; }
    /// -1 for none.
    TDocPos BookmarkPos(int number) const { return number >= 0 && number < BookmarkCount ? m_bookmarks[number] : -1; }
    void SetBookmarkPos(int number, TDocPos position);
    QList<int> BookmarksOnLine(int line) const;
    /// The line whose gutter bag stands for the selection; -1 for none.
    int SelectionBagLine() const;
    const QList<TDocPos>& Markers() const { return m_markers; }
    void DropMarker(TDocPos position);
    bool HasLineMarker(int line, memo::Marker marker) const { return (Send(SCI_MARKERGET, line) >> marker & 1) != 0; }
    bool HasMarkAt(memo::Mark mark, TDocPos position) const { return Send(SCI_INDICATORVALUEAT, mark, position) != 0; }
    int BandWidth(memo::Band band) const { return Send(SCI_GETMARGINWIDTHN, band); }
    /// Colours a line under its text, with any number of colours at once; an invalid colour is none.
    void SetLineTint(int line, const QColor& color);
    QColor LineTint(int line) const;
    void ClearLineTints();
    /// The text and background colours that the breakpoint, execution and error marks give a line, each from the
    /// latest mark on it that has one; an invalid colour is the highlighting's own.
    struct MarkedLineColors {
        QColor Text;
        QColor Background;
    };
    MarkedLineColors MarkedLineColorsOf(int line) const;

    // Searching (memo_search.cpp).

    ISearchableText& Searchable() { return *this; }
    Event<IncSearchState, const QString&> OnIncSearchChange;

    // The look (memo_look.cpp).

    /// Takes the font, colours, gutter, tabs and editing options.
    void ApplyProperties(const TEditorProperties& properties);
    /// No gutter and no highlight of the current line, whatever the options say.
    void SetPlain(bool plain);
    void SetRightEdge(int column);
    void SetRightEdgeColor(const QColor& color);
    void SetHideSelection(bool hide);
    void SetLineStateVisible(bool visible);
    QPointer<QMenu> PopupMenu;
    /// Before the menu opens, with the horizontal position of the click; -1 for the keyboard.
    Event<int> OnContextPopup;

    QSize sizeHint() const override;

protected:
    /// The hook for subclasses; the base hands the command to `OnExtraCommand`.
    virtual void ExecuteCommand(EditorCommand command, const QVariant& data) { OnExtraCommand(command, data); }
    /// Whether the key goes to the editor even when an action of the window has it.
    virtual bool ClaimsKey(const QKeyEvent& event) const;
    virtual bool HandleKey(QKeyEvent& event);
    /// Makes the marker stand on these lines only; cheap when it does already.
    void ShowMarkerOn(memo::Marker marker, const QList<int>& lines);
    void PaintMark(memo::Mark mark, TDocPos start, TDocPos end, bool on = true);
    void SetBreakpointBandVisible(bool visible);
    void MarkMatchingBracket();

    void BeforeDeletion(TDocPos start, TDocPos end) override;
    void FollowChange(const TTextChange& change) override;
    void ChangesDone(const std::vector<TTextChange>& changes) override;
    void CaretMoved() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TIncSearch {
        QString Text;
        TDocPos Origin;
    };

    void Run(EditorCommand command, const QVariant& data);
    void Move(EditorCommand command, const QVariant& data);
    TDocPos MoveTarget(EditorCommand move, const QVariant& data);
    bool RunScroll(EditorCommand command);
    bool RunFolding(EditorCommand command);
    bool RunMode(EditorCommand command);
    bool RunEdit(EditorCommand command, const QVariant& data);
    bool RunNavigation(EditorCommand command);
    void RunMacro(EditorCommand command);
    void Fold(int line, int action);
    int PageColumns() const;
    void TypeText(const QString& text);
    void BreakLine(bool moveCaret);
    void InsertTab();
    void ShiftLines(bool right);
    void ChangeCase(EditorCommand command);
    void SortLines(bool ascending);
    void CopyAsRtf();
    void GotoNeighbourBookmark(bool next);
    TDocPos BracketAtCaret() const;
    EditorCommand FindCommand(const TShortKeys& keys) const;
    bool HandleGutterClick(const QMouseEvent& event, bool doubleClick);
    void ShowBookmarks();
    void ShowStackMarkers();
    void DefineMarkers(const TEditorColors& colors);
    void ShowMarkedLineText();
    void ShowCurrentLine();
    void DefineStyles(const TEditorProperties& properties);
    void SizeGutter();
    void ShowSelection();
    /// Greys the text and hides the gutter while the editor is disabled, and brings both back after.
    void ShowEnabledState();

    void StartIncSearch();
    void StopIncSearch();
    bool HandleIncSearchKey(const QKeyEvent& event);
    void FindIncrementally(TDocPos from);

    QString SearchText() const override { return Text(); }
    TTextRange SearchSelection() const override;
    void SelectMatch(TTextRange range, bool dropMarker) override;
    void HighlightMatches(std::span<const TTextMatch> matches) override;
    void ReplaceMatches(std::span<const TTextMatch> matches) override;

public:
    QString WordAtCaret() const override { return TMemoText::WordAtCaret(); }

private:
    const TKeyMapping* m_keyMapping = nullptr;
    TShortCut m_pendingKey = TShortCut::None;
    QList<TMacroStep> m_macro;
    bool m_recording = false;
    int m_commandDepth = 0;
    std::array<TDocPos, BookmarkCount> m_bookmarks;
    QList<TDocPos> m_markers;
    QHash<int, qsizetype> m_markerCounts;
    std::optional<TIncSearch> m_incSearch;
    bool m_hasSearchMarks = false;
    TEditorGeneral m_general;
    TEditorDisplay m_display;
    QColor m_selectionFore;
    QColor m_selectionBack;
    int m_lineNumberDigits = 0;
    int m_selectionBagLine = -1;
    bool m_plain = false;
    bool m_hideSelection = false;
    bool m_lineStateVisible = true;
    bool m_breakpointBand = false;
    bool m_currentLineEnabled = true;
    /// The colours of the marks that colour whole lines, in the order they are drawn.
    std::vector<std::pair<memo::Marker, MarkedLineColors>> m_lineMarkColors;
    bool m_hasMarkedLineText = false;
    bool m_pressedInSelection = false;
    /// The fore and back colours of each style, kept while the editor is disabled and shows others.
    std::vector<std::pair<long, long>> m_enabledStyles;
};

} // namespace quillon
