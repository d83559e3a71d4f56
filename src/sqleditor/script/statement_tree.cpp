#include "sqleditor/script/statement_tree.h"

#include "foundation/format.h"
#include "foundation/kinds.h"

namespace quillon {
namespace {

using TNames = std::map<QString, TStatementList>;

ObjectKind KindOf(const TStatementList& statements)
{
    return GetStatementInfo(statements.front()->Kind).Object;
}

QString WithCount(const QString& caption, size_t count)
{
    return Format("%s (%d)", caption, count).trimmed();
}

} // namespace

TOraStatementsTree::TOraStatementsTree(const TStatementList& statements)
{
    for (const TStatementPtr& statement : statements)
        Groups[GetStatementGroup(statement->Kind)][statement->ObjectName].push_back(statement);
}

void TOraStatementsTree::Show(std::shared_ptr<const TOraStatementsTree> tree, TTreeList& list)
{
    const TUpdateLock lock(list);
    list.Clear();
    for (const auto& [group, names] : tree->Groups) {
        const ObjectKind kind = KindOf(names.begin()->second);
        list.Add({WithCount(GetKindCaption(kind), names.size())}, kind, &names)->SetHasChildren(true);
    }
    // The handler keeps the tree alive for the nodes that point into it.
    list.OnExpanding = [tree](TTreeNode& node) {
        if (node.Count() > 0)
            return true;
        if (const auto* names = node.DataAs<const TNames*>()) {
            for (const auto& [name, statements] : **names)
                node.Add({WithCount(name, statements.size())}, KindOf(statements), &statements)->SetHasChildren(true);
        } else if (const auto* statements = node.DataAs<const TStatementList*>()) {
            for (const TStatementPtr& statement : **statements)
                node.Add({GetStatementCaption(statement->Kind, statement->ObjectName)}, ObjectKind::SqlScript,
                         statement);
        }
        return true;
    };
}

} // namespace quillon
