/*
 * Fills the list of known languages from the files in the default folder, with the full path as
 * each entry's identity.
 */
#include "settings/app_localization.h"

#include "foundation/files.h"
#include "foundation/language_source.h"
#include "foundation/program_info.h"

namespace quillon {

void TAppLocalization::ScanLanguages(bool clear)
{
    const QStringList files = DefaultDir->isEmpty() ? QStringList() : FindFiles(*DefaultDir + "*.lng");
    // An empty DefaultDir finds no files, but the list is still emptied when asked.
    if (clear)
        Languages.Clear();
    for (const QString& file : files) {
        const QString path = *DefaultDir + file;
        if (Languages.FindIndex([&](const TAppLanguage& listed) { return *listed.FileName == path; }) >= 0)
            continue;
        const QString name = ReadLanguageName(path);
        TAppLanguage& language = Languages.Add();
        // A file that yields no name is listed as its file name without ".lng".
        language.Name = name.isEmpty() ? ChangeFileExt(file, {}) : name;
        language.FileName = path;
    }
}

QString TAppLocalization::DefaultLanguageFolder()
{
    return GetDataFolder() + "Languages/";
}

} // namespace quillon
