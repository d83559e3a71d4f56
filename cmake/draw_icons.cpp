// draw_icons LIST-FILE FOLDER QRC-FILE QRC-2X-FILE: draws the icons of the list from their SVG, as the program draws
// them, into FOLDER and lists them for the program to embed (see DrawnIconPath in controls/drawn_icons.h): those for
// screens of the usual scale in QRC-FILE, those for screens of twice that scale in QRC-2X-FILE, whose data the start
// does not read and the link keeps apart (cmake/cold_data.ld). A line of the list holds a name and the sides in pixels
// at which it is drawn, then "selected" where it is drawn in the colour of a selected row too; each side is drawn for
// screens of twice the scale as well. A line that starts with ":/" names a picture of the resources, which is stored
// ready to show in QRC-FILE (see DrawnCopyPath). A build tool only; it is not installed.

#include "controls/core/built_in_images.h"
#include "controls/drawn_icons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

using namespace quillon;

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    if (argc != 5) {
        std::fputs("Usage: draw_icons LIST-FILE FOLDER QRC-FILE QRC-2X-FILE\n", stderr);
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    QFile resources(QString::fromLocal8Bit(argv[3]));
    QFile doubleResources(QString::fromLocal8Bit(argv[4]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text) || !folder.mkpath(".")
        || !resources.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
        || !doubleResources.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "draw_icons: cannot read %s or write %s and %s\n", argv[1], argv[3], argv[4]);
        return 1;
    }
    QTextStream qrc(&resources);
    QTextStream qrcDouble(&doubleResources);
    qrc << "<RCC><qresource prefix=\"/\">\n";
    qrcDouble << "<RCC><qresource prefix=\"/\">\n";
    // A picture that either scale shows goes with those of the usual scale, which the start reads.
    struct TPicture {
        QString Name;
        int Pixels;
        QIcon::Mode Mode;
        bool UsualScale;
    };
    QMap<QString, TPicture> pictures;
    for (int line = 1; !list.atEnd(); ++line) {
        QStringList words = QString::fromUtf8(list.readLine()).split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words[0].startsWith('#'))
            continue;
        const QString name = words.takeFirst().trimmed();
        if (name.startsWith(":/")) {
            // As the program shows it: a pixmap made of the picture as the program would read it.
            const QImage picture = QPixmap::fromImage(ReadBuiltInImage(name)).toImage();
            const QString file = folder.filePath("copy-" + QFileInfo(name).fileName() + ".argb");
            if (picture.isNull() || picture.format() != QImage::Format_ARGB32_Premultiplied
                || !WriteDrawnIcon(picture, file)) {
                std::fprintf(stderr, "%s:%d: no picture %s to copy\n", argv[1], line, qPrintable(name));
                return 1;
            }
            qrc << "<file alias=\"" << DrawnCopyPath(name).mid(2) << "\">" << file << "</file>\n";
            continue;
        }
        QList<QIcon::Mode> modes{QIcon::Normal};
        if (!words.isEmpty() && words.last().trimmed() == "selected") {
            modes += QIcon::Selected;
            words.removeLast();
        }
        for (const QString& word : words) {
            bool isNumber = false;
            const int side = word.trimmed().toInt(&isNumber);
            if (!isNumber || side <= 0) {
                std::fprintf(stderr, "%s:%d: no icon %s at %s pixels\n", argv[1], line, qPrintable(name),
                             qPrintable(word.trimmed()));
                return 1;
            }
            for (const int ratio : {1, 2}) {
                for (const QIcon::Mode mode : modes) {
                    TPicture& picture = pictures[DrawnIconPath(name, side * ratio, mode)];
                    const bool usualScale = picture.UsualScale || ratio == 1;
                    picture = {name, side * ratio, mode, usualScale};
                }
            }
        }
    }
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
        const QImage drawn = DrawIconFromSvg(picture->Name, picture->Pixels, picture->Mode);
        const QString file = folder.filePath(QFileInfo(picture.key()).fileName());
        if (drawn.isNull()) {
            std::fprintf(stderr, "%s: no icon %s at %d pixels\n", argv[1], qPrintable(picture->Name), picture->Pixels);
            return 1;
        }
        if (!WriteDrawnIcon(drawn, file)) {
            std::fprintf(stderr, "draw_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
        (picture->UsualScale ? qrc : qrcDouble)
            << "<file alias=\"" << picture.key().mid(2) << "\">" << file << "</file>\n";
    }
    qrc << "</qresource></RCC>\n";
    qrcDouble << "</qresource></RCC>\n";
    return 0;
}
