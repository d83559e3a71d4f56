/*
 * Draws one showcase diagram in IDEF1X and IE notation, as pictures and as checks on what gets
 * painted. A single fixture builds the diagram on a test host, puts a design window in a frame and
 * hands it the host's model. One test saves a picture of the frame for each notation. The other
 * renders the page straight to images at rising zooms, then paints it through the window at the
 * two extremes.
 */
#include "controls/support/window_testing.h"
#include "designer/engine/design_window.h"
#include "designer/engine/printing.h"
#include "diagram_host.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

namespace quillon {
namespace {

using test::TDiagramHost;

/// The showcase in a design window, in one notation.
struct TShowcaseWindow {
    // Host comes before Frame, so the frame and the window inside it are destroyed while the model
    // they show still exists.
    TDiagramHost Host;
    QWidget Frame;
    // Owned by Frame through Qt's parent link. It must stay declared after Frame, whose address
    // its initializer takes.
    TvDBDesignWindow* Window = new TvDBDesignWindow(&Frame);

    explicit TShowcaseWindow(TvdModelNotation notation)
    {
        Host.Model.Options().SetNotation(notation);
        Host.Model.Options().SetDrawFKNames(true);
        Host.Page->Options().Assign(Host.Model.Options());
        test::BuildShowcase(Host);
        // Set once more on the page itself after the showcase is built, so the notation drawn does
        // not depend on what the building left there.
        auto& options = static_cast<TvDBDModelOptions&>(Host.Page->Options());
        options.SetDrawFKNames(true);
        options.SetNotation(notation);
        Frame.setWindowTitle(notation == mnIE ? "Diagram in IE notation" : "Diagram in IDEF1X notation");
        Window->setObjectName("dwMain");
        auto* layout = new QVBoxLayout(&Frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(Window);
        Window->SetModel(&Host.Model);
        Frame.resize(1000, 680);
    }
};

TEST(GalleryDesigner, ShowsEveryKindOfBoxAndRelationInBothNotations)
{
    for (const auto& [notation, name] : {std::pair{mnIDEF1x, "designer-idef1x"}, {mnIE, "designer-ie"}}) {
        TShowcaseWindow showcase(notation);
        // A selected box shows its sizing frame.
        showcase.Host.Page->Select(showcase.Host.Table("PROJECT"));
        test::SavePicture(showcase.Frame, name);
    }
}

/// The colours of a picture other than white and the grid's black dots.
int InkPixels(const QImage& image)
{
    // Looks at even coordinates, a quarter of the pixels, and compares each with pure white. The
    // result is good for comparing pictures, not as an exact area.
    int ink = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != qRgb(255, 255, 255))
                ++ink;
        }
    return ink;
}

TEST(Drawing, DrawsTheShowcaseAtEveryZoomFromTenToFourHundredPercent)
{
    for (const TvdModelNotation notation : {mnIDEF1x, mnIE}) {
        TShowcaseWindow showcase(notation);
        const TRectL content = showcase.Host.Page->ContentBoundsL();
        ASSERT_GT(content.Width(), 600);
        int previous = 0;
        // The zooms must stay in ascending order, since each picture is compared with the one
        // before it.
        for (const int zoom : {10, 25, 50, 75, 100, 150, 200, 300, 400}) {
            QImage image;
            const int painted = RenderToImage(showcase.Host.Page, image, zoom, nullptr, {});
            EXPECT_EQ(painted, showcase.Host.Page->TopObjectCount()) << zoom;
            // The margin does not scale with the zoom: content 1000 wide gives 292 at 25 percent
            // and 1042 at 100. One pixel is allowed for rounding.
            EXPECT_NEAR(image.width(), content.Width() * zoom / 100 + 42, 1) << zoom;
            const int ink = InkPixels(image);
            EXPECT_GT(ink, previous) << "more ink as the diagram grows, at " << zoom;
            previous = ink;
        }
        // The window paints the same page at its own zoom.
        showcase.Window->SetZoom(10);
        QImage shown(showcase.Frame.size(), QImage::Format_RGB32);
        showcase.Frame.show();
        test::Settle();
        showcase.Frame.render(&shown);
        EXPECT_GT(showcase.Window->LastPaintedObjects, 0);
        showcase.Window->SetZoom(400);
        test::Settle();
        showcase.Frame.render(&shown);
        EXPECT_GT(showcase.Window->LastPaintedObjects, 0);
    }
}

} // namespace
} // namespace quillon
