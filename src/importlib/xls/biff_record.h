#pragma once

#include "foundation/errors.h"
#include "foundation/text_converter.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace quillon {

/// A binary workbook is damaged, or a cell is asked for what it does not have.
class ExlsFileError : public EError {
public:
    using EError::EError;
};

} // namespace quillon

namespace quillon::biff {

enum class RecordId : quint16 {
    None = 0x0000,
    Formula = 0x0006,
    Eof = 0x000A,
    CodePage = 0x0042,
    Name = 0x0018,
    DateMode = 0x0022,
    FilePassword = 0x002F,
    Continue = 0x003C,
    BoundSheet = 0x0085,
    MulRK = 0x00BD,
    MulBlank = 0x00BE,
    RString = 0x00D6,
    XF = 0x00E0,
    SST = 0x00FC,
    LabelSST = 0x00FD,
    Blank = 0x0201,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    String = 0x0207,
    OldBof = 0x0209,
    Array = 0x0221,
    Table = 0x0236,
    RK = 0x027E,
    Format = 0x041E,
    SharedFormula = 0x04BC,
    Bof = 0x0809,
};

[[noreturn]] void ThrowInvalidFile();

/// Little-endian fields of a block of bytes. Reading past its end throws ExlsFileError.
struct TFields {
    QByteArrayView Data;

    QByteArrayView Bytes(qsizetype at, qsizetype count) const;
    int Byte(qsizetype at) const { return quint8(Bytes(at, 1).front()); }
    int Word(qsizetype at) const;
    quint32 Long(qsizetype at) const;
    double Double(qsizetype at) const;
    /// Characters of one byte each, which are Latin-1, or of two.
    QString Characters(qsizetype at, qsizetype count, bool areWide) const;
};

/// A record of the workbook's stream, which it points into.
struct TbiffRecord : TFields {
    RecordId Id = RecordId::None;
    QList<QByteArrayView> Continuations;

    bool IsBof() const { return Id == RecordId::Bof || Id == RecordId::OldBof; }
};

/// Cuts a stream into records, each with the CONTINUE records that follow it.
class TRecordStream {
public:
    explicit TRecordStream(QByteArrayView stream) : m_rest{stream} {}

    /// RecordId::None when not even a header is left.
    RecordId NextId() const;
    TbiffRecord Read();
    /// BIFF8's 0x0600, or BIFF5's 0x0500, which has strings of bytes, by that of the last BOF.
    int Version() const { return m_version; }

private:
    QByteArrayView TakeData();

    TFields m_rest;
    int m_version = 0;
};

/// Reads strings one after another from a record and its continuations.
class TStringReader {
public:
    /// Strings of BIFF5 are bytes of the workbook's code page, which the converter decodes.
    TStringReader(const TbiffRecord& record, qsizetype at, TTextConverter* bytes = nullptr);

    /// The count of characters takes one byte or two.
    QString Read(int countSize);

private:
    quint32 ReadNumber(int size);
    void Skip(qint64 count);
    void Continue();

    const TbiffRecord& m_record;
    TTextConverter* m_bytes;
    QByteArrayView m_rest;
    qsizetype m_nextPart = 0;
};

double DecodeRK(quint32 value);

} // namespace quillon::biff
