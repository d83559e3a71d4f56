/*
 * Keeps a single start window in a file-wide pointer, which the free functions below create, feed
 * and destroy. The progress functions pass their call on to it, and do nothing while the pointer
 * is null. The main window is built on the same thread before the event loop runs, so the splash
 * has to paint itself at once whenever its text changes.
 */
#include "app/splash.h"

#include "app/about_box.h"
#include "controls/kit.h"
#include "settings/app_settings.h"

#include <QDate>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace quillon {
namespace {

class TfmSplash : public TKeshBaseForm {
public:
    explicit TfmSplash(int timeoutMs)
    {
        constexpr int GaugeHeight = 3;
        setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
        // Coming up does not take the keyboard from the window that the user is working in.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        SetDefaultSize(425, 248);
        // The gauge runs from edge to edge.
        Lay(this, Flush{Column{Padded{Column{Stretch{},
                                             Row{Stretch{}, imSplash,
                                                 Column{Stretch{}, laTitle, Row{laVersion, laVersionNum, Stretch{}},
                                                        laFirm, Stretch{}},
                                                 Stretch{}},
                                             Stretch{}}},
                               gaCaption, Padded{laGauge}}});
        ShowProduct(*imSplash, *laTitle);
        laVersion->setText(GetLocalizedText("sVersion", "Version:"));
        laVersionNum->setText(VersionNumberText(GetProgramVersion()));
        laFirm->setText(Format("Copyright \u00A9 %d Kesh.", QDate::currentDate().year()) + " "
                        + GetLocalizedText("sAllRigtsRes", "All rights reserved."));
        laGauge->setAlignment(Qt::AlignCenter);
        // An empty gauge until the number of steps is known: a range of 0 to 0 would make Qt show
        // its moving busy bar instead.
        gaCaption->setRange(0, 1);
        gaCaption->setValue(0);
        gaCaption->setTextVisible(false);
        gaCaption->setFixedHeight(GaugeHeight);
        gaCaption->setStyleSheet(Format("QProgressBar { border: none; background: %s; }"
                                        " QProgressBar::chunk { background: white; }",
                                        GetGaugeColor().name()));
        bnClose->hide();
        bnClose->setEnabled(false);
        WhenClicked(bnClose, [this] { Close(); });
        tmSplash->setSingleShot(true);
        tmSplash->setInterval(timeoutMs);
        // After the time-out the splash may be closed, and it comes to the front again in case a window has hidden it.
        When(tmSplash, &QTimer::timeout, [this] {
            bnClose->setEnabled(true);
            raise();
        });
        tmSplash->start();
    }

    /// Orange.
    static QColor GetGaugeColor() { return QColor::fromRgb(255, 128, 0); }

    void SetProgressMax(int count)
    {
        gaCaption->setMaximum(count);
        gaCaption->setValue(std::min(gaCaption->value(), count));
    }

    void Step(const QString& text)
    {
        // With a maximum of 5, five steps take the gauge from 0 to 5; a sixth leaves it at 5, and
        // its text is still shown.
        gaCaption->setValue(std::min(gaCaption->value() + 1, gaCaption->maximum()));
        SetProgressText(text);
    }

    void SetProgressText(const QString& text)
    {
        laGauge->setText(text);
        // Paints now. An update() would wait for the event loop, which does not run between the
        // steps.
        repaint();
    }

private:
    CONTROL(QLabel, imSplash);
    CONTROL(QLabel, laTitle);
    CONTROL(QLabel, laVersion);
    CONTROL(QLabel, laVersionNum);
    CONTROL(QLabel, laFirm);
    CONTROL(QProgressBar, gaCaption);
    CONTROL(QLabel, laGauge);
    CONTROL(QPushButton, bnClose, "Close");
    CONTROL(QTimer, tmSplash);
};

// To be emptied while the application object still lives, as a widget must not outlast it.
FormPtr<TfmSplash> splash;

} // namespace

void ShowSplash(int timeoutMs)
{
    // A second call keeps the running splash with its own timer and progress, so its `timeoutMs`
    // has no effect.
    if (splash) {
        splash->raise();
        return;
    }
    splash = CreateForm<TfmSplash>(timeoutMs);
    const QList<QScreen*> screens = QApplication::screens();
    const int monitor = GetOraAppSettings().LastMonitor;
    // The stored index may name a monitor that is gone: with two screens, 0 and 1 are taken, while
    // -1 or 2 leads to the primary one.
    const QScreen* screen = monitor >= 0 && monitor < screens.size() ? screens[monitor] : QApplication::primaryScreen();
    QRect bounds =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, splash->sizeHint(), screen->availableGeometry());
    // A splash larger than the free space would begin outside it: 425 wide in a width of 400 that
    // starts at 0, it would be centred at -12, and is moved to 0.
    bounds.moveTopLeft({std::max(bounds.left(), 0), std::max(bounds.top(), 0)});
    splash->setGeometry(bounds);
    splash->show();
    splash->repaint();
    // Lets the window system bring the splash up now. User input stays in the queue, so no click
    // is handled while the program is half built.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SetSplashProgressMax(int count)
{
    if (splash)
        splash->SetProgressMax(count);
}

void StepSplash(const QString& text)
{
    if (splash)
        splash->Step(text);
}

void SetSplashProgressText(const QString& text)
{
    if (splash)
        splash->SetProgressText(text);
}

void FreeSplash()
{
    splash.reset();
}

TKeshBaseForm* Splash()
{
    return splash.get();
}

} // namespace quillon
