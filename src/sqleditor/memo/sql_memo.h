#pragma once

#include "sqleditor/memo/breakpoints.h"
#include "sqleditor/memo/syntax_memo.h"
#include "sqleditor/syntax/analyser.h"
#include "sqleditor/syntax/sql_lexer.h"

class QMimeData;

namespace quillon {

struct TSQLFormatOptions;

struct TSyntToken {
    QString Text{};
    TDocPos Start = -1;
    TDocPos End = -1;
    SyntTokenType Type = SyntTokenType::Unknown;
    TEditorColor Style = TEditorColor::Default;

    explicit operator bool() const { return Start >= 0; }
    /// An identifier that is no keyword, data type or built-in function.
    bool IsName() const { return Type == SyntTokenType::Identifier && Style == TEditorColor::Default; }
};

/// The editor control. With an analyser it highlights and folds SQL and draws object names as links; it shows the line
/// of an error and the debugger's breakpoints and execution line. GUI thread only.
class TSQLUniMemo : public TSyntaxMemo {
public:
    explicit TSQLUniMemo(QWidget* parent = nullptr);

    // Tokens (sql_memo.cpp). Without an analyser there are none.

    TSQLUniSyn* Analyzer() const { return m_analyzer; }
    void SetAnalyzer(TSQLUniSyn* analyzer);
    TServerType ServerType() const { return m_analyzer ? m_analyzer->ServerType : TServerType::sqlStandard; }
    TServerPlatform ServerPlatform = TServerPlatform::spUnknown;
    QString NormalizeName(const QString& text) const;

    QList<TSyntToken> LineTokens(int line) const;
    /// The token that holds the character at the place.
    TSyntToken TokenAt(TDocPos position) const;
    /// The last token that starts before the place, comments aside; it looks only a few lines back.
    TSyntToken TokenBefore(TDocPos position) const;
    /// At the caret when either is negative.
    QString GetTokenAt(int column = -1, int line = -1) const;
    bool IsCommentAt(TDocPos position) const { return TokenAt(position).Type == SyntTokenType::Comment; }
    bool IsStringAt(TDocPos position) const { return TokenAt(position).Type == SyntTokenType::String; }
    /// Whether what is typed at the place becomes part of a comment or a string.
    bool IsInsideCommentOrString(TDocPos position) const;
    /// The tokens between the terminators around the place, without comments, from at most some hundred lines.
    QList<TSyntToken> StatementTokens(TDocPos position) const;
    /// Analyses the text to its end; otherwise that happens as far as it is shown.
    void CompleteAnalysis() const { Send(SCI_COLOURISE, Send(SCI_GETENDSTYLED), -1); }

    std::function<void(TSQLFormatOptions&)> OnReadFormatterParams;

    // Links and marked words (sql_memo_links.cpp).

    /// With the normalised name and its place.
    Event<const QString&, TDocPos> OnLink;
    /// False keeps a name from becoming a link.
    std::function<bool(const TSyntToken&)> OnBeforeLink;
    /// Before the visible words are marked.
    Event<> OnAnalysis;
    /// Answers the alias, variable or misprint mark of a visible word.
    std::function<std::optional<memo::Mark>(const TSyntToken&)> OnCheckWord;
    /// Empty when the token there is no link.
    QString LinkAt(TDocPos position) const;
    /// Marks the visible words now; this follows every change and scroll by itself.
    void UpdateMarks();

    /// For what is dragged in, text aside: whether it is wanted, and the drop with the caret at its place.
    std::function<bool(const QDropEvent&)> OnDragOver;
    Event<const QDropEvent&> OnDragDrop;

    // The error line and the debugger (sql_memo_lines.cpp). A line is -1 for none.

    /// The line follows edits; any edit hides its highlight, and setting a line shows it.
    int ErrorLine() const { return m_errorLine; }
    void SetErrorLine(int line);
    void ClearErrorLine() { SetErrorLine(-1); }
    /// Also moves the caret there.
    void MarkErrorLine(int line, int column);
    bool ErrorLineShown() const { return m_errorLineShown && m_errorLine >= 0; }
    void SetErrorLineShown(bool value);
    int ExecutionLine() const { return m_executionLine; }
    void SetExecutionLine(int line);
    void ShowExecutionLine(int line, int column);

    bool DebugMode() const { return m_debugMode; }
    void SetDebugMode(bool value);
    /// These may refuse by clearing the flag.
    Event<TBreakpoint&, bool&> OnSetBreakpoint;
    Event<TBreakpoint&, bool&> OnDeleteBreakpoint;
    Event<TBreakpoint&> OnSetBreakpointStyle;
    const TBreakpoints& Breakpoints() const { return m_breakpoints; }
    /// The one that the line has, or a new one; null outside debug mode.
    TBreakpoint* AddBreakpoint(int line, BreakpointState state);
    TBreakpoint* GetBreakpoint(int line) const;
    void ClearBreakpoints();
    void ToggleBreakpoint(int line);
    void ToggleBreakpointEnabled(int line);
    /// Shows what was changed in the breakpoints directly.
    void ShowBreakpoints();

    bool IsCommandAvailable(EditorCommand command) const override;

protected:
    void ExecuteCommand(EditorCommand command, const QVariant& data) override;
    bool ClaimsKey(const QKeyEvent& event) const override;
    bool HandleKey(QKeyEvent& event) override;
    void FollowChange(const TTextChange& change) override;
    void ChangesDone(const std::vector<TTextChange>& changes) override;
    void CaretMoved() override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// What the marks were made for: the revision, and the first and last visible line.
    using TMarkedView = std::tuple<quint64, int, int>;

    void StyleUpTo(TDocPos position);
    TLexState StateBefore(int line) const;
    void FormatSql();
    QString LinkNameOf(const QList<TSyntToken>& tokens, qsizetype index) const;
    TMarkedView CurrentView() const;
    void MarkLine(int line);
    void InvalidateMarks();
    void SetHotLink(TDocPos position);
    TDocPos LinkPosAtCaret() const;
    TDocPos CharPosAtPoint(QPoint point) const;
    bool WantsDrop(const QDropEvent& event) const;
    void ShowLineMarks();
    QString GutterHint(QPoint point) const;

    Handle<TSQLUniSyn> m_analyzer;
    TBreakpoints m_breakpoints;
    QTimer m_markTimer;
    TMarkedView m_markedView;
    TSyntToken m_hotLink;
    int m_errorLine = -1;
    bool m_errorLineShown = false;
    int m_executionLine = -1;
    bool m_debugMode = false;
    bool m_styling = false;
};

} // namespace quillon
