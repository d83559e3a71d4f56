#pragma once

#include "sqleditor/completion/completion_item.h"
#include "sqleditor/memo/sql_memo.h"

#include <QTimer>

class QLabel;

namespace quillon {

class TAutoCompletePopup;

/// The helpers that open while the user types in an editor: the completion list, keyboard templates, the parameter
/// hint and the character table. What they list comes from the handlers.
class TCodeInsight : public QObject {
public:
    TCodeInsight(TSQLUniMemo& memo, TEditorProperties& properties);

    /// The names of a kind or, for None, what fits at the caret.
    std::function<TCompletionItems(ObjectKind kind)> OnGetItems;
    /// For the parts of a routine's name, one line for each of its forms.
    std::function<QStringList(const QStringList& name)> OnGetParams;
    std::function<QString()> OnGetAuthor;
    Event<> OnShow;
    Event<> OnClose;

    void SetProperties(TEditorProperties& properties);
    void ShowCompletion(ObjectKind kind = ObjectKind::None);
    /// Expands the template whose name stands before the caret, or else lists them.
    void ShowTemplates();
    void ShowParameters();
    void ShowCharacters();
    void ClosePopups();

    /// The entries of the open list; none while it is closed.
    QStringList ListedTexts() const;
    /// Rich text with the current parameter in bold; empty while it is closed.
    QString ParameterHint() const;
    /// The list will open when the delay is over.
    bool IsCompletionPending() const { return m_delay.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The bracket that is open at the caret, and the commas since.
    struct TOpenCall {
        TDocPos Bracket = -1;
        int Argument = 0;
    };

    void CommandStarts(EditorCommand command);
    void TextChanged(const TTextChange& change);
    void CaretMoved();
    bool ExpandTemplateBefore(TDocPos wordEnd, TDocPos end);
    void OpenList(TCompletionItems items);
    void CloseList();
    bool IsListOpen() const;
    bool FilterList();
    bool WantsKey(const QKeyEvent& event) const;
    bool HandleKey(const QKeyEvent& event);
    void Accept(bool byBracket);
    QString PrepareCompletionText(const TCompletionItem& item, bool quoted) const;
    TOpenCall FindOpenCall() const;
    void UpdateParameters();
    void CloseParameters();
    QRect ScreenAreaOf(TDocPos position) const;

    TSQLUniMemo& m_memo;
    TEditorProperties* m_properties;
    TAutoCompletePopup* m_list = nullptr;
    QLabel* m_hint = nullptr;
    QTimer m_delay;
    QStringList m_parameters;
    TDocPos m_hintBracket = -1;
    TDocPos m_wordStart = 0;
    int m_typedCount = 0;
    bool m_armed = true;
    bool m_typing = false;
    bool m_parametersPending = false;
};

} // namespace quillon
