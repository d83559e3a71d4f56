#include "services/jobs/job_dialog.h"

#include "controls/icons.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "metadata/jobs/job.h"
#include "metadata/schemas/schema.h"
#include "metadata/units/package.h"
#include "metadata/units/routine.h"

#include <QPushButton>

namespace quillon {
namespace {

constexpr int HelpContext = 9282;
const QString Procedure = QStringLiteral("Procedure");
const QString Package = QStringLiteral("Package");

template <class Items>
QStringList NamesIn(TOraDatabase& database, const QString& schema)
{
    QStringList names;
    for (const auto& item : database.Get<Items>().EnsureNamesRefreshed()) {
        if (item.NameSpace() == schema)
            names << item.GetName();
    }
    return names;
}

} // namespace

TfmJob::TfmJob(TOraJobs& jobs, TOraJob* job, const QString& logUser)
    : m_jobs(jobs), m_job(job), m_logUser(job ? *job->LogUser : logUser)
{
    SetHelpContext(this, HelpContext);
    gbAdditional->setTitle(" Additional ");
    Lay(this,
        Column{Form{{"Job ID", edName}, {"Job owner", edJobOwner}}, Grow{Pages}, Row{chBroken, Stretch{}, frmButtons}});
    Lay(Pages->AddPage(tsGeneral),
        Column{Form{{"Next time", Row{deNextTime, teNextTime}}}, chPeriodically,
               Group{gbPeriodically, Form{{rbEveryMinute, seMinutes},
                                          {rbEveryHour, seHours},
                                          {rbEveryDay, seDays},
                                          {"Custom interval", teInterval}}},
               Group{gbAdditional, Form{{"Status", laStatusVal, "Privilege user", laPrivUserVal},
                                        {"Schema user", laSchemaUserVal, "Failures", laFailuresVal},
                                        {"This date", laThisDateVal, "Last date", laLastDateVal}}},
               Stretch{}});
    Lay(Pages->AddPage(tsCode),
        Column{
            Form{{"What", mmWhat}},
            Form{{"Object type", cbObjectType}, {"Schema", cbSchema}, {laPackage, cbPackage}, {"Routine", cbRoutine}},
            chParse});
    SetDefaultSize(440, 420);
    edName->setMaxLength(128);
    teInterval->setMaxLength(128);
    deNextTime->SetShowTime(false);
    teNextTime->setDisplayFormat("HH:mm:ss");
    teNextTime->setTime(QTime(0, 0));
    cbObjectType->addItems({Procedure, Package});
    for (QComboBox* box : {cbSchema, cbPackage, cbRoutine})
        box->setEditable(true);
    laPackage->setEnabled(false);
    for (TSpinEdit* spin : {seMinutes, seHours, seDays})
        spin->setEnabled(false);

    const std::pair<QRadioButton*, jobs::IntervalUnit> presets[] = {{rbEveryMinute, jobs::IntervalUnit::Minute},
                                                                    {rbEveryHour, jobs::IntervalUnit::Hour},
                                                                    {rbEveryDay, jobs::IntervalUnit::Day}};
    for (const auto& [button, unit] : presets)
        WhenClicked(button, [this, unit = unit] { ChoosePreset(unit); });
    When(seMinutes, &TSpinEdit::ValueChanged, [this] { PresetCountChanged(jobs::IntervalUnit::Minute); });
    When(seHours, &TSpinEdit::ValueChanged, [this] { PresetCountChanged(jobs::IntervalUnit::Hour); });
    When(seDays, &TSpinEdit::ValueChanged, [this] { PresetCountChanged(jobs::IntervalUnit::Day); });
    When(chPeriodically, &QCheckBox::toggled, [this] { UpdatePeriodicControls(); });
    When(cbObjectType, &QComboBox::currentIndexChanged, [this] { FillRoutineLists(); });
    for (QComboBox* box : {cbSchema, cbPackage})
        When(box, &QComboBox::currentTextChanged, [this] { FillRoutineLists(); });

    TOraDatabase& database = JobDatabase();
    cbSchema->addItems([&] {
        QStringList names;
        for (const auto& schema : database.Get<TOraSchemas>().EnsureNamesRefreshed())
            names << schema.GetName();
        return names;
    }());
    for (int index = 0; index < cbSchema->count(); ++index)
        cbSchema->setItemIcon(index, KindIcon(ObjectKind::Schema));

    if (IsEditMode()) {
        LoadJob();
        chParse->setEnabled(false);
        SetCaption(FormatLocalizedText("sEditJobCapt", "Edit Job '%s' on '%s'", m_job->GetName(), *database.Alias));
    } else {
        SetCaption(FormatLocalizedText("sNewJobCapt", "Add New Job to '%s'", *database.Alias));
        edJobOwner->setText(m_logUser);
        chPeriodically->setChecked(true);
        UpdatePeriodicControls();
        rbEveryMinute->click();
        chParse->setEnabled(IsOwnJob());
        cbSchema->setCurrentText(m_logUser);
    }
    When(cbRoutine, &QComboBox::currentTextChanged, [this] { BuildWhatFromRoutine(); });
    // "Now" also sets the time beside the date.
    When(deNextTime, &TDateEdit::NowChosen, [this](const QDateTime& now) { teNextTime->setTime(now.time()); });
    deNextTime->SetOfferNow(true);
    WatchEdits();
}

void TfmJob::WatchEdits()
{
    const auto modified = [this] {
        if (m_watching && !m_loading)
            m_modified = true;
    };
    When(deNextTime, &TDateEdit::ValueChanged, modified);
    When(teNextTime, &QTimeEdit::timeChanged, modified);
    for (QCheckBox* box : {chPeriodically, chParse, chBroken})
        When(box, &QCheckBox::toggled, modified);
    for (QRadioButton* button : {rbEveryMinute, rbEveryHour, rbEveryDay})
        When(button, &QRadioButton::toggled, modified);
    for (TSpinEdit* spin : {seMinutes, seHours, seDays})
        When(spin, &TSpinEdit::ValueChanged, modified);
    When(teInterval, &QLineEdit::textChanged, modified);
    When(mmWhat, &QPlainTextEdit::textChanged, modified);
    for (QComboBox* box : {cbObjectType, cbSchema, cbPackage, cbRoutine})
        When(box, &QComboBox::currentTextChanged, modified);
    m_watching = true;
}

bool TfmJob::IsOwnJob() const
{
    return jobs::IsOwnedBy(m_logUser, JobDatabase().GetCurrentUserName());
}

TOraDatabase& TfmJob::JobDatabase() const
{
    return m_jobs.GetDatabase();
}

void TfmJob::LoadJob()
{
    const QScopedValueRollback loading(m_loading, true);
    const TOraJobProperties& properties = m_job->GetProperties();
    edName->setText(m_job->GetName());
    edJobOwner->setText(m_job->LogUser);
    chBroken->setChecked(m_job->Broken);
    deNextTime->SetValue(QDateTime(m_job->NextDate->date(), QTime(0, 0), Qt::UTC));
    teNextTime->setTime(m_job->NextDate->time());
    chPeriodically->setChecked(properties.Interval->compare("null", Qt::CaseInsensitive) != 0);
    teInterval->setText(properties.Interval);
    laStatusVal->setText(m_job->Status);
    laPrivUserVal->setText(properties.PrivUser);
    laSchemaUserVal->setText(properties.SchemaUser);
    laThisDateVal->setText(m_job->GetThisDateText());
    laLastDateVal->setText(m_job->GetLastDateText());
    laFailuresVal->setText(QString::number(properties.Failures));
    LoadWhatSelectors();
    UpdatePeriodicControls();
    mmWhat->setPlainText(m_job->What);
}

void TfmJob::LoadWhatSelectors()
{
    TOraSchemas& schemas = JobDatabase().Get<TOraSchemas>();
    const jobs::TWhatSelection what = jobs::ReadWhat(
        m_job->What, m_logUser, [&](const QString& name) { return schemas.FindSchema(name) != nullptr; });
    const QScopedValueRollback loading(m_loading, true);
    cbSchema->setCurrentText(what.Schema);
    cbObjectType->setCurrentText(what.IsPackage() ? Package : Procedure);
    laPackage->setEnabled(what.IsPackage());
    cbPackage->setEnabled(what.IsPackage());
    if (what.IsPackage()) {
        SetItems(*cbPackage, PackageNames(what.Schema), what.Package);
        SetItems(*cbRoutine, PackageRoutines(what.Schema, what.Package), what.Routine);
    } else {
        SetItems(*cbRoutine, ProcedureNames(what.Schema), what.Routine);
    }
}

void TfmJob::UpdatePeriodicControls()
{
    if (!IsOwnJob()) {
        for (QWidget* control : findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control)
                || qobject_cast<QComboBox*>(control) || qobject_cast<QCheckBox*>(control)
                || qobject_cast<QRadioButton*>(control) || qobject_cast<QPlainTextEdit*>(control)
                || qobject_cast<QGroupBox*>(control) || qobject_cast<QLabel*>(control))
                control->setEnabled(false);
        }
        return;
    }
    const bool periodic = chPeriodically->isChecked();
    for (QWidget* control : gbPeriodically->findChildren<QWidget*>()) {
        if (qobject_cast<TSpinEdit*>(control)) {
            if (!periodic)
                control->setEnabled(false);
            continue;
        }
        if (auto* button = qobject_cast<QRadioButton*>(control); button && !periodic) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        control->setEnabled(periodic);
    }
    gbPeriodically->setEnabled(periodic);
}

void TfmJob::ChoosePreset(jobs::IntervalUnit unit)
{
    const std::pair<QRadioButton*, TSpinEdit*> pairs[] = {
        {rbEveryMinute, seMinutes}, {rbEveryHour, seHours}, {rbEveryDay, seDays}};
    for (int index = 0; index < 3; ++index) {
        const bool chosen = index + 1 == static_cast<int>(unit);
        pairs[index].second->setEnabled(chosen);
        pairs[index].first->setChecked(chosen);
    }
}

void TfmJob::PresetCountChanged(jobs::IntervalUnit unit)
{
    const TSpinEdit* spin = unit == jobs::IntervalUnit::Minute ? seMinutes
                            : unit == jobs::IntervalUnit::Hour ? seHours
                                                               : seDays;
    teInterval->setText(jobs::IntervalText(unit, spin->text()));
}

void TfmJob::FillRoutineLists()
{
    if (m_loading)
        return;
    const QScopedValueRollback loading(m_loading, true);
    const bool package = cbObjectType->currentText() == Package;
    laPackage->setEnabled(package);
    cbPackage->setEnabled(package);
    const QString schema = cbSchema->currentText();
    if (package) {
        SetItems(*cbPackage, PackageNames(schema), cbPackage->currentText());
        SetItems(*cbRoutine, PackageRoutines(schema, cbPackage->currentText()), cbRoutine->currentText());
    } else {
        SetItems(*cbRoutine, ProcedureNames(schema), cbRoutine->currentText());
    }
}

void TfmJob::BuildWhatFromRoutine()
{
    if (m_loading)
        return;
    mmWhat->setPlainText(jobs::BuildWhat(cbSchema->currentText(),
                                         cbPackage->isEnabled() ? cbPackage->currentText() : QString(),
                                         cbRoutine->currentText()));
}

void TfmJob::SetItems(QComboBox& box, const QStringList& names, const QString& text) const
{
    const QSignalBlocker blocker(box);
    box.clear();
    const QIcon icon = KindIcon(&box == cbPackage ? ObjectKind::Package : ObjectKind::Procedure);
    for (const QString& name : names)
        box.addItem(icon, name);
    box.setCurrentText(text);
}

QStringList TfmJob::ProcedureNames(const QString& schema) const
{
    return NamesIn<TOraProcedures>(JobDatabase(), schema);
}

QStringList TfmJob::PackageNames(const QString& schema) const
{
    return NamesIn<TOraPackages>(JobDatabase(), schema);
}

QStringList TfmJob::PackageRoutines(const QString& schema, const QString& package) const
{
    TOraPackage* found = JobDatabase().Get<TOraPackages>().FindItem(package, schema);
    if (!found)
        return {};
    return found->GetProperties().UnnamedArgumentRoutines;
}

bool TfmJob::FormCloseQuery()
{
    if (GetModalResult() == ModalResult::Ok)
        return Apply();
    if (!m_modified || !IsOwnJob())
        return true;
    return AskToSaveChanges([this] { return Apply(); });
}

bool TfmJob::Apply()
{
    // Nothing of another user's job can have been changed.
    if (!IsOwnJob())
        return true;
    if (deNextTime->text().trimmed().isEmpty() || !deNextTime->Value().isValid()) {
        Pages->SetActivePage(tsGeneral);
        deNextTime->setFocus();
        ShowErrorBox(GetLocalizedText("sDateNotDefined", "Date is not specified"));
        return false;
    }
    if (mmWhat->toPlainText().trimmed().isEmpty()) {
        Pages->SetActivePage(tsCode);
        mmWhat->setFocus();
        ShowErrorBox(GetLocalizedText("sWhatNotDefined", "\"What\" is not specified"));
        return false;
    }
    if (!m_job) {
        m_job = &m_jobs.AddNewItem();
        m_job->LogUser = m_logUser;
        m_creating = true;
    }
    SaveToJob();
    try {
        m_job->ApplyChanges();
    } catch (const ETransactionRollback&) {
        return false;
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
        return false;
    }
    return true;
}

void TfmJob::SaveToJob()
{
    TOraJobProperties& properties = m_job->GetProperties();
    m_job->Broken = chBroken->isChecked();
    m_job->NextDate = jobs::NextDateOf(deNextTime->Value().date(), teNextTime->time());
    properties.Interval = chPeriodically->isChecked() ? teInterval->text() : QString("null");
    properties.NoParse = !chParse->isChecked();
    m_job->What = jobs::WhatToStore(m_job->What, mmWhat->toPlainText());
}

bool NewJob(TOraJobs& jobs)
{
    TOraDatabase& database = jobs.GetDatabase();
    return RunDialog<TfmJob>(jobs, nullptr, database.GetCurrentUserName());
}

bool EditJob(TOraJobs& jobs, const QString& jobName)
{
    jobs.Refresh();
    TOraJob* job = jobs.FindItem(jobName);
    if (!job) {
        ShowErrorBox(jobs::NotFoundMessage(jobName, *jobs.GetDatabase().Alias));
        return false;
    }
    job->Refresh();
    return RunDialog<TfmJob>(jobs, job, QString());
}

} // namespace quillon
