#pragma once

#include "importlib/importer.h"
#include "importlib/text/text_file_reader.h"

namespace quillon {

/// Imports delimited text, where a map line names a field by its number from 1, or text of fixed widths, where it is
/// "start;length" with the start counted from 0. Blank records are skipped. Memory does not grow with the file.
class TFennick3ASCII final : public TFennick3 {
public:
    /// The null character selects fixed widths.
    QChar Comma = ListSeparatorChar();
    /// The null character means none.
    QChar Quote = u'"';
    /// A run replaces ctWinDefined by the set of the file's byte-order mark.
    TQICharsetType Encoding = ctWinDefined;
    /// The longest record, in characters, that is read; a longer one ends the run with an error.
    qsizetype MaxRecordLength = 64 * 1024 * 1024;

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    struct TPlace {
        int Start;
        int Length;
    };

    TPlace PlaceOf(const QString& mapLine) const;

    bool ValidateSettings() override;
    void OpenSource() override;
    bool HasMoreRows() override { return !m_file->AtEnd(); }
    bool SkipCurrentRow() override;
    void ReadRow() override;
    QString SourceText(int mapLine) override;
    void AfterImport() override;

    std::optional<TTextFileReader> m_file;
    QList<TPlace> m_places;
    /// Fields past the last that the map names are not split.
    qsizetype m_fieldCount = 0;
    int m_skipped = 0;
    QString m_record;
    QStringList m_fields;
};

} // namespace quillon
