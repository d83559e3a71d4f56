#pragma once

#include "exportlib/file_exporter.h"

namespace quillon {

enum class TZundelXMLType { xtDatapacket2, xtAccess };

struct TXMLOptions {
    QString Version = "1.0";
    /// The name in the declaration; empty for none.
    QString Encoding;
    bool StandAlone = true;
    TZundelXMLType DocumentType = TZundelXMLType::xtDatapacket2;
    bool ExportXSDSchema = false;
    /// Turns pictures into the bitmaps that Access shows.
    bool XMLMSAccessConvertImages = false;
    bool NeedBlobBase64 = true;
};

/// Writes XML with the values in attributes (a data packet) or in elements (for Access), and its schema on request.
class TZundel4XML : public TZundel4Text {
public:
    TZundel4XML()
    {
        Offered = {OfferedSetting::Captions, OfferedSetting::UserFormats};
        ExactValues = true;
    }

    TXMLOptions Options;

protected:
    void BeginExport() override;
    void WriteDataRow() override;
    void FinishOutput() override;
    QString EscapeString(const QString& text) const override;
    QString GetExportColText(const TZundelCol& cell) const override;

private:
    bool IsForAccess() const { return Options.DocumentType == TZundelXMLType::xtAccess; }
    void WriteMetadata();
    void WriteSchema(const QString& fileName) const;

    QString m_tableName;
    QStringList m_fieldNames;
};

} // namespace quillon
