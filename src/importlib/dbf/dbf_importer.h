#pragma once

#include "importlib/dbf/dbf_file.h"
#include "importlib/importer.h"

namespace quillon {

/// Imports a dBASE or FoxPro table. A map line names a field. A run adds "T" and "F" to the Boolean texts.
class TFennick3DBF final : public TFennick3 {
public:
    bool SkipDeleted = true;
    TDBFCharSet CharSet = dcsNone;

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    /// Of "YYYYMMDD", or of "YYYYMMDDhhmmsszzz" with its time.
    QString DateText(const QString& stored) const;

    void BeforeImport() override;
    void OpenSource() override;
    bool HasMoreRows() override { return !m_table->Eof(); }
    bool SkipCurrentRow() override;
    QString SourceText(int mapLine) override;
    bool IsDataRow() override;
    void AfterImport() override;

    std::optional<TDBFRead> m_table;
    TSourceValueWriter m_writer;
    QList<int> m_fields;
};

} // namespace quillon
