#pragma once

#include <QHash>
#include <QStringList>

#include <functional>

namespace quillon {

/// An INI file in memory. It keeps the order of sections and keys, compares their names without case (keys also without
/// the blanks around them), and leaves backslashes, commas and quotes as they are. Files are written in UTF-8 with CR
/// LF; UTF-16 and Latin-1 are read too.
class TIniFile {
public:
    using TEntries = QList<std::pair<QString, QString>>;

    TIniFile() = default;
    /// Reads the file; a missing one is empty. Throws EFileError when it cannot be read.
    explicit TIniFile(const QString& fileName);
    /// An empty one for a file that is written anew: nothing of the old file is read, and it stays until UpdateFile
    /// puts the new one in its place.
    static TIniFile Fresh(const QString& fileName);

    const QString& FileName() const { return m_fileName; }
    /// Writes the file safely. Throws EFileError.
    void UpdateFile() const;

    QString Text() const;
    void SetText(const QString& text);

    QStringList Sections() const;
    bool SectionExists(const QString& section) const { return Find(section); }
    /// The keys and values of a section.
    TEntries ReadSection(const QString& section) const;
    void AddSection(const QString& section) { Provide(section); }
    void EraseSection(const QString& section);

    bool ValueExists(const QString& section, const QString& key) const;

    /// The readers give the default for a value that is missing or malformed.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    /// Takes a number, "True" or "False".
    bool ReadBool(const QString& section, const QString& key, bool defaultValue = false) const;

    /// Any text comes back as it was: one with line breaks is written in an escaped form.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint64 value);
    /// Writes 1 or 0.
    void WriteBool(const QString& section, const QString& key, bool value);

private:
    struct TSection {
        QString Name;
        TEntries Entries;
        QHash<QString, qsizetype> Index;
    };

    const TSection* Find(const QString& section) const;
    TSection& Provide(const QString& section);

    QString m_fileName;
    QStringList m_order;
    QHash<QString, TSection> m_sections;
};

/// The file with its sections in the order of their rank (equal ranks keep their order), and without the sections that
/// hold no key, as a file that is written key by key has them.
TIniFile ArrangedSections(const TIniFile& ini, const std::function<int(const QString& section)>& rank);

/// A list as numbered keys: the format "Item_%d" gives "Item_Count", "Item_0", "Item_1" ...
void SaveListToIni(TIniFile& ini, const QString& section, const QStringList& list, const QString& format);
/// Throws EError when the section has no count.
QStringList LoadListFromIni(const TIniFile& ini, const QString& section, const QString& format);

} // namespace quillon
