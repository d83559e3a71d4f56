/*
 * Turns the text boxes of a rollback segment's form into numbers and back. RollbackSizeOf and
 * RollbackExtentsOf do the reading for both ValidateForm and StoreItem, so a text that passes the
 * check is stored with the meaning it was checked for. UpdateTabs opens different boxes for a new
 * segment and an existing one, and ValidateForm skips the locked ones. StoreItem therefore has a
 * fallback for each number it reads.
 */
#include "editors/storage/rollback_segment_editor.h"

#include "controls/editors/calculators.h"
#include "controls/editors/spin_edit.h"
#include "foundation/text.h"
#include "metadata/storage/tablespace.h"

#include <QRegularExpression>

namespace quillon {
namespace {

constexpr int RollbackSegmentHelp = 5873;
constexpr qint64 DefaultExtent = 55296;
constexpr int UnlimitedExtents = 5000;
constexpr char Default[] = "DEFAULT";
constexpr char Unlimited[] = "UNLIMITED";

// The pattern refuses the signs that toLongLong accepts, such as "+5" and "-5". Empty text and
// numbers beyond 64 bits fail in toLongLong and also give nothing.
std::optional<qint64> WholeNumber(const QString& text)
{
    static const QRegularExpression digits("^[0-9]+$");
    bool valid = false;
    const qint64 number = text.toLongLong(&valid);
    return valid && digits.match(text).hasMatch() ? std::optional(number) : std::nullopt;
}

} // namespace

std::optional<qint64> RollbackSizeOf(const QString& text)
{
    return SameText(text.trimmed(), Default) ? DefaultExtent : WholeNumber(text.trimmed());
}

std::optional<int> RollbackExtentsOf(const QString& text)
{
    const QString number = text.trimmed();
    if (SameText(number, Unlimited))
        return UnlimitedExtents;
    if (SameText(number, Default))
        return TOraRollbackSegment::NotSet;
    const std::optional<qint64> extents = WholeNumber(number);
    // The range is checked before the number is narrowed, so 2147483648 gives nothing and does not
    // wrap to a negative count.
    return extents && *extents <= std::numeric_limits<int>::max() ? std::optional(int(*extents)) : std::nullopt;
}

TfmRollbackSegmentView::TfmRollbackSegmentView()
{
    tsObject->SetCaption("&Rollback Segment");
    SetHelpContext(tsObject, RollbackSegmentHelp);
    // The items are tablespace names from the database, which must not be translated.
    Localizer.Exclude(cbTablespace);
    // The button names given to these two helpers are looked up again in UpdateTabs.
    const auto sizeRow = [this](QComboBox* box, const char* button) {
        auto* calculator = MakeControl<TCalculatorButton>(this, button);
        calculator->Attach(box, CalculatorUnit::Bytes);
        return Row{Grow{box}, calculator, "Bytes"};
    };
    const auto extentsRow = [this](QComboBox* box, const char* button) {
        auto* spin = MakeControl<TSpinButton>(this, button);
        spin->Attach(box);
        return Row{Grow{box}, spin, "Extents"};
    };
    Lay(paObject, Column{Row{Form{{"&Tablespace", cbTablespace},
                                  {TLayoutItem(), Row{chPublic, chOnline, Stretch{}}},
                                  {"Initial size", sizeRow(cbInitial, "peInitial")},
                                  {"Next size", sizeRow(cbNext, "peNext")},
                                  {"Optimal size", sizeRow(cbOptimal, "peOptimal")},
                                  {"Minimal number", extentsRow(cbMinExtents, "sbMinExtents")},
                                  {"Maximum number", extentsRow(cbMaxExtents, "sbMaxExtents")}},
                             Stretch{}},
                         Stretch{}});
    WatchEdits({cbTablespace, chPublic, chOnline, cbInitial, cbNext, cbOptimal, cbMinExtents, cbMaxExtents});
}

void TfmRollbackSegmentView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    // Refilling the list is not an edit by the user, so it runs as loading.
    WhileLoading([&] {
        const QString chosen = cbTablespace->currentText();
        cbTablespace->clear();
        for (const QString& name : database->Get<TOraTablespaces>().EnsureNamesRefreshed().GetNameList())
            cbTablespace->Add(name, ObjectKind::Tablespace);
        // When the new list lacks the earlier choice, the box is left without a selection, so that
        // no other tablespace is chosen unnoticed.
        if (!cbTablespace->SelectText(chosen))
            cbTablespace->setCurrentIndex(-1);
    });
}

void TfmRollbackSegmentView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    const bool existing = IsExistingObject();
    // These are set only at creation, so they lock once the segment exists.
    for (QWidget* control : std::initializer_list<QWidget*>{cbTablespace, chPublic, cbInitial, cbMinExtents}) {
        control->setEnabled(!existing);
        if (QLabel* label = LabelOf(control))
            label->setEnabled(!existing);
    }
    // The optimal size goes the other way: it opens only for an existing segment, which is also
    // the only case in which StoreItem writes it.
    cbOptimal->setEnabled(existing);
    if (QLabel* label = LabelOf(cbOptimal))
        label->setEnabled(existing);
    // Each button follows its box. The maximum number is absent because its box is not locked
    // here.
    for (const auto& [box, button] : {std::pair(cbInitial, "peInitial"),
                                      {cbNext, "peNext"},
                                      {cbOptimal, "peOptimal"},
                                      {cbMinExtents, "sbMinExtents"}})
        findChild<QWidget*>(button)->setEnabled(box->isEnabled());
}

void TfmRollbackSegmentView::InitNewObject(const TNewObjectRequest& /*request*/)
{
    for (QComboBox* box : {cbInitial, cbNext, cbOptimal, cbMinExtents})
        box->setEditText(Default);
    cbMaxExtents->setEditText(Unlimited);
}

void TfmRollbackSegmentView::LoadItem(TOraRollbackSegment& segment)
{
    cbTablespace->SelectText(segment.Tablespace);
    chPublic->setChecked(segment.IsPublic);
    chOnline->setChecked(segment.Online);
    cbInitial->setEditText(QString::number(segment.Initial));
    cbNext->setEditText(QString::number(segment.Next));
    cbOptimal->setEditText(QString::number(segment.Optimal));
    // NotSet is -1, which WholeNumber would refuse as text. "DEFAULT" is shown instead, and
    // RollbackExtentsOf turns it back into NotSet.
    cbMinExtents->setEditText(segment.MinExtents == TOraRollbackSegment::NotSet ? QString(Default)
                                                                                : QString::number(segment.MinExtents));
    // As loaded, so that an untouched box writes the same number back.
    cbMaxExtents->setEditText(QString::number(segment.MaxExtents));
}

void TfmRollbackSegmentView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    // A locked box cannot be corrected by the user, so its text is not held against the form.
    for (QComboBox* box : {cbInitial, cbNext, cbOptimal})
        Require(!box->isEnabled() || RollbackSizeOf(box->currentText()).has_value(), box);
    for (QComboBox* box : {cbMinExtents, cbMaxExtents})
        Require(!box->isEnabled() || RollbackExtentsOf(box->currentText()).has_value(), box);
}

void TfmRollbackSegmentView::StoreItem(TOraRollbackSegment& segment)
{
    segment.Tablespace = cbTablespace->currentText().trimmed();
    segment.IsPublic = chPublic->isChecked();
    segment.Online = chOnline->isChecked();
    // The fallback serves a locked box whose text ValidateForm let through unread.
    segment.Initial = RollbackSizeOf(cbInitial->currentText()).value_or(DefaultExtent);
    segment.Next = RollbackSizeOf(cbNext->currentText()).value_or(DefaultExtent);
    // For a new segment the locked box shows "DEFAULT", which would be read as 55296, so the value
    // is left alone.
    if (segment.IsNew() == false)
        segment.Optimal = RollbackSizeOf(cbOptimal->currentText()).value_or(0);
    segment.MinExtents = RollbackExtentsOf(cbMinExtents->currentText()).value_or(TOraRollbackSegment::NotSet);
    // "UNLIMITED" and a typed 5000 store the same number, and LoadItem shows either as 5000.
    segment.MaxExtents = RollbackExtentsOf(cbMaxExtents->currentText()).value_or(UnlimitedExtents);
}

} // namespace quillon
