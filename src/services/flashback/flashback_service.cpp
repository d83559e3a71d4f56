/*
 * Builds the SQL that takes an Oracle table back to an earlier state and runs it for the service.
 * The free functions check names and SCNs and return statement text without touching a database.
 * The service's Execute chooses between undoing a drop, a native flashback and refilling the table
 * from a past query. Each of these sends its statements through Run, which records them and binds
 * the time where the text asks for it.
 */
#include "services/flashback/flashback_service.h"

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "oracle/query.h"

#include <QRegularExpression>

namespace quillon {
namespace {

// The outer group keeps the alternatives together when the pattern is built into a longer one.
// EMP$1 and "My table" match; 1EMP and an empty "" do not.
const QString Identifier = QStringLiteral(R"((?:[A-Za-z][A-Za-z0-9_$#]*|"[^"\r\n]+"))");

// The whole text has to match, so EMP X fails although it begins with a valid name.
bool Matches(const QString& pattern, const QString& text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

} // namespace

void CheckSingleIdentifier(const QString& text, const QString& what)
{
    if (!Matches(Identifier, text))
        throw EError(FormatLocalizedText("sNotAnIdentifier", "%s must be one name, plain or in double quotes.", what));
}

// The schema is optional: EMP and SCOTT.EMP pass, A.B.C does not.
void CheckQualifiedName(const QString& text, const QString& what)
{
    if (!Matches(Identifier + "(?:\\." + Identifier + ")?", text))
        throw EError(FormatLocalizedText("sNotAQualifiedName", "%s must be a table's name, with its schema.", what));
}

// Accepts digits alone, so an empty text, a sign or a blank is refused. The number's size is not
// checked.
void CheckScn(const QString& text)
{
    if (!Matches("[0-9]+", text))
        throw EError(FormatLocalizedText("sNotAnScn", "The SCN \"%s\" is not a whole number.", text));
}

QString BeforeDropStatement(const QString& table, const QString& renameTo)
{
    CheckQualifiedName(table, GetLocalizedText("sTheRecycleBinTable", "The table of the recycle bin"));
    QString statement = Format("FLASHBACK TABLE %s TO BEFORE DROP", table);
    if (!renameTo.isEmpty()) {
        CheckSingleIdentifier(renameTo, GetLocalizedText("sRenameTo", "The new name"));
        statement += "\r\n" + Format(" RENAME TO %s", renameTo);
    }
    return statement;
}

QString ScnFlashbackStatement(const QString& table, const QString& scn)
{
    CheckScn(scn);
    return Format("FLASHBACK TABLE %s TO SCN %s", table, scn);
}

// Parts that are zero are left out: 1 day, 0 hours, 30 minutes gives SYSTIMESTAMP - INTERVAL '1'
// DAY - INTERVAL '30' MINUTE. With three zeros SYSTIMESTAMP remains.
QString RelativeTimeExpression(int days, int hours, int minutes)
{
    QStringList parts{"SYSTIMESTAMP"};
    if (days != 0)
        parts << Format("- INTERVAL '%s' DAY", QString::number(days));
    if (hours != 0)
        parts << Format("- INTERVAL '%s' HOUR", QString::number(hours));
    if (minutes != 0)
        parts << Format("- INTERVAL '%s' MINUTE", QString::number(minutes));
    return parts.join(u' ');
}

int FlashbackLevel(int serverVersion, bool flashbackPackage, bool scnTimeTable, bool conversionFunctions)
{
    // Tested first, so for later servers the three flags do not matter. Below that, conversion
    // functions outrank the SCN time table, and both count only with the package and a version
    // from 90000 up.
    if (serverVersion > Oracle10gR2)
        return 3;
    if (serverVersion <= 89999 || !flashbackPackage)
        return 0;
    if (conversionFunctions)
        return 2;
    return scnTimeTable ? 1 : 0;
}

QString FlashbackPreviewQuery(const QString& table, const TFlashbackChoice& choice)
{
    // The placeholder must keep the name VarTime, under which Run binds the value.
    if (choice.UsesBoundTime())
        return Format("select * from %s AS OF TIMESTAMP (:VarTime)", table);
    if (choice.Point == FlashbackPoint::Timestamp)
        return Format("select * from %s AS OF TIMESTAMP (%s)", table,
                      RelativeTimeExpression(choice.Days, choice.Hours, choice.Minutes));
    CheckScn(choice.Scn);
    return Format("select * from %s AS OF SCN (%s)", table, choice.Scn);
}

QString FlashbackTableStatement(const QString& table, const TFlashbackChoice& choice)
{
    if (choice.Point != FlashbackPoint::Timestamp)
        return ScnFlashbackStatement(table, choice.Scn);
    if (choice.UsesBoundTime())
        return Format("FLASHBACK TABLE %s TO TIMESTAMP :VarTime", table);
    return Format("FLASHBACK TABLE %s TO TIMESTAMP %s", table,
                  RelativeTimeExpression(choice.Days, choice.Hours, choice.Minutes));
}

QStringList ReinsertStatements(const QString& table, const QString& asOfQuery, const QStringList& triggers)
{
    QStringList statements;
    for (const QString& trigger : triggers)
        statements << "ALTER TRIGGER " + trigger + " DISABLE";
    // Two triggers give seven statements: two disable, then delete, insert and commit, then two
    // enable. ALTER TRIGGER commits in Oracle, so none may stand between the delete and the
    // commit, or the emptied table could become permanent.
    statements << Format("DELETE FROM %s", table) << Format("INSERT INTO %s %s", table, asOfQuery) << "COMMIT";
    for (const QString& trigger : triggers)
        statements << "ALTER TRIGGER " + trigger + " ENABLE";
    return statements;
}

void TOraFlashbackService::Run(const QString& sql)
{
    // Recorded before execution, so a failing statement is in the list too.
    Sent << sql;
    std::unique_ptr<TOracleQuery> query = Database->CreateQuery();
    query->SetSQL(sql);
    // Binding a name that the statement does not contain is an error, and most statements of a
    // refill have no placeholder.
    if (FlashbackTime.isValid() && sql.contains(":VarTime", Qt::CaseInsensitive))
        query->Bind("VarTime", OracleType::Timestamp, FlashbackTime);
    query->Execute();
}

void TOraFlashbackService::Execute()
{
    if (!Database)
        throw EError(GetLocalizedText("sNoDatabaseToRun", "There is no database to run on."));
    try {
        if (BeforeDrop)
            Run(BeforeDropStatement(TableName, RenameTo));
        else if (ServerVersion > Oracle10g)
            Run(FlashbackStatement + (EnableTriggers ? " ENABLE TRIGGERS" : ""));
        else
            Reinsert();
    } catch (const EAbort&) {
        // Caught ahead of EError so that an abort reaches the caller instead of the log; other
        // errors are logged and Execute returns normally.
        throw;
    } catch (const EError& error) {
        Log(MessageOf(error), ErrorMessage);
    }
}

void TOraFlashbackService::Reinsert()
{
    // If triggers are to stay enabled, the list is empty and no ALTER statement is sent.
    const QStringList triggers = EnableTriggers ? QStringList() : Triggers;
    const QStringList statements = ReinsertStatements(TableName, AsOfQuery, triggers);
    // The disabling statements come first, so done, compared with this count, tells how many
    // triggers are already off.
    const qsizetype disabling = triggers.size();
    qsizetype done = 0;
    try {
        for (; done < statements.size(); ++done)
            Run(statements[done]);
    } catch (...) {
        // The rows as they were, and the triggers on again, before the error is told.
        Database->GetSession().Rollback();
        // With three triggers, a failure at the second leaves done at 1 and one is enabled again;
        // a failure at the insert leaves 4, limited to 3.
        for (qsizetype i = 0; i < std::min(done, disabling); ++i) {
            try {
                Run("ALTER TRIGGER " + triggers[i] + " ENABLE");
            } catch (const EError& error) {
                // Logged rather than thrown, so the remaining triggers still get their turn and
                // the first error is the one passed on.
                Log(MessageOf(error), ErrorMessage);
            }
        }
        throw;
    }
}

} // namespace quillon
