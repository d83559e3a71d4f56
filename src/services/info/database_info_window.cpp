/*
 * Shows a database's version, NLS settings, parameters and instance summary, and changes one
 * parameter at a time. Reload is the centre: it rereads everything, fills the pages and ends by
 * showing the first parameter through ShowParameter. An edit in one of the three value editors
 * reaches ValueEdited, which keeps it in m_pending and marks the window modified; Apply then
 * writes it to the parameter named by m_editedName and reloads. While m_showing is set, the
 * handlers ignore changes that the code itself makes to the controls.
 */
#include "services/info/database_info_window.h"

#include "controls/core/busy_cursor.h"
#include "controls/editors/spin_edit.h"
#include "foundation/captions.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "metadata/instance/parameter.h"
#include "oracle/query.h"
#include "services/database_tool.h"

namespace quillon {
namespace {

constexpr int HelpContext = 10200;
const QString InstanceTitle = QStringLiteral(" Instance configuration parameters for");
const QString ExtendedTitle = QStringLiteral(" Extended configuration parameters for ");
// Indexed by the numeric value of SystemModifiable, so the order of the texts has to follow that
// enumeration. An index outside the list shows as an empty cell, because value() is used to read
// it.
const QStringList& ModifiableTexts()
{
    static const QStringList value{"Immediate", "Deferred", "Not modifiable"};
    return value;
}

QString YesNo(bool value)
{
    return value ? "Yes" : "No";
}

// Reload, the list, the details and Apply all reach the parameters through here, so what Apply
// looks up comes from the same collection that Reload refreshed.
TOraInstanceParameters& ParametersOf(TOraDatabase& database)
{
    return database.Get<TOraInstanceParameters>();
}

} // namespace

// Only builds the pages and connects the handlers. The rows come later, when DatabaseChanged calls
// Reload.
TfmDatabaseInfo::TfmDatabaseInfo()
{
    SetHelpContext(this, HelpContext);
    Lay(paClient, Flush{pcInfo});
    Lay(pcInfo->AddPage(tsCommon), Column{Row{imLogo, Grow{laVersion}}, Group{" NLS parameters ", Grow{tlNLS}}});
    Lay(pcInfo->AddPage(tsInstance), Column{laInstanceTitle, Grow{tlInstanceParameters},
                                            Group{gbDetails, Form{{"Current value", edCurrentValue},
                                                                  {"New value", paNewValue},
                                                                  {"Type name", edTypeName},
                                                                  {"Default value", edDefaultValue},
                                                                  {"Description", edDescription},
                                                                  {"Scope", cbScope},
                                                                  {"Apply", cbApply}}}});
    // The three editors share one place in the form, and ShowParameter makes visible the one that
    // fits the parameter's type.
    Lay(paNewValue, Flush{Row{Grow{edNewValue}, Grow{cbNewValue}, Grow{seNewValue}}});
    Lay(pcInfo->AddPage(tsExtended), Column{laExtendedTitle, Grow{tlExtended}});
    imLogo->setPixmap(ApplicationIcon().pixmap(64, 64));
    imLogo->setAlignment(Qt::AlignTop);
    SetHelpContext(tsCommon, 10210);
    SetHelpContext(tsInstance, 10220);
    SetHelpContext(tsExtended, 10230);

    tlNLS->SetColumns({{"tlcNLSParameter", "Parameter", 220}, {"tlcNLSValue", "Value"}});
    tlInstanceParameters->SetColumns({{"tlcName", "Name", 220},
                                      {"tlcValue", "Value", 160},
                                      {"tlcDefault", "Default", 60},
                                      {"tlcSessionModifiable", "Session Modifiable", 110},
                                      {"tlcSystemModifiable", "System Modifiable", 110}});
    tlExtended->SetColumns({{"tlcExtParameter", "Parameter", 220}, {"tlcExtValue", "Value"}});
    for (TTreeList* tree : {tlNLS, tlInstanceParameters, tlExtended})
        tree->SetReadOnly(true);
    // The handler below compares the chosen text with "Yes", so a renamed entry would turn both
    // choices into false.
    cbNewValue->addItems({"Yes", "No"});
    // Apply casts the index of this box and of the next one straight to ParameterScope and
    // ParameterApply, so the entries must keep the order of those enumerations. Index 0, System,
    // is also what enables the Apply box.
    cbScope->addItems({"System", "Session"});
    cbApply->addItems({"Memory", "SP File", "Both"});
    edNewValue->hide();
    cbNewValue->hide();
    seNewValue->hide();
    FormStorage.AddStoredProperty(tlInstanceParameters, "ColumnWidths");

    AddCommands(ngGeneral, {aRefresh, aCompile});
    ShowWhen(aCompile, [this] { return IsModified(); });
    EnableWhen(aRefresh, [this] { return GetManagerDatabase() != nullptr; });
    // A value typed and not yet applied is not dropped without a question.
    const auto reload = [this] { IsModified() ? void(ConfirmPendingChange()) : Reload(); };
    // The cast to void in the lambda gives both branches one type. Nothing more is needed after
    // the question, since ConfirmPendingChange reloads by itself unless the apply fails.
    WhenExecuted(aRefresh, reload);
    When(tlInstanceParameters, &TTreeList::FocusedNodeChanged, [this] { FocusedParameterChanged(); });
    // This signal also fires when code moves the index, as ShowParameter does with -1; ValueEdited
    // drops such calls by looking at m_showing.
    When(cbNewValue, &QComboBox::currentIndexChanged, [this] { ValueEdited(cbNewValue->currentText() == "Yes"); });
    When(seNewValue, &TSpinEdit::ValueChanged, [this] { ValueEdited(seNewValue->Value()); });
    // textEdited reports typing but not setText, so putting "Read-only" into the box does not
    // count as an edit.
    When(edNewValue, &QLineEdit::textEdited, [this] { ValueEdited(edNewValue->text()); });
    When(cbScope, &QComboBox::currentIndexChanged, [this] { cbApply->setEnabled(cbScope->currentIndex() == 0); });
    // Going to another page rereads the data. The m_showing test keeps Reload from being entered
    // again if showing or hiding its tabs switches the page.
    pcInfo->OnPageChanged.Subscribe(this, [this, reload] {
        if (GetManagerDatabase() && !m_showing)
            reload();
    });
}

QString TfmDatabaseInfo::GetObjectName() const
{
    return GetLocalizedText("sDatabaseInformation", "Database Information");
}

void TfmDatabaseInfo::UpdateCaption()
{
    SetCaption(GetObjectName());
    TfmBaseDBDependTool::UpdateCaption();
}

void TfmDatabaseInfo::Reload()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    // Stays set until the method returns, so refilling the lists neither starts an edit nor asks
    // about one. The rollback restores the earlier value, which lets ShowParameter nest its own
    // guard inside this one.
    const QScopedValueRollback showing(m_showing, true);
    // Without these privileges the parameters are not refreshed and their two pages are hidden,
    // while the NLS settings and the version are still read.
    const bool catalog = database->HasCatalogPrivileges;
    if (catalog)
        ParametersOf(*database).Refresh();
    tsInstance->SetTabVisible(catalog);
    tsExtended->SetTabVisible(catalog);
    // Drops any pending value, so a caller that wants to keep one has to ask before it calls
    // Reload.
    SetModified(false);
    SetObjectExists(false);
    LoadNls();
    QStringList banner;
    for (const QString& line : database->QueryTexts("SELECT banner FROM v$version"))
        banner << line.trimmed();
    laVersion->setText(banner.join("\r\n"));
    if (catalog)
        LoadParameters();
}

void TfmDatabaseInfo::LoadNls()
{
    QList<QStringList> rows;
    GetManagerDatabase()->ForEachRow(NlsParametersSQL, [&](const TOraRow& row) {
        rows << QStringList{row[0], row[1]};
    });
    const TNlsGroups groups = SplitNlsRows(rows);
    {
        // The inner block ends the update lock before the column is measured below.
        const TUpdateLock lock(*tlNLS);
        tlNLS->Clear();
        for (std::size_t group = 0; group < groups.size(); ++group) {
            TTreeNode* node = tlNLS->Add({NlsGroupCaptions[int(group)]});
            node->SetImage(Icon("folder"));
            for (const QStringList& row : groups[group])
                node->Add({row[0], row[1]})->SetImage(Icon("configure"));
            tlNLS->SetExpanded(node);
        }
    }
    // A name stands behind its group's indent and two pictures, so the longer ones outgrow the column's width.
    if (static_cast<QAbstractItemView*>(tlNLS)->sizeHintForColumn(0) > tlNLS->columnWidth(0))
        tlNLS->resizeColumnToContents(0);
}

void TfmDatabaseInfo::LoadParameters()
{
    TOraDatabase& database = *GetManagerDatabase();
    {
        const TBusyCursor busy;
        const TUpdateLock lock(*tlInstanceParameters);
        tlInstanceParameters->Clear();
        for (TOraInstanceParameter& parameter : ParametersOf(database)) {
            const TOraInstanceParameterProperties& properties = parameter.GetProperties();
            tlInstanceParameters
                ->Add({parameter.GetName(), *properties.Value, YesNo(properties.IsDefault),
                       YesNo(properties.IsSessionModifiable),
                       ModifiableTexts().value(static_cast<int>(properties.SystemModifiable))})
                ->SetImage(Icon("configure"));
        }
        laInstanceTitle->setText(InstanceTitle + " " + *database.Alias);
        laExtendedTitle->setText(ExtendedTitle + " " + *database.Alias);
        LoadExtended();
    }
    // Setting the focus raises FocusedNodeChanged, but that handler does nothing while Reload
    // holds m_showing, so the details have to be filled by a direct call.
    if (tlInstanceParameters->Count() > 0) {
        tlInstanceParameters->SetFocusedNode(tlInstanceParameters->Node(0));
        tlInstanceParameters->SetSelectedNodes({tlInstanceParameters->Node(0)});
        ShowParameter(tlInstanceParameters->Node(0)->Text());
    }
}

/// What the summary cannot read leaves it empty.
void TfmDatabaseInfo::LoadExtended()
{
    const TUpdateLock lock(*tlExtended);
    tlExtended->Clear();
    // An error stays within this method, so a summary that cannot be read does not stop the
    // parameter page from loading.
    try {
        TOracleQuery query(GetManagerDatabase()->GetSession(),
                           ExtendedSummarySQL(*GetManagerDatabase()->ServerVersion));
        query.Execute();
        if (query.Eof())
            return;
        // Turns the single row on its side: each column becomes a line, with the alias from the
        // query as its name.
        for (int field = 0; field < query.FieldCount(); ++field)
            tlExtended->Add({query.Fields()[field].FieldName, query.Field(field).ToString()})
                ->SetImage(Icon("configure"));
    } catch (const std::exception&) {
        // Reading may fail after some lines were added, and a partial summary is not left
        // standing.
        tlExtended->Clear();
    }
}

void TfmDatabaseInfo::FocusedParameterChanged()
{
    if (m_showing || !GetManagerDatabase())
        return;
    const TTreeNode* node = tlInstanceParameters->FocusedNode();
    // The focus has already moved, but the pending value still belongs to m_editedName. Once the
    // question is settled, Reload has cleared the list, so node must not be used after the call.
    if (IsModified()) {
        ConfirmPendingChange();
        return;
    }
    if (node)
        ShowParameter(node->Text());
}

bool TfmDatabaseInfo::ConfirmPendingChange()
{
    if (!IsModified())
        return true;
    if (ConfirmYesNo(GetLocalizedText("sYouWantCompileParams",
                                      "Some parameters have been changed. Do you want to apply changes?")))
        return Apply();
    // Declining discards the value: Reload clears the modified flag and fills the editors afresh.
    Reload();
    return true;
}

void TfmDatabaseInfo::ShowParameter(const QString& name)
{
    // Resetting the combo box and the spin box below raises their change signals, which would
    // otherwise mark the parameter as modified just by being shown.
    const QScopedValueRollback showing(m_showing, true);
    cbNewValue->setCurrentIndex(-1);
    edNewValue->clear();
    seNewValue->SetValue(0);
    TOraInstanceParameter* parameter = ParametersOf(*GetManagerDatabase()).FindItem(name);
    if (!parameter)
        return;
    const TOraInstanceParameterProperties& properties = parameter->GetProperties();
    const TParameterType& type = ParameterTypeOf(*properties.ParamType);
    gbDetails->setTitle(name);
    edTypeName->setText(type.Name);
    edDefaultValue->setText(YesNo(properties.IsDefault));
    edCurrentValue->setText(*properties.Value);
    edDescription->setText(*properties.Description);
    // One way of changing the parameter, by session or by system, is enough to offer an editor.
    if (properties.IsSessionModifiable || properties.SystemModifiable != ParameterModifiable::No) {
        edNewValue->setReadOnly(false);
        edNewValue->setStyleSheet({});
        edNewValue->clear();
        if (type.Editor != ParameterEditor::None) {
            cbNewValue->setVisible(type.Editor == ParameterEditor::YesNo);
            edNewValue->setVisible(type.Editor == ParameterEditor::Text);
            seNewValue->setVisible(type.Editor == ParameterEditor::Integer);
        }
        // A parameter that a session cannot change is set for the system, whatever the list showed before.
        if (!properties.IsSessionModifiable)
            cbScope->setCurrentIndex(0);
        cbScope->setEnabled(properties.IsSessionModifiable);
        cbApply->setEnabled(properties.IsSessionModifiable && cbScope->currentIndex() == 0);
    } else {
        // The text editor doubles as the notice here, whatever the parameter's type, so the other
        // two must be hidden.
        cbNewValue->hide();
        seNewValue->hide();
        edNewValue->show();
        edNewValue->setReadOnly(true);
        edNewValue->setStyleSheet("color: red");
        edNewValue->setText("Read-only");
        cbScope->setEnabled(false);
        cbApply->setEnabled(false);
    }
    SetModified(false);
    // Name and type are kept together for Apply, which runs after the focus may have moved and
    // must convert the value by the type of the parameter that was edited.
    m_editedName = name;
    m_editedType = *properties.ParamType;
}

void TfmDatabaseInfo::ValueEdited(const QVariant& value)
{
    if (m_showing)
        return;
    m_pending = value;
    SetModified(true);
    SetObjectExists(true);
}

bool TfmDatabaseInfo::CompileObject()
{
    return Apply();
}

// The value goes to the parameter that was edited, which need not be the focused one any more.
bool TfmDatabaseInfo::Apply()
{
    try {
        TOraInstanceParameter* parameter = ParametersOf(*GetManagerDatabase()).FindItem(m_editedName);
        if (!parameter)
            throw EError(Format("The parameter %s is not known", m_editedName));
        TOraInstanceParameterProperties& properties = parameter->GetProperties();
        const std::optional<QString> value = ParameterValueText(m_editedType, m_pending);
        // A type without a value, or a value equal to the current one, sends no statement: with
        // "300" in force, a pending 300 becomes "300" and is skipped. The method still reloads and
        // reports success.
        if (value && *value != *properties.Value) {
            properties.Value = *value;
            // A combo box without a selection has index -1, which counts as the first entry here.
            properties.Scope = static_cast<ParameterScope>(std::max(0, cbScope->currentIndex()));
            properties.Apply = static_cast<ParameterApply>(std::max(0, cbApply->currentIndex()));
            parameter->ApplyChanges();
        }
    } catch (const std::exception& error) {
        // Returning without Reload leaves the pending value and the modified flag in place, so the
        // user can correct the value or try again.
        ReportException(error);
        return false;
    }
    // Rereads the parameters and clears the modified flag. It stands outside the try block, so an
    // error while reading is not taken for a failed change.
    Reload();
    return true;
}

void ShowDatabaseInfo(TOraDatabase& database)
{
    ShowDatabaseTool<TfmDatabaseInfo>(database);
}

} // namespace quillon
