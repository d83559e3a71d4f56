#pragma once

#include "exportlib/file_exporter.h"
#include "exportlib/office/office_styles.h"

#include <set>

namespace quillon {

class TSpooledText;
class TZipPackage;

struct TZundel4DocxOptions : TOfficeRowStyles<TDocxCellStyle> {
    bool UseBorder = false;
    TDocxBorder Border;
    TZundelPageOrientation PageOrientation = TZundelPageOrientation::poPortrait;
};

/// Writes a word-processing document of one table. A BLOB is embedded when it is a picture, and else written in Base64.
class TZundel4Docx : public TZundel4AdvancedText {
public:
    TZundel4Docx();
    ~TZundel4Docx() override;

    TZundel4DocxOptions DocxOptions;

protected:
    void BeginExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void FinishOutput() override;
    void ReleaseOutput() override;

private:
    void WriteLines(const QStringList& lines, const TDocxCellStyle& style);
    QString DataRun(const TZundelCol& cell, const TDocxCellStyle& style);
    void AddOtherParts();

    std::unique_ptr<TZipPackage> m_package;
    std::unique_ptr<TSpooledText> m_rows;
    QString m_borders;
    QString m_pictureRelationships;
    std::set<QString> m_pictureKinds;
    int m_pictureCount = 0;
    int m_dataRows = 0;
};

} // namespace quillon
