/*
 * Turns the declaration of a column into an object that emits Changed when its caption or
 * visibility really changes; setting the same value again stays silent.
 */
#include "controls/tree/tree_column.h"

#include <utility>

namespace quillon {

TTreeColumn::TTreeColumn(const TColumnSpec& spec, int index, QObject* parent)
    : QObject(parent),
      Index(index),
      DefaultWidth(spec.Width),
      Type(spec.Type),
      Items(spec.Items),
      ReadOnly(spec.ReadOnly),
      Alignment(spec.Type == Cell::Integer ? Qt::AlignRight : Qt::AlignLeft),
      m_caption(spec.Caption),
      m_band(spec.Band),
      m_visible(spec.Visible)
{
    // As a named child, the column can be found with findChild().
    setObjectName(spec.Name);
}

void TTreeColumn::SetCaption(const QString& caption)
{
    if (std::exchange(m_caption, caption) != caption)
        emit Changed();
}

void TTreeColumn::SetVisible(bool visible)
{
    if (std::exchange(m_visible, visible) != visible)
        emit Changed();
}

} // namespace quillon
