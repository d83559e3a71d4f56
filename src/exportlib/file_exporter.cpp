/*
 * Runs an export into a file and stores the settings that file exports have in common. Execute
 * settles the name, makes the folder and hands a TSafeFile to ExportToStream; opening or printing
 * the result is left to PostExportAction. Each ExchangeTemplate calls that of its base first and
 * then adds its own entries, and the same calls serve loading and saving.
 */
#include "exportlib/file_exporter.h"

#include "exportlib/export_text.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "platform/desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace quillon {
namespace {

void ExchangeFormats(TExportTemplate& stored, TExportSettings& settings, bool withSeparators)
{
    if (stored.IsLoading)
        settings.Formats.LoadFromIni(stored.Ini, withSeparators);
    else
        settings.Formats.SaveToIni(stored.Ini, withSeparators);
    stored.Entries("USER_FORMATS", settings.UserFormats);
}

} // namespace

void TZundel4Text::Execute()
{
    if (FileName.isEmpty())
        throw EError(ZundelLoadStr(ExportMessage::NoFileName));
    m_writtenFileName = AppendDateTimeToFileName ? AddDateTimeToFileName(FileName) : FileName;
    {
        // During the run FileName holds the name with its date and time, which is what the HTML
        // export reads for its links. The caller's setting comes back even after an exception, so
        // a second Execute does not add a date to a name that has one.
        const QScopedValueRollback name(FileName, m_writtenFileName);
        const QScopedValueRollback writing(m_isWritingFile, true);
        if (const QString folder = QFileInfo(FileName).absolutePath(); !QDir().mkpath(folder))
            throw EFileError(Format(ZundelLoadStr(ExportMessage::NoDirectory), folder));
        TSafeFile file(FileName);
        ExportToStream(file);
        // An exception from the run skips this line. An aborted run returns normally and is
        // committed too.
        file.Commit();
    }
    // This stands outside the block, so the file is committed and closed before anything is
    // scheduled to open it.
    if (!Aborted() && (ShowFile || PrintFile))
        SchedulePostExportAction();
}

void TZundel4Text::PostExportAction()
{
    // FileName has its old value again by now, so the name comes from GetShowFileName, which a
    // format with several files overrides.
    if (ShowFile)
        OpenOnDesktop(GetShowFileName());
    if (PrintFile)
        ShellPrint(GetShowFileName());
}

void TZundel4Text::ExchangeTemplate(TExportTemplate& stored)
{
    static const TIniKeys<TZundel4Text> Keys{
        {"FileName", &TZundel4Text::FileName},
        {"ShowFile", &TZundel4Text::ShowFile},
        {"PrintFile", &TZundel4Text::PrintFile},
        {"AppendDateTimeToFileName", &TZundel4Text::AppendDateTimeToFileName},
    };
    TZundel4::ExchangeTemplate(stored);
    stored.Keys("GENERAL", *this, Keys);
}

void TZundel4AdvancedText::ExchangeTemplate(TExportTemplate& stored)
{
    TZundel4Text::ExchangeTemplate(stored);
    stored.Lines("HEADER", Header);
    stored.Lines("FOOTER", Footer);
}

void TZundel4FormatTextSQL::ExchangeTemplate(TExportTemplate& stored)
{
    TZundel4AdvancedText::ExchangeTemplate(stored);
    ExchangeFormats(stored, *this, false);
}

void TZundel4FormatText::ExchangeTemplate(TExportTemplate& stored)
{
    static const TIniKeys<TZundel4FormatText> Keys{{"AllowCaptions", &TZundel4FormatText::AllowCaptions}};
    TZundel4AdvancedText::ExchangeTemplate(stored);
    stored.Keys("GENERAL", *this, Keys);
    stored.Entries("CAPTIONS", Captions);
    ExchangeFormats(stored, *this, true);
}

} // namespace quillon
