#include "controls/icons.h"

#include "controls/drawn_icons.h"

#include "support/testing.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QPalette>
#include <QRegularExpression>

#include <set>

namespace quillon {
namespace {

QImage Picture(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

TEST(Icons, EveryNameInTheSourcesExists)
{
    static const QRegularExpression use(R"re(\bIcon\("([^"]+)"\))re");
    int uses = 0;
    for (QDirIterator files(test::SourcePath("src"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        for (const auto& match : use.globalMatch(QString::fromUtf8(test::ReadBytes(files.next())))) {
            EXPECT_TRUE(IconExists(match.captured(1))) << match.captured(1) << " in " << files.filePath();
            ++uses;
        }
    }
    EXPECT_GT(uses, 0);
    EXPECT_FALSE(IconExists("no-such-icon"));
    EXPECT_FALSE(IconExists("db-table+no-such-badge"));
}

TEST(Icons, EveryBreezeIconIsFoundByNameAndNothingBesideIt)
{
    // The Breeze pictures are registered when the first of them is drawn.
    ASSERT_FALSE(DrawIconFromSvg("view-refresh", 16).isNull());
    QStringList names;
    // A "+" in a name starts a badge, so the few files with one cannot be named.
    for (QDirIterator files(":/breeze", {"*.svg"}, QDir::Files); files.hasNext();) {
        if (const QString name = QFileInfo(files.next()).completeBaseName(); !name.contains('+'))
            names.append(name);
    }
    ASSERT_GT(names.size(), 1000);
    names.sort();
    for (const QString& name : std::as_const(names)) {
        EXPECT_TRUE(IconExists(name)) << name;
        // Just after and just before a listed name in the order of the list, and a part of one.
        EXPECT_FALSE(IconExists(name + "~")) << name;
        EXPECT_FALSE(IconExists(name.chopped(1) + "!")) << name;
    }
    EXPECT_FALSE(IconExists(names.first().chopped(1)));
    EXPECT_FALSE(IconExists("~"));
    EXPECT_FALSE(IconExists(""));
}

TEST(Icons, EveryListedKindAndItsFolderHaveAPictureOfTheirOwn)
{
    QList<QImage> seen{Picture(Icon("db-object"))};
    std::set<ObjectKind> kinds;
    for (const TKindInfo& info : AllKinds()) {
        if (info.Has(TKindInfo::Listed) && !IsReportKind(info.Kind))
            kinds.insert({info.Kind, info.Folder});
    }
    for (const ObjectKind kind : kinds) {
        EXPECT_FALSE(seen.contains(Picture(KindIcon(kind)))) << KindCode(kind);
        seen.append(Picture(KindIcon(kind)));
    }
    for (int code = 0; code <= KindCode(ObjectKind::Database); ++code)
        EXPECT_TRUE(IconExists(KindIconName(ObjectKind(code)))) << code;
    EXPECT_TRUE(KindIcon(ObjectKind::None).isNull());
}

TEST(Icons, BadgesTellActionsAndStatesApart)
{
    QList<QImage> seen;
    for (const QIcon& icon :
         {KindIcon(ObjectKind::View), KindIcon(ObjectKind::View, KindAction::New),
          KindIcon(ObjectKind::View, KindAction::Edit), KindIcon(ObjectKind::View, KindAction::Drop),
          KindIcon(ObjectKind::View, IconOverlay::Invalid), KindIcon(ObjectKind::View, IconOverlay::Disabled)}) {
        EXPECT_FALSE(seen.contains(Picture(icon))) << seen.size();
        seen.append(Picture(icon));
    }
}

TEST(Icons, AnEmblemStandsInTheBottomRightCornerAndLeavesTheRestOfThePicture)
{
    // A side that no picture is drawn ahead for, so that the layers are drawn here.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(20, 20).toImage(); };
    const QImage plain = picture(Icon("db-table"));
    // A table's structure is told by another kind's picture drawn small over its own.
    for (const char* emblem : {"db-index", "db-directory", "db-cluster", "db-partition"}) {
        const QImage marked = picture(Icon(QString("db-table+") + emblem));
        // The emblem takes seven tenths of each side from the bottom right; the top left stays the picture's own.
        EXPECT_EQ(marked.copy(0, 0, 20, 6), plain.copy(0, 0, 20, 6)) << emblem;
        EXPECT_EQ(marked.copy(0, 0, 6, 20), plain.copy(0, 0, 6, 20)) << emblem;
        EXPECT_NE(marked.copy(14, 14, 6, 6), plain.copy(14, 14, 6, 6)) << emblem;
    }
}

TEST(Icons, LinesTakeTheTextColourOfThePalette)
{
    const QPalette usual = QApplication::palette();
    QPalette dark = usual;
    dark.setColor(QPalette::WindowText, Qt::yellow);
    QApplication::setPalette(dark);
    const QColor pageEdge = Picture(Icon("document-new")).pixelColor(3, 8);
    QApplication::setPalette(usual);
    EXPECT_EQ(pageEdge, QColor(Qt::yellow));
}

} // namespace
} // namespace quillon
