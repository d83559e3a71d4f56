/*
 * Turns mouse clicks into new objects on the current page of the model. The box and note adders
 * create their object at m_pointL, while the relation adders collect two boxes over two clicks in
 * Click and then call Execute. Their CreateObject reads First and Second through handles, so it
 * tests again that both boxes are still there.
 */
#include "designer/model/adders.h"

#include "designer/engine/design_window.h"
#include "designer/model/boxes.h"
#include "designer/model/comment.h"
#include "designer/model/relations.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"

namespace quillon {

TvDBDDesignerFloatObjectAdder::TvDBDDesignerFloatObjectAdder(TvDBDModel* model) : TvDBDFloatObjectAdder(model, {}) {}

TvDBDModel* TvDBDDesignerFloatObjectAdder::Model() const
{
    return static_cast<TvDBDModel*>(m_model);
}

TvDBDFloatObject* TvDBDTableAdder::CreateObject()
{
    return Model()->NewTable(Model()->CurrentPage(), m_pointL);
}

TvDBDFloatObject* TvDBDViewAdder::CreateObject()
{
    return Model()->NewView(Model()->CurrentPage(), m_pointL);
}

TvDBDFloatObject* TvDBDProcedureAdder::CreateObject()
{
    return Model()->NewProc(Model()->CurrentPage(), m_pointL);
}

TvDBDFloatObject* TvDBDCommentAdder::CreateObject()
{
    TvDBDModel* model = Model();
    // The former value is put back, not false, so a suspension already in force outlives this
    // call. Creating and placing the note both belong inside it, so that they record no steps
    // beside the one reported below.
    const bool suspended = model->UndoSuspended;
    model->UndoSuspended = true;
    auto* note = TvDBDFloatObject::Create<TvDBDComment>(model->CurrentPage(), nullptr);
    note->SetBasePoint(m_pointL);
    model->UndoSuspended = suspended;
    // Its creation is one step: undoing it hides the note.
    if (note->ChangeHook)
        note->ChangeHook(note);
    return note;
}

TvDBDBaseRelationAdder::TvDBDBaseRelationAdder(TvDBDModel* model) : TvDBDDesignerFloatObjectAdder(model)
{
    model->DoHint(GetLocalizedText("sSelectFirstTable", "Creating relation: Select parent table (Step 1 of 2)"));
}

TvDBDBaseRelationAdder::~TvDBDBaseRelationAdder()
{
    Model()->DoHint({});
}

void TvDBDBaseRelationAdder::Click(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint pointL, TShiftState shift)
{
    if (!shift.IsPlainLeft())
        return;
    TvDBDModel* model = Model();
    TvDBDCustomModelPage* page = model->CurrentPage();
    TvDBDFloatObject* hot = page ? page->HotObject : nullptr;
    // A clicked row stands for its box. Without a page or an object under the mouse everything
    // here is null, so the click is refused below and page is not used after that.
    TvDBDFloatObject* boxObject = dynamic_cast<TvDBDBaseTableAttribute*>(hot) ? hot->Parent() : hot;
    auto* box = dynamic_cast<TvDBDBaseTable*>(boxObject);
    const bool accepted =
        dynamic_cast<TvDBDTable*>(box) || (dynamic_cast<TvDBDView*>(box) && model->Server == dmsOracle);
    if (!accepted) {
        ShowErrorBox(GetLocalizedText("sRelationBeginAndEnd", "Relation must begin and end at tables!"));
        return;
    }
    // The clicked row joins the selection, so that the rows of both boxes, also those chosen before, give the columns.
    page->Select(hot);
    // A refused click returns before this point, so First survives it and the second step can be
    // tried again.
    if (!First) {
        FirstPoint = pointL;
        First = box;
        model->DoHint(GetLocalizedText("sSelectSecondTable", "Creating relation: Select child table (Step 2 of 2)"));
        return;
    }
    SecondPoint = pointL;
    Second = box;
    m_pointL = pointL;
    Execute();
}

TvDBDFloatObject* TvDBDRelationAdder::CreateObject()
{
    TvDBDBaseTable* first = First.Get();
    TvDBDBaseTable* second = Second.Get();
    if (!first || !second)
        return nullptr;
    // Two tables on dmsOther take DoCreateRelation; another server, or a view at either end, takes
    // DoCreateRelationEx. The result is null either way, so the caller gets no object from here.
    auto* a = dynamic_cast<TvDBDTable*>(first);
    auto* b = dynamic_cast<TvDBDTable*>(second);
    if (a && b && Model()->Server == dmsOther)
        Model()->DoCreateRelation(a, b);
    else
        Model()->DoCreateRelationEx(first, second);
    return nullptr;
}

TvDBDFloatObject* TvDBDVirtualRelationAdder::CreateObject()
{
    TvDBDBaseTable* first = First.Get();
    TvDBDBaseTable* second = Second.Get();
    if (!first || !second)
        return nullptr;
    // Click lets views through on dmsOracle, but a virtual relation needs a table at both ends, so
    // the kinds are tested again.
    if (!dynamic_cast<TvDBDTable*>(first) || !dynamic_cast<TvDBDTable*>(second)) {
        ShowErrorBox(GetLocalizedText("sRelationBeginAndEnd", "Relation must begin and end at tables!"));
        return nullptr;
    }
    return Model()->DoCreateVirtualRelation(first, second);
}

} // namespace quillon
