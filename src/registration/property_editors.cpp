#include "registration/property_editors.h"

#include "metadata/database/database.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

TFileNameEdit* MakeLogEdit(TControlHost& host, const QString& name)
{
    const QString filter = "Script files (*.sql)|*.sql|All files (*.*)|*.*";
    auto* edit = MakeControl<TFileNameEdit>(&host, name, FileDialogKind::Save, filter, QString("sql"));
    edit->setPlaceholderText(Tr("Default file"));
    return edit;
}

} // namespace

TPropertyEditors::TPropertyEditors(TControlHost& host, const QString& suffix)
    : cbCharset(MakeControl<QComboBox>(&host, "cbCharset" + suffix, DatabaseFontCharsetNames())),
      chLoginPrompt(MakeControl<QCheckBox>(&host, "chLoginPrompt" + suffix, "Login &prompt before connection",
                                           with::Hint("The password is not stored"))),
      chAutoConnect(MakeControl<QCheckBox>(&host, "chAutoConnect" + suffix, "Autoconnect at &startup")),
      chRefreshOnConnect(
          MakeControl<QCheckBox>(&host, "chRefreshOnConnect" + suffix, "Refresh objects on connection", with::Checked)),
      chMetaLog(MakeControl<QCheckBox>(&host, "chMetaLog" + suffix, "Enable log of &metadata changes")),
      edMetaLog(MakeLogEdit(host, "edMetaLog" + suffix)),
      chUnicodeMetaLog(MakeControl<QCheckBox>(&host, "chUnicodeMetaLog" + suffix, "Is Unicode", with::Checked)),
      chSQLLog(MakeControl<QCheckBox>(&host, "chSQLLog" + suffix, "Enable log of SQL Editor &queries")),
      edSQLLog(MakeLogEdit(host, "edSQLLog" + suffix)),
      chUnicodeEditorLog(MakeControl<QCheckBox>(&host, "chUnicodeEditorLog" + suffix, "Is Unicode", with::Checked))
{
    host.EnableWhen(chUnicodeMetaLog, chMetaLog);
    host.EnableWhen(chUnicodeEditorLog, chSQLLog);
    host.EnableWhen(edMetaLog, [this] { return chMetaLog->isChecked() && !m_several; });
    host.EnableWhen(edSQLLog, [this] { return chSQLLog->isChecked() && !m_several; });
}

TLayoutItem TPropertyEditors::GeneralLayout() const
{
    return Column{Form{{"&Font charset", cbCharset}}, chLoginPrompt, chAutoConnect, chRefreshOnConnect};
}

TLayoutItem TPropertyEditors::LogsLayout() const
{
    return Column{
        chMetaLog,
        Indented{Row{"Log file", edMetaLog, chUnicodeMetaLog}},
        chSQLLog,
        Indented{Row{"Log file", edSQLLog, chUnicodeEditorLog}},
    };
}

QList<QObject*> TPropertyEditors::Controls() const
{
    return {cbCharset, chLoginPrompt,    chAutoConnect, chRefreshOnConnect, chMetaLog,
            edMetaLog, chUnicodeMetaLog, chSQLLog,      edSQLLog,           chUnicodeEditorLog};
}

TBindings TPropertyEditors::BindingsOf(TOraDatabase& database, const QObject* only) const
{
    TBindings bindings;
    const auto bind = [&](QObject* control, TBoundValue value) {
        if (!only || control == only)
            bindings.Bind(control, std::move(value));
    };
    bind(cbCharset, database.DBFontCharSet);
    bind(chLoginPrompt,
         {[&database] { return database.LoginPrompt(); }, [&database](bool on) { database.SetLoginPrompt(on); }});
    bind(chAutoConnect, database.AutoConnect);
    bind(chRefreshOnConnect, database.RefreshOnConnect);
    bind(chMetaLog, database.MetaLog);
    bind(chUnicodeMetaLog, database.MetaLogIsUnicode);
    bind(chSQLLog, database.SQLLog);
    bind(chUnicodeEditorLog, database.SQLLogIsUnicode);
    if (!m_several) {
        bind(edMetaLog, database.MetaLogFile);
        bind(edSQLLog, database.SQLLogFile);
    }
    return bindings;
}

void TPropertyEditors::ShowDatabaseProperties(TOraDatabase& database)
{
    const QScopedValueRollback loading(m_loading, true);
    BindingsOf(database, nullptr).Load();
}

void TPropertyEditors::ApplyDatabaseProperty(TOraDatabase& database, const QObject* editor) const
{
    BindingsOf(database, editor).Store();
}

void TPropertyEditors::SetForSeveral(bool several)
{
    m_several = several;
    if (several) {
        edMetaLog->clear();
        edSQLLog->clear();
    }
}

} // namespace quillon
