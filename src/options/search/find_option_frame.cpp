#include "options/search/find_option_frame.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace quillon {
namespace {

/// From the first keystroke of a burst: typing on does not put the search off.
constexpr int SearchDelay = 1000;

/// Marks the searched text in a caption.
class TMatchDelegate : public QStyledItemDelegate {
public:
    explicit TMatchDelegate(QLineEdit* edit) : QStyledItemDelegate(edit), m_edit(edit) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QString caption = index.data().toString();
        const QString wanted = m_edit->text().trimmed();
        const qsizetype start = caption.indexOf(wanted, 0, Qt::CaseInsensitive);
        if (start < 0)
            return;
        const int margin = option.widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        QRect match =
            option.rect.adjusted(margin + option.fontMetrics.horizontalAdvance(caption.left(start)), 2, 0, -2);
        match.setWidth(option.fontMetrics.horizontalAdvance(caption.mid(start, wanted.size())));
        painter->fillRect(match & option.rect, QColor(255, 200, 0, 90));
    }

private:
    const QLineEdit* m_edit;
};

} // namespace

TFindOptionFrame::TFindOptionFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    tlOptions->SetColumns({{"tlcOption", "Available Options"},
                           {"tlcKind", "Option Kind", 130},
                           {"tlcCategory", "Category", 110},
                           {"tlcGroup", "Group", 110}});
    tlOptions->setItemDelegateForColumn(0, new TMatchDelegate(edOption));
    Lay(this, Column{Form{{"Option", edOption}}, Grow{tlOptions}, Row{Stretch{}, buShowOption}});
    edOption->setClearButtonEnabled(true);
    edOption->installEventFilter(this);
    tlOptions->installEventFilter(this);
    m_timer.setSingleShot(true);

    m_timer.setInterval(SearchDelay);
    WhenChanged(edOption, [this] {
        if (!m_timer.isActive())
            m_timer.start();
    });
    When(&m_timer, &QTimer::timeout, [this] { Search(edOption->text()); });
    When(tlOptions, &TTreeList::NodeActivated, [this](TTreeNode*) { ShowCurrentOption(); });
    WhenExecuted(aSearchOption, [this] { ShowCurrentOption(); });
    EnableWhen(aSearchOption, [this] { return tlOptions->FocusedNode() != nullptr; });
}

void TFindOptionFrame::Search(const QString& text)
{
    m_timer.stop();
    const QString wanted = text.trimmed().toUpper();
    {
        const TUpdateLock lock(*tlOptions);
        tlOptions->Clear();
        for (const TOptionSource& source : Sources) {
            for (const TOptionFinder& finder : source.Finders) {
                if (!wanted.isEmpty() && finder.UpperCaption.contains(wanted)) {
                    tlOptions->Add({finder.Caption, source.KindText, finder.Category, finder.Group}, ObjectKind::None,
                                   TResult{&source, &finder});
                }
            }
        }
    }
    tlOptions->SetFocusedNode(tlOptions->Node(0));
}

void TFindOptionFrame::ShowCurrentOption()
{
    m_timer.stop();
    if (const TTreeNode* node = tlOptions->FocusedNode()) {
        const TResult result = *node->DataAs<TResult>();
        result.Source->Show(result.Finder->Place);
    }
}

bool TFindOptionFrame::eventFilter(QObject* watched, QEvent* event)
{
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (watched == edOption && (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (m_timer.isActive())
            Search(edOption->text());
        if (tlOptions->Count() > 0)
            tlOptions->setFocus();
        return true;
    }
    if (watched == tlOptions && key == Qt::Key_Up && tlOptions->FocusedNode() == tlOptions->Node(0)) {
        edOption->setFocus();
        return true;
    }
    return TLocalizedFrame::eventFilter(watched, event);
}

TLocalizedFrame* CreateFindOptionFrame(TfmDialogTree& dialog, QWidget* page)
{
    auto* frame = CreateFrame<TFindOptionFrame>(page);
    frame->Sources.push_back({dialog.Caption(), IndexDialog(dialog),
                              [&dialog](const TFoundOption& found) { dialog.GotoFoundOption(found); }});
    dialog.ApplyAppearance(frame);
    return frame;
}

} // namespace quillon
