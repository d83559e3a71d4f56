#pragma once

#include "importlib/import_text.h"

#include <QFile>

#include <memory>

namespace quillon {

/// The ordinals are stored.
enum class TDBFCharSet {
    // clang-format off
    dcsNone, dcsLatin1, dcsArmscii8, dcsAscii, dcsCp850, dcsCp852, dcsCp866, dcsCp1250, dcsCp1251, dcsCp1256, dcsCp1257,
    dcsDec8, dcsGeostd8, dcsGreek, dcsHebrew, dcsHp8, dcsKeybcs2, dcsKoi8r, dcsKoi8u, dcsLatin2, dcsLatin5, dcsLatin7,
    dcsMacce, dcsMacroman, dcsSwe7, dcsUtf8, dcsLatin3, dcsLatin4, dcsLatin6, dcsLatin8, dcsIso8859_5, dcsIso8859_6,
    dcsCp1026, dcsCp1254, dcsCp1255, dcsCp1258, dcsCp437, dcsCp500, dcsCp737, dcsCp855, dcsCp856, dcsCp857, dcsCp860,
    dcsCp862, dcsCp863, dcsCp864, dcsCp865, dcsCp869, dcsCp874, dcsCp875, dcsIceland, dcsBig5, dcsKSC5601, dcsEUC,
    dcsGB2312, dcsSJIS_0208, dcsLatin9, dcsLatin13, dcsCp1252, dcsCp1253, dcsCp775, dcsCp858,
    // clang-format on
};
using enum TDBFCharSet;

/// ctWinDefined for dcsNone.
TQICharsetType CharsetOfDBFCharSet(TDBFCharSet charSet);

/// Reads a dBASE or FoxPro table, with its memo file, record by record. Throws EFileError.
class TDBFRead {
public:
    /// Opens the file of that name with the extension ".dbf" in any case. An empty file is a table without records.
    explicit TDBFRead(const QString& fileName, TDBFCharSet charSet = dcsNone);

    int RecordCount() const { return m_recordCount; }
    int FieldCount() const { return int(m_fields.size()); }
    /// In upper case. The field functions answer nothing for an index out of range.
    QString FieldName(int index) const { return m_fields.value(index).Name; }
    char FieldType(int index) const { return m_fields.value(index).Type; }
    int FieldLength(int index) const { return m_fields.value(index).Length; }

    bool Eof() const { return m_recordNumber >= m_recordCount; }
    void ReadRecord();
    /// Of the record that was read last, from 1.
    int RecordNumber() const { return m_recordNumber; }
    bool Deleted() const { return m_record.startsWith('*'); }
    /// The text as it is stored, blanks included. Binary numbers of Visual FoxPro come as digits with a point, and its
    /// date and time as "YYYYMMDDhhmmsszzz". Throws EDamagedSource for a memo or a date and time that cannot be read.
    QString ReadField(int index);

private:
    struct TDescriptor {
        QString Name;
        char Type = 0;
        int Offset = 0;
        int Length = 0;
    };

    [[noreturn]] void RaiseError(const QString& text) const;
    void ReadHeader();
    void OpenMemoFile();
    QString ReadMemo(qint64 block);
    QByteArray ReadDBaseMemo();
    QString Decode(QByteArrayView bytes);

    QFile m_file;
    std::optional<TTextConverter> m_converter;
    quint8 m_version = 0;
    int m_recordCount = 0;
    int m_recordSize = 1;
    QList<TDescriptor> m_fields;
    int m_recordNumber = 0;
    QByteArray m_record;
    QFile m_memoFile;
    int m_memoBlockSize = 0;
};

} // namespace quillon
