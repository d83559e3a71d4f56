/*
 * Fills the model's popup state from the mouse, finds boxes by name and puts style colours and
 * fonts back on objects. MouseUp goes through PreparePopup whichever button was released, so the
 * model's popup fields name this page before a menu can open. ApplyStyles builds on ResetStyles:
 * the plain looks go on first and the selection look is laid over them.
 */
#include "designer/model/model_page.h"

#include "designer/engine/design_window.h"
#include "designer/model/frames.h"

#include <QMenu>

namespace quillon {

void TvDBDModelPage::Construct(int index)
{
    TvDBDCustomModelPage::Construct(index);
    m_popupMenu = Model()->PagePopupMenu;
}

void TvDBDModelPage::MouseUp(TvDBDesignWindow* window, Qt::MouseButton button, quint8, QPoint point, QPoint,
                             TShiftState)
{
    if (button == Qt::RightButton && window) {
        window->HideHint();
        // QMenu::popup returns at once, so the popup page must be set before the menu is shown.
        PreparePopup();
        if (m_popupMenu)
            m_popupMenu->popup(window->viewport()->mapToGlobal(point));
        return;
    }
    PreparePopup();
}

TvDBDModel* TvDBDModelPage::PreparePopup()
{
    Model()->PopupObject = nullptr;
    Model()->PopupPage = this;
    return Model();
}

TvDBDFloatObject* TvDBDModelPage::FindObjectByPrefix(const QString& text, bool caseSensitive)
{
    // Every name begins with the empty text, so without this test the first named frame would be
    // found.
    if (text.isEmpty())
        return nullptr;
    auto lower = [](QString s) {
        for (QChar& c : s)
            if (c >= 'A' && c <= 'Z')
                c = c.toLower();
        return s;
    };
    const QString search = caseSensitive ? text : lower(text);
    // A box of that very name wins over one whose name only begins with it, so that SCOTT.EMP is not found as
    // SCOTT.EMP_DEPT.
    TvDBDNamedFrame* first = nullptr;
    for (TvDBDFloatObject* object : TopObjects())
        if (auto* frame = dynamic_cast<TvDBDNamedFrame*>(object)) {
            const QString name = caseSensitive ? frame->Name() : lower(frame->Name());
            if (name.size() == search.size() && name == search)
                return frame;
            // Only the first prefix match is kept while the search for an exact name goes on:
            // "ORD" with ORDERS before ORDER_LINES gives ORDERS.
            if (!first && name.startsWith(search))
                first = frame;
        }
    return first;
}

void TvDBDModelPage::ApplyStyles(bool reset, bool selectedOnly)
{
    if (reset)
        ResetStyles(selectedOnly);
    const TvDBDObjectAttr& selected = Options().Style(vdbdSelected);
    // The loop runs over a copy, so a change to the selection made by a call inside cannot
    // invalidate the iterators.
    for (TvDBDFloatObject* object : std::vector<TvDBDFloatObject*>(Selection().begin(), Selection().end())) {
        object->SetSelected(true);
        object->ApplySelectionLook(selected.BackgroundColor(), selected.Font().Color);
    }
    if (Model()->CurrentPage() == this)
        RefreshWindows();
}

void TvDBDModelPage::ResetStyles(bool selectedOnly)
{
    // Copied for the same reason as in ApplyStyles; the setters below may then touch the page's
    // lists.
    const std::vector<TvDBDFloatObject*> objects =
        selectedOnly ? std::vector<TvDBDFloatObject*>(Selection().begin(), Selection().end())
                     : std::vector<TvDBDFloatObject*>(TopObjects().begin(), TopObjects().end());
    for (TvDBDFloatObject* object : objects) {
        const TvDBDObjectAttr& a = object->GetStyle();
        object->SetNormalBrushColor(a.BackgroundColor());
        object->SetNormalFontColor(a.Font().Color);
        object->SetFontStyle(a.Font().Style);
        object->SetFontName(a.Font().Name);
        object->SetFontSize(a.Font().Size);
        object->SetPenColor(a.PenColor());
        if (auto* box = dynamic_cast<TvDBDCustomItemsList*>(object))
            for (TvDBDCustomItem* row : box->Rows()) {
                const TvDBDObjectAttr& r = row->GetStyle();
                row->SetBrushColor(r.BackgroundColor());
                row->SetFontColor(r.Font().Color);
                row->SetFontStyle(r.Font().Style);
                row->SetFontName(r.Font().Name);
                row->SetFontSize(r.Font().Size);
                row->SetPenColor(r.PenColor());
            }
    }
}

} // namespace quillon
