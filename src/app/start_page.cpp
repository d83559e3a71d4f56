#include "app/start_page.h"

#include "controls/kit.h"
#include "foundation/program_info.h"
#include "metadata/database/repository.h"
#include "server/server.h"
#include "shell/global_data.h"

#include <QBoxLayout>
#include <QToolButton>

namespace quillon {
namespace {

struct TLink {
    const char* Name;
    QString Caption;
    const char* Command;
    bool NeedsDatabase = false;
};

struct TLinkGroup {
    QString Heading;
    QList<TLink> Links;
};

QList<TLinkGroup> LinkGroups()
{
    const QString product = Server().GetProductShortTitle();
    return {
        {Tr("Getting Started"),
         {{"laRegisterDB", Tr("Manage existing database(s)"), "bbRegisterDB"},
          {"laCreateDB", Tr("Edit local naming parameters"), "aTNSEditor"},
          {"laCreateTable", Tr("Create new table"), "aNewTable", true},
          {"laCreateObject", Tr("Create new database object"), "aNewObject", true}}},
        {Tr("Database Tools"),
         {{"laSQLScript", Tr("Execute SQL script"), "aSQLScript"},
          {"laUsers", Tr("Manage jobs"), "aJobManager", true},
          {"laExecQuery", Tr("Execute query"), "aSQLEditor", true},
          {"laGrantManager", Tr("Manage permissions"), "aGrantManager", true}}},
        {Tr("Help and Support"),
         {{"laHelpFile", FormatLocalizedText("sHelpSystem", "%s help system", product), "aContents"}}},
        {Tr("Internet Resources"),
         {{"laHome", FormatLocalizedText("sHomePage", "%s home page", product), "aHomePage"},
          {"laOnlineDocs", FormatLocalizedText("sOnlineDoc", "%s online documentation", product), "aOnlineDocs"},
          {"laSupport", Tr("Support Center"), "aBugReports"},
          {"laFAQ", FormatLocalizedText("sFAQ", "%s FAQ", product), "aFAQ"}}},
    };
}

QLabel* Heading(const QString& text, double scale)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(scale < 2);
    label->setFont(font);
    return label;
}

} // namespace

TDesktopPanelFrame::TDesktopPanelFrame(const std::function<QAction*(const QString&)>& findCommand, QWidget* parent)
    : TLocalizedFrame(parent)
{
    constexpr int LogoSize = 64;
    constexpr int IconSize = 22;
    const int gap = fontMetrics().height();
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(3 * gap, 2 * gap, 3 * gap, gap);
    auto* logo = new QLabel;
    logo->setPixmap(ApplicationIcon().pixmap(LogoSize));
    auto* title = new QHBoxLayout;
    title->addWidget(logo);
    title->addWidget(Heading(ProductTitle, 2), 1);
    page->addLayout(title);

    for (const auto& [heading, links] : LinkGroups()) {
        QLabel* caption = nullptr;
        for (const TLink& link : links) {
            QAction* action = findCommand(link.Command);
            if (!action || !action->isVisible())
                continue;
            if (!caption) {
                page->addSpacing(gap);
                page->addWidget(caption = Heading(heading, 1.2));
            }
            auto* button = new QToolButton;
            button->setObjectName(link.Name);
            button->setText(link.Caption);
            button->setIcon(action->icon());
            button->setIconSize({IconSize, IconSize});
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setAutoRaise(true);
            button->setCursor(Qt::PointingHandCursor);
            page->addWidget(button, 0, Qt::AlignLeft);
            WhenClicked(button, [action] { action->trigger(); });
            EnableWhen(button, [action] { return action->isEnabled(); });
            if (link.NeedsDatabase)
                ShowWhen(button, [] { return dmGlobal().GetDatabases().AnyConnected(); });
        }
    }
    page->addStretch();
}

} // namespace quillon
