#pragma once

#include "importlib/importer.h"
#include "importlib/xml/xml_file.h"

namespace quillon {

/// Imports a data packet or an Access export. A map line names a field. Bytes come in Base64; a CLOB comes as text, or
/// in Base64 from older exports.
class TFennick3XML final : public TFennick3 {
public:
    /// Imports each row as it is parsed, which needs less memory, but only reads a data packet.
    bool WriteOnFly = false;
    TQICharsetType Encoding = ctWinDefined;
    /// Only decides how dates and pictures are converted; the layout of the file is found out.
    TQIXMLDocType DocumentType = xtDataPacket2;

    /// Holds the file during a run.
    const TXMLFile& XML() const { return m_file; }

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    QByteArray DecodeBlobText(const QString& text) const;

    void BeforeImport() override;
    void OpenSource() override;
    bool HasMoreRows() override;
    bool SkipCurrentRow() override { return m_rowIndex < SkipFirstRows; }
    QString SourceText(int mapLine) override;
    void NextRow() override { ++m_rowIndex; }
    void AfterImport() override;
    TValue ConvertString(const QString& text, TFieldType type) override;
    TValue ConvertBytes(const QString& text) override { return DecodeBlobText(text); }
    TValue ConvertDateTime(const QString& text) override;

    TXMLFile m_file;
    QStringList m_sourceNames;
    int m_rowIndex = 0;
    std::optional<TXMLTag> m_currentTag;
};

} // namespace quillon
