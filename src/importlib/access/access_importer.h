#pragma once

#include "importlib/access/access_source.h"
#include "importlib/importer.h"

namespace quillon {

enum class TFennickAccessSourceType { isTable, isSQL };
using enum TFennickAccessSourceType;

struct TAccessFieldInfo {
    QString Name;
    /// As Access calls the type, such as "Text(50)".
    QString TypeText;
    TFieldType FieldType;
    int Size;
};

/// Imports a table of an Access database, or the rows of a query on it. A map line names a field.
class TADO_Fennick3Access final : public TFennick3 {
public:
    TFennickAccessSourceType SourceType = isTable;
    QString TableName;
    QStringList SQL;
    QString Login;
    /// It is never saved.
    QString Password;
    /// Unscrambles the password of an old template. While it is empty, such a template gives no password.
    QByteArray LegacyPasswordKey;

    bool IsAccdb() const { return m_isAccdb; }
    /// How an OLE DB provider would be told to open the file.
    QString ConnectionString() const;

    /// These two read the file by themselves, outside a run.
    QStringList TableNames() const;
    QList<TAccessFieldInfo> FieldInfo() const;

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    std::unique_ptr<TAccessCursor> OpenCursor(bool wantsRows) const;
    std::optional<QByteArray> SourceBytes(const QString& text) const;

    void FileNameChanged() override;
    void OpenSource() override;
    bool HasMoreRows() override;
    bool SkipCurrentRow() override { return m_rowIndex < SkipFirstRows; }
    void ReadRow() override;
    QString SourceText(int mapLine) override;
    void NextRow() override { ++m_rowIndex; }
    void AfterImport() override;
    TValue ConvertString(const QString& text, TFieldType type) override;
    TValue ConvertBytes(const QString& text) override;

    bool m_isAccdb = false;
    std::unique_ptr<TAccessCursor> m_cursor;
    TSourceValueWriter m_writer;
    QList<int> m_fields;
    int m_rowIndex = 0;
    QVariantList m_record;
    /// The columns whose text stands for bytes, a character for each.
    QList<const TFennickCol*> m_binaryColumns;
};

} // namespace quillon
