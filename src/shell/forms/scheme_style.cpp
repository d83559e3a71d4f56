/*
 * Turns the options of an appearance scheme into Qt styles. ApplySchemeToControl picks the option
 * group by the control's class, small functions reduce it to a TLook, and SetLook gives the
 * control the style for that look. Controls with equal looks share one TSchemeStyle, which draws
 * through a base style and leaves out or alters what the look rules out. A control with the
 * default look stays with the application's style or goes back to it.
 */
#include "shell/forms/scheme_style.h"

#include "controls/core/group_box_style.h"
#include "controls/panels/nav_bar.h"
#include "controls/panels/splitter.h"
#include "settings/appearance_options.h"
#include "shell/forms/appearance.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <map>

namespace quillon {
namespace {

constexpr char StyledProperty[] = "HasSchemeStyle";

enum class Drawing { Native, Raised, Flat };

/// How a control is drawn. The default is the desktop's way.
struct TLook {
    Drawing Base = Drawing::Native;
    bool NoFrame = false;
    bool NoFocus = false;
    bool HideSelection = false;
    bool ColoredWhenDisabled = false;
    /// Hot tracking off: the control looks the same under the mouse.
    bool NoHover = false;

    // Lets a look be the key of the style map in SetLook. A new member takes part by itself, so
    // looks that differ in it get separate styles.
    auto operator<=>(const TLook&) const = default;
};

/// Takes the mouse-over state out of an option while it is drawn. The options are the caller's and of many classes,
/// so the state is cleared in place and given back afterwards.
class TUnhovered {
public:
    TUnhovered(const QStyleOption* option, bool active)
        : m_option(active && option ? const_cast<QStyleOption*>(option) : nullptr),
          m_state(option ? option->state : QStyle::State())
    {
        if (m_option)
            m_option->state &= ~QStyle::State_MouseOver;
    }
    ~TUnhovered()
    {
        if (m_option)
            m_option->state = m_state;
    }
    Q_DISABLE_COPY_MOVE(TUnhovered)

private:
    QStyleOption* const m_option;
    const QStyle::State m_state;
};

class TSchemeStyle : public TGroupBoxTitleStyle {
public:
    // The style belongs to the application, because setStyle takes no ownership and several
    // controls may share it.
    explicit TSchemeStyle(TLook look) : TGroupBoxTitleStyle(BaseName(look.Base)), m_look(look) { setParent(qApp); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const bool isFrame = element == PE_FrameLineEdit || element == PE_FrameGroupBox || element == PE_Frame;
        if ((isFrame && m_look.NoFrame) || (element == PE_FrameFocusRect && m_look.NoFocus)
            || (element == PE_PanelItemViewRow && HidesSelection(widget)))
            return;
        const TUnhovered unhovered(option, m_look.NoHover);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const TUnhovered unhovered(option, m_look.NoHover);
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (!item || !HidesSelection(widget))
            return QProxyStyle::drawControl(element, option, painter, widget);
        // The item is copied after the mouse-over state was cleared, so the copy lacks it as well.
        // The caller's option keeps its selected state.
        QStyleOptionViewItem unselected = *item;
        unselected.state &= ~State_Selected;
        QProxyStyle::drawControl(element, &unselected, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const TUnhovered unhovered(option, m_look.NoHover);
        TGroupBoxTitleStyle::drawComplexControl(control, option, painter, widget);
    }

    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override
    {
        return m_look.ColoredWhenDisabled ? pixmap : QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    }

private:
    static QString BaseName(Drawing drawing)
    {
        if (drawing != Drawing::Native)
            return drawing == Drawing::Raised ? "Windows" : "Fusion";
        // The base style is created from its name, so a proxy is looked through to the style that
        // it wraps.
        const auto* application = qobject_cast<const QProxyStyle*>(qApp->style());
        return application && application->baseStyle() ? application->baseStyle()->name() : qApp->style()->name();
    }

    // The selection is hidden while the view lacks the focus, and is drawn again once it has it.
    // Without a widget nothing is hidden.
    bool HidesSelection(const QWidget* view) const { return m_look.HideSelection && view && !view->hasFocus(); }

    const TLook m_look;
};

// A control not styled here is left alone if the look is the default or if it was given a style
// elsewhere. For a control styled here, the default look takes the style away again: its map entry
// stays null, and setStyle with null returns the control to the application's style.
void SetLook(QWidget& control, TLook look)
{
    static std::map<TLook, QPointer<QStyle>> styles;
    // The mark is needed because setStyle below sets WA_SetStyle too; without it, a later scheme
    // could not replace the style.
    const bool styled = control.property(StyledProperty).toBool();
    if (!styled && (look == TLook() || control.testAttribute(Qt::WA_SetStyle)))
        return;
    QPointer<QStyle>& style = styles[look];
    if (!style && look != TLook())
        style = new TSchemeStyle(look);
    if (control.style() != style)
        control.setStyle(style);
    control.setProperty(StyledProperty, !style.isNull());
}

// NativeStyle outranks Kind, and a kind other than lfStandard is drawn flat.
Drawing DrawingOf(const TAppearanceLookAndFeel& options)
{
    if (options.NativeStyle)
        return Drawing::Native;
    return *options.Kind == TLookAndFeelKind::lfStandard ? Drawing::Raised : Drawing::Flat;
}

TLook LookOfBorder(bool native, TEditBorderStyle border)
{
    using enum TEditBorderStyle;
    if (native)
        return {};
    const bool raised = border == ebs3D || border == ebsThick;
    return {.Base = raised ? Drawing::Raised : Drawing::Flat, .NoFrame = border == ebsNone};
}

TLook LookOfControl(const TAppearanceCtrlOptions& options)
{
    TLook look = LookOfBorder(options.NativeStyle, options.BorderStyle);
    // This counts for native controls too: with NativeStyle set and HotTrack off, the look is no
    // longer the default, and the control gets a style that wraps the desktop's.
    look.NoHover = !options.HotTrack;
    return look;
}

// Bar styles other than standard, enhanced and flat are left to the desktop's drawing. Disabled
// icons keep their colours when FadedImages is off, except with bmsOffice11.
TLook LookOfBars(const TAppearanceBarOptions& options)
{
    using enum TBarManagerStyle;
    const TBarManagerStyle style = options.BarStyle;
    const bool raised = style == bmsStandard || style == bmsEnhanced;
    return {.Base = raised             ? Drawing::Raised
                    : style == bmsFlat ? Drawing::Flat
                                       : Drawing::Native,
            .ColoredWhenDisabled = !options.FadedImages && style != bmsOffice11};
}

template <class... Classes>
bool Is(const QWidget* control)
{
    return (qobject_cast<const Classes*>(control) || ...);
}

// Tabs with a tag other than 0 or with a hidden tab bar are left alone. The bar gets the look
// separately, since a widget's style does not pass to its children.
void ApplyToTabs(QTabWidget& tabs, const TAppearanceTabCtrlOptions& options)
{
    if (ComponentTag(&tabs) != 0 || tabs.tabBar()->isHidden())
        return;
    const TLook look{.Base = DrawingOf(options), .NoHover = !options.HotTrack};
    SetLook(tabs, look);
    SetLook(*tabs.tabBar(), look);
    tabs.setTabShape(options.Slants ? QTabWidget::Triangular : QTabWidget::Rounded);
}

} // namespace

// The first matching branch decides, and derived classes match too. A control of none of these
// classes stays as it is.
void ApplySchemeToControl(QWidget& control, const TAppearanceScheme& scheme)
{
    const TAppearanceTreeListOptions& trees = scheme.TreeListOptions;
    if (Is<QCheckBox, QRadioButton>(&control)) {
        SetLook(control, LookOfControl(scheme.CheckBoxOptions));
        control.setCursor(Qt::PointingHandCursor);
    } else if (Is<QPushButton>(&control)) {
        SetLook(control, {DrawingOf(scheme.ButtonOptions)});
        control.setCursor(Qt::PointingHandCursor);
    } else if (Is<QAbstractItemView>(&control)) {
        // HideFocus counts for trees and lists; other item views, such as tables, keep their focus
        // rectangle.
        SetLook(control, {.Base = DrawingOf(trees),
                          .NoFocus = trees.HideFocus && Is<QTreeView, QListView>(&control),
                          .HideSelection = trees.HideSelection});
    } else if (Is<QGroupBox>(&control)) {
        SetLook(control, LookOfBorder(scheme.GroupBoxOptions.NativeStyle, scheme.GroupBoxOptions.BorderStyle));
    } else if (Is<QLineEdit, QComboBox, QAbstractSpinBox, QPlainTextEdit>(&control)) {
        SetLook(control, LookOfControl(scheme.EditCtrlOptions));
    } else if (Is<QMenuBar, QMenu, QToolBar, QToolButton, QStatusBar>(&control)) {
        SetLook(control, LookOfBars(scheme.BarOptions));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(&control)) {
        ApplyToTabs(*tabs, scheme.TabCtrlOptions);
    } else if (auto* bar = qobject_cast<TNavBar*>(&control)) {
        bar->setFrameShape(scheme.NavBarOptions.Border ? QFrame::StyledPanel : QFrame::NoFrame);
    } else if (auto* splitter = qobject_cast<TSplitter*>(&control)) {
        splitter->SetHotZonesAllowed(*scheme.SplitterOptions.HotZone != TSplitterHotZone::hzNone);
        splitter->SetHotZoneDrags(scheme.SplitterOptions.HotZoneDrag);
    }
}

// The effects are set for the whole application. In Qt the menu effects depend on UI_General, so
// it is turned on for an animation, but left as it is for maNone, where both menu effects go off.
// maFade turns both on, another animation just UI_AnimateMenu.
void ApplyMenuAnimations(const TAppearanceScheme& scheme)
{
    using enum TMenuAnimations;
    const TMenuAnimations animation = scheme.BarOptions.MenuAnimations;
    if (animation != maNone)
        QApplication::setEffectEnabled(Qt::UI_General);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, animation == maFade);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, animation != maNone);
}

} // namespace quillon
