/*
 * Turns the pages of an options dialog into a flat list of searchable captions, each with the
 * place of its control. The indexer walks the widget tree from each page downwards and carries
 * along what the containers tell: page, sub-page, frame and group. A control that has captions of
 * its own ends the walk on its branch; other widgets are searched for children. The find page is
 * left out, so the search does not find itself.
 */
#include "options/search/option_index.h"

#include "controls/kit.h"
#include "controls/panels/dual_list.h"
#include "foundation/captions.h"

namespace quillon {
namespace {

/// Hidden by the program, not merely because its window has never been shown.
bool IsSwitchedOff(const QWidget& control)
{
    // A page can be hidden just because another one is active, so its tab decides.
    if (const auto* page = qobject_cast<const TTabSheet*>(&control))
        return !page->TabVisible();
    // Qt also reports a control as hidden before its first show; the attribute tells that show or
    // hide was called on it.
    return control.isHidden() && control.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

class TIndexer {
public:
    TOptionFinders Finders;

    /// `at` tells what is known from the containers around the control.
    void Visit(const QWidget& control, TOptionFinder at)
    {
        // Leaving here drops the whole branch, so nothing inside a switched-off container is
        // indexed. A child that is a window of its own is not part of the page.
        if (IsSwitchedOff(control) || control.isWindow())
            return;
        at.Place.ControlName = control.objectName();
        if (const auto* box = qobject_cast<const QGroupBox*>(&control))
            at.Group = StripHotkey(box->title()).trimmed();
        // Stopping here keeps the parts of a composite control, such as the buttons of a button
        // group, from being listed a second time.
        if (AddCaptions(control, at))
            return;

        if (dynamic_cast<const TLocalizedFrame*>(&control) && !control.objectName().isEmpty()) {
            at.Place.FrameName = control.objectName();
        } else if (const auto* page = qobject_cast<const TTabSheet*>(&control)) {
            EnterPage(*page, at);
        }
        // The context is passed by value, so what one child adds to it does not reach its
        // siblings.
        for (const QWidget* child : control.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            Visit(*child, at);
    }

private:
    static void EnterPage(const TTabSheet& page, TOptionFinder& at)
    {
        const QString caption = StripHotkey(page.Caption());
        // An empty category marks the outermost page. If page 2, "Editor", holds sub-page 1,
        // "Fonts", the category becomes "Fonts, Editor", with PageIndex 2 and SubPageIndex 1.
        if (at.Category.isEmpty()) {
            at.Category = caption;
            at.Place.PageIndex = page.PageIndex();
        } else {
            at.Category.prepend(caption + ", ");
            at.Place.SubPageIndex = page.PageIndex();
            at.Place.SubPageControlName = page.PageControl()->objectName();
        }
    }

    /// False for a container.
    bool AddCaptions(const QWidget& control, TOptionFinder at)
    {
        if (const auto* group = qobject_cast<const TButtonGroupBox*>(&control)) {
            Add(at, group->title());
            for (int i = 0; i < group->Count(); ++i)
                Add(at, group->Button(i)->text(), i);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
            // A plain push button counts only inside a named frame; a checkable one counts
            // anywhere.
            if (button->isCheckable() || !at.Place.FrameName.isEmpty())
                Add(at, button->text());
        } else if (const auto* label = qobject_cast<const QLabel*>(&control)) {
            // A label stands for the control it is the buddy of. Without a buddy the name becomes
            // empty, and Add() drops the caption.
            at.Place.ControlName = label->buddy() ? label->buddy()->objectName() : QString();
            Add(at, label->text());
        } else if (const auto* lists = qobject_cast<const TExtraDualList*>(&control)) {
            Add(at, lists->LeftCaption(), 0);
            Add(at, lists->RightCaption(), 1);
        } else if (const auto* checks = qobject_cast<const TCheckList*>(&control)) {
            for (const TTreeNode* node : checks->Nodes())
                Add(at, node->Text(), node->Index());
        } else if (const auto* list = qobject_cast<const TTreeList*>(&control)) {
            for (const TTreeColumn* column : list->Columns())
                Add(at, column->Caption());
        } else {
            return false;
        }
        return true;
    }

    // The item index tells which part of a control the caption belongs to, such as a button of a
    // group or a side of a dual list; -1 means the control as a whole. A caption that is empty, or
    // whose control has no name to be found by, is not added.
    void Add(TOptionFinder finder, const QString& caption, int itemIndex = -1)
    {
        finder.Caption = StripHotkey(caption).trimmed();
        finder.UpperCaption = finder.Caption.toUpper();
        finder.Place.ItemIndex = itemIndex;
        if (!finder.Caption.isEmpty() && !finder.Place.ControlName.isEmpty())
            Finders.push_back(std::move(finder));
    }
};

} // namespace

TOptionFinders IndexDialog(const TfmDialogTree& dialog)
{
    TIndexer indexer;
    for (const TTabSheet* page : dialog.pcPages->Pages()) {
        if (page != dialog.tsFindOption)
            indexer.Visit(*page, {});
    }
    // A member is not moved implicitly on return, so without std::move the whole vector would be
    // copied.
    return std::move(indexer.Finders);
}

} // namespace quillon
