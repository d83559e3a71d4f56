/*
 * Builds the page of DBMS_STATS options for one statistics target and carries its values to the
 * service request and to and from a template. What differs between targets lies in one table, and
 * the frame consults it by option instead of branching on the target. The constructor lays the
 * controls out from it. With Database set, FillTargetLists then fills the schema and table lists,
 * and SetOperation fits the controls to the operation and the server's release. GetOptions,
 * LoadFromTemplate and SaveToTemplate walk the same options, so an option added to a target's Keys
 * takes part in the layout and in both template directions.
 */
#include "services/gather_stats/stats_frames.h"

#include "controls/icons.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/schemas/schema.h"
#include "metadata/tables/table.h"

namespace quillon {
namespace {

using enum StatOption;

// The entries stand in the order of StatsTarget, because StatsFrameKindOf uses the target's number
// as the index. A new target goes in at its enum position, not simply at the end.
const QList<TStatsFrameKind>& StatsFrameKinds()
{
    // Fields left out keep the defaults of TStatsFrameKind: Schema leaves ForceVersion at 90000,
    // while Table raises it to Oracle10g. The key texts go unchanged into templates, trailing
    // blank included, so a changed key no longer finds the value that an earlier template stored.
    static const QList<TStatsFrameKind> kinds{
        {.Target = StatsTarget::System,
         .Keys = {{Mode, "Mode "}, {Interval, "Interval "}},
         .ShownForGather = {Mode, Interval},
         .EstimatePercentShown = false,
         .EstimatePercentGatherOnly = false,
         .NoInvalidateShown = false,
         .ForceShown = false},
        {.Target = StatsTarget::Database,
         .Keys = {{BlockSample, "BlockSample"},
                  {GatherSys, "GatherSys"},
                  {MethodOpt, "MethodOpt"},
                  {Options, "Options"},
                  {Granularity, "Granularity"},
                  {Degree, "Degree"}},
         .GatherOnly = {Granularity, Options, MethodOpt, Degree},
         .ShownForGather = {GatherSys, BlockSample},
         .ForceShown = false},
        {.Target = StatsTarget::Schema,
         .Keys = {{BlockSample, "BlockSample "},
                  {MethodOpt, "MethodOpt "},
                  {Options, "Options"},
                  {Granularity, "Granularity"},
                  {Degree, "Degree"}},
         .GatherOnly = {Granularity, Options, MethodOpt, Degree},
         .ShownForGather = {BlockSample}},
        {.Target = StatsTarget::Table,
         .Keys = {{BlockSample, "BlockSample"},
                  {MethodOpt, "MethodOpt"},
                  {PartName, "PartName"},
                  {Granularity, "Granularity"},
                  {Degree, "Degree"}},
         .GatherOnly = {Granularity, MethodOpt, Degree, PartName},
         .ShownForGather = {BlockSample},
         .ForceVersion = Oracle10g},
        {.Target = StatsTarget::Index,
         .Keys = {{PartName, "PartName"}, {Granularity, "Granularity"}, {Degree, "Degree "}},
         .GatherOnlyFrom10 = {Granularity, Degree},
         .NoInvalidateVersion = Oracle10g,
         .ForceVersion = Oracle10g},
    };
    return kinds;
}

/// The text of a fixed list's choice, or "NULL" for its first item, which is "(none)", and for blanks typed.
QString ChosenName(const QComboBox& combo)
{
    // The index alone is not enough. In an editable combo the index can stay 0 while another name
    // is typed, so the text is compared with the first item too: index 0 with "MYSTATS" typed
    // gives "MYSTATS", not "NULL".
    const bool none = (combo.currentIndex() == 0 && combo.currentText() == combo.itemText(0))
                      || combo.currentText().trimmed().isEmpty();
    return none ? QString("NULL") : combo.currentText();
}

/// A text typed, or "NULL" where nothing but blanks is.
QString TypedName(const QLineEdit& edit)
{
    // Blanks are trimmed only for the test; a name with blanks around it is returned with them,
    // cut to 255 characters.
    return edit.text().trimmed().isEmpty() ? QString("NULL") : edit.text().left(255);
}

QString Flag(const QCheckBox& box)
{
    return box.isChecked() ? "TRUE" : "FALSE";
}

/// The names with the picture of their kind, after "(none)", which is chosen.
void FillNames(QComboBox& combo, const QStringList& names, ObjectKind kind)
{
    combo.clear();
    // This has to stay item 0: ChosenName and cbSchemaChange both take index 0 for no choice.
    combo.addItem(GetLocalizedText("sNone", "(none)"));
    const QIcon icon = KindIcon(kind);
    for (const QString& name : names)
        combo.addItem(icon, name);
    combo.setCurrentIndex(0);
}

void FillCombo(QComboBox& combo, const QStringList& items, const QString& chosen)
{
    combo.clear();
    combo.addItems(items);
    // The combo is not editable yet when the constructor calls this, so the text selects the
    // matching item; a text that is not among the items would change nothing.
    combo.setCurrentText(chosen);
}

void SetComboText(QComboBox& combo, const QString& text)
{
    // An editable combo takes any text, but a fixed list ignores one that it lacks, hence the
    // search. The search minds case, so a name in another case counts as lacking.
    if (combo.isEditable()) {
        combo.setCurrentText(text);
    } else if (const int index = combo.findText(text); index >= 0) {
        combo.setCurrentIndex(index);
    } else {
        // A template may name what the list lacks; it is shown unchanged.
        combo.addItem(text);
        combo.setCurrentIndex(combo.count() - 1);
    }
}

} // namespace

const TStatsFrameKind& StatsFrameKindOf(StatsTarget target)
{
    // The frame keeps this reference as m_kind for its whole life, which works because the list
    // behind it is static.
    return StatsFrameKinds().at(int(target));
}

TfrmOraCommonStat::TfrmOraCommonStat(StatsTarget target, QWidget* parent)
    : TLocalizedFrame(parent), m_kind(StatsFrameKindOf(target))
{
    setObjectName(
        QStringList{"frmOraSystemStat", "frmOraDBStats", "frmOraSchemaStats", "frmOraTableStats", "frmOraIndexStats"}
            .at(int(target)));
    // The table can be typed as well as picked, so a table that the schema's list lacks can be
    // named too.
    cbTableName->setEditable(true);
    for (QComboBox* combo : {cbSchema, cbTableName})
        combo->setMaxVisibleItems(14);
    seEstimateProcent->setRange(0, 100);
    seEstimateProcent->setValue(50);
    // A spin box starts with the range 0 to 99 and clamps what it is given. Without the wider
    // range an interval of 120 from a template would turn into 99.
    seInterval->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    seDegree->setRange(std::numeric_limits<int>::min(), 100);
    FillCombo(*cbMode, {"NOWORKLOAD", "INTERVAL", "START", "STOP"}, "NOWORKLOAD");
    FillCombo(*cbGranularity, {"ALL", "AUTO", "DEFAULT", "GLOBAL", "GLOBAL AND PARTITION", "PARTITION", "SUBPARTITION"},
              "ALL");
    FillCombo(*cbOptions, {"GATHER", "GATHER STALE", "GATHER EMPTY", "LIST AUTO", "LIST STALE", "LIST EMPTY"},
              "GATHER");
    FillCombo(*cbMethodOpt, {"FOR ALL INDEXED COLUMNS", "FOR ALL HIDDEN COLUMNS"}, "FOR ALL INDEXED COLUMNS");
    // Made editable only after filling, so that FillCombo selects a real item. From then on other
    // clauses can be typed, and GetOptions cuts them to length.
    for (QComboBox* combo : {cbGranularity, cbOptions, cbMethodOpt})
        combo->setEditable(true);

    std::vector<Form::Cells> rows{{laSchema, cbSchema}, {laTableName, cbTableName}, {laStatId, edStatId}};
    if (m_kind.EstimatePercentShown)
        rows.push_back({laEstimateProcent, seEstimateProcent});
    // The added rows follow the order of Keys, so that order is both the storage order and the
    // visual one. Options without a label are check boxes; they are gathered below the form
    // instead.
    for (const auto& [option, key] : m_kind.Keys) {
        const auto [control, label] = ControlOf(option);
        if (label)
            rows.push_back({label, control});
    }
    std::vector<TLayoutItem> checks;
    for (QCheckBox* box : {chNoValidate, chForce})
        checks.emplace_back(box);
    for (StatOption option : {BlockSample, GatherSys})
        if (Has(option))
            checks.emplace_back(ControlOf(option).first);
    Lay(this, Column{Form(rows), Column(checks), Stretch{}});
    // Controls exist for every option, whatever the target. Those that the kind lacks are in no
    // layout, so they are hidden here lest they appear unplaced on the frame.
    for (StatOption option :
         {Mode, Interval, BlockSample, GatherSys, MethodOpt, Options, PartName, Granularity, Degree})
        if (!Has(option)) {
            const auto [control, label] = ControlOf(option);
            control->hide();
            if (label)
                label->hide();
        }
    // These two are in the layout for every target; a hidden one takes up no room there.
    chNoValidate->setVisible(m_kind.NoInvalidateShown);
    chForce->setVisible(m_kind.ForceShown);
    connect(cbSchema, &QComboBox::currentIndexChanged, this, [this] { cbSchemaChange(); });
}

// An option belongs to the target exactly when Keys lists it. The other lists of the kind only
// tell when it is enabled or shown.
bool TfrmOraCommonStat::Has(StatOption option) const
{
    return std::ranges::any_of(m_kind.Keys, [option](const auto& key) { return key.first == option; });
}

// Callers use the control without a null check, so each new StatOption needs a case here; the
// empty pair at the end is reached only by a value outside the enum.
std::pair<QWidget*, QLabel*> TfrmOraCommonStat::ControlOf(StatOption option) const
{
    switch (option) {
    case Mode:
        return {cbMode, laMode};
    case Interval:
        return {seInterval, laInterval};
    case BlockSample:
        return {chBlockSample, nullptr};
    case GatherSys:
        return {chGatherSys, nullptr};
    case MethodOpt:
        return {cbMethodOpt, laMethodOpt};
    case Options:
        return {cbOptions, laOptions};
    case PartName:
        return {edPartName, laPartName};
    case Granularity:
        return {cbGranularity, laGranularity};
    case Degree:
        return {seDegree, laDegree};
    }
    return {};
}

// Without a database the result is 0, which is below every release that is asked for, so whatever
// needs a release counts as unavailable.
int TfrmOraCommonStat::Version() const
{
    return Database ? Database->ServerVersion.Get() : 0;
}

void TfrmOraCommonStat::FillTargetLists()
{
    // Clearing and refilling would report index changes and reload the tables for each of them.
    // The signals are held back, and cbSchemaChange is called once at the end.
    const QSignalBlocker blocker(cbSchema);
    const bool connected = Database && Database->IsConnected();
    FillNames(*cbSchema, connected ? Database->Get<TOraSchemas>().EnsureNamesRefreshed().GetNameList() : QStringList(),
              ObjectKind::Schema);
    cbSchemaChange();
    if (Version() < Oracle9i)
        chNoValidate->setEnabled(false);
}

void TfrmOraCommonStat::cbSchemaChange()
{
    // Index 0 is "(none)" and -1 an empty list; in both cases, and without a connection, the table
    // list holds only "(none)". Each refill also puts the table choice back to "(none)".
    const bool chosen = cbSchema->currentIndex() > 0 && Database && Database->IsConnected();
    FillNames(*cbTableName,
              chosen ? Database->Get<TOraTables>().EnsureNamesRefreshed().GetNameList(cbSchema->currentText())
                     : QStringList(),
              ObjectKind::Table);
}

// Needs Database set first, since the release decides part of the result. It can be called again
// on each change of operation.
void TfrmOraCommonStat::SetOperation(StatsOperation operation)
{
    const bool gather = operation == StatsOperation::Gather;
    const bool exporting = operation == StatsOperation::Export;
    const int version = Version();
    const auto enable = [this](StatOption option, bool enabled) {
        const auto [control, label] = ControlOf(option);
        control->setEnabled(enabled);
        if (label)
            label->setEnabled(enabled);
    };
    for (StatOption option : m_kind.GatherOnly)
        enable(option, gather);
    // Both conditions have to hold: on a server below Oracle10g the Index frame keeps Granularity
    // and Degree disabled even for Gather.
    for (StatOption option : m_kind.GatherOnlyFrom10)
        enable(option, gather && version >= Oracle10g);
    for (StatOption option : m_kind.ShownForGather) {
        const auto [control, label] = ControlOf(option);
        control->setVisible(gather);
        if (label)
            label->setVisible(gather);
    }
    if (m_kind.EstimatePercentGatherOnly) {
        seEstimateProcent->setEnabled(gather);
        laEstimateProcent->setEnabled(gather);
    }
    // Export has neither option. Otherwise each box has its own threshold: at version 90000 the
    // Table frame enables No invalidate but not Force, whose threshold is Oracle10g.
    chNoValidate->setEnabled(!exporting && version >= m_kind.NoInvalidateVersion);
    chForce->setEnabled(!exporting && version >= m_kind.ForceVersion);

    // Later calls do not put removed items back, and a repeated call finds nothing more to remove.
    // As a missing database counts as version 0, these items would go then too.
    if (Has(Granularity) && version < Oracle10g)
        for (const char* item : {"AUTO", "GLOBAL AND PARTITION"})
            if (const int index = cbGranularity->findText(item); index >= 0)
                cbGranularity->removeItem(index);
    if (Has(GatherSys) && version < Oracle9i)
        chGatherSys->setEnabled(false);
    // NOWORKLOAD is what the constructor chose, so START is chosen explicitly in its place. On
    // later calls the item is gone and the mode chosen since then is left alone.
    if (Has(Mode) && version < Oracle10g)
        if (const int index = cbMode->findText("NOWORKLOAD"); index >= 0) {
            cbMode->removeItem(index);
            cbMode->setCurrentIndex(cbMode->findText("START"));
        }
}

// Fields of options that the target lacks are not touched and keep what the caller put there.
// Whether a control is enabled or visible is not asked: System hides the estimate percent, yet its
// default of 50 is still passed on.
void TfrmOraCommonStat::GetOptions(TGatherStatsOptions& options) const
{
    options.StatTab = ChosenName(*cbTableName).left(255);
    options.StatId = TypedName(*edStatId);
    options.StatOwn = ChosenName(*cbSchema).left(255);
    options.EstimatePercent = seEstimateProcent->value();
    options.NoInvalidate = Flag(*chNoValidate);
    options.Force = Flag(*chForce);
    if (Has(Mode))
        options.GatheringMode = cbMode->currentText().left(40);
    if (Has(Interval))
        options.Interval = seInterval->value();
    // The limit of 20 just fits "GLOBAL AND PARTITION", the longest item of the list.
    if (Has(Granularity))
        options.Granularity = cbGranularity->currentText().left(20);
    if (Has(Options))
        options.GatherOptions = cbOptions->currentText().left(40);
    if (Has(MethodOpt))
        options.MethodOpt = cbMethodOpt->currentText().left(40);
    if (Has(Degree))
        options.Degree = seDegree->value();
    if (Has(GatherSys))
        options.GatherSys = Flag(*chGatherSys);
    if (Has(BlockSample))
        options.BlockSample = Flag(*chBlockSample);
    if (Has(PartName))
        options.PartName = TypedName(*edPartName);
}

void TfrmOraCommonStat::LoadFromTemplate(const TIniFile& ini)
{
    const QString general = "General";
    // The schema goes first, because changing it refills the table list and would wipe out a table
    // name set before. The current value serves as the default throughout, so a missing key leaves
    // its control as it is.
    SetComboText(*cbSchema, ini.ReadString(general, "Schema", cbSchema->currentText()));
    SetComboText(*cbTableName, ini.ReadString(general, "TableName", cbTableName->currentText()));
    edStatId->setText(ini.ReadString(general, "StatID", edStatId->text()));
    // The spin box clamps the value to its range: 150 becomes 100.
    seEstimateProcent->setValue(ini.ReadInteger(general, "EstimateProcent", seEstimateProcent->value()));
    chNoValidate->setChecked(ini.ReadBool(general, "NoValidate", chNoValidate->isChecked()));
    chForce->setChecked(ini.ReadBool(general, "Force", chForce->isChecked()));
    for (const auto& [option, key] : m_kind.Keys) {
        // The widget's own class decides how the value is read. The four classes cover all that
        // ControlOf returns; a control of another class would be skipped silently here and in
        // SaveToTemplate.
        QWidget* control = ControlOf(option).first;
        if (auto* combo = qobject_cast<QComboBox*>(control))
            SetComboText(*combo, ini.ReadString(general, key, combo->currentText()));
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            spin->setValue(ini.ReadInteger(general, key, spin->value()));
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(ini.ReadBool(general, key, box->isChecked()));
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(ini.ReadString(general, key, edit->text()));
    }
}

void TfrmOraCommonStat::SaveToTemplate(TIniFile& ini) const
{
    const QString general = "General";
    // The displayed text is stored, not the "NULL" that GetOptions makes of no choice, so that
    // loading can find the item again.
    ini.WriteString(general, "Schema", cbSchema->currentText());
    ini.WriteString(general, "TableName", cbTableName->currentText());
    ini.WriteString(general, "StatID", edStatId->text());
    ini.WriteInteger(general, "EstimateProcent", seEstimateProcent->value());
    ini.WriteBool(general, "NoValidate", chNoValidate->isChecked());
    ini.WriteBool(general, "Force", chForce->isChecked());
    for (const auto& [option, key] : m_kind.Keys) {
        QWidget* control = ControlOf(option).first;
        if (auto* combo = qobject_cast<QComboBox*>(control))
            ini.WriteString(general, key, combo->currentText());
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            ini.WriteInteger(general, key, spin->value());
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            ini.WriteBool(general, key, box->isChecked());
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            ini.WriteString(general, key, edit->text());
    }
}

} // namespace quillon
