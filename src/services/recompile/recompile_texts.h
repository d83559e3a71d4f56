#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// What the recompile tool sends, without widgets. The dictionary prefix is "DBA" or "ALL".

/// One item of the object type selector: its caption and the dictionary's type word; the first is "(All)".
struct TRecompileType {
    const char* Caption;
    const char* Word;
};
const std::vector<TRecompileType>& RecompileTypes();

/// The condition on OWNER: "= 'SCOTT'", or " like '%'" for all schemas (an empty name).
QString RecompileOwnerCondition(const QString& schema);
/// The condition on OBJECT_TYPE for an item of RecompileTypes().
QString RecompileTypeCondition(int typeIndex);

QString FindInvalidObjectsSQL(const QString& prefix, const QString& owner, const QString& type);

/// The work table into which the server block logs each object.
extern const QString WorkTableName;
QString CreateWorkTableSQL();
/// The block that compiles the invalid objects in the order of their creation, and commits the outcome of each.
QString RecompileServerBlock(const QString& prefix, const QString& owner, const QString& type);

/// ALTER ... COMPILE for one object, with DEBUG and SPECIFICATION or BODY where they belong; names from the dictionary
/// are quoted where they need it.
QString CompileStatement(const QString& typeWord, const QString& owner, const QString& name, bool withDebug);
/// The status and error lines of an object: STATUS, TEXT.
QString ObjectErrorsSQL(const QString& prefix, const QString& owner, const QString& name, const QString& typeWord);

} // namespace quillon
