/*
 * Keeps the texts of the active language file for lookups and lets one section of that file be
 * read and edited. SetActiveLanguage and WriteSection replace the shared texts, while GetText and
 * the installed hook search them under a mutex. ReadSection goes to the file itself.
 */
#include "foundation/language_source.h"

#include "foundation/errors.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"

#include <mutex>

namespace quillon {
namespace {

TIniFile ReadOrEmpty(const QString& fileName)
{
    // An unreadable file counts as empty, so lookups fall back to their default texts.
    try {
        return fileName.isEmpty() ? TIniFile() : TIniFile(fileName);
    } catch (const EFileError&) {
        return {};
    }
}

} // namespace

/// The content of the active file, shared with the threads that are looking up a text.
class TQLanguageSource::TTexts {
public:
    // Callers parse the file beforehand; the lock covers only the move.
    void Replace(TIniFile file)
    {
        const std::lock_guard lock(m_mutex);
        m_file = std::move(file);
    }

    QString Find(const QString& identifier, const QString& defaultText, const QString& section) const
    {
        const std::lock_guard lock(m_mutex);
        const QString text = m_file.ReadString(section, identifier);
        return text.isEmpty() ? defaultText : text;
    }

private:
    mutable std::mutex m_mutex;
    TIniFile m_file;
};

QString ReadLanguageName(const QString& fileName)
{
    return ReadOrEmpty(fileName).ReadString("General Settings", "LanguageName");
}

TQLanguageSource::TQLanguageSource() : m_texts(std::make_shared<TTexts>()) {}

TQLanguageSource::~TQLanguageSource()
{
    if (m_hooked)
        SetLocalizedTextHook({});
}

void TQLanguageSource::InstallLocalizedTextHook()
{
    // The bound copy of the shared pointer keeps the texts alive for as long as the hook exists.
    SetLocalizedTextHook(std::bind_front(&TTexts::Find, m_texts));
    m_hooked = true;
}

void TQLanguageSource::SetActiveLanguage(int index)
{
    OnLanguageChanging();
    // An index out of range becomes -1, for which value() returns a default-constructed entry.
    m_active = index >= 0 && index < Languages.size() ? index : -1;
    m_fileName = Languages.value(m_active).FileName;
    m_texts->Replace(ReadOrEmpty(m_fileName));
    OnLanguageChanged();
}

QString TQLanguageSource::GetText(const QString& identifier, const QString& defaultText, const QString& section) const
{
    return m_texts->Find(identifier, defaultText, section);
}

QStringList TQLanguageSource::ReadSection() const
{
    const TIniFile file = ReadOrEmpty(m_fileName);
    QStringList lines;
    for (const auto& [name, stored] : file.ReadSection(m_section))
        lines += name + u'=' + file.ReadString(m_section, name);
    if (SortSections)
        lines.sort(Qt::CaseInsensitive);
    return lines;
}

void TQLanguageSource::WriteSection(QStringList lines)
{
    if (m_fileName.isEmpty())
        return;
    if (SortSections)
        lines.sort(Qt::CaseInsensitive);

    // Read anew, so that what a translator has changed in the file meanwhile is kept.
    TIniFile file(m_fileName);
    for (const QString& line : lines) {
        // Splits at the first "=", so "a=b=c" stores "b=c" under "a"; lines without a name are
        // skipped. Names missing from the list stay in the file.
        if (const qsizetype separator = line.indexOf(u'='); separator > 0)
            file.WriteString(m_section, line.left(separator).trimmed(), line.mid(separator + 1));
    }
    // Must precede the move, which takes the content out of file.
    file.UpdateFile();
    m_texts->Replace(std::move(file));
}

} // namespace quillon
