/*
 * Edits a resource plan as a grid of directives, one row for each chosen consumer group or
 * subplan, beside a grid of their comments. The picker decides which rows exist, and ItemAdded and
 * ItemRemoved keep both grids in step with it. Each options row carries its own directive:
 * ShowDirective writes it to the cells, Validate corrects or refuses input, and CellEdited copies
 * cells back. LoadItem fills the form and keeps the loaded directives in m_stored. StoreItem
 * collects the rows through Directives, which pairs the two grids by position, so their order must
 * match.
 */
#include "editors/resources/resource_plan_editor.h"

#include "controls/editors/calculators.h"
#include "metadata/core/versions.h"
#include "metadata/resources/consumer_group.h"

namespace quillon {
namespace {

constexpr int OptionsHelp = 5844;
constexpr int CommentsHelp = 5845;
constexpr int Levels = 8;
constexpr int FullShare = 100;
const QColor SubplanCell(224, 224, 216);
const QString OtherGroups = QStringLiteral("OTHER_GROUPS");

// The eight level columns must stay next to each other in the enum, as other methods also compute
// them as ColLevel1 plus an offset.
bool IsLevel(int column)
{
    return column >= TfmResourcePlanView::ColLevel1 && column <= TfmResourcePlanView::ColLevel8;
}

/// The columns of a number that may be unlimited, and the field of the directive that each edits.
int TOraResourcePlanDirective::*LimitField(int column)
{
    using enum TfmResourcePlanView::DirectiveColumn;
    switch (column) {
    case ColParallelDegree:
        return &TOraResourcePlanDirective::ParallelDegreeLimit;
    case ColActiveSessionPool:
        return &TOraResourcePlanDirective::ActiveSessPool;
    case ColTimeout:
        return &TOraResourcePlanDirective::Queueing;
    case ColUndoPool:
        return &TOraResourcePlanDirective::UndoPool;
    case ColMaxExecutionTime:
        return &TOraResourcePlanDirective::MaxEstExecTime;
    case ColSwitchTime:
        return &TOraResourcePlanDirective::SwitchTime;
    // Null marks a column that holds no limit, such as a level, the switch group or the estimate
    // flag. Callers use it as the test for a limit column.
    default:
        return nullptr;
    }
}

// Spaces around the number are allowed. Empty text, and a number too large for an int such as
// 3000000000, count as no number.
bool IsNumber(const QString& text)
{
    bool number = false;
    text.trimmed().toInt(&number);
    return number;
}

// The reference leads to the directive held by the row itself, so writing to it changes what
// Directives later collects. The row must come from the options grid, since the rows of the
// comments grid are added without a directive.
TOraResourcePlanDirective& DirectiveOf(TTreeNode& row)
{
    return *row.DataAs<TOraResourcePlanDirective>();
}

} // namespace

// The number that stands for "no limit" depends on the server: 0 from 10g on, 1000000 on 9i and -1
// before that. A version of 0, used when there is no database, gives -1.
int UnlimitedDirectiveValue(int serverVersion)
{
    return serverVersion >= Oracle10g ? 0 : serverVersion >= Oracle9i ? 1000000 : -1;
}

// Any text that is no number becomes the server's unlimited value: " 12 " gives 12, while
// "Unlimited" gives 1000000 on 9i and 0 on 10g.
int DirectiveNumber(const QString& text, int serverVersion)
{
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    return number ? value : UnlimitedDirectiveValue(serverVersion);
}

TfmResourcePlanView::TfmResourcePlanView()
{
    edName->SetAlwaysUpperCase();
    tsObject->SetCaption("&Resource Plan");
    frmGroups->SetLeftCaption(Tr("Available groups and subplans"));
    frmGroups->SetRightCaption(Tr("Selected groups and subplans"));
    Lay(paObject, Column{Row{Form{{"CPU method", edCPUMethod}, {"Active session pool", edActiveSessionPool}},
                             Form{{"Parallel degree", edParallelDegree}, {"Queueing", edQueueing}}},
                         Row{chMandatory, chActive, Stretch{}}, Grow{Flush{frmGroups}}});

    // The order of these columns must match DirectiveColumn, because cells and columns are
    // addressed by its values everywhere else.
    std::vector<TColumnSpec> columns{{"tlcName", "Name", 140}};
    for (int level = 1; level <= Levels; ++level)
        columns.push_back({Format("tlcLevel%d", level), Format("Level %d - 0%%", level), 90, Cell::Integer});
    columns.push_back({"tlcParallel", "Degree Of Parallelism", 120, Cell::EditCombo, {Unlimited}});
    columns.push_back({"tlcSessionPool", "Active Session Pool", 120, Cell::EditCombo, {Unlimited}});
    columns.push_back({"tlcTimeout", "Timeout", 100, Cell::Button});
    columns.push_back({"tlcUndoPool", "Max Undo Pool", 100, Cell::Button});
    columns.push_back({"tlcMaxExecTime", "Max Execution Time", 120, Cell::Button});
    columns.push_back({"tlcSwitchGroup", "Switch Group", 140, Cell::Combo});
    columns.push_back({"tlcSwitchTime", "Switch Time", 100, Cell::Button});
    columns.push_back({"tlcSwitchEstimate", "Switch Estimate", 100, Cell::Check});
    tlOptions->SetColumns(columns);
    tlOptions->SetGridLines(true);
    for (int level = ColLevel1; level <= ColLevel8; ++level)
        tlOptions->Column(level).Maximum = FullShare;
    tlComments->SetColumns({{"tlcName", "Name", 160, Cell::Label}, {"tlcComment", "Comment", 0, Cell::Text}});
    tlComments->SetGridLines(true);
    Lay(AddPropertiesPage(tsOptions), Flush{tlOptions});
    Lay(AddPropertiesPage(tsComments), Flush{tlComments});
    SetHelpContext(tsOptions, OptionsHelp);
    SetHelpContext(tsComments, CommentsHelp);
    // The directive pages show the plan as it stands now, unless the form holds changes of its own.
    for (const TTabSheet* page : {tsOptions, tsComments}) {
        // LoadItem refills both grids, whichever of the two pages asks for it.
        PageLoaders[page] = [this] {
            TOraCollectionItemBase* plan = IsExistingObject() && !IsModified() ? GetEditedObject() : nullptr;
            if (plan)
                WhileLoading([&] { LoadItem(dynamic_cast<TOraResourcePlan&>(*plan)); });
        };
    }

    for (const auto& [column, unit] : {std::pair{ColTimeout, CalculatorUnit::Seconds},
                                       {ColUndoPool, CalculatorUnit::Kilobytes},
                                       {ColMaxExecutionTime, CalculatorUnit::Seconds},
                                       {ColSwitchTime, CalculatorUnit::Seconds}}) {
        // The calculator's result takes effect only if the grid accepts it. CellEdited then copies
        // it from the cell to the directive. The row is held by reference, so it must outlive the
        // calculator.
        tlOptions->Column(column).OnButtonClick = [this, column, unit](TTreeNode& row) {
            ShowCalculator(*tlOptions, unit, row.Text(column), [this, &row, column](const QString& result) {
                if (tlOptions->PostValue(row, column, result))
                    CellEdited(row, column);
            });
        };
    }
    // The name is fixed, as it ties the row to the picker. A subplan takes only level shares, so
    // its other cells are locked.
    tlOptions->OnEditing = [](const TTreeNode& row, int column) {
        return column != ColName && (IsLevel(column) || !row.DataAs<TOraResourcePlanDirective>()->IsSubplan);
    };
    // Cells that do not apply to a subplan are greyed and blanked in the display only; the
    // directive keeps its values. The test relies on these columns coming after ColLevel8.
    tlOptions->OnGetCellStyle = [](const TTreeNode& row, int column, TCellStyle& style) {
        if (column > ColLevel8 && row.DataAs<TOraResourcePlanDirective>()->IsSubplan) {
            style.Background = SubplanCell;
            style.Text.clear();
        }
    };
    tlOptions->OnValidate = [this](TTreeNode& row, int column, QVariant& value) {
        return Validate(row, column, value);
    };
    When(tlOptions, &TTreeList::Edited, [this](TTreeNode* row, int column) { CellEdited(*row, column); });
    When(tlComments, &TTreeList::Edited, [this](TTreeNode*, int) { SetModified(true); });
    When(frmGroups, &TExtraDualList::ItemAdded,
         [this](const QString& name, TTreeNode* node) { ItemAdded(name, *node); });
    When(frmGroups, &TExtraDualList::ItemRemoved, [this](const QString& name, TTreeNode*) { ItemRemoved(name); });
    WatchEdits({chActive});
}

// Without a database the version is 0, so every check for a minimum version fails and the form
// acts as for the oldest server.
int TfmResourcePlanView::Version() const
{
    return GetManagerDatabase() ? *GetDatabase().ServerVersion : 0;
}

void TfmResourcePlanView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    // Before 9i only the levels and the degree of parallelism stay visible after the name.
    const bool pools = Version() >= Oracle9i;
    for (int column = ColActiveSessionPool; column <= ColSwitchEstimate; ++column)
        tlOptions->Column(column).SetVisible(pools);
    // NoGroup comes first in the choices and stands for an empty switch group in the directive.
    QStringList groups{NoGroup};
    if (GetManagerDatabase())
        groups += GetDatabase().Get<TOraConsumerGroups>().EnsureNamesRefreshed().GetNameList();
    tlOptions->Column(ColSwitchGroup).Items = groups;
}

QString TfmResourcePlanView::LimitText(int value) const
{
    // From 10g on, both 0 and 1000000 read as unlimited. Showing 1000000 that way leaves the
    // directive alone; only an edit of the cell turns it into 0. On older servers the plain number
    // is shown.
    return Version() >= Oracle10g && (value == 0 || value == 1000000) ? Unlimited : QString::number(value);
}

void TfmResourcePlanView::ShowDirective(TTreeNode& row)
{
    const TOraResourcePlanDirective& directive = DirectiveOf(row);
    row.SetValue(ColName, directive.GroupOrSubplan);
    for (int level = 0; level < Levels; ++level)
        row.SetValue(ColLevel1 + level, directive.Cpu[level]);
    // The range also covers the switch group, which has no limit field and is skipped here to be
    // set below.
    for (int column = ColParallelDegree; column <= ColSwitchTime; ++column)
        if (int TOraResourcePlanDirective::*field = LimitField(column))
            row.SetValue(column, LimitText(directive.*field));
    row.SetValue(ColSwitchGroup, directive.SwitchGroup.isEmpty() ? NoGroup : directive.SwitchGroup);
    row.SetValue(ColSwitchEstimate, directive.SwitchEstimate);
}

// Both grids get their row together and at the same position, because Directives finds a comment
// by the index of its options row.
void TfmResourcePlanView::AddRows(const TOraResourcePlanDirective& directive)
{
    const ObjectKind kind = directive.IsSubplan ? ObjectKind::ResourcePlan : ObjectKind::ConsumerGroup;
    ShowDirective(*tlOptions->Add({}, kind, directive));
    tlComments->Add({directive.GroupOrSubplan, directive.Comment}, kind);
}

// Levels count from 1 here, but Cpu counts from 0. The sum comes from the directives and not from
// the cells, so an edit counts only after CellEdited has copied it.
int TfmResourcePlanView::LevelSum(int level) const
{
    int sum = 0;
    for (const TTreeNode* row : tlOptions->Nodes())
        sum += row->DataAs<TOraResourcePlanDirective>()->Cpu[level - 1];
    return sum;
}

void TfmResourcePlanView::UpdateLevelCaptions()
{
    for (int level = 1; level <= Levels; ++level)
        tlOptions->Column(ColLevel1 + level - 1).SetCaption(Format("Level %d - %d%%", level, LevelSum(level)));
}

bool TfmResourcePlanView::Validate(TTreeNode& row, int column, QVariant& value)
{
    if (IsLevel(column)) {
        // A share may take only what the other rows of its level leave.
        const int level = column - ColLevel1 + 1;
        // The row's own stored share is taken out of the sum, as the new value replaces it. If a
        // level holds 30, 50 and this row's 10, the others make 80, so typing 45 leaves 20. Text
        // that is no number becomes 0.
        const int others = LevelSum(level) - DirectiveOf(row).Cpu[level - 1];
        value = std::clamp(value.toInt(), 0, FullShare - others);
        return true;
    }
    // Limits are brought to one form: " 12 " becomes "12", "-5" becomes "0", and "unlimited" in
    // any case becomes the standard word. Other text, such as "abc", is refused.
    if (LimitField(column)) {
        const QString text = value.toString().trimmed();
        if (!IsNumber(text) && text.compare(Unlimited, Qt::CaseInsensitive) != 0)
            return false;
        value = IsNumber(text) ? QString::number(std::max(0, text.toInt())) : QString(Unlimited);
    }
    return true;
}

// This is the way back from ShowDirective: it copies one edited cell into the row's directive. It
// must run before the captions are updated, since LevelSum reads the directives.
void TfmResourcePlanView::CellEdited(TTreeNode& row, int column)
{
    TOraResourcePlanDirective& directive = DirectiveOf(row);
    if (IsLevel(column))
        directive.Cpu[column - ColLevel1] = row.Value(column).toInt();
    else if (int TOraResourcePlanDirective::*field = LimitField(column))
        directive.*field = DirectiveNumber(row.Text(column), Version());
    else if (column == ColSwitchGroup)
        directive.SwitchGroup = row.Text(column) == NoGroup ? QString() : row.Text(column);
    else if (column == ColSwitchEstimate)
        directive.SwitchEstimate = row.Value(column).toBool();
    UpdateLevelCaptions();
    SetModified(true);
}

void TfmResourcePlanView::ItemAdded(const QString& name, const TTreeNode& node)
{
    // A directive that the plan has keeps its stored values.
    const auto stored = std::find_if(m_stored.begin(), m_stored.end(),
                                     [&](const auto& directive) { return directive.GroupOrSubplan == name; });
    // A name that was removed and added again returns with the values last loaded, not with edits
    // made before its removal. An unknown name starts with the defaults, and the picker node's
    // kind decides whether it is a subplan.
    AddRows(stored != m_stored.end() ? *stored
                                     : TOraResourcePlanDirective{.GroupOrSubplan = name,
                                                                 .IsSubplan = node.Kind() == ObjectKind::ResourcePlan});
    UpdateLevelCaptions();
    SetModified(true);
}

void TfmResourcePlanView::ItemRemoved(const QString& name)
{
    // The row has to leave both grids, or every later comment would be paired with the wrong
    // directive.
    for (TTreeList* grid : {tlOptions, tlComments})
        if (TTreeNode* row = grid->FindNode([&](const TTreeNode& one) { return one.Text() == name; }))
            row->Delete();
    UpdateLevelCaptions();
    SetModified(true);
}

void TfmResourcePlanView::FillPicker(const TOraResourcePlanDirectives& directives)
{
    // The kind is compared as well as the name, because groups and plans are listed separately and
    // each must match only its own sort of directive.
    const auto chosen = [&](const QString& name, bool subplan) {
        return std::any_of(directives.begin(), directives.end(), [&](const auto& directive) {
            return directive.GroupOrSubplan == name && directive.IsSubplan == subplan;
        });
    };
    const TUpdateLock lock(*frmGroups);
    // Otherwise filling the picker could reach ItemAdded, which would add rows of its own and mark
    // the form modified. The callers add the rows themselves.
    const QSignalBlocker blocker(frmGroups);
    frmGroups->Clear();
    TOraDatabase& database = GetDatabase();
    for (const QString& name : database.Get<TOraConsumerGroups>().EnsureNamesRefreshed().GetNameList())
        chosen(name, false) ? frmGroups->AddSelectedItem(name, ObjectKind::ConsumerGroup)
                            : frmGroups->AddAvailableItem(name, ObjectKind::ConsumerGroup);
    for (const QString& name : database.Get<TOraResourcePlans>().EnsureNamesRefreshed().GetNameList())
        if (name != GetEnteredName())
            chosen(name, true) ? frmGroups->AddSelectedItem(name, ObjectKind::ResourcePlan)
                               : frmGroups->AddAvailableItem(name, ObjectKind::ResourcePlan);
}

void TfmResourcePlanView::InitNewObject(const TNewObjectRequest&)
{
    edCPUMethod->setText("EMPHASIS");
    edActiveSessionPool->setText("ACTIVE_SESS_POOL_ABSOLUTE");
    edParallelDegree->setText("PARALLEL_DEGREE_LIMIT_ABSOLUTE");
    edQueueing->setText("FIFO_TIMEOUT");
    // Without this, adding a group could bring back values from a plan loaded earlier.
    m_stored.clear();
    // Every plan has to give something to the sessions of all other groups.
    const TOraResourcePlanDirectives directives{{.GroupOrSubplan = OtherGroups}};
    FillPicker(directives);
    tlOptions->Clear();
    tlComments->Clear();
    // The picker was filled with its signals blocked, so the row for the preselected group is
    // added here.
    AddRows(directives.first());
    UpdateLevelCaptions();
}

void TfmResourcePlanView::LoadItem(TOraResourcePlan& plan)
{
    const TOraResourcePlanProperties& values = plan.GetProperties();
    edCPUMethod->setText(values.CpuMethod);
    edActiveSessionPool->setText(values.ActivePoolMethod);
    edParallelDegree->setText(values.ParallelDegreeMethod);
    edQueueing->setText(values.QueueingMethod);
    chMandatory->setChecked(values.Mandatory);
    chActive->setChecked(values.Active);
    // This copy is what ItemAdded looks in when a removed name is chosen again, so later edits in
    // the grid must not change it.
    m_stored = values.Directives;
    FillPicker(m_stored);
    const TUpdateLock options(*tlOptions);
    const TUpdateLock comments(*tlComments);
    tlOptions->Clear();
    tlComments->Clear();
    for (const TOraResourcePlanDirective& directive : m_stored)
        AddRows(directive);
    UpdateLevelCaptions();
}

TOraResourcePlanDirectives TfmResourcePlanView::Directives() const
{
    TOraResourcePlanDirectives directives;
    for (int index = 0; index < tlOptions->Count(); ++index) {
        // The directive is copied, so putting in the comment does not touch the row's own data.
        // Comment edits live only in the comments grid until this point, and its column 1 holds
        // the text.
        TOraResourcePlanDirective directive = *tlOptions->Node(index)->DataAs<TOraResourcePlanDirective>();
        if (const TTreeNode* comment = tlComments->Node(index))
            directive.Comment = comment->Text(1);
        directives << directive;
    }
    return directives;
}

void TfmResourcePlanView::ValidateForm()
{
    // A cell still being edited is posted first, so that the checks and the later StoreItem work
    // with what was typed last.
    tlOptions->PostEditor();
    tlComments->PostEditor();
    TObjectEditor::ValidateForm();
}

// Only the active flag and the directives are written back. The method names and the mandatory
// flag are shown but not stored from here.
void TfmResourcePlanView::StoreItem(TOraResourcePlan& plan)
{
    plan.GetProperties().Active = chActive->isChecked();
    plan.GetProperties().Directives = Directives();
}

} // namespace quillon
