#pragma once

// Language files (".lng") are INI files: "LanguageName" in [General Settings], the texts of the code in
// [Message Strings], and a section for each window and frame.

#include "foundation/event.h"

#include <QStringList>

#include <memory>

namespace quillon {

/// The "LanguageName" of a language file; empty when it has none or cannot be read.
QString ReadLanguageName(const QString& fileName);

struct TLanguageEntry {
    QString Name;
    QString FileName;
};

/// The known languages and the texts of the active one. It belongs to the GUI thread; only the look-up of texts may be
/// used from any.
class TQLanguageSource {
public:
    TQLanguageSource();
    ~TQLanguageSource();
    Q_DISABLE_COPY_MOVE(TQLanguageSource)

    QList<TLanguageEntry> Languages;
    /// The name shown for the built-in texts.
    QString OriginalName = "Default";

    /// Raised before and after each SetActiveLanguage; whoever owns the source translates the windows on the second.
    Event<> OnLanguageChanging;
    Event<> OnLanguageChanged;

    /// Makes GetLocalizedText ask this source, for as long as it lives.
    void InstallLocalizedTextHook();

    int ActiveLanguage() const { return m_active; }
    /// Reads the language's file, also when it is active already. An index outside the list, such as -1, stands for the
    /// built-in texts, and these show too where a file is missing or cannot be read.
    void SetActiveLanguage(int index);
    /// Empty for the built-in texts.
    QString ActiveFileName() const { return m_fileName; }

    /// The translation; the default text when there is none or it is empty.
    QString GetText(const QString& identifier, const QString& defaultText, const QString& section) const;

    /// The section that the next two methods work on. Without an active language they do nothing.
    void SetSection(const QString& name) { m_section = name; }
    /// "name=value" for each text; a value may hold line breaks.
    QStringList ReadSection() const;
    /// Gives each name its value in the file. Throws EFileError.
    void WriteSection(QStringList lines);
    bool SortSections = false;

private:
    class TTexts;

    std::shared_ptr<TTexts> m_texts;
    int m_active = -1;
    QString m_fileName;
    QString m_section;
    bool m_hooked = false;
};

} // namespace quillon
