#pragma once

#include "exportlib/file_exporter.h"

namespace quillon {

class TSafeFile;

/// Writes a dBASE III table, and its memos into a .dbt file beside it. The stream must be able to seek.
class TZundel4DBF : public TZundel4Text {
public:
    TZundel4DBF();
    ~TZundel4DBF() override;

    /// "name=size,decimals" entries for the columns of fractional numbers.
    QStringList ColumnsPrecision;
    int DefaultFloatSize = 15;
    int DefaultFloatDecimal = 4;
    /// Keeps the time of day, which a date field cannot hold.
    bool ExportTimeAsStr = false;

protected:
    void BeginExport() override;
    void WriteDataRow() override;
    void FinishOutput() override;
    void ReleaseOutput() override;
    void ExchangeTemplate(TExportTemplate& stored) override;

private:
    struct TFieldLayout {
        char Type;
        int Length;
        int Decimals = 0;
        TNumberPattern Pattern{};
    };

    TFieldLayout LayoutOf(const TZundelColumn& column) const;
    QByteArray TableHeader();
    QByteArray EncodeCut(const QString& text, qsizetype length);
    QByteArray FieldBytes(const TZundelCol& cell);
    QByteArray NumberBytes(const TZundelCol& cell) const;
    QByteArray WriteMemo(const TZundelCol& cell);

    std::vector<TFieldLayout> m_fields;
    std::optional<TTextConverter> m_converter;
    std::unique_ptr<TSafeFile> m_memos;
    quint32 m_recordCount = 0;
    quint32 m_nextBlock = 1;
};

} // namespace quillon
