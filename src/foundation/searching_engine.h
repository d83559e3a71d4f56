#pragma once

#include "foundation/text_search.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <span>

namespace quillon {

/// An editor as the search engine sees it. Positions count the characters of SearchText.
class ISearchableText {
public:
    virtual ~ISearchableText() = default;
    virtual QString SearchText() const = 0;
    /// Without a selection, an empty range at the caret.
    virtual TTextRange SearchSelection() const = 0;
    virtual QString WordAtCaret() const = 0;
    /// Selects a range and scrolls to it.
    virtual void SelectMatch(TTextRange range, bool dropMarker) = 0;
    /// Highlights the results of "Show All", in place of earlier ones.
    virtual void HighlightMatches(std::span<const TTextMatch> matches) = 0;
    /// Replaces ascending ranges, all given in positions before the change, as one step of undo.
    virtual void ReplaceMatches(std::span<const TTextMatch> matches) = 0;
};

/// A tree as the search engine sees it: its loaded nodes from top to bottom.
class ISearchableTree {
public:
    virtual ~ISearchableTree() = default;
    /// Empty for a node that is not to be found, such as a folder.
    virtual QStringList NodeTexts() const = 0;
    /// -1 for none.
    virtual int FocusedNodeIndex() const = 0;
    virtual void FocusNodeAt(int index) = 0;
};

/// The Find, Replace and Find Next commands of one editor or tree, which must outlive it. GUI thread only.
class TSearchingEngine {
public:
    explicit TSearchingEngine(ISearchableText& editor) : m_editor(&editor) {}
    explicit TSearchingEngine(ISearchableTree& tree) : m_tree(&tree) {}

    /// Show the dialog that edits FindOptions() or ReplaceOptions(); true when the user confirms. Without a find dialog
    /// an input box asks for the text.
    std::function<bool()> OnFindDialog;
    std::function<bool()> OnReplaceDialog;

    // Each answers whether something was found, and tells the user when a search found nothing.

    bool Find();
    bool Replace();
    /// Repeats the current search from the caret or the focused node; without one it is Find.
    bool FindNext();
    /// Makes a record the current search and runs it without a dialog.
    bool Search(const TSearchInfo& info, bool replace = false);

    bool HasSearch() const { return m_info.has_value(); }

    /// For a single text; a TTextSearcher serves many.
    static std::optional<TTextRange> FindInText(const QString& text, const TSearchInfo& info, TTextRange range,
                                                bool backward = false);

private:
    void Propose(TSearchInfo& info) const;
    bool Run(bool fromCursor);
    bool SearchTree(const TTextSearcher& searcher, bool fromCursor);
    bool SearchEditor(const TTextSearcher& searcher, bool fromCursor);
    TTextRange RangeToSearch(const QString& text, bool fromCursor) const;
    void ReplaceMatches(std::vector<TTextMatch> matches);
    void Apply(std::span<const TTextMatch> matches);

    ISearchableText* m_editor = nullptr;
    ISearchableTree* m_tree = nullptr;
    std::optional<TSearchInfo> m_info;
    bool m_replacing = false;
    /// The selection that a search in the selected text started with.
    std::optional<TTextRange> m_scope;
    /// The last match, when it was empty: the next search must not stop there again.
    std::optional<qsizetype> m_emptyMatchAt;
};

} // namespace quillon
