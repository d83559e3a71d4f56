#pragma once

// The ACCESS PARAMETERS of an external table as the access parameters dialog holds them, and the text made of them.
// No widgets: the dialog copies its controls into these records and back.

#include "metadata/tables/access_parameters.h"

#include <QStringList>

#include <optional>

namespace quillon {

/// What the Field delimiter, Date format and Default value groups hold for one field row.
struct TAccessFieldSettings {
    QString DateFormat;
    QString DateMask;
    QString DefaultIf;
    QString NullIf;
    QString TerminatedBy;
    QString EnclosedStart;
    QString EnclosedEnd;
    QString Trim;
    int Precision = 0;
    /// False: NullIf is chosen.
    bool DefaultIfChosen = true;
    bool Optionally = false;

    bool operator==(const TAccessFieldSettings&) const = default;
};

inline const QString DontSpecifyPosition = QStringLiteral("Don't specify");
inline const QString AbsolutePosition = QStringLiteral("Absolute");
inline const QString RelativePosition = QStringLiteral("Relative");

/// One row of the field list. Sizes and positions are the cells' texts.
struct TAccessFieldRow {
    QString Name;
    QString DataType;
    QString Size;
    QString Position = DontSpecifyPosition;
    QString StartPos;
    QString EndPos;
    /// None until the row has lost the focus once or was loaded.
    std::optional<TAccessFieldSettings> Settings;
};

enum class RecordFormat { Fixed = 0, Variable = 1, DelimitedBy = 2, DelimitedByNewLine = 3 };

/// A file of the Files group.
struct TAccessFile {
    bool Checked = false;
    QString Directory;
    QString File;
};

struct TAccessParamsValues {
    RecordFormat Record = RecordFormat::Fixed;
    int FixedLength = 0;
    int VariableLength = 0;
    QString Delimiter;
    QString CharacterSet;
    QString DataEndian = "DEFAULT";
    QString StringSizeIn = "DEFAULT";
    QString ByteOrderMark = "DEFAULT";
    int Skip = 0;
    /// Unset while the Storage group's check box is clear or the server has no such clause.
    std::optional<int> ReadSize;
    std::optional<int> DateCache;
    TAccessFile BadFile;
    TAccessFile DiscardFile;
    TAccessFile LogFile;
    QString LoadWhen;
    QString DefaultTrim = "DEFAULT";
    bool RejectRowsWithAllNullFields = false;
    bool MissingFieldValuesAreNull = false;
    QString DefaultTerminatedBy;
    bool DefaultOptionally = false;
    QString DefaultStart;
    QString DefaultEnd;
    QList<TAccessFieldRow> Fields;
};

/// The clauses, without the ACCESS PARAMETERS keywords and brackets, joined by a line end and two blanks. Throws when
/// a text cannot be quoted because it holds both kinds of quote.
QString BuildAccessParametersText(const TAccessParamsValues& values);
/// One entry of the field list.
QString BuildFieldItem(const TAccessFieldRow& row);

/// A text of the parameters between quotes: apostrophes, or double quotes when it holds an apostrophe.
QString QuoteAccessText(const QString& text);
/// A text as the user typed it, without the quotes that the parameters gave it.
QString UnquoteAccessText(const QString& text);
/// "DIR:'file'" as the directory and the file name; a text without ":" gives two empty values.
std::pair<QString, QString> SplitDirectoryAndFile(const QString& text);
QString PositionKindText(int kind);

/// Puts the parsed settings into the values. Field rows are matched by position; those beyond the rows are passed over.
void LoadParsedAccessParameters(TAccessParamsValues& values, const TOraAccessParameters& parsed);

} // namespace quillon
