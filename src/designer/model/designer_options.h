#pragma once

// The options of a database designer model and of each of its pages: the engine's options and the notation of
// relations, which icons show, primary keys first, names only, relation names, row annotations and fifteen icons.

#include "designer/engine/options.h"

#include <QPixmap>

#include <array>

namespace quillon {

enum TvdModelNotation : quint8 { mnIDEF1x, mnIE };

enum TvDBDIcon : quint8 {
    icTable,
    icProcedure,
    icFunction,
    icView,
    icField,
    icFieldPK,
    icFieldFK,
    icFieldPFK,
    icParamIn,
    icParamOut,
    icParamInOut,
    icReturn,
    icComment,
    icFieldUnique,
    icFieldUFK,
};
inline constexpr int IconCount = icFieldUFK + 1;

/// The program's own pictures of the fifteen icons, 16 pixels square.
QPixmap DesignerIcon(TvDBDIcon icon);

class TvDBDModelOptions : public TvDBDCustomModelOptions {
public:
    explicit TvDBDModelOptions(TvDBDCustomModelPage* page = nullptr);

    void SetDefaults(bool stylesOnly) override;
    /// Icons are copied only into options that have none yet.
    void Assign(const TvDBDCustomModelOptions& source) override;

    TvdModelNotation Notation() const { return m_notation; }
    bool ShowAttrIcons() const { return m_showAttrIcons; }
    bool ShowEntIcons() const { return m_showEntIcons; }
    bool DrawPKFirst() const { return m_drawPKFirst; }
    bool ShowOnlyNames() const { return m_showOnlyNames; }
    bool DrawFKNames() const { return m_drawFKNames; }
    bool ShowAttrInfo() const { return m_showAttrInfo; }
    bool DragFieldName() const { return m_dragFieldName; }
    const QPixmap& Icon(TvDBDIcon icon) const { return m_icons[icon]; }

    void SetNotation(TvdModelNotation value);
    void SetShowAttrIcons(bool value);
    void SetShowEntIcons(bool value);
    void SetDrawPKFirst(bool value);
    void SetDrawFKNames(bool value);
    void SetShowAttrInfo(bool value);
    /// Shows or hides the rows of every box of the page; the boxes stay selected.
    void SetShowOnlyNames(bool value);
    void SetDragFieldName(bool value) { m_dragFieldName = value; }
    /// Notifies the page even when the picture is the same.
    void SetIcon(TvDBDIcon icon, const QPixmap& picture);
    /// The program's pictures for all fifteen icons, the unique, return and comment ones included.
    void SetStandardIcons();

private:
    template <class T>
    void Set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        Changed();
    }

    TvdModelNotation m_notation = mnIDEF1x;
    bool m_dragFieldName = false;
    bool m_showAttrIcons = true;
    bool m_showEntIcons = true;
    bool m_drawPKFirst = true;
    std::array<QPixmap, IconCount> m_icons;
    bool m_showOnlyNames = false;
    bool m_drawFKNames = false;
    bool m_showAttrInfo = true;
};

} // namespace quillon
