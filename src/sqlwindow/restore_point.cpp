/*
 * Lets the user record a named restore point, either as Oracle's own or as a row in a table in the
 * user's schema. ShowDialog reads the current SCN first and opens the form only if it got one.
 * Whenever the store changes, StoreChanged makes sure that it can be used and proposes the next
 * free name. OK then writes through a separate session.
 */
#include "sqlwindow/restore_point.h"

#include "controls/icons.h"
#include "metadata/core/names.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "oracle/errors.h"
#include "oracle/query.h"
#include "server/explorer_interface.h"
#include "server/prompts.h"

#include <QRegularExpression>

namespace quillon {
namespace {

constexpr int LastVersionWithoutFlashback = 81700;
const QString OwnTable = QStringLiteral("KESH_QUILLON_RESTORE_POINT");
const QString NamePrefix = QStringLiteral("RESTOREPOINT");

// The names are compared exactly as the dictionary holds them, so unquoted identifiers must be
// passed in upper case. Objects that the user may not see count as missing.
bool ObjectExists(TOraDatabase& database, const QString& owner, const QString& name, const QString& type)
{
    TOracleQuery query(
        database.GetSession(),
        "SELECT 1 FROM SYS.ALL_OBJECTS WHERE OWNER = :OWNER AND OBJECT_NAME = :NAME AND OBJECT_TYPE = :KIND");
    return !query.Bind("OWNER", owner).Bind("NAME", name).Bind("KIND", type).Execute().Eof();
}

QString NameForSql(const QString& typed)
{
    static const QRegularExpression identifier(R"(\A(?:[A-Za-z][\w$#]*|"[^"]+")\z)");
    // The name becomes part of a DDL statement, which takes no bind variables. "before_load", or a
    // name already in double quotes, passes as typed; "before load" contains a space and gets
    // quoted.
    return identifier.match(typed).hasMatch() ? typed : QuoteQualifiedName(typed);
}

} // namespace

bool TfmAddRestorePoint::CanAddRestorePoint(TOraDatabase* database)
{
    return database && database->IsConnected() && database->ServerVersion > LastVersionWithoutFlashback
           && ObjectExists(*database, "SYS", "DBMS_FLASHBACK", "PACKAGE");
}

// Returns -1 when no SCN is available. A failed query is also reported to the user, with a hint at
// missing permissions for normal logons; a null result is not.
qint64 TfmAddRestorePoint::GetCurrentSCN(TOraDatabase& database)
{
    try {
        const TValue scn =
            database.GetSession().SelectValue("select dbms_flashback.get_system_change_number cscn from dual");
        return scn.IsNull() ? -1 : scn.ToInteger();
    } catch (const EOracleError& error) {
        ShowErrorBox(database.GetSession().Logon.ConnectAs != TConnectAsOption::caNormal
                         ? GetLocalizedText("sServFlashbackAvailError", "Flashback is not available on this database.")
                         : GetLocalizedText("sServFlashbackPermAvailError",
                                            "Flashback is not available on this database. Probably you don't have "
                                            "sufficient permissions. Please, contact your administrator."),
                     MessageOf(error));
        return -1;
    }
}

void TfmAddRestorePoint::ShowDialog(TOraDatabase& database)
{
    if (const qint64 scn = GetCurrentSCN(database); scn >= 0)
        RunDialog<TfmAddRestorePoint>(database, scn);
}

TfmAddRestorePoint::TfmAddRestorePoint(TOraDatabase& database, qint64 scn) : m_database(database)
{
    SetCaption("Add restore point");
    setWindowIcon(Icon("flag"));
    SetDefaultSize(360, 0);
    Lay(this, Column{Form{{"Date", deTimestampToFlashback}, {"SCN", edSCN}, {"Name", edName}},
                     Group{"Store in", Column{rbBuiltInTable, rbKeshRestorePointTable}}, Stretch{}, frmOkCancel});
    frmOkCancel->buHelp->hide();
    edSCN->setText(QString::number(scn));
    deTimestampToFlashback->SetValue(QDateTime::currentDateTime());
    // Oracle's own restore points are offered from Oracle 10g on; on older servers the table is
    // preselected instead.
    rbBuiltInTable->setEnabled(database.ServerVersion >= Oracle10g);
    (rbBuiltInTable->isEnabled() ? rbBuiltInTable : rbKeshRestorePointTable)->setChecked(true);
    // Connected after the initial choice, so that the constructor runs no queries; FormShow makes
    // the first call. Watching one of the two buttons is enough, since choosing either one toggles
    // it.
    WhenChanged(rbKeshRestorePointTable, [this] { StoreChanged(); });
    WhenClicked(frmOkCancel->buOK, [this] { AddRestorePoint(); });
}

void TfmAddRestorePoint::FormShow()
{
    TBaseForm::FormShow();
    RunReportingErrors([this] { StoreChanged(); });
}

void TfmAddRestorePoint::StoreChanged()
{
    // This name stays in the edit if the table check or the search for a free name fails.
    edName->setText(NamePrefix + '1');
    if (!rbKeshRestorePointTable->isChecked() || EnsureOwnTable())
        edName->setText(NextFreeName());
    else if (rbBuiltInTable->isEnabled())
        rbBuiltInTable->setChecked(true);
    else
        frmOkCancel->buOK->setEnabled(false);
}

bool TfmAddRestorePoint::EnsureOwnTable()
{
    if (ObjectExists(m_database, m_database.GetCurrentUserName(), OwnTable, "TABLE"))
        return true;
    if (!ConfirmYesNo(GetLocalizedText("sCreateKeshStoreTable",
                                       "The KESH_QUILLON_RESTORE_POINT table does not exist.\r\nCreate the table?")))
        return false;
    m_database.ExecSQL("CREATE TABLE KESH_QUILLON_RESTORE_POINT (\r\nSCN NUMBER,\r\n\"TIME\" TIMESTAMP,\r\n"
                       "\"NAME\" VARCHAR2(128),\r\nPRIMARY KEY (\"TIME\")\r\nUSING INDEX ENABLE NOVALIDATE)");
    // Makes the explorer show the new table.
    Explorer().RefreshObjectKind(CollectionKind::Tables, m_database);
    return true;
}

QString TfmAddRestorePoint::NextFreeName() const
{
    const QString store = rbKeshRestorePointTable->isChecked() ? OwnTable : "v$restore_point";
    TOracleQuery query(m_database.GetSession(), "select name from " + store + " where name like 'RESTOREPOINT%'");
    qint64 highest = 0;
    for (query.Execute(); !query.Eof(); query.Next()) {
        bool isNumber = false;
        const qint64 number = query.Field(0).ToString().remove(NamePrefix).toInt(&isNumber);
        // Takes the highest number in use plus one: RESTOREPOINT1, RESTOREPOINT7 and
        // RESTOREPOINT_OLD count as 1, 7 and 1, which gives RESTOREPOINT8. With no such names the
        // result is RESTOREPOINT1.
        highest = std::max(highest, isNumber ? number : 1);
    }
    return NamePrefix + QString::number(highest + 1);
}

void TfmAddRestorePoint::AddRestorePoint()
{
    const QString name = edName->text().trimmed();
    if (name.isEmpty())
        RaiseInvalidInputError(LabelOf(edName)->text());
    // Either way commits, and the database's own session may hold the user's transaction.
    TOracleSession session(m_database.GetSession().Logon);
    session.LogOn();
    if (!rbKeshRestorePointTable->isChecked()) {
        // Only the name is sent, as the server records the SCN and the time by itself.
        session.Execute(Format("create restore point %s", NameForSql(name)));
        return;
    }
    // The row stores the SCN and the date from the form, which were filled in when it opened.
    // "TIME" is the primary key, so a second row with the same timestamp is rejected.
    TOracleQuery(session, R"(insert into KESH_QUILLON_RESTORE_POINT(SCN, "TIME", "NAME") values(:Scn, :TmStmp, :Name))")
        .Bind("Scn", edSCN->text())
        .Bind("TmStmp", OracleType::Timestamp, deTimestampToFlashback->Value())
        .Bind("Name", name)
        .Execute();
    // Unlike the DDL above, the insert does not commit by itself.
    session.Commit();
}

} // namespace quillon
