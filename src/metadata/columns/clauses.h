#pragma once

// Pieces of DDL that the generators of tables, views and their parts share.

#include "metadata/core/script_generator.h"

namespace quillon {

class TOraFieldsBase;

/// The qualified name of an item in the statements after its CREATE, which may have left a typed name unquoted.
QString StatementName(const TOraCollectionItemBase& item);
/// The same for a column, whose name only the CREATE of its table or view leaves unquoted.
QString ColumnStatementName(const TOraCollectionItemBase& column);

/// One indented line for each entry, with a comma after all but the last.
void WriteList(TOraScriptGeneratorBase& generator, const QStringList& entries);
/// An empty line unless the output is empty, and then a finished script unless that is empty.
void WriteScript(TOraScriptGeneratorBase& generator, const QString& script);

QString CommentStatement(const QString& kindWord, const QString& name, const QString& comment);
QString ColumnCommentStatement(TOraCollectionItemBase& column);
/// The statements of the columns that have a comment.
void WriteColumnComments(TOraScriptGeneratorBase& generator, TOraFieldsBase& fields);
/// Whether the entry at hand is a comment that no CREATE or DROP of the same script covers.
bool IsLoneCommentChange(const TOraScriptGeneratorBase& generator, const TMetaObject& object);

} // namespace quillon
