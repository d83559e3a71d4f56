/*
 * Edits the storage settings of a segment: tablespace, pool, free space, extents, free lists,
 * compression and parallel degree. A value box holds a number or a word, and DEFAULT is read back
 * as an empty string. SetDatabase puts defaults into the boxes, so it has to run before the Load
 * methods; RestrictForExisting then locks what RestrictionMode rules out, and the Save methods
 * read the form. While m_loading is set, changes still update the controls but do not reach
 * OnChanged.
 */
#include "editors/storage/physical_attributes_frame.h"

#include "controls/core/control_value.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace quillon {
namespace {

const QString DefaultWord = QStringLiteral("DEFAULT");
constexpr int Percent = 100;
constexpr int ValueLength = 10;

QString ValueOf(const QComboBox* combo)
{
    // Upper case makes a typed "default" count as the word, and "unlimited" come out as
    // "UNLIMITED".
    const QString text = combo->currentText().trimmed().toUpper();
    return text == DefaultWord ? QString() : text;
}

void ShowValue(QComboBox* combo, const QString& value)
{
    combo->setEditText(value.trimmed().isEmpty() ? DefaultWord : value.trimmed());
}

/// Loading a value that is not there keeps what the box shows.
void ShowValueUnlessEmpty(QComboBox* combo, const QString& value)
{
    if (!value.trimmed().isEmpty())
        combo->setEditText(value.trimmed());
}

// The pool's codes by the rows of its box, which shows DEFAULT first.
constexpr BufferPool PoolRows[]{BufferPool::Default, BufferPool::Keep, BufferPool::Recycle, BufferPool::None};

// Gives -1 for a pool outside the table. PoolRows has to keep the order of the box's items,
// because SaveToAttributes turns the row back into a pool: row 1 is Keep both ways.
int PoolRow(BufferPool pool)
{
    const auto row = std::ranges::find(PoolRows, pool);
    return row == std::end(PoolRows) ? -1 : int(row - std::begin(PoolRows));
}

QString DefaultTablespaceCaption()
{
    return GetLocalizedText("sDefaultBr", "< Default >");
}

} // namespace

TPhysicalAttrFrame::TPhysicalAttrFrame(QWidget* parent) : TBaseFrame(parent)
{
    const Group general{gbPhysAttributes, Form{{"Tablespace", cbTableSpace},
                                               {"Buffer pool", cbBuferPool},
                                               {"Initial number of transactions", Counter(cbInitTrans, "sbInitTrans")},
                                               {chCache, chRowDepend}}};
    const Group usage{gbSpaceUsage, Form{{"Percent free", Counter(cbPCTFree, "sbPCTFree", Percent)},
                                         {"Percent used", Counter(cbPCTUsed, "sbPCTUsed", Percent)}}};
    const Group parallel{gbDegree, Form{{Row{rbDefaultParalell, rbParalell, rbNoParalell}},
                                        {"Degree", Counter(cbDegree, "sbDegree")},
                                        {"Instances", Counter(cbInstaces, "sbInstances")}}};
    const Group extents{gbStorageClause,
                        Form{{"Initial extent", ByteSize(cbInitSizeExtent, "peInitSizeExtent"), "bytes"},
                             {"Next extent", ByteSize(cbNextSizeExtent, "peNextSizeExtent"), "bytes"},
                             {"Percent increase", Counter(cbIncrease, "sbIncrease"), "%"},
                             {"Minimum extents", Counter(cbMinExtents, "sbMinExtent"), {}},
                             {"Maximum extents", Counter(cbMaxValueExtents, "sbMaxNumValue"), {}}}};
    const Group lists{gbFreeLists, Form{{"Free lists", Counter(cbFreeList, "sbFreeList")},
                                        {"Groups", Counter(cbGroups, "sbListGroups")}}};
    const Group data{gbCompession,
                     Row{Column{chCompression, chRowMovement, chReadOnly}, gbCompressFor, gbCompressFor12}};
    Lay(this,
        Column{Row{Grow{general}, Grow{extents}}, Row{Grow{usage}, Grow{lists}}, Row{Grow{parallel}, Grow{data}}});
    cbMaxValueExtents->addItem("UNLIMITED");
    Localizer.Exclude(cbTableSpace);
    rbDefaultParalell->setChecked(true);
    // Both compression groups share one place in the layout; SetDatabase decides which of them is
    // shown.
    gbCompressFor12->hide();

    TObjects edited{cbTableSpace,  cbBuferPool,   chCache,    chRowDepend,   rbParalell,     rbNoParalell,
                    chCompression, chRowMovement, chReadOnly, gbCompressFor, gbCompressFor12};
    // m_valueBoxes is complete only here, because the layout above fills it through Counter and
    // ByteSize.
    for (QComboBox* combo : m_valueBoxes.keys())
        edited << combo;
    // Loading and translating change the controls as well, but only a user's edit may be reported.
    WhenChanged(edited, [this] {
        UpdateControls();
        if (!m_loading && !IsLocalizing())
            OnChanged();
    });
}

void TPhysicalAttrFrame::AddValueBox(QComboBox* combo, QWidget* button)
{
    with::Editable(combo);
    // Has to follow Editable, since a combo box has no line edit to hold a completer before that.
    // Without this, Qt would complete typed text from the list.
    combo->setCompleter(nullptr);
    combo->addItem(DefaultWord);
    combo->setMinimumContentsLength(ValueLength);
    combo->installEventFilter(this);
    // Remembered so that UpdateControls can enable and show the button together with its box.
    m_valueBoxes[combo] = button;
}

TLayoutItem TPhysicalAttrFrame::Counter(QComboBox* combo, const QString& buttonName, int maximum)
{
    auto* button = MakeControl<TSpinButton>(this, buttonName);
    AddValueBox(combo, button);
    button->Attach(combo, 0, maximum);
    return Flush{Row{Grow{combo}, button}};
}

TLayoutItem TPhysicalAttrFrame::ByteSize(QComboBox* combo, const QString& buttonName)
{
    auto* button = MakeControl<TCalculatorButton>(this, buttonName);
    AddValueBox(combo, button);
    button->Attach(combo);
    return Flush{Row{Grow{combo}, button}};
}

bool TPhysicalAttrFrame::eventFilter(QObject* watched, QEvent* event)
{
    auto* combo = qobject_cast<QComboBox*>(watched);
    // Waits until the user leaves the box, so that a half-typed number is not changed under the
    // cursor. The event still goes on to the box.
    if (combo && event->type() == QEvent::FocusOut)
        CorrectValue(*combo);
    if (combo && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Backspace, the arrows and shortcuts with Ctrl or Alt are not counted as printable and
        // pass through; letters, signs and blanks are swallowed below. A 5 typed over "UNLIMITED"
        // leaves "5", while after "12", which is not in the list, it gives "125".
        const bool printable =
            !typed.isEmpty() && typed.front().isPrint()
            && !static_cast<QKeyEvent*>(event)->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
        if (printable && !typed.front().isDigit())
            return true;
        // A digit takes the place of a word.
        if (printable && combo->findText(combo->currentText()) >= 0)
            combo->lineEdit()->selectAll();
    }
    return TBaseFrame::eventFilter(watched, event);
}

void TPhysicalAttrFrame::CorrectValue(QComboBox& combo)
{
    bool isNumber = false;
    // Read before an empty box becomes DEFAULT. An empty text is not a number, so the percentage
    // check below leaves that word alone.
    const qint64 value = combo.currentText().toLongLong(&isNumber);
    if (combo.currentText().isEmpty())
        ShowValue(&combo, {});
    // Typing is already limited to digits, but a pasted text is not, hence both bounds: 150
    // becomes 100.
    if (isNumber && (&combo == cbPCTFree || &combo == cbPCTUsed) && (value < 0 || value > Percent))
        combo.setEditText(QString::number(std::clamp<qint64>(value, 0, Percent)));
    if (&combo != cbMinExtents && &combo != cbMaxValueExtents)
        return;
    // A maximum of 0, as a word, is no limit.
    const qint64 maximum = cbMaxValueExtents->currentText().toLongLong();
    // With a minimum of 5, a maximum of 3 is raised to 5. A word in the minimum reads as 0 and so
    // never raises the maximum.
    if (maximum > 0 && maximum < cbMinExtents->currentText().toLongLong())
        cbMaxValueExtents->setEditText(cbMinExtents->currentText());
}

void TPhysicalAttrFrame::FrameActionsUpdate()
{
    UpdateControls();
}

void TPhysicalAttrFrame::UpdateControls()
{
    cbDegree->setEnabled(rbParalell->isChecked());
    gbCompressFor->setEnabled(chCompression->isChecked());
    gbCompressFor12->setEnabled(chCompression->isChecked());
    for (const auto& [combo, button] : m_valueBoxes.asKeyValueRange()) {
        // Asks for the box's own state and leaves out that of its group. With isEnabled(), a
        // disabled group would mark the button itself as disabled, and it would stay so after the
        // group is enabled, until the next update.
        button->setEnabled(combo->isEnabledTo(combo->parentWidget()));
        // Qt also counts a child that was never shown as hidden. The attribute singles out an
        // explicit hide; without it, an update before the form first appears would hide the
        // buttons.
        button->setVisible(!combo->isHidden() || !combo->testAttribute(Qt::WA_WState_ExplicitShowHide));
    }
}

bool TPhysicalAttrFrame::HasBasicCompression() const
{
    // False without a database. The answer picks the compression group that SetDatabase shows and
    // the one that SaveToAttributes reads, so the two must go on using the same test.
    return m_database && m_database->ServerVersion > Oracle12c;
}

void TPhysicalAttrFrame::SetDatabase(TOraDatabase* database)
{
    // Setting the same database again must not reset what the user has entered.
    if (database == m_database)
        return;
    // The rollback restores the flag on each way out, including the early return for no database,
    // which leaves the controls as they are.
    const QScopedValueRollback loading(m_loading, true);
    m_database = database;
    if (!database)
        return;
    cbTableSpace->clear();
    cbTableSpace->Add(DefaultTablespaceCaption(), ObjectKind::Tablespace);
    if (TOraCollectionBase* tablespaces = database->GetCollection(CollectionKind::Tablespaces)) {
        for (const QString& name : tablespaces->GetNameList())
            cbTableSpace->Add(name, ObjectKind::Tablespace);
    }
    cbTableSpace->setCurrentIndex(0);
    cbBuferPool->setCurrentIndex(PoolRow(BufferPool::None));
    // LoadFromAttributes skips some empty values, so the DEFAULT set here is what those boxes go
    // on showing.
    for (QComboBox* combo : m_valueBoxes.keys())
        ShowValue(combo, {});
    SetControlValue(gbCompressFor, 0);
    SetControlValue(gbCompressFor12, 0);
    chReadOnly->setVisible(database->ServerVersion > Oracle11g);
    // Up to Oracle11g neither group is shown, above it and up to Oracle12c the first one, and from
    // there on the second.
    gbCompressFor->setVisible(database->ServerVersion > Oracle11g && !HasBasicCompression());
    gbCompressFor12->setVisible(HasBasicCompression());
}

QString TPhysicalAttrFrame::GetTablespace() const
{
    const QString text = cbTableSpace->currentText();
    // The caption of the first row stands for no name, so callers get an empty string for the
    // default tablespace.
    return text == DefaultTablespaceCaption() ? QString() : text;
}

void TPhysicalAttrFrame::SetTablespace(const QString& name)
{
    const QScopedValueRollback loading(m_loading, true);
    const QString text = name.trimmed().isEmpty() ? DefaultTablespaceCaption() : name.trimmed();
    // The login may not see the tablespace of another user's segment, which must stay where it is.
    if (cbTableSpace->findText(text) < 0)
        cbTableSpace->Add(text, ObjectKind::Tablespace);
    cbTableSpace->SelectText(text);
}

void TPhysicalAttrFrame::LoadFromAttributes(const TOraPhysicalAttributes& attributes)
{
    const QScopedValueRollback loading(m_loading, true);
    const TOraStorageParameters& storage = attributes.Storage;
    // Two rules apply in this method: ShowValue turns an empty value into DEFAULT, while
    // ShowValueUnlessEmpty leaves the box alone. Loading a second set of attributes can therefore
    // keep values of the first.
    ShowValueUnlessEmpty(cbPCTFree, attributes.PctFree);
    ShowValueUnlessEmpty(cbPCTUsed, attributes.PctUsed);
    // Both "0" and DEFAULT count as not set here. SaveToAttributes writes the word DEFAULT itself
    // for this value, so it does come back.
    if (const QString initTrans = attributes.IniTrans->trimmed(); initTrans != u"0" && initTrans != DefaultWord)
        ShowValueUnlessEmpty(cbInitTrans, initTrans);
    chCompression->setChecked(attributes.Compress);
    const int kind = int(*attributes.CompressionKind);
    SetControlValue(gbCompressFor, attributes.CompressionKind == CompressFor::DirectLoad ? 1 : 0);
    // Rows count from Basic, and lower kinds fall to row 0. A kind two above Basic shows row 2,
    // and SaveToAttributes adds Basic again to get the same kind.
    SetControlValue(gbCompressFor12, std::max(kind - int(CompressFor::Basic), 0));
    chReadOnly->setEnabled(RestrictionMode == StorageRestriction::None);
    chReadOnly->setChecked(attributes.ReadOnly);
    ShowValue(cbInitSizeExtent, storage.Initial);
    ShowValueUnlessEmpty(cbNextSizeExtent, storage.Next);
    ShowValueUnlessEmpty(cbMinExtents, storage.MinExtents);
    ShowValue(cbMaxValueExtents, storage.MaxExtents);
    ShowValue(cbIncrease, storage.PctIncrease);
    ShowValue(cbFreeList, storage.FreeLists);
    ShowValueUnlessEmpty(cbGroups, storage.FreeListGroups);
    // A pool that is not in the table keeps the present row instead of clearing the selection.
    if (const int row = PoolRow(storage.Pool); row >= 0)
        cbBuferPool->setCurrentIndex(row);
}

void TPhysicalAttrFrame::SaveToAttributes(TOraPhysicalAttributes& attributes) const
{
    TOraStorageParameters& storage = attributes.Storage;
    attributes.PctFree = ValueOf(cbPCTFree);
    attributes.PctUsed = ValueOf(cbPCTUsed);
    attributes.SetIniTrans(ValueOf(cbInitTrans).isEmpty() ? DefaultWord : ValueOf(cbInitTrans));
    attributes.Compress = chCompression->isChecked();
    // With compression off, the kind keeps its former value.
    if (chCompression->isChecked())
        attributes.CompressionKind =
            CompressFor(HasBasicCompression() ? gbCompressFor12->ItemIndex() + int(CompressFor::Basic)
                                              : gbCompressFor->ItemIndex());
    attributes.ReadOnly = chReadOnly->isChecked();
    storage.Initial = ValueOf(cbInitSizeExtent);
    storage.Next = ValueOf(cbNextSizeExtent);
    storage.MinExtents = ValueOf(cbMinExtents);
    storage.MaxExtents = ValueOf(cbMaxValueExtents);
    storage.PctIncrease = ValueOf(cbIncrease);
    storage.FreeLists = ValueOf(cbFreeList);
    storage.FreeListGroups = ValueOf(cbGroups);
    storage.Pool = cbBuferPool->currentIndex() < 0 ? BufferPool::Default : PoolRows[cbBuferPool->currentIndex()];
}

void TPhysicalAttrFrame::LoadFromParallel(const TOraParallelParameters& parameters)
{
    const QScopedValueRollback loading(m_loading, true);
    // The mode serves as the index, so the buttons must stand in the order of ParallelMode's
    // values. A value outside the three makes at() throw.
    const std::array buttons{rbDefaultParalell, rbNoParalell, rbParalell};
    buttons.at(std::size_t(*parameters.Mode))->setChecked(true);
    ShowValue(cbDegree, parameters.Degree);
    // A degree means a parallel clause.
    if (!parameters.Degree->trimmed().isEmpty())
        rbParalell->setChecked(true);
}

void TPhysicalAttrFrame::SaveToParallel(TOraParallelParameters& parameters) const
{
    using enum ParallelMode;
    parameters.Mode = rbParalell->isChecked() ? Parallel : rbNoParalell->isChecked() ? NoParallel : Default;
    // The degree is dropped in the other modes, because LoadFromParallel takes a degree as a sign
    // of Parallel and would switch the mode.
    parameters.Degree = rbParalell->isChecked() ? ValueOf(cbDegree) : QString();
}

void TPhysicalAttrFrame::RestrictForExisting(bool existing)
{
    using enum StorageRestriction;
    const QScopedValueRollback loading(m_loading, true);
    const auto enable = [](QWidget* control, bool enabled) {
        control->setEnabled(enabled);
        if (QLabel* label = LabelOf(control))
            label->setEnabled(enabled);
    };
    // The initial extent can be chosen only while the object is being created.
    enable(cbInitSizeExtent, !existing);
    gbFreeLists->setEnabled(!existing && RestrictionMode < Placement);
    // Relies on the tablespace already shown, so SetTablespace has to come first. Without the
    // caption row, the user cannot choose the default for a segment that has a place.
    if (existing && !GetTablespace().isEmpty())
        cbTableSpace->removeItem(cbTableSpace->findText(DefaultTablespaceCaption()));

    const std::pair<StorageRestriction, QWidget*> locks[]{
        {Extents, gbStorageClause}, {Extents, chReadOnly},     {SpaceUsage, gbSpaceUsage}, {SpaceUsage, cbGroups},
        {SpaceUsage, cbBuferPool},  {SpaceUsage, cbInitTrans}, {Placement, cbTableSpace}};
    // A control is locked once RestrictionMode reaches its level and stays locked at higher ones.
    // The loop only disables; it never enables a control again.
    for (const auto& [level, control] : locks) {
        if (RestrictionMode >= level)
            enable(control, false);
    }
    // The buttons beside the boxes locked above follow them only through this call.
    UpdateControls();
}

} // namespace quillon
