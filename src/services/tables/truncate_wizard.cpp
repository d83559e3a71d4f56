/*
 * Lets the user pick tables or clusters of one schema and empties them with a script of TRUNCATE
 * statements. Request() reads the form, BuildTruncateScript writes the text, and RunTasks() hands
 * it to ExecScript. The object type decides through ListedKind() what the base class lists, so
 * each way of presetting the form sets the type first, then the schema, then the names. One pair
 * of entry points takes a list of explorer objects, the other a single object.
 */
#include "services/tables/truncate_wizard.h"

#include "controls/icons.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "server/database_lists.h"
#include "shell/global_data.h"

namespace quillon {
namespace {

const QString General = QStringLiteral("General");

/// The object types, as the combo box offers them.
struct TTruncatedKind {
    const char* Caption;
    const char* Value;
    ObjectKind Kind;
};
// The constructor fills the combo box from this array in order, and SetObjectKind uses an array
// index as a combo index, so the two must stay in step.
constexpr TTruncatedKind TruncatedKinds[] = {{"Table", "TABLE", ObjectKind::Table},
                                             {"Cluster", "CLUSTER", ObjectKind::Cluster}};

// An entry's position is the index of its button in rgMatViewLogOpt. Templates store that index,
// so a new order would change what saved templates mean. The empty first entry leaves the clause
// out.
const QStringList& MatViewLogValues()
{
    static const QStringList value{"", "PRESERVE", "PURGE"};
    return value;
}

const QStringList& StorageValues()
{
    static const QStringList value{"DROP", "REUSE"};
    return value;
}

constexpr int BeginHelp = 9251, ObjectsHelp = 9252, FinishHelp = 9253;

} // namespace

TfmOraTruncateTables::TfmOraTruncateTables(QWidget* parent) : TfmTableTasksWizard(parent)
{
    SetCaption("Truncate Table/Cluster Wizard");
    wipWizard->SetCaption(Tr("Truncate Wizard"));
    laWelcome->setText(Tr("Welcome to the Truncate Wizard!") + "\n"
                       + Tr("This wizard allows you to truncate tables and clusters in the selected database."));
    laWill->setText(
        Tr("The wizard will truncate objects using Oracle statements and show you current tables or clusters status."));
    // The SQL word travels as item data beside the translated caption, so templates can find a
    // type by it in any language.
    for (const TTruncatedKind& kind : TruncatedKinds)
        cbObjectType->addItem(KindIcon(kind.Kind), Tr(kind.Caption), QString(kind.Value));
    cbObjectType->setCurrentIndex(0);
    laObjectType->setBuddy(cbObjectType);
    Lay(tsBegin, Column{laWelcome, laWill, Form{{laDatabases, cbDatabases}, {laObjectType, cbObjectType}}, Stretch{}});
    SetInfoComment(0, Tr("Select the database and object type to truncate"));
    SetInfoComment(tsAdditionalSettings->PageIndex(), Tr("Select objects to truncate "));
    SetInfoComment(tsFinish->PageIndex(), Tr("Specify additional options and click the Run button"));
    rgMatViewLogOpt->SetItemIndex(0);
    rgStorage->SetItemIndex(0);
    chCloseSuccess->setChecked(true);
    Lay(tsFinish, Column{rgMatViewLogOpt, rgStorage, chCloseSuccess, Stretch{}});
    // This wizard has its own close box, chCloseSuccess, on the last page, so the inherited one is
    // hidden.
    cbCloseWizard->hide();
    SetTemplateFilter("Templates (*.tmt)|*.tmt|All Files (*.*)|*.*", "tmt");
    // Connected only after the combo box is filled, so the constructor loads no list. Later a
    // change of type refills the list and drops the chosen objects.
    connect(cbObjectType, &QComboBox::currentIndexChanged, this, [this] {
        if (!Filling)
            RefreshObjectList();
    });
    SetPageHelp({{tsBegin, BeginHelp}, {tsAdditionalSettings, ObjectsHelp}, {tsFinish, FinishHelp}});
}

QString TfmOraTruncateTables::GetWizardCaption() const
{
    if (const TOraDatabase* database = Database())
        return Format(GetLocalizedText("sServTruncateWizardFmt", "Truncate Table/Cluster Wizard - [Database: %s]"),
                      database->Alias.Get());
    return GetLocalizedText("sServTruncateWizard", "Truncate Table/Cluster  Wizard");
}

QIcon TfmOraTruncateTables::GetImage() const
{
    return Icon("db-table+drop");
}

ObjectKind TfmOraTruncateTables::ListedKind() const
{
    // Any type other than "CLUSTER" counts as a table.
    return ObjectType() == "CLUSTER" ? ObjectKind::Cluster : ObjectKind::Table;
}

bool TfmOraTruncateTables::SetObjectKind(ObjectKind kind)
{
    // A kind that is neither table nor cluster leaves the combo box alone and gives false, which
    // PreselectFromExplorer uses to stop.
    for (int i = 0; i < int(std::size(TruncatedKinds)); ++i)
        if (TruncatedKinds[i].Kind == kind) {
            cbObjectType->setCurrentIndex(i);
            return true;
        }
    return false;
}

TTruncateRequest TfmOraTruncateTables::Request() const
{
    TTruncateRequest request;
    request.ObjectType = ObjectType();
    // QList::value gives an empty string for an index outside the list, so with no button chosen
    // (-1) the clause is left out.
    request.MatViewLog = MatViewLogValues().value(rgMatViewLogOpt->ItemIndex());
    // Here -1 is raised to 0 and so means DROP, because the storage clause is always written and
    // needs its first word.
    request.Storage = StorageValues().value(std::max(rgStorage->ItemIndex(), 0));
    const QString schema = cbSchema->currentText();
    // BuildTruncateScript adds no quotes, so each name is qualified and quoted here, by the rules
    // of the database when there is one.
    for (const QString& name : frmTableStatsObjects->SelectedCaptions())
        request.QualifiedNames +=
            Database() ? Database()->QuoteScriptName(name, schema) : QuoteQualifiedName(name, schema);
    return request;
}

void TfmOraTruncateTables::ChooseObject(ObjectKind kind, const QString& schema, const QString& name)
{
    // Type and schema change together while the handlers keep still, and one refresh follows.
    // Otherwise the new type could first be loaded for the old schema.
    Filling = true;
    SetObjectKind(kind);
    cbSchema->setCurrentIndex(cbSchema->findText(schema, Qt::MatchExactly | Qt::MatchCaseSensitive));
    Filling = false;
    RefreshObjectList();
    // Selecting has to wait for the refresh, which clears the list.
    frmTableStatsObjects->SelectItemByCaption(name);
    // This goes straight to the object page, past aNextExecute and its connecting, so the caller
    // must have a connected database.
    pcWizard->SetActivePage(tsAdditionalSettings);
    UpdateButtons();
}

void TfmOraTruncateTables::PreselectFromExplorer(const QList<TExplorerObject>& objects)
{
    // The first object sets the type for the whole list. If its kind cannot be truncated here, the
    // wizard stays on its first page.
    if (objects.isEmpty() || !SetObjectKind(objects.first().Kind))
        return;
    PreselectObjects(objects);
}

bool TfmOraTruncateTables::RunTasks()
{
    TOraDatabase* database = Database();
    if (!database)
        return false;
    // Names go out with their case as the dictionary has it.
    const TOraDatabase::StrictQuoting quoting(*database);
    // The quoting object must exist before Request() is called, since the names are quoted there.
    // It lives until the method returns, and so through ExecScript as well.
    const QString script = BuildTruncateScript(Request());
    try {
        database->ExecScript(script);
    } catch (const std::exception&) {
        // The "Changing Metadata" window has shown the error, or the user has cancelled there.
        return false;
    }
    return true;
}

void TfmOraTruncateTables::LoadTemplate(const QString& fileName)
{
    CheckTemplateExists(fileName);
    const TIniFile ini(fileName);
    // Clears the earlier choice even when the template has the same type and schema, where no
    // handler would refill the list.
    RefreshObjectList();
    const QString alias = ini.ReadString(General, "Database", cbDatabases->currentText());
    SelectComboItemByText(cbDatabases, alias);
    // A template without the key keeps the present type, and so does an unknown word, for which
    // findData gives -1.
    const int type = cbObjectType->findData(ini.ReadString(General, "ObjectType", ObjectType()));
    if (type >= 0)
        cbObjectType->setCurrentIndex(type);
    const QString schema = ini.ReadString(General, "Schema", cbSchema->currentText());
    if (schema != cbSchema->currentText())
        SelectSchema(schema);
    rgMatViewLogOpt->SetItemIndex(ini.ReadInteger(General, "MatViewClause", 0));
    rgStorage->SetItemIndex(ini.ReadInteger(General, "StorageClause", 0));
    // Type and schema must be settled by now, as a change of either empties the selection.
    LoadTemplateObjects(ini);
}

void TfmOraTruncateTables::SaveTemplate(const QString& fileName)
{
    TIniFile ini = NewTemplateFile(fileName);
    ini.WriteString(General, "Database", cbDatabases->currentText());
    // The type is saved as its SQL word, but the two options below as button indexes.
    ini.WriteString(General, "ObjectType", ObjectType());
    ini.WriteString(General, "Schema", cbSchema->currentText());
    ini.WriteInteger(General, "MatViewClause", rgMatViewLogOpt->ItemIndex());
    ini.WriteInteger(General, "StorageClause", rgStorage->ItemIndex());
    SaveTemplateObjects(ini);
    ini.UpdateFile();
}

// Entry points

FormPtr<TfmOraTruncateTables> PrepareTruncateWizard(TOraDatabase* database, const QList<TExplorerObject>& objects)
{
    FormPtr<TfmOraTruncateTables> wizard = CreateForm<TfmOraTruncateTables>();
    wizard->SetDatabase(database);
    // With no objects the wizard stays on its first page, where the type can still be chosen.
    // NextAllowed() depends on the database that SetDatabase has just selected in the combo box.
    if (database && !objects.isEmpty() && wizard->NextAllowed())
        RunReportingErrors([&] { wizard->PreselectFromExplorer(objects); });
    return wizard;
}

FormPtr<TfmOraTruncateTables> PrepareTruncateWizardFor(const TExplorerObject& object)
{
    FormPtr<TfmOraTruncateTables> wizard = CreateForm<TfmOraTruncateTables>();
    TOraDatabase* database = object.Database();
    wizard->SetDatabase(database);
    // ChooseObject reads the lists of a live connection. Without one the wizard opens on its first
    // page with nothing chosen, and Next connects.
    if (database && database->IsConnected())
        wizard->ChooseObject(object.Kind, object.Owner, object.Name);
    return wizard;
}

void ShowTruncateWizard(TOraDatabase* database, const QList<TExplorerObject>& objects)
{
    PrepareTruncateWizard(database, objects)->ShowModal();
}

void ShowTruncateWizardFor(const TExplorerObject& object)
{
    PrepareTruncateWizardFor(object)->ShowModal();
}

} // namespace quillon
