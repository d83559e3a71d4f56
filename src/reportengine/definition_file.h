#pragma once

#include "reportengine/report.h"

namespace quillon {

/// The report file (".fr3"): XML whose root is TfrxReport, with a data page of database components and queries, and
/// report pages of bands and their objects. Reading takes what it knows and names the elements it left out; values
/// out of their range are brought into it. A file of the older engine (".frf") is refused.
class TReportDefinitionFile {
public:
    inline static const QString Extension = "fr3";
    inline static const QString OlderExtension = "frf";

    /// Throws EReportError when the text is no report. Elements that are not known here go into the warnings.
    static TReport Read(QByteArrayView xml, QStringList* warnings = nullptr);
    /// Throws EReportError, and EFileError when the file cannot be read.
    static TReport Load(const QString& fileName, QStringList* warnings = nullptr);
    static QByteArray Write(const TReport& report);
    /// Replaces the file only once it is written whole; throws EFileError.
    static void Save(const TReport& report, const QString& fileName);
};

} // namespace quillon
