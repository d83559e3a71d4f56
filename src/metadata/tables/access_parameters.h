#pragma once

// The ACCESS PARAMETERS of an external table as separate settings. Values are kept as written, with their quotes.

#include <QList>
#include <QString>

namespace quillon {

enum class FieldPositionKind : quint8 { Absolute = 0, Relative = 1 };

/// What may be said of one field, or of all.
struct TFieldDelimiters {
    bool OptionallyEnclosed = false;
    QString EnclosedStart;
    QString EnclosedEnd;
    QString Trim;
};

struct TOraAccessParametersField : TFieldDelimiters {
    QString Name;
    FieldPositionKind PositionKind = FieldPositionKind::Absolute;
    QString PositionStart;
    QString PositionEnd;
    QString TypeName;
    int Size = 0;
    int Precision = 0;
    QString TerminatedBy;
    QString DateType;
    QString DateMask;
    QString NullIf;
    QString DefaultIf;
};

struct TOraAccessParameters : TFieldDelimiters {
    TOraAccessParameters() { Trim = "DEFAULT"; }

    QString RecordKind = "FIXED"; ///< or VARIABLE, DELIMITED BY, DELIMITED BY NEWLINE
    QString RecordValue;          ///< the size or the delimiter
    QString CharacterSet;
    QString DataEndian = "DEFAULT";
    QString StringSize = "DEFAULT";
    QString ByteOrderMark = "DEFAULT";
    QString LoadWhen;
    QString BadFile;
    QString DiscardFile;
    QString LogFile;
    QString Skip = "0";
    QString ReadSize;  ///< empty when not given
    QString DateCache; ///< empty when not given
    QString FieldsTerminatedBy;
    bool MissingFieldValuesAreNull = false;
    bool RejectRowsWithAllNullFields = false;
    QList<TOraAccessParametersField> Fields;
};

/// Never fails: a clause that is not known is passed over.
TOraAccessParameters ParseAccessParameters(const QString& text);

} // namespace quillon
