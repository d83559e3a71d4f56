/*
 * Turns the stored font names and sizes into QFont objects and picks the default family from those
 * installed.
 */
#include "settings/app_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace quillon {
namespace {

QFont MakeFont(const QString& name, int size)
{
    return name.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(name, size);
}

} // namespace

QFont TAppFonts::SysFont() const
{
    return MakeFont(SysFontName, SysFontSize);
}

QFont TAppFonts::GridFont() const
{
    return MakeFont(GridFontName, GridFontSize);
}

QString TAppFonts::DefaultFontName()
{
    // Without a QGuiApplication the font database cannot be queried, and returning here also keeps
    // the static list below from being filled too early.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    static const QStringList installed = QFontDatabase::families();
    for (const char* family : {"Arial Unicode MS", "Arial"}) {
        if (installed.contains(family))
            return family;
    }
    return {};
}

} // namespace quillon
