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

/// The versions of the format, by what their BOF records say.
enum BiffVersion { Biff2 = 0x0200, Biff3 = 0x0300, Biff4 = 0x0400, Biff5 = 0x0500, Biff8 = 0x0600 };

enum class RecordId : quint16 {
    None = 0x0000,
    // Cells of BIFF2, whose attributes take three bytes; its FORMULA has the number of later versions.
    Blank2 = 0x0001,
    Integer2 = 0x0002,
    Number2 = 0x0003,
    Label2 = 0x0004,
    BoolErr2 = 0x0005,
    Formula = 0x0006,
    String2 = 0x0007,
    Bof2 = 0x0009,
    Eof = 0x000A,
    Name = 0x0018,
    /// BIFF2 and BIFF3; the formats are numbered in the order of their records.
    Format2 = 0x001E,
    DateMode = 0x0022,
    FilePassword = 0x002F,
    Continue = 0x003C,
    CodePage = 0x0042,
    XF2 = 0x0043,
    /// BIFF2: the style of the next cell, whose own field has no room for it.
    IXFE = 0x0044,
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
    Formula3 = 0x0206,
    String = 0x0207,
    Bof3 = 0x0209,
    Array = 0x0221,
    Table = 0x0236,
    XF3 = 0x0243,
    RK = 0x027E,
    Formula4 = 0x0406,
    Bof4 = 0x0409,
    /// BIFF4, whose formats are numbered in order, and the later versions, which number them.
    Format = 0x041E,
    XF4 = 0x0443,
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

    bool IsBof() const
    {
        return Id == RecordId::Bof || Id == RecordId::Bof4 || Id == RecordId::Bof3 || Id == RecordId::Bof2;
    }
};

/// Cuts a stream into records, each with the CONTINUE records that follow it.
class TRecordStream {
public:
    explicit TRecordStream(QByteArrayView stream) : m_rest{stream} {}

    /// RecordId::None when not even a header is left.
    RecordId NextId() const;
    TbiffRecord Read();
    /// That of the last BOF. Versions before BIFF8 have strings of bytes.
    BiffVersion Version() const { return m_version; }

private:
    QByteArrayView TakeData();

    TFields m_rest;
    BiffVersion m_version = Biff8;
};

/// Reads strings one after another from a record and its continuations.
class TStringReader {
public:
    /// Strings before BIFF8 are bytes of the workbook's code page, which the converter decodes.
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
