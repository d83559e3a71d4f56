/*
 * Supplies the defaults that have to be worked out in code and finds the SQL*Plus program in an
 * Oracle home.
 */
#include "settings/tool_options.h"

#include "foundation/file_names.h"
#include "foundation/program_info.h"

#include <QFileInfo>

namespace quillon {

TOraSQLMonitorOptions::TOraSQLMonitorOptions()
{
    using enum TSQLMonitorOperation;
    // Replaces the wider default of TSQLMonitorOptions, leaving out create, drop, dialect and
    // show.
    SQLMonitorOperations.SetDefault({sqlmConnect, sqlmDisconnect, sqlmBegin, sqlmCommit, sqlmRollback, sqlmExecute});
}

QString TBaseProjectOptions::DefaultProjectDir()
{
    return GetDocumentsFolder() + ReplaceFileNameCharsWithUnderscores(ProductTitle) + "/Projects/";
}

QString TOraToolOptions::GetSQLPlusConsolePath(const QString& oracleHome)
{
    // An instant client has its programs directly in the home.
    for (const char* program : {"bin/sqlplus", "sqlplus"}) {
        const QString path = ConcatPath(oracleHome, program);
        // Once bin/sqlplus is stored the path is no longer empty, so the second candidate cannot
        // replace it.
        if (SQLPlusConsolePath->isEmpty() && !oracleHome.isEmpty() && QFileInfo(path).isFile())
            SQLPlusConsolePath = path;
    }
    return SQLPlusConsolePath;
}

} // namespace quillon
