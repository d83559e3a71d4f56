/*
 * Turns the choices on the wizard's pages into a dictionary query, and the rows of that query into
 * a script of ALTER TABLE statements that it runs. Request() reads the widgets,
 * BuildConstraintsQuery makes one query from them, and RunTasks() fetches its texts and hands
 * them, joined, to ExecScript. The page flow, the schema combo and the object list come from the
 * base class. The boxes of Targets(), the template keys and the array in Request() are paired by
 * index, so their orders have to agree.
 */
#include "services/tables/constraints_wizard.h"

#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "oracle/query.h"
#include "server/database_lists.h"

#include <QSignalBlocker>

namespace quillon {
namespace {

const QString General = QStringLiteral("General");
/// The template keys of the four targets, in the order of the check boxes.
constexpr const char* TargetKeys[] = {"Check", "Primary", "Foreign", "Reference"};

constexpr int BeginHelp = 9271, ObjectsHelp = 9272, FinishHelp = 9273;

} // namespace

TfmOraEnableDisableConstraints::TfmOraEnableDisableConstraints(QWidget* parent) : TfmTableTasksWizard(parent)
{
    SetCaption("Enable/Disable Constraints Wizard");
    wipWizard->SetCaption(Tr("Enable/Disable Constraints "));
    laWelcome->setText(Tr("Welcome to the Enable / Disable Constraints Wizard!") + "\n"
                       + Tr("This wizard allows you to enable and disable constraints."));
    laWill->setText(Tr("The wizard will find the constraints and convert them using Oracle statements."));
    Lay(tsBegin, Column{laWelcome, laWill, Form{{laDatabases, cbDatabases}}, Stretch{}});
    SetInfoComment(0, Tr("Select the required database"));
    SetInfoComment(tsAdditionalSettings->PageIndex(), Tr("Select the schema and tables to search for constraints"));
    SetInfoComment(tsFinish->PageIndex(), Tr("Specify the constraint type and the operation to be performed"));
    rgOperation->SetItemIndex(0);
    Lay(gbTarget, Column{chCheck, chPrimary, chForeignKey, chReference});
    // Each box is checked before its own signal is connected, so building the form does not run
    // TargetChanged.
    for (QCheckBox* box : Targets()) {
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this, box] { TargetChanged(box); });
    }
    Lay(tsFinish, Column{rgOperation, gbTarget, Stretch{}});
    SetTemplateFilter("Templates (*.cmt)|*.cmt|All Files (*.*)|*.*", "cmt");
    SetPageHelp({{tsBegin, BeginHelp}, {tsAdditionalSettings, ObjectsHelp}, {tsFinish, FinishHelp}});
}

QString TfmOraEnableDisableConstraints::GetWizardCaption() const
{
    if (const TOraDatabase* database = Database())
        return Format(
            GetLocalizedText("sServEnableDisableWizardFmt", "Enable/Disable Constraints  Wizard - [Database: %s]"),
            database->Alias.Get());
    return GetLocalizedText("sServEnableDisableWizard", "Enable/Disable Constraints Wizard");
}

QIcon TfmOraEnableDisableConstraints::GetImage() const
{
    return Icon("object-locked");
}

void TfmOraEnableDisableConstraints::TargetChanged(QCheckBox* changed)
{
    // The box has already changed when this runs. If only chPrimary was checked and the user
    // clears it, no box is left and chPrimary goes back on. That emits toggled again, and the
    // nested call finds a checked box and ends.
    if (std::ranges::none_of(Targets(), [](const QCheckBox* box) { return box->isChecked(); }))
        changed->setChecked(true);
}

TConstraintsRequest TfmOraEnableDisableConstraints::Request() const
{
    TConstraintsRequest request;
    // Only index 1, "Disable constraints", disables; every other index, even one read from a
    // template, enables.
    request.Enable = rgOperation->ItemIndex() != 1;
    request.Schema = cbSchema->currentText();
    request.Tables = frmTableStatsObjects->SelectedCaptions();
    // A new request starts with all four targets, so the list is emptied before the checked ones
    // are added. With only the second and fourth boxes checked it becomes Primary, Reference.
    request.Targets.clear();
    const ConstraintTarget targets[] = {ConstraintTarget::Check, ConstraintTarget::Primary, ConstraintTarget::Foreign,
                                        ConstraintTarget::Reference};
    for (int i = 0; i < 4; ++i)
        if (Targets()[i]->isChecked())
            request.Targets += targets[i];
    return request;
}

bool TfmOraEnableDisableConstraints::RunTasks()
{
    TOraDatabase* database = Database();
    if (!database)
        return false;
    QStringList statements;
    {
        // The cursor has its own block, so that it is gone before the warning box or the script
        // run.
        const TBusyCursor busy;
        // The query stands outside the try below, so an exception from it goes on to the caller
        // instead of becoming false.
        statements = database->QueryTexts(BuildConstraintsQuery(Request()));
    }
    // Finding nothing counts as a finished run: true lets StartWork close the wizard if the user
    // asked for that, and no empty script is run.
    if (statements.isEmpty()) {
        ShowWarningBox(GetLocalizedText("sConstraintsNotFound", "Requested constraints not found"));
        return true;
    }
    try {
        database->ExecScript(JoinStatementsScript(statements));
    } catch (const std::exception&) {
        // The "Changing Metadata" window has shown the error, or the user has cancelled there.
        return false;
    }
    return true;
}

void TfmOraEnableDisableConstraints::LoadTemplate(const QString& fileName)
{
    CheckTemplateExists(fileName);
    const TIniFile ini(fileName);
    // Refilling drops the objects chosen earlier. It is needed here because SelectSchema is not
    // called when the template names the schema already shown.
    RefreshObjectList();
    SelectComboItemByText(cbDatabases, ini.ReadString(General, "Database"));
    const QString schema = ini.ReadString(General, "Schema", cbSchema->currentText());
    if (schema != cbSchema->currentText())
        SelectSchema(schema);
    rgOperation->SetItemIndex(ini.ReadInteger(General, "Operation", 0));
    // The template's targets are taken whole: checked one by one, a box could be turned on again on the way only
    // because the boxes before it left none checked. A template without any target keeps its last one.
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker blocker(Targets()[i]);
        Targets()[i]->setChecked(ini.ReadBool(General, TargetKeys[i], true));
    }
    // The blocked signals never reached TargetChanged, so the rule is applied once here, after all
    // four boxes have their values.
    TargetChanged(Targets()[3]);
    // The objects come last, since a change of schema refills the list and would drop them again.
    LoadTemplateObjects(ini);
}

void TfmOraEnableDisableConstraints::SaveTemplate(const QString& fileName)
{
    TIniFile ini = NewTemplateFile(fileName);
    ini.WriteString(General, "Database", cbDatabases->currentText());
    ini.WriteString(General, "Schema", cbSchema->currentText());
    // The operation is stored as the index of its button, so changing the order of the buttons
    // would change what saved templates mean.
    ini.WriteInteger(General, "Operation", rgOperation->ItemIndex());
    for (int i = 0; i < 4; ++i)
        ini.WriteBool(General, TargetKeys[i], Targets()[i]->isChecked());
    SaveTemplateObjects(ini);
    ini.UpdateFile();
}

FormPtr<TfmOraEnableDisableConstraints> PrepareEnableDisableConstraintsWizard(TOraDatabase* database, bool fromExplorer,
                                                                              const QList<TExplorerObject>& tables)
{
    FormPtr<TfmOraEnableDisableConstraints> wizard = CreateForm<TfmOraEnableDisableConstraints>();
    wizard->SetDatabase(database);
    // With no tables, PreselectObjects stops after leaving the first page, and the user picks on
    // the object page. With one table it goes on to the options.
    if (database && (fromExplorer || !tables.isEmpty()) && wizard->NextAllowed())
        RunReportingErrors([&] {
            wizard->Next();
            wizard->PreselectObjects(tables);
        });
    return wizard;
}

void ShowEnableDisableConstraintsWizard(TOraDatabase* database, bool fromExplorer, const QList<TExplorerObject>& tables)
{
    // The temporary FormPtr lives until the end of this statement, so the form still exists when
    // ShowModal returns.
    PrepareEnableDisableConstraintsWizard(database, fromExplorer, tables)->ShowModal();
}

} // namespace quillon
