/*
 * Searches the indexed captions of one or more options dialogs and opens the place of the chosen
 * hit. Typing starts a timer, whose timeout fills the list from Sources; activating a row or
 * running the command passes the row's place to the Show function of its source. The rows keep
 * pointers into Sources, so that vector and its finders must not change while hits are listed. An
 * event filter on the edit and the list lets the keyboard move between them.
 */
#include "options/search/find_option_frame.h"

#include "controls/editors/button_edit.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace quillon {
namespace {

/// From the first keystroke of a burst: typing on does not put the search off.
constexpr int SearchDelay = 1000;

/// Writes the searched text of a caption in the highlight colours.
class TMatchDelegate : public QStyledItemDelegate {
public:
    // The edit becomes the parent and so deletes the delegate, since a Qt view does not take
    // ownership of one. It also means that m_edit is there as long as the delegate is.
    explicit TMatchDelegate(QLineEdit* edit) : QStyledItemDelegate(edit), m_edit(edit) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString caption = index.data().toString();
        const QString wanted = m_edit->text().trimmed();
        // An empty search text would match at position 0, so it is turned into "no match" and the
        // cell is painted the standard way.
        const qsizetype start = wanted.isEmpty() ? -1 : caption.indexOf(wanted, 0, Qt::CaseInsensitive);
        if (start < 0)
            return QStyledItemDelegate::paint(painter, option, index);

        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // With the text removed, the style still draws the background, selection and focus of the
        // cell; the caption is then written over it in pieces.
        cell.text.clear();
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

        const QPalette::ColorGroup group =
            cell.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        const bool selected = cell.state.testFlag(QStyle::State_Selected);
        const QColor normal = cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
        const QFontMetrics metrics(cell.font);
        painter->save();
        painter->setFont(cell.font);
        painter->setClipRect(option.rect);
        int x = text.left();
        const int top = option.rect.top() + 1;
        const int height = option.rect.height() - 1;
        // Writes one piece at x and moves x to its end, so the pieces must be written from left to
        // right. An invalid background leaves what the style has drawn.
        const auto write = [&](const QString& piece, const QColor& color, const QColor& background) {
            const int width = metrics.horizontalAdvance(piece);
            const QRect room(x, top, width, height);
            if (background.isValid())
                painter->fillRect(room, background);
            painter->setPen(color);
            painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece);
            x += width;
        };
        // Three pieces make up the caption. For "Show line numbers" and the search text "line",
        // start is 5 and the pieces are "Show ", "line" and " numbers". Only the first match is
        // highlighted.
        write(caption.left(start), normal, {});
        write(caption.mid(start, wanted.size()), cell.palette.color(group, QPalette::HighlightedText),
              cell.palette.color(group, QPalette::Highlight));
        write(caption.mid(start + wanted.size()), normal, {});
        painter->restore();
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
    AddClearButton(*edOption);
    edOption->installEventFilter(this);
    tlOptions->installEventFilter(this);
    m_timer.setSingleShot(true);

    m_timer.setInterval(SearchDelay);
    WhenChanged(edOption, [this] {
        if (!m_timer.isActive())
            m_timer.start();
    });
    // The text is read when the timer fires, so one search covers the keystrokes made during the
    // delay.
    When(&m_timer, &QTimer::timeout, [this] { Search(edOption->text()); });
    When(tlOptions, &TTreeList::NodeActivated, [this](TTreeNode*) { ShowCurrentOption(); });
    WhenExecuted(aSearchOption, [this] { ShowCurrentOption(); });
    EnableWhen(aSearchOption, [this] { return tlOptions->FocusedNode() != nullptr; });
}

void TFindOptionFrame::Search(const QString& text)
{
    // A direct call makes a waiting search needless, as it would only build the same list again.
    m_timer.stop();
    const QString wanted = text.trimmed().toUpper();
    {
        const TUpdateLock lock(*tlOptions);
        tlOptions->Clear();
        for (const TOptionSource& source : Sources) {
            for (const TOptionFinder& finder : source.Finders) {
                // Both sides are upper case, which makes the match ignore case. Without the test
                // for an empty text each caption would be a hit, because every string contains the
                // empty one.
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
    // A search still waiting would rebuild the list after the option has been opened.
    m_timer.stop();
    if (const TTreeNode* node = tlOptions->FocusedNode()) {
        const TResult result = *node->DataAs<TResult>();
        result.Source->Show(result.Finder->Place);
    }
}

void TFindOptionFrame::resizeEvent(QResizeEvent* event)
{
    TLocalizedFrame::resizeEvent(event);
    // A third for the caption, and a third of the rest for each of the others.
    const int room = tlOptions->width() - 10;
    // For a list 910 pixels wide, room is 900, the caption gets 300 and each of the three other
    // columns 200.
    const int caption = qRound(room / 3.0);
    const int other = qRound((room - caption) / 3.0);
    tlOptions->setColumnWidth(0, caption);
    for (int column = 1; column < tlOptions->header()->count(); ++column)
        tlOptions->setColumnWidth(column, other);
}

bool TFindOptionFrame::eventFilter(QObject* watched, QEvent* event)
{
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    // Down and Enter lead from the edit to the hits. A waiting search is run at once, so that the
    // focus lands on hits for the current text; with no hits it stays in the edit. The key is
    // consumed in either case.
    if (watched == edOption && (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (m_timer.isActive())
            Search(edOption->text());
        if (tlOptions->Count() > 0)
            tlOptions->setFocus();
        return true;
    }
    // Up on the first row has no row to go to, so it returns to the edit; on lower rows the list
    // handles it.
    if (watched == tlOptions && key == Qt::Key_Up && tlOptions->FocusedNode() == tlOptions->Node(0)) {
        edOption->setFocus();
        return true;
    }
    return TLocalizedFrame::eventFilter(watched, event);
}

TLocalizedFrame* CreateFindOptionFrame(TfmDialogTree& dialog, QWidget* page)
{
    auto* frame = CreateFrame<TFindOptionFrame>(page);
    // The dialog is indexed once, here, so captions that change later are not found. The lambda
    // keeps a reference to the dialog, which therefore has to outlive the frame.
    frame->Sources.push_back({dialog.Caption(), IndexDialog(dialog),
                              [&dialog](const TFoundOption& found) { dialog.GotoFoundOption(found); }});
    dialog.ApplyAppearance(frame);
    return frame;
}

} // namespace quillon
