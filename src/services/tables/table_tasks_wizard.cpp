/*
 * Leads the user from a database through a schema to a list of objects, and leaves the script
 * itself to RunTasks() of the derived wizard. aNextExecute connects the chosen database and calls
 * SetDatabase, which fills the schemas; the schema in turn drives RefreshObjectList. cbDatabases
 * shows what the user has picked, while m_database is what the wizard works on, and the two may
 * differ until Next. m_connectedHere records that the wizard opened a connection itself.
 */
#include "services/tables/table_tasks_wizard.h"

#include "controls/icons.h"
#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/messages.h"
#include "metadata/clusters/cluster.h"
#include "metadata/database/database.h"
#include "metadata/schemas/schema.h"
#include "metadata/tables/table.h"
#include "server/database_lists.h"

namespace quillon {
namespace {

const QString General = QStringLiteral("General");

} // namespace

TfmTableTasksWizard::TfmTableTasksWizard(QWidget* parent) : TfmOraCommonServiceWizard(parent)
{
    laSchema->setBuddy(cbSchema);
    frmTableStatsObjects->SetLeftCaption(Tr("Available"));
    frmTableStatsObjects->SetRightCaption(Tr("Selected"));
    Lay(AddStep(tsAdditionalSettings), Column{Form{{laSchema, cbSchema}}, Grow{frmTableStatsObjects}});
    connect(frmTableStatsObjects, &TExtraDualList::Changed, this, [this] { UpdateButtons(); });
    // Adding the first name to an empty combo box already changes its text, so without the Filling
    // check SetDatabase would load objects while it is still listing schemas.
    connect(cbSchema, &QComboBox::currentTextChanged, this, [this] {
        if (!Filling)
            RefreshObjectList();
    });
    connect(cbDatabases, &QComboBox::currentIndexChanged, this, [this] { UpdateButtons(); });
    // The page's own comment says what to do.
    laReady->hide();
}

void TfmTableTasksWizard::SetTemplateFilter(const QString& filter, const QString& extension)
{
    for (TFileDialogOptions* dialog : {&dlgLoadTemplate, &dlgSaveTemplate}) {
        dialog->Filter = filter;
        dialog->DefaultExtension = extension;
    }
}

void TfmTableTasksWizard::SetDatabase(TOraDatabase* database)
{
    m_database = database;
    OfferDatabases(*cbDatabases, database);
    if (database && database->IsConnected()) {
        const QString current = cbSchema->currentText();
        // The names are read before Filling is set and the combo box is cleared, so an exception
        // here leaves both as they were.
        const QStringList schemas = database->Get<TOraSchemas>().EnsureNamesRefreshed().GetNameList();
        Filling = true;
        cbSchema->clear();
        for (const QString& name : schemas)
            cbSchema->addItem(KindIcon(ObjectKind::Schema), name);
        // A schema that the new list does not have gives -1, which leaves the combo box empty;
        // pcWizardChange then offers the schema of the current user.
        cbSchema->setCurrentIndex(cbSchema->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
        Filling = false;
        if (cbSchema->currentText() != current)
            RefreshObjectList();
    }
    if (database)
        SetWizardDatabase(database);
    UpdateCaption();
}

void TfmTableTasksWizard::RefreshObjectList()
{
    frmTableStatsObjects->BeginUpdate();
    frmTableStatsObjects->Clear();
    const QString owner = cbSchema->currentText();
    // Without a connection or a schema the list stays empty, and CanGoNext then holds the wizard
    // on the object page.
    if (m_database && m_database->IsConnected() && !owner.isEmpty()) {
        const ObjectKind kind = ListedKind();
        const QStringList names = kind == ObjectKind::Cluster
                                      ? m_database->Get<TOraClusters>().EnsureNamesRefreshed().GetNameList(owner)
                                      : m_database->Get<TOraTables>().EnsureNamesRefreshed().GetNameList(owner);
        for (const QString& name : names)
            frmTableStatsObjects->AddAvailableItem(name, kind);
    }
    frmTableStatsObjects->EndUpdate();
    UpdateButtons();
}

bool TfmTableTasksWizard::SelectSchema(const QString& schema)
{
    // Case matters, because quoted Oracle names may differ in nothing else.
    const int index = cbSchema->findText(schema, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    // Setting the index that is already current emits no signal, so the refill is done by hand.
    // For another index the combo's handler does it. Either way the objects chosen before are
    // dropped.
    if (index == cbSchema->currentIndex())
        RefreshObjectList();
    cbSchema->setCurrentIndex(index);
    return true;
}

void TfmTableTasksWizard::PreselectObjects(const QList<TExplorerObject>& objects)
{
    // Next() also connects the database and fills the schemas, which SelectSchema below depends
    // on.
    if (pcWizard->ActivePage() == tsBegin && NextAllowed())
        Next();
    if (objects.isEmpty())
        return;
    const QString schema = objects.first().Owner;
    if (!SelectSchema(schema))
        return;
    frmTableStatsObjects->BeginUpdate();
    for (const TExplorerObject& object : objects)
        if (object.Owner == schema)
            frmTableStatsObjects->SelectItemByCaption(object.Name);
    frmTableStatsObjects->EndUpdate();
    UpdateButtons();
    // The nodes given are counted, not those selected: two nodes of different schemas keep the
    // wizard here although one object is chosen. If the single node selected nothing,
    // NextAllowed() is false and the wizard stays too.
    if (objects.size() == 1 && pcWizard->ActivePage() == tsAdditionalSettings && NextAllowed())
        Next();
}

void TfmTableTasksWizard::LoadTemplateObjects(const TIniFile& ini)
{
    // Names are selected in the list now shown and added to what is already chosen, so callers
    // refill the list and set the schema first.
    frmTableStatsObjects->BeginUpdate();
    const int count = ini.ReadInteger(General, "ObjectsCount", 0);
    for (int i = 0; i < count; ++i)
        if (const QString name = ini.ReadString(General, Format("Object%d", i)); !name.isEmpty())
            frmTableStatsObjects->SelectItemByCaption(name);
    frmTableStatsObjects->EndUpdate();
    UpdateButtons();
}

void TfmTableTasksWizard::SaveTemplateObjects(TIniFile& ini) const
{
    const QStringList names = frmTableStatsObjects->SelectedCaptions();
    for (qsizetype i = 0; i < names.size(); ++i)
        ini.WriteString(General, Format("Object%d", int(i)), names[i]);
    // The count limits the reading: two names are written as Object0 and Object1 with a count of
    // 2.
    ini.WriteInteger(General, "ObjectsCount", names.size());
}

bool TfmTableTasksWizard::CanGoNext() const
{
    if (!TfmOraCommonServiceWizard::CanGoNext())
        return false;
    const TTabSheet* page = pcWizard->ActivePage();
    // The combo box is asked and not m_database, since the picked database becomes m_database only
    // in aNextExecute.
    if (page == tsBegin)
        return ComboDatabase(*cbDatabases) != nullptr;
    if (page == tsAdditionalSettings)
        return !frmTableStatsObjects->SelectedCaptions().isEmpty();
    return true;
}

void TfmTableTasksWizard::aNextExecute()
{
    if (pcWizard->ActivePage() == tsBegin) {
        TOraDatabase* chosen = ComboDatabase(*cbDatabases);
        if (!chosen)
            return;
        // A database that is already set and connected skips this block, so the schema and the
        // chosen objects stay as they are.
        if (chosen != m_database || !chosen->IsConnected()) {
            if (!chosen->IsConnected()) {
                // On failure the method returns before GoNext, and the first page stays. The
                // connection is tested as well, in case Connect ends without an error and without
                // a connection.
                if (!RunReportingErrors([chosen] { chosen->Connect(); }) || !chosen->IsConnected())
                    return;
                // This has to run before m_connectedHere and m_database change, as both still
                // describe the previous database here. A connection that was open before the
                // wizard came is left alone.
                if (m_connectedHere && m_database && m_database != chosen && m_database->IsConnected())
                    m_database->Disconnect();
                m_connectedHere = true;
            }
            SetDatabase(chosen);
        }
    }
    GoNext();
    UpdateButtons();
}

void TfmTableTasksWizard::aBackExecute()
{
    // The page is tested before GoBack, which changes it.
    if (pcWizard->ActivePage() == tsAdditionalSettings)
        DisconnectOwnDatabase();
    GoBack();
}

void TfmTableTasksWizard::pcWizardChange()
{
    TfmOraCommonServiceWizard::pcWizardChange();
    // An empty schema is replaced by the current user's when the object page opens; a schema
    // already chosen is kept.
    if (pcWizard->ActivePage() == tsAdditionalSettings && cbSchema->currentText().isEmpty() && m_database)
        SelectSchema(m_database->GetCurrentUserName());
    UpdateButtons();
}

// RunTasks() stands first in the condition, so the close option is looked at only after a run that
// returned true.
void TfmTableTasksWizard::StartWork()
{
    // The run is the script in the "Changing Metadata" window, which shows its own errors; the wizard then stays open
    // on its last page.
    if (RunTasks() && CloseAfterSuccess())
        CloseLater();
}

void TfmTableTasksWizard::FormClose(CloseAction& action)
{
    TfmOraCommonServiceWizard::FormClose(action);
    // A modal form is still held by the code that called ShowModal, so it is only hidden here.
    // This follows the base call so that its own choice of action does not win.
    if (IsShownModally())
        action = CloseAction::Hide;
    DisconnectOwnDatabase();
}

} // namespace quillon
