/*
 * Runs a text export into memory and puts the result on the clipboard from the GUI thread.
 * ExportToText collects the text, and the separated and fixed layouts differ only in the gap
 * between cells and in the padding that Fit adds.
 */
#include "exportlib/text/clipboard_export.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>

namespace quillon {

void TZundel4Memory::Execute()
{
    const QString text = ExportToText();
    SendToGui([&] {
        if (text.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(text);
    });
}

QString TZundel4Memory::ExportToText()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Set before the export starts, because the buffer is decoded as UTF-8 below.
    Encoding = ExportEncoding::Utf8;
    ExportToStream(buffer);
    return QString::fromUtf8(buffer.data().constData(), buffer.size());
}

void TZundel4Clipboard::BeginExport()
{
    AutoCalcColWidth = IsFixed();
    TZundel4Memory::BeginExport();
    if (!Title.isEmpty())
        Writer().WriteLn(Title);
    WriteBlock(Header);
}

QString TZundel4Clipboard::Fit(const QString& text, const TZundelColumn& column) const
{
    return IsFixed() ? AlignText(text, TZundelColAlign::ecaRight, column.Width) : text;
}

void TZundel4Clipboard::WriteBlock(const QStringList& lines)
{
    // The added empty string sets the block off with a blank line; an empty block writes nothing
    // at all.
    if (!lines.isEmpty())
        Writer().WriteLines(lines + QStringList{QString()});
}

} // namespace quillon
