/*
 * Builds a page of link buttons from a fixed table, where a button stands for an action that the
 * caller looks up by name. The constructor leaves out links whose action is missing or hidden, and
 * groups that have no link left. It sets no texts: Localize walks the same table a second time and
 * matches its rows to the created labels and buttons by their order and object names. The two
 * passes must therefore agree on which rows were left out, and both lists must keep the order of
 * the table.
 */
#include "app/start_page.h"

#include "controls/kit.h"
#include "foundation/program_info.h"
#include "server/server.h"
#include "shell/global_data.h"

#include <QBoxLayout>
#include <QToolButton>

namespace quillon {
namespace {

// Applies to links whose action was found and visible; the others get no button, whatever is
// chosen here.
enum class Shown {
    Always,
    /// While there is an active database.
    WithDatabase,
    /// Kept for its place, as the product has nothing behind it.
    Never,
};

struct TLink {
    // Becomes the button's object name, by which Localize finds the row again, so it must be
    // unique within its group.
    const char* Name;
    /// The English text, or the default of `TextId`, which takes the product's short title.
    const char* Caption;
    // The action's name as `findCommand` knows it. A name that it does not know drops the link
    // without a message.
    const char* Command;
    Shown Visibility = Shown::Always;
    // Null when the caption is translated as it stands, without the product's title.
    const char* TextId = nullptr;
};

struct TLinkGroup {
    // Becomes the panel's object name, by which Localize tells whether the group was built.
    const char* Panel;
    const char* Separator;
    const char* Heading;
    QList<TLink> Links;
};

const QList<TLinkGroup>& LinkGroups()
{
    using enum Shown;
    static const QList<TLinkGroup> groups{
        {"paGettingStarted",
         "imGettingStarted",
         "Getting Started",
         {{"laRegisterDB", "Manage existing database(s)", "bbRegisterDB"},
          {"laCreateDB", "Edit local naming parameters", "aTNSEditor"},
          {"laCreateTable", "Create new table", "aNewTable", WithDatabase},
          {"laCreateObject", "Create new database object", "aNewObject", WithDatabase}}},
        {"paDBTools",
         "imDBTools",
         "Database Tools",
         {{"laSQLScript", "Execute SQL script", "aSQLScript"},
          {"laUsers", "Manage jobs", "aJobManager", Never},
          {"laExecQuery", "Execute query", "aSQLEditor", WithDatabase},
          {"laGrantManager", "Manage permissions", "aGrantManager", WithDatabase}}},
        {"paHelp",
         "imHelp",
         "Help and Support",
         {{"laHelpFile", "%s help system", "aContents", Always, "sHelpSystem"}}},
        {"paInternet",
         "imInternet",
         "Internet Resources",
         {{"laHome", "%s home page", "aHomePage", Always, "sHomePage"},
          {"laOnlineDocs", "%s online documentation", "aOnlineDocs", Always, "sOnlineDoc"},
          {"laSupport", "Support Center", "aBugReports"},
          {"laFAQ", "%s FAQ", "aFAQ", Always, "sFAQ"}}},
    };
    return groups;
}

// Returns a label without text or parent: Localize fills it in, and the layout that takes it gives
// it a parent. The scale applies to the default font, so 1.2 turns 10 points into 12.
QLabel* Heading(double scale, bool bold)
{
    auto* label = new QLabel;
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

// `findCommand` is used during construction alone, but the buttons keep the actions it answered,
// so these must live as long as the page can be used.
TDesktopPanelFrame::TDesktopPanelFrame(const std::function<QAction*(const QString&)>& findCommand, QWidget* parent)
    : TLocalizedFrame(parent)
{
    constexpr int LogoSize = 64;
    constexpr int IconSize = 22;
    // Margins follow the font's height, so that the spacing grows with larger text.
    const int gap = fontMetrics().height();
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(3 * gap, 2 * gap, 3 * gap, gap);
    for (const auto& [panelName, separatorName, heading, links] : LinkGroups()) {
        QWidget* panel = nullptr;
        QVBoxLayout* column = nullptr;
        for (const TLink& link : links) {
            // Visibility is asked once, here, so it must be settled before the page is built;
            // AddToolCommands, for one, hides actions that have no handler.
            QAction* action = findCommand(link.Command);
            if (!action || !action->isVisible())
                continue;
            // Made at the first link that stays. A group without one adds nothing to `m_headings`,
            // which Localize counts on.
            if (!panel) {
                panel = new QWidget;
                panel->setObjectName(panelName);
                column = new QVBoxLayout(panel);
                column->setContentsMargins(0, gap, 0, 0);
                column->addWidget(m_headings.emplace_back(Heading(1.2, true)));
                auto* separator = new QFrame;
                separator->setObjectName(separatorName);
                separator->setFrameShape(QFrame::HLine);
                separator->setFrameShadow(QFrame::Sunken);
                column->addWidget(separator);
                page->addWidget(panel);
            }
            auto* button = m_links.emplace_back(new QToolButton);
            button->setObjectName(link.Name);
            button->setIcon(action->icon());
            button->setIconSize({IconSize, IconSize});
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setAutoRaise(true);
            button->setCursor(Qt::PointingHandCursor);
            // This makes the panel the button's parent, and Localize reads the group from that
            // parent's name.
            column->addWidget(button, 0, Qt::AlignLeft);
            // The command is looked at again when the link is used: one that has become disabled does nothing.
            WhenClicked(button, [action] {
                if (action->isEnabled())
                    action->trigger();
            });
            EnableWhen(button, [action] { return action->isEnabled(); });
            // Hidden, but still in `m_links`: Localize gives it a text like the others.
            if (link.Visibility == Shown::Never)
                button->hide();
            else if (link.Visibility == Shown::WithDatabase)
                ShowWhen(button, [] { return dmGlobal().GetActiveDatabase() != nullptr; });
        }
    }

    auto* paLogo = new QWidget;
    paLogo->setObjectName("paLogo");
    auto* imLogo = new QLabel;
    imLogo->setObjectName("imLogo");
    imLogo->setPixmap(ApplicationIcon().pixmap(LogoSize));
    auto* logo = new QHBoxLayout(paLogo);
    logo->setContentsMargins(0, gap, 0, 0);
    logo->addWidget(imLogo);
    // Added after the headings of the groups, so that Localize finds it as the one left over.
    logo->addWidget(m_headings.emplace_back(Heading(2, false)), 1);
    page->addWidget(paLogo);
    page->addStretch();
}

void TDesktopPanelFrame::SetupHelpContext()
{
    constexpr int StartPageHelp = 2300;
    SetHelpContext(this, StartPageHelp);
}

void TDesktopPanelFrame::Localize()
{
    const QString product = Server().GetProductShortTitle();
    auto heading = m_headings.begin();
    auto button = m_links.begin();
    for (const auto& group : LinkGroups()) {
        // The next button belongs to a later group, so this one was not built and has no heading
        // to use up.
        if (button == m_links.end() || (*button)->parentWidget()->objectName() != group.Panel)
            continue;
        (*heading++)->setText(Tr(group.Heading));
        for (const TLink& link : group.Links) {
            // A row without a button is passed over while `button` stays. If laCreateDB was left
            // out, `button` already points to laCreateTable: the row laCreateDB does not match,
            // and the next one does.
            if (button != m_links.end() && (*button)->objectName() == link.Name)
                (*button++)->setText(link.TextId ? FormatLocalizedText(link.TextId, link.Caption, product)
                                                 : Tr(link.Caption));
        }
    }
    // The groups have used up their headings, which leaves the one beside the logo. With empty
    // lists there is none, and nothing is set.
    if (heading != m_headings.end())
        (*heading)->setText(ProductTitle);
}

} // namespace quillon
