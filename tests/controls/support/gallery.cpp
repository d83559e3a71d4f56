/*
 * Takes pictures of a window and checks each one for cut-off captions and, when the state is
 * lasting, against its record. SavePages starts with the window as it stands; SaveOtherPages then
 * goes depth first through the page controls, turning to a page, calling SavePicture and going on
 * into the page controls nested there. The page's object name is added to the picture's name on
 * the way down, and each control is turned back to its first page afterwards.
 */
#include "controls/support/gallery.h"

#include "controls/panels/page_control.h"
#include "controls/support/driver.h"
#include "controls/support/window_state.h"
#include "support/testing.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace quillon::test {
namespace {

constexpr QSize SmallestScreen(1366, 768);

// A label that wraps can break its text over more lines instead of losing its end, so only the
// one-line labels count here.
bool ShowsCaption(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    return (label && !label->wordWrap() && !label->text().isEmpty()) || qobject_cast<const QPushButton*>(control)
           || qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control);
}

void ExpectNothingClipped(const QWidget& window, const QString& name)
{
    const QSize least = window.minimumSizeHint();
    EXPECT_TRUE(least.width() <= SmallestScreen.width() && least.height() <= SmallestScreen.height())
        << name << " needs " << least.width() << " by " << least.height();
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // A control with a width limit of its own is meant to be that narrow.
        if (control->isVisible() && ShowsCaption(control) && control->maximumWidth() == QWIDGETSIZE_MAX
            && control->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored
            && !control->visibleRegion().isEmpty()) {
            EXPECT_GE(control->width(), control->minimumSizeHint().width())
                << name << ": \"" << control->property("text").toString() << "\" is cut off";
        }
    }
}

// Page controls nested in another one inside the container are left out, because the recursion
// reaches them when their page is active. An enclosing page control outside the container does not
// count, or nothing would be found below a page.
QList<TPageControl*> OutermostPageControls(const QWidget& container)
{
    QList<TPageControl*> found = container.findChildren<TPageControl*>();
    found.removeIf([&](const TPageControl* pages) {
        const auto* outer = FindEnclosing<TPageControl>(pages->parent());
        return !pages->isVisible() || (outer && container.isAncestorOf(outer));
    });
    return found;
}

void SaveOtherPages(QWidget& window, const QWidget& container, const QString& name)
{
    for (TPageControl* pages : OutermostPageControls(container)) {
        TTabSheet* first = pages->ActivePage();
        if (!first)
            continue;
        // The page that was active is already in the caller's picture, so only what is nested in
        // it is walked, under the unchanged name.
        SaveOtherPages(window, *first, name);
        for (TTabSheet* page : pages->Pages()) {
            if (page == first || !page->TabVisible() || !pages->SetActivePage(page))
                continue;
            SavePicture(window, name + '-' + page->objectName());
            SaveOtherPages(window, *page, name + '-' + page->objectName());
        }
        // The next page control must be pictured with this one back in its starting state. Two
        // side by side with 3 and 4 visible pages thus give 1 + 2 + 3 = 6 pictures, not 12.
        pages->SetActivePage(first);
    }
}

} // namespace

void SavePicture(QWidget& window, const QString& name, Shown shown)
{
    // Needed for its constructor, which shows the window: the clipping check passes over controls
    // that are not visible.
    const TDriver driver(window);
    Settle();
    ExpectNothingClipped(window, name);
    if (shown == Shown::Lasting)
        ExpectRecordedState(window, name);
    const QPixmap picture = window.grab();
    if (const QString folder = qEnvironmentVariable("QUILLON_GALLERY"); !folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(folder).filePath(name + ".png"))) << name;
    }
}

void SavePages(QWidget& window, const QString& name)
{
    SavePicture(window, name);
    SaveOtherPages(window, window, name);
}

} // namespace quillon::test
