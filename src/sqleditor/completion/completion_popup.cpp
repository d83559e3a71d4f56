/*
 * Shows completion entries in a popup that leaves the focus in the editor, so its owner passes on
 * the keys through `MoveByKey`. The model holds the items once and shows them either directly or,
 * after filtering, through pointers to those that fit. The order of calls matters: `SetItems`
 * leaves no row visible until `Filter` has run, and `ShowAt` measures the first row, so it comes
 * last. The styles are kept by address and must outlive their use.
 */
#include "sqleditor/completion/completion_popup.h"

#include "controls/core/guard.h"
#include "controls/icons.h"
#include "settings/editor/editor_colors.h"

#include <QListView>
#include <QScreen>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace quillon {

namespace {

/// Empties a list whose names are shared with the objects of a large schema and lie scattered over the heap: the count
/// of each name's users is asked for some items before it is lowered.
void Release(TCompletionItems& items)
{
    constexpr qsizetype ItemsAhead = 8;
    // A list that is shared is just let go; writing to it through `data()` would first copy every
    // item.
    if (!items.isDetached()) {
        items.clear();
        return;
    }
    TCompletionItem* const item = items.data();
    for (qsizetype at = 0; at < items.size(); ++at) {
        // With 20 items, steps 0 to 11 ask for names 8 to 19; the last eight steps have nothing
        // left to ask for.
        if (at + ItemsAhead < items.size())
            __builtin_prefetch(item[at + ItemsAhead].Name.data_ptr().d_ptr(), 1);
        item[at].Name = QString();
    }
    items.clear();
}

} // namespace

class TCompletionModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void SetItems(TCompletionItems items, const TEditorColorCollection& styles)
    {
        beginResetModel();
        // The rows point into `m_items`, so they have to go before the items do.
        m_rows.clear();
        m_filtered = true;
        Release(m_items);
        m_items = std::move(items);
        m_styles = &styles;
        endResetModel();
    }

    void Filter(const QString& start)
    {
        beginResetModel();
        m_rows.clear();
        // Every item fits an empty start, and the rows are then the items themselves; only a null start fits a null
        // name.
        const auto nullName = [](const TCompletionItem& item) { return item.Name.isNull(); };
        m_filtered = !start.isEmpty() || (!start.isNull() && std::ranges::any_of(m_items, nullName));
        if (m_filtered) {
            for (const TCompletionItem& item : std::as_const(m_items)) {
                if (item.Name.startsWith(start, Qt::CaseInsensitive))
                    m_rows.push_back(&item);
            }
        }
        endResetModel();
    }

    const TCompletionItem& Item(int row) const { return m_filtered ? *m_rows.at(row) : m_items.at(row); }
    int rowCount(const QModelIndex& /*parent*/ = {}) const override
    {
        return int(m_filtered ? m_rows.size() : m_items.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const TCompletionItem& item = Item(index.row());
        if (role == Qt::DisplayRole)
            return item.Display.isEmpty() ? item.Name : item.Display;
        if (role == Qt::DecorationRole)
            return item.Kind == ObjectKind::None ? QVariant() : KindIcon(item.Kind);
        // Text and icon are answered before the style is looked up, so that an item whose kind has
        // no enabled style still shows both, in the view's own colours.
        const TEditorColorAttribute* style = m_styles->FindByKind(item.Kind);
        if (!style || !style->Enabled)
            return {};
        if (role == Qt::ForegroundRole && !style->UseDefForeground)
            return style->Font.Color->ToQColor();
        if (role == Qt::BackgroundRole && !style->UseDefBackground)
            return style->BgColor->ToQColor();
        return role == Qt::FontRole ? style->Font.ToQFont() : QVariant();
    }

private:
    TCompletionItems m_items;
    std::vector<const TCompletionItem*> m_rows;
    /// Whether the rows are those of m_rows rather than all items.
    bool m_filtered = true;
    const TEditorColorCollection* m_styles = nullptr;
};

TAutoCompletePopup::TAutoCompletePopup(QWidget* editor)
    : QFrame(editor, Qt::ToolTip), m_view(new QListView(this)), m_model(new TCompletionModel(this))
{
    setObjectName("acTable");
    setFrameStyle(QFrame::StyledPanel);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_view->setModel(m_model);
    m_view->setFrameStyle(QFrame::NoFrame);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setUniformItemSizes(true);
    // With equal row sizes and batches of 5000 rows, a long list can appear before all of it is
    // laid out.
    m_view->setLayoutMode(QListView::Batched);
    m_view->setBatchSize(5000);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colors = m_view->palette();
    // The popup is shown without being activated, so its current row would be drawn in the
    // inactive colours; they are made equal to the active ones.
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
    m_view->setPalette(colors);
    connect(m_view, &QListView::doubleClicked, this, Guarded([this] { OnChosen(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(new QSizeGrip(this), 0, Qt::AlignRight);
}

void TAutoCompletePopup::SetItems(TCompletionItems items, const TEditorColorCollection& styles)
{
    m_model->SetItems(std::move(items), styles);
}

bool TAutoCompletePopup::Filter(const QString& start)
{
    m_model->Filter(start);
    // Each filtering moves the choice back to the first row; with no rows, `index(0)` is invalid
    // and `Current` answers nothing.
    m_view->setCurrentIndex(m_model->index(0));
    return m_model->rowCount() > 0;
}

QStringList TAutoCompletePopup::Texts() const
{
    QStringList texts;
    for (int row = 0; row < m_model->rowCount(); ++row)
        texts << m_model->index(row).data().toString();
    return texts;
}

std::optional<TCompletionItem> TAutoCompletePopup::Current() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? std::optional(m_model->Item(current.row())) : std::nullopt;
}

bool TAutoCompletePopup::MoveByKey(int key)
{
    const bool byPage = key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (!byPage && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // A page is the number of whole rows in view: 200 pixels at 18 each give 11. The divisor is at
    // least 1, since the size hint is -1 without rows.
    const int rows = byPage ? m_view->viewport()->height() / std::max(1, m_view->sizeHintForRow(0)) : 1;
    const int row = m_view->currentIndex().row() + (key == Qt::Key_Up || key == Qt::Key_PageUp ? -rows : rows);
    m_view->setCurrentIndex(m_model->index(std::clamp(row, 0, m_model->rowCount() - 1)));
    return true;
}

void TAutoCompletePopup::ShowAt(const QRect& word, QSize size)
{
    const QRect room = parentWidget()->screen()->availableGeometry();
    QRect place(word.bottomLeft(), size.expandedTo({120, 60}).boundedTo(room.size()));
    // Without room below, the popup ends at the top of the word instead.
    if (place.bottom() > room.bottom())
        place.moveBottom(word.top());
    place.moveRight(std::min(place.right(), room.right()));
    setGeometry(place);
    // The list shows whole rows; the last one would be cut otherwise.
    layout()->activate();
    // The view has no frame, and so is as high as its viewport; a hidden one's viewport is not yet resized.
    if (const int row = m_view->sizeHintForRow(0); row > 0 && m_view->height() > row) {
        const bool above = place.bottom() < word.top() + 1;
        // Noted first, because `setHeight` moves the bottom edge.
        const int bottom = place.bottom();
        // A view of 205 pixels with rows of 18 loses the remainder of 7 and shows 11 whole rows.
        // Above the word, the popup then moves down by those 7 to touch the line again.
        place.setHeight(place.height() - m_view->height() % row);
        if (above)
            place.moveBottom(bottom);
        setGeometry(place);
    }
    show();
}

} // namespace quillon
