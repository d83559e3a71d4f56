#pragma once

// The enumerations and numbered messages that all exports share. The ordinals are stored in templates.

#include "dataset/field_def.h"
#include "foundation/format.h"

#include <functional>

namespace quillon {

enum class TZundelSource { esDataSet, esListView, esDBGrid, esStringGrid, esCustom };
enum class TZundelColType {
    ectInteger,
    ectBigint,
    ectFloat,
    ectCurrency,
    ectDate,
    ectTime,
    ectDateTime,
    ectString,
    ectBoolean,
    ectUnknown,
    ectNumeric
};
enum class TZundelColAlign { ecaLeft, ecaCenter, ecaRight };
enum class TZundelPageOrientation { poPortrait, poLandscape };
enum class ExportEncoding { Ansi, Oem, Macintosh, Utf8, Utf16, Utf32 };

TZundelColType FieldTypeToColType(TFieldType type);
QString ColTypeName(TZundelColType type);

enum class ExportMessage {
    SourceNotAssigned = 34014,
    WrongSheet = 34015,
    SourceClosed = 34016,
    SourceEmpty = 34017,
    NoFileName = 34023,
    NoAccessApplication = 34024,
    NoDirectory = 34025,
    NoBorder = 34272,
    DefaultSheetName = 34610,
    DefaultTableName = 34656,
    TooManyRows = 34822,
    AccessNotCreated = 34903,
    TooManyColumns = 35001,
};

/// Where a host puts its own texts for the messages.
struct TZundelLocale {
    /// An empty answer leaves the program's own text. Set it while no export runs; the run's thread calls it.
    std::function<QString(int id)> OnLocalize;
};

TZundelLocale& ZundelLocale();
QString ZundelLoadStr(ExportMessage id);

} // namespace quillon
