#pragma once

#include "controls/tree/tree_list.h"
#include "sqltext/script/statement.h"

#include <map>

namespace quillon {

/// What a statement does, with the name of its object; one of no known kind is shown by the start of its text.
QString StatementCaption(const TBaseStatement& statement);

/// The statements of a script by group and by the name of their object. It can be built on any thread.
struct TOraStatementsTree {
    explicit TOraStatementsTree(const TStatementList& statements);

    /// Shows the groups. Their contents are added when they are opened; a statement's node holds its TStatementPtr.
    static void Show(std::shared_ptr<const TOraStatementsTree> tree, TTreeList& list);
    qsizetype Count() const;

    std::map<int, std::map<QString, TStatementList>> Groups;
};

} // namespace quillon
