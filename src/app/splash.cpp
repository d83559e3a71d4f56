#include "app/splash.h"

#include "controls/kit.h"
#include "foundation/program_info.h"
#include "platform/desktop.h"
#include "server/app_consts.h"
#include "settings/app_settings.h"

#include <QProgressBar>
#include <QScreen>

namespace quillon {
namespace {

constexpr int LogoSize = 96;

void ShowProduct(QLabel& logo, QLabel& title)
{
    logo.setPixmap(ApplicationIcon().pixmap(LogoSize));
    QFont font = title.font();
    font.setPointSizeF(font.pointSizeF() * 2);
    title.setFont(font);
    title.setText(ProductTitle);
}

class TfmSplash : public TKeshBaseForm {
public:
    explicit TfmSplash(int steps)
    {
        setWindowFlags(Qt::SplashScreen);
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        SetDefaultSize(425, 200);
        Lay(this,
            Column{Stretch{}, Row{Stretch{}, imSplash, Column{Stretch{}, laTitle, laVersion, Stretch{}}, Stretch{}},
                   Stretch{}, gaCaption, laGauge});
        ShowProduct(*imSplash, *laTitle);
        laVersion->setText(GetLocalizedText("sVersion", "Version:") + u' ' + GetAppFileVersion());
        laGauge->setAlignment(Qt::AlignCenter);
        gaCaption->setRange(0, steps);
        gaCaption->setValue(0);
        gaCaption->setTextVisible(false);
        gaCaption->setFixedHeight(4);
    }

    void Step(const QString& text)
    {
        gaCaption->setValue(gaCaption->value() + 1);
        laGauge->setText(text);
        repaint();
    }

private:
    CONTROL(QLabel, imSplash);
    CONTROL(QLabel, laTitle);
    CONTROL(QLabel, laVersion);
    CONTROL(QProgressBar, gaCaption);
    CONTROL(QLabel, laGauge);
};

class TfmAbout : public TBaseForm {
public:
    TfmAbout()
    {
        const TBaseManagerConsts& product = GetAppConsts().Program;
        SetCaption(FormatLocalizedText("sAboutCapt", "About %s", ProductTitle));
        Lay(this,
            Column{Row{imAbout, Column{laTitle, laVersion, laDevelopers, laProHome, Stretch{}}}, Row{Stretch{}, buOK}});
        ShowProduct(*imAbout, *laTitle);
        laVersion->setText(Format("%s (%s)", ProductTitle, GetAppFileVersion()));
        laDevelopers->setText(GetLocalizedText("sDevelopers", "Developers") + ": " + product.Developers);
        laDevelopers->setHidden(product.Developers.isEmpty());
        laProHome->setText(Format("%s <a href='home'>%s</a>",
                                  GetLocalizedText("sProductHomePage", "Product Home Page:"),
                                  product.HomePageURL.toHtmlEscaped()));
        laProHome->setHidden(product.HomePageURL.isEmpty());
        When(laProHome, &QLabel::linkActivated, [] { ShellOpen(GetAppConsts().Program.HomePageURL); });
    }

private:
    CONTROL(QLabel, imAbout);
    CONTROL(QLabel, laTitle);
    CONTROL(QLabel, laVersion);
    CONTROL(QLabel, laDevelopers);
    CONTROL(QLabel, laProHome);
    CONTROL(QPushButton, buOK, "&OK", with::Result(ModalResult::Ok), with::Default);
};

FormPtr<TfmSplash> splash;

} // namespace

void ShowSplash(int steps)
{
    splash = CreateForm<TfmSplash>(steps);
    const QScreen* screen =
        QApplication::screens().value(GetOraAppSettings().LastMonitor, QApplication::primaryScreen());
    splash->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, splash->sizeHint(), screen->availableGeometry()));
    splash->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StepSplash(const QString& text)
{
    if (splash)
        splash->Step(text);
}

void FreeSplash()
{
    splash.reset();
}

FormPtr<TKeshBaseForm> CreateAboutBox()
{
    return CreateForm<TfmAbout>();
}

} // namespace quillon
