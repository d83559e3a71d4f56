#include "sqleditor/script/statement_tree.h"

#include "foundation/format.h"
#include "foundation/kinds.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

namespace quillon {
namespace {

using TNames = std::map<QString, TStatementList>;

/// After the groups of the statement kinds.
constexpr int CommandGroup = 40;
/// Also where the statements that end or mark a transaction go: they name no object, and least of all a table.
constexpr int OtherGroup = 38;

struct TGroupCaption {
    int Group;
    const char* Caption;
};

/// The groups whose object kind has no caption of its own, or one that does not tell what they hold.
constexpr TGroupCaption GroupCaptions[] = {
    {37, "Anonymous blocks"},
    {OtherGroup, "Other statements"},
    {39, "Unknown statements"},
    {CommandGroup, "Commands"},
};

int GroupOf(const TBaseStatement& statement)
{
    using enum StatementKind;
    if (statement.IsCommand())
        return CommandGroup;
    const StatementKind kind = statement.Kind;
    return kind == Commit || kind == Rollback || kind == Savepoint || kind == SetTransaction ? OtherGroup
                                                                                             : GetStatementGroup(kind);
}

QString GroupCaption(int group, const TStatementList& statements)
{
    const auto found = std::ranges::find(GroupCaptions, group, &TGroupCaption::Group);
    if (found != std::end(GroupCaptions))
        return Tr(found->Caption);
    const QString caption = GetKindCaption(GetStatementInfo(statements.front()->Kind).Object);
    return caption.isEmpty() ? Tr("Other statements") : caption;
}

ObjectKind KindOf(const TStatementList& statements)
{
    return GetStatementInfo(statements.front()->Kind).Object;
}

/// The statements of a name, or for those without one, what they are.
QString NameCaption(const QString& name, const TStatementList& statements)
{
    if (!name.isEmpty())
        return name;
    QStringList captions;
    for (const TStatementPtr& statement : statements) {
        const QString caption = statement->IsCommand()   ? Tr("Command")
                                : statement->IsUnknown() ? GetStatementCaption(statement->Kind, {})
                                                         : StatementCaption(*statement);
        if (!captions.contains(caption))
            captions += caption;
    }
    return captions.join(", ");
}

} // namespace

QString StatementCaption(const TBaseStatement& statement)
{
    if (!statement.IsUnknown() && !statement.IsCommand())
        return GetStatementCaption(statement.Kind, statement.ObjectName);
    constexpr qsizetype Longest = 40;
    const QString line = FirstLine(statement.TextView()).simplified();
    return line.size() > Longest ? line.first(Longest) + u'…' : line;
}

TOraStatementsTree::TOraStatementsTree(const TStatementList& statements)
{
    for (const TStatementPtr& statement : statements)
        Groups[GroupOf(*statement)][statement->ObjectName].push_back(statement);
    // The statements of a name follow the order of their kinds, and the script's where the kinds are the same.
    for (auto& [group, names] : Groups)
        for (auto& [name, listed] : names)
            std::ranges::stable_sort(listed, {}, [](const TStatementPtr& statement) { return statement->Kind; });
}

void TOraStatementsTree::Show(std::shared_ptr<const TOraStatementsTree> tree, TTreeList& list)
{
    const TUpdateLock lock(list);
    list.Clear();
    for (const auto& [group, names] : tree->Groups) {
        const TStatementList& first = names.begin()->second;
        list.Add({GroupCaption(group, first)}, KindOf(first), &names)->SetHasChildren(true);
    }
    // Groups and names are followed by the number of their entries.
    list.OnGetCellStyle = [](const TTreeNode& node, int, TCellStyle& style) {
        style.Bold = node.Level() == 0;
        const auto* names = node.DataAs<const TNames*>();
        const auto* statements = node.DataAs<const TStatementList*>();
        if (names || statements) {
            style.Suffix = Format("(%d)", names ? (*names)->size() : (*statements)->size());
            style.SuffixColor = Qt::blue;
        }
    };
    // The handler keeps the tree alive for the nodes that point into it.
    list.OnExpanding = [tree](TTreeNode& node) {
        if (node.Count() > 0)
            return true;
        if (const auto* names = node.DataAs<const TNames*>()) {
            for (const auto& [name, statements] : **names)
                node.Add({NameCaption(name, statements)}, KindOf(statements), &statements)->SetHasChildren(true);
        } else if (const auto* statements = node.DataAs<const TStatementList*>()) {
            for (const TStatementPtr& statement : **statements)
                node.Add({StatementCaption(*statement)}, ObjectKind::SqlScript, statement);
        }
        return true;
    };
}

qsizetype TOraStatementsTree::Count() const
{
    qsizetype count = 0;
    for (const auto& [group, names] : Groups)
        for (const auto& [name, statements] : names)
            count += std::ssize(statements);
    return count;
}

} // namespace quillon
