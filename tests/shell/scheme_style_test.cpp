#include "settings/appearance_options.h"
#include "shell/forms/scheme_style.h"
#include "support/testing.h"

#include <QComboBox>
#include <QImage>

namespace quillon::test {
namespace {

QImage Picture(QWidget& control, bool hovered)
{
    control.setAttribute(Qt::WA_UnderMouse, hovered);
    return control.grab().toImage();
}

TEST(SchemeStyle, DrawsTheMouseOverAnEditOnlyWithHotTracking)
{
    for (const bool hotTrack : {true, false}) {
        TAppearanceScheme scheme;
        scheme.EditCtrlOptions.NativeStyle = false;
        scheme.EditCtrlOptions.BorderStyle = TEditBorderStyle::ebsUltraFlat;
        scheme.EditCtrlOptions.HotTrack = hotTrack;
        QComboBox edit;
        edit.addItem("SCOTT");
        edit.resize(120, 28);
        ApplySchemeToControl(edit, scheme);
        EXPECT_EQ(Picture(edit, true) != Picture(edit, false), hotTrack) << hotTrack;
    }
}

} // namespace
} // namespace quillon::test
