/*
 * Moves a sequence's properties into an identity frame and back. The start value is the special
 * case: its box shows the sequence's last number, can be edited only while the sequence is new,
 * and is stored only then.
 */
#include "editors/sequences/sequence_editor.h"

namespace quillon {
namespace {

constexpr char DefaultCacheSize[] = "20";

} // namespace

TfmSequenceView::TfmSequenceView()
{
    tsObject->SetCaption("&Sequence");
    Lay(paObject, Column{Row{frmIdentity, Stretch{}}, Stretch{}});
    WatchEdits(frmIdentity->Editors());
}

void TfmSequenceView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    // Without a database the version counts as 0, which hides Keep and Session.
    frmIdentity->SetServerVersion(GetManagerDatabase() ? *GetDatabase().ServerVersion : 0);
}

void TfmSequenceView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    frmIdentity->edStartWith->setEnabled(!IsExistingObject());
}

void TfmSequenceView::LoadItem(TOraSequence& sequence)
{
    const TOraSequenceProperties& values = sequence.GetProperties();
    const TIdentityFrame& form = *frmIdentity;
    form.edStartWith->setEditText(values.LastNumber);
    form.edIncrement->setEditText(values.IncrementBy);
    form.edMinValue->setEditText(values.MinValue);
    form.edMaxValue->setEditText(values.MaxValue);
    // A size of 0 is shown as NOCACHE, which ValueOf turns back into "0" when the form is stored.
    form.edCache->setEditText(values.CacheSize == u"0" ? TIdentityFrame::NoCache : *values.CacheSize);
    form.chCycle->setChecked(values.Cycle);
    form.chOrder->setChecked(values.Order);
    form.chKeep->setChecked(values.Keep);
    form.chSession->setChecked(values.SessionScoped);
}

void TfmSequenceView::StoreItem(TOraSequence& sequence)
{
    TOraSequenceProperties& values = sequence.GetProperties();
    const TIdentityFrame& form = *frmIdentity;
    // For an existing sequence the box holds the last number, which must not overwrite StartWith.
    if (sequence.IsNew())
        values.StartWith = form.ValueOf(*form.edStartWith);
    values.IncrementBy = form.ValueOf(*form.edIncrement);
    values.MinValue = form.ValueOf(*form.edMinValue);
    values.MaxValue = form.ValueOf(*form.edMaxValue);
    const QString cache = form.ValueOf(*form.edCache);
    // DEFAULT comes out of ValueOf empty and is stored as 20; NOCACHE comes out as "0" and stays
    // so.
    values.CacheSize = cache.isEmpty() ? DefaultCacheSize : cache;
    values.Cycle = form.chCycle->isChecked();
    values.Order = form.chOrder->isChecked();
    values.Keep = form.chKeep->isChecked();
    values.SessionScoped = form.chSession->isChecked();
}

} // namespace quillon
