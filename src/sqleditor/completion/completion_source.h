#pragma once

#include "sqleditor/completion/completion_item.h"
#include "sqleditor/memo/sql_memo.h"

namespace quillon {

class TOraDatabase;

/// Names as the dictionary has them.
struct TTableAlias {
    QString Alias;
    QString Schema;
    QString Table;

    bool operator==(const TTableAlias&) const = default;
};
QList<TTableAlias> GetStatementAliases(const QList<TSyntToken>& statement);

/// The normalised parts of the dotted name that ends before the place.
QStringList QualifiedNameBefore(const TSQLUniMemo& memo, TDocPos position);
/// Where the word that is being typed begins, with its opening quote.
TDocPos CompletedWordStart(const TSQLUniMemo& memo);

struct TCompletionArgument {
    QString Name;
    QString Type;
};

/// Finds what can be typed at the caret of an editor. It may ask the server; without a connected database it knows
/// only the words of SQL.
class TCompletionSource {
public:
    TCompletionSource(const TSQLUniMemo& memo, TOraDatabase* database, const TEditorProperties& properties);

    /// The members of what stands before a dot, or else all names; sorted as the options say.
    TCompletionItems ItemsAtCaret(const TCompletionItems& extraNames = {}) const;
    TCompletionItems NamesOfKind(ObjectKind kind) const;
    /// The arguments of each form of a stored routine.
    QList<QList<TCompletionArgument>> FindOverloads(const QStringList& name) const;
    /// One line for each form; none when there is no such routine.
    QStringList GetRoutineParameters(const QStringList& name) const;

private:
    struct TOwnedName {
        QString Owner;
        QString Name;
    };

    TCompletionItems GeneralItems(const TCompletionItems& extraNames) const;
    /// The names of the objects and the words of SQL, without the statement's aliases.
    TCompletionItems SortedGeneralNames() const;
    /// The kinds whose names are listed.
    QList<ObjectKind> ObjectKinds() const;
    TCompletionItems MembersOf(QStringList qualifier) const;
    TCompletionItems Columns(const TOwnedName& table) const;
    TCompletionItems PackageMembers(const TOwnedName& package) const;
    void AddNamesOfKind(TCompletionItems& items, ObjectKind kind, bool load, const QString& owner = {}) const;
    void AddObjectNames(TCompletionItems& items, const QString& owner = {}) const;
    /// Follows synonyms. Without an owner the name is the user's own.
    TOwnedName Resolve(TOwnedName name) const;
    void Sort(TCompletionItems& items) const;

    const TSQLUniMemo& m_memo;
    TOraDatabase* m_database;
    const TEditorProperties& m_properties;
};

} // namespace quillon
