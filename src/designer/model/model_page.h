#pragma once

// The page of the designer model: the engine's page with the page menu, the search of boxes by the beginning of their
// name and the re-application of looks after the options changed. GUI thread.

#include "designer/model/designer_model.h"

class QMenu;

namespace quillon {

class TvDBDModelPage : public TvDBDCustomModelPage {
public:
    explicit TvDBDModelPage(TvDBDCustomModel* model) : TvDBDCustomModelPage(model) {}

    void Construct(int index) override;
    TvDBDModel* Model() const { return static_cast<TvDBDModel*>(m_model); }
    QMenu* PopupMenu() const { return m_popupMenu; }

    /// A right click where no object was hit shows the page menu; any button makes the page the popup object.
    void MouseUp(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point, QPoint pointL,
                 TShiftState shift) override;
    TvDBDModel* PreparePopup();
    /// The first box or note whose name begins with the text; ASCII letters compare in lower case unless asked.
    TvDBDFloatObject* FindObjectByPrefix(const QString& text, bool caseSensitive) override;
    /// After the options changed: the kinds' looks again when Reset, then the selection look on the selected objects.
    void ApplyStyles(bool reset, bool selectedOnly);
    /// The selected objects, or all, take the looks of their kinds, and so do the rows of boxes.
    void ResetStyles(bool selectedOnly);

private:
    QMenu* m_popupMenu = nullptr;
};

} // namespace quillon
