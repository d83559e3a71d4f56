#include "app/splash.h"

#include "controls/kit.h"
#include "foundation/program_info.h"
#include "platform/desktop.h"
#include "server/app_consts.h"
#include "settings/app_settings.h"

#include <QDate>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace quillon {
namespace {

constexpr int LogoSize = 96;
/// The version numbers from which a build is named as such.
constexpr unsigned NamedBuilds = 100;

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
    explicit TfmSplash(int timeoutMs)
    {
        constexpr int GaugeHeight = 3;
        setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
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
        gaCaption->setValue(std::min(gaCaption->value() + 1, gaCaption->maximum()));
        SetProgressText(text);
    }

    void SetProgressText(const QString& text)
    {
        laGauge->setText(text);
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

class TfmAbout : public TBaseForm {
public:
    TfmAbout()
    {
        const TBaseManagerConsts& product = GetAppConsts().Program;
        SetCaption(FormatLocalizedText("sAboutCapt", "About %s", ProductTitle));
        Lay(this, Column{Row{imAbout, Column{laTitle, laVersion, laDevelopers, laTranslator,
                                             Form{{laProHome, laProHomeVal}, {laHome, laHomeVal}}, Stretch{}}},
                         Row{Stretch{}, buOK}});
        ShowProduct(*imAbout, *laTitle);
        laVersion->setText(AboutVersionText(ProductTitle, GetProgramVersion()));
        laDevelopers->setText(GetLocalizedText("sDevelopers", "Developers") + ": " + product.Developers);
        laDevelopers->setHidden(product.Developers.isEmpty());
        // Nobody outside the maker has translated this product.
        const QString translator;
        laTranslator->setText(FormatLocalizedText("sTranslatedByFmt", "Translated by: %s", translator));
        laTranslator->setHidden(translator.isEmpty());
        laProHome->setText(GetLocalizedText("sProductHomePage", "Product Home Page:"));
        laHome->setText(GetLocalizedText("sCompanyHomePage", "Company Home Page:"));
        buOK->setText(GetLocalizedText("sOKButton", "&OK"));
        for (auto [label, address] :
             {std::pair{laProHomeVal, product.HomePageURL}, std::pair{laHomeVal, product.CompanyHomePageURL}}) {
            label->setText(Format("<a href='%s'>%s</a>", address.toHtmlEscaped(), address.toHtmlEscaped()));
            label->setTextInteractionFlags(Qt::TextBrowserInteraction);
            When(label, &QLabel::linkActivated, [address] { ShellOpen(address); });
        }
    }

private:
    CONTROL(QLabel, imAbout);
    CONTROL(QLabel, laTitle);
    CONTROL(QLabel, laVersion);
    CONTROL(QLabel, laDevelopers);
    CONTROL(QLabel, laTranslator);
    CONTROL(QLabel, laProHome);
    CONTROL(QLabel, laProHomeVal);
    CONTROL(QLabel, laHome);
    CONTROL(QLabel, laHomeVal);
    CONTROL(QPushButton, buOK, "&OK", with::Result(ModalResult::Ok), with::Default);
};

FormPtr<TfmSplash> splash;

} // namespace

void ShowSplash(int timeoutMs)
{
    if (splash) {
        splash->raise();
        return;
    }
    splash = CreateForm<TfmSplash>(timeoutMs);
    const QList<QScreen*> screens = QApplication::screens();
    const int monitor = GetOraAppSettings().LastMonitor;
    const QScreen* screen = monitor >= 0 && monitor < screens.size() ? screens[monitor] : QApplication::primaryScreen();
    QRect bounds =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, splash->sizeHint(), screen->availableGeometry());
    bounds.moveTopLeft({std::max(bounds.left(), 0), std::max(bounds.top(), 0)});
    splash->setGeometry(bounds);
    splash->show();
    splash->repaint();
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

TProgramVersion TProgramVersion::Parse(const QString& text)
{
    TProgramVersion version;
    const QStringList parts = text.split(u'.');
    unsigned* const numbers[] = {&version.Major, &version.Minor, &version.Release, &version.Build};
    for (qsizetype index = 0; index < std::ssize(numbers); ++index)
        *numbers[index] = parts.value(index).toUInt();
    version.FileVersion = Format("%u.%u.%u.%u", version.Major, version.Minor, version.Release, version.Build);
    return version;
}

TProgramVersion GetProgramVersion()
{
    return TProgramVersion::Parse(GetAppFileVersion());
}

QString VersionNumberText(const TProgramVersion& version)
{
    if (version.Build >= NamedBuilds)
        return Format("%u.%u.%u", version.Major, version.Minor, version.Release);
    return version.FileVersion;
}

QString AboutVersionText(const QString& title, const TProgramVersion& version)
{
    if (version.Build >= NamedBuilds)
        return Format("%s %s (%s %d)", title, Format("%u.%u.%u", version.Major, version.Minor, version.Release),
                      GetLocalizedText("sBuild", "build"), version.Build);
    return Format("%s (%s)", title, version.FileVersion);
}

FormPtr<TKeshBaseForm> CreateAboutBox()
{
    return CreateForm<TfmAbout>();
}

bool ShowAboutBox()
{
    return CreateAboutBox()->ShowModal() == ModalResult::Ok;
}

} // namespace quillon
