// The yardstick of the start: a window that holds one editor.

#include <QApplication>
#include <Qsci/qsciscintilla.h>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QsciScintilla editor;
    editor.setWindowTitle("Bare window");
    editor.showMaximized();
    return QApplication::exec();
}
