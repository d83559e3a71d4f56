#pragma once

#include "foundation/files.h"
#include "foundation/language_source.h"

#include <QTemporaryDir>

namespace quillon::test {

/// A language file with these texts in its section of the code's texts, active for as long as the object lives.
class TTestLanguage {
public:
    explicit TTestLanguage(const QString& messageStrings)
    {
        const QString file = m_folder.filePath("test.lng");
        WriteFileSafely(file, ("[General Settings]\nLanguageName=Test\n[Message Strings]\n" + messageStrings).toUtf8());
        m_source.Languages = {{"Test", file}};
        m_source.InstallLocalizedTextHook();
        m_source.SetActiveLanguage(0);
    }

private:
    QTemporaryDir m_folder;
    TQLanguageSource m_source;
};

} // namespace quillon::test
