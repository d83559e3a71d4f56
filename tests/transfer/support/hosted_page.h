#pragma once

// For the tests of the export's option pages: a page in a window of its own, as the wizard hosts it, filled from the
// options it edits.

#include "controls/forms/frame.h"
#include "controls/forms/layout.h"
#include "controls/support/driver.h"

namespace quillon::test {

template <class Page>
struct THostedPage {
    /// An invalid size leaves the window at the size its layout asks for.
    template <class Options>
    explicit THostedPage(Options& options, QSize size = {}) : Frame(CreateFrame<Page>(options, &Window))
    {
        Lay(&Window, Flush{Frame});
        if (size.isValid())
            Window.resize(size);
        Frame->LoadControls();
    }

    QWidget Window;
    Page* Frame;
    TDriver Ui{Window};
};

} // namespace quillon::test
