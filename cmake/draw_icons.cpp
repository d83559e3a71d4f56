// draw_icons LIST-FILE FOLDER QRC-FILE: draws the icons of the list from their SVG, as the program draws them, into
// FOLDER and lists them in QRC-FILE, for the program to embed (see DrawnIconPath in controls/icons.h). A line of the
// list holds a name and the sides in pixels at which it is drawn, then "selected" where it is drawn in the colour of a
// selected row too; each side is drawn for screens of twice the scale as well. A build tool only; it is not installed.

#include "controls/drawn_icons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <cstdio>
#include <utility>

using namespace quillon;

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    if (argc != 4) {
        std::fputs("Usage: draw_icons LIST-FILE FOLDER QRC-FILE\n", stderr);
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    QFile resources(QString::fromLocal8Bit(argv[3]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text) || !folder.mkpath(".")
        || !resources.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "draw_icons: cannot read %s or write %s\n", argv[1], argv[3]);
        return 1;
    }
    QTextStream qrc(&resources);
    qrc << "<RCC><qresource prefix=\"/\">\n";
    constexpr int Ratios[] = {1, 2};
    QHash<QString, bool> drawn;
    for (int line = 1; !list.atEnd(); ++line) {
        QStringList words = QString::fromUtf8(list.readLine()).split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words[0].startsWith('#'))
            continue;
        const QString name = words.takeFirst().trimmed();
        QList<QIcon::Mode> modes{QIcon::Normal};
        if (!words.isEmpty() && words.last().trimmed() == "selected") {
            modes += QIcon::Selected;
            words.removeLast();
        }
        for (const QString& word : words) {
            bool isNumber = false;
            const int side = word.trimmed().toInt(&isNumber);
            for (const int ratio : Ratios) {
                for (const QIcon::Mode mode : modes) {
                    const QString resource = DrawnIconPath(name, side * ratio, mode);
                    if (std::exchange(drawn[resource], true))
                        continue;
                    const QImage picture = DrawIconFromSvg(name, side * ratio, mode);
                    const QString file = folder.filePath(QFileInfo(resource).fileName());
                    if (!isNumber || side <= 0 || picture.isNull()) {
                        std::fprintf(stderr, "%s:%d: no icon %s at %s pixels\n", argv[1], line, qPrintable(name),
                                     qPrintable(word.trimmed()));
                        return 1;
                    }
                    if (!WriteDrawnIcon(picture, file)) {
                        std::fprintf(stderr, "draw_icons: cannot write %s\n", qPrintable(file));
                        return 1;
                    }
                    qrc << "<file alias=\"" << resource.mid(2) << "\">" << file << "</file>\n";
                }
            }
        }
    }
    qrc << "</qresource></RCC>\n";
    return 0;
}
