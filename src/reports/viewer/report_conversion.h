#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

/// The registered database that a converted report's database components take, without a password.
struct TConversionDatabase {
    QString Name;
    bool LoginPrompt = false;
    QString Host;
    QString Login;
    QString OracleHome;
    /// "caNormal", "caSYSDBA" or "caSYSOPER".
    QString ConnectAs = "caNormal";
};

/// The fix-ups of a report of the older engine once it is written in the newer engine's XML: the older data
/// components of a dialog page become a data page with a database component of the window's database and the
/// master query, the script connects the databases, and the older names of properties take the newer ones. It works
/// on the text, line by line, as the older engine writes it. No widgets; any thread.
class TReportConversion {
public:
    explicit TReportConversion(TConversionDatabase database) : m_database(std::move(database)) {}

    QString FixConvertedReport(const QString& xml) const;
    /// An older database component gets the element of the window's database; an older data set written in the newer
    /// form becomes the report's master query (tag 5).
    QString ConvertOldDataComponent(const QString& line) const;
    /// The script names the data page "Data", and connects each database before its first "end.". The script is the
    /// text of an XML attribute, so its line breaks are character references.
    static QString FixReportScript(QString script, const QStringList& databases);

private:
    TConversionDatabase m_database;
};

} // namespace quillon
