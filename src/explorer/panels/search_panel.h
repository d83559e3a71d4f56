#pragma once

#include "explorer/explorer_part.h"

namespace quillon {

class TBar;
struct TCellStyle;

/// The bar that moves the focus through the loaded nodes whose caption contains a text, typed there or in the tree.
class TSearchPanel : public TExplorerPart {
public:
    enum class Direction { Backward, FromFocus, Forward };

    explicit TSearchPanel(TfmBaseDBExplorer& explorer);

    TBar* const Bar;
    QLineEdit* const beSearch;

    void SetSearchText(const QString& text);
    /// Focuses the next match, wrapping at the ends; null when there is none.
    TTreeNode* SearchTree(Direction direction);
    /// Takes a key that was pressed in the tree; false for one that is no part of a text.
    bool TypeAhead(const QKeyEvent& event);

private:
    bool Matches(const TTreeNode& node, Qt::CaseSensitivity rule) const;
    void DrawSearchHighlight(const TTreeNode& node, TCellStyle& style) const;

    COMMAND(bbSearchPrev, "Prev", "go-up");
    COMMAND(bbSearchNext, "Next", "go-down");
    COMMAND(bbSearchByCategory, "Search By Category", "view-filter", {}, {}, true);
    QString SearchText;
    bool m_movesFocus = false;
    /// The focused node is the match that the search moved to, and shows the text. When the user focuses another
    /// node, the text stays for Next and Prev, and typing in the tree starts a new one.
    bool m_shown = false;
};

} // namespace quillon
