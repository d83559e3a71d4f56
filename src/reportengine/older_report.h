#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace quillon {

// Reports of the older engine (".frf" files, and older rows of a report repository). Their format is not known here,
// so no reader of them comes with the program: the host may install one that writes such a report in the newer
// engine's XML, which the report view window then fixes up and stores (reports/viewer/report_conversion.h). Without
// one, reading an older report fails with a message and changes nothing. Any thread.

/// Reads a report of the older engine and answers it as the newer engine's XML; throws when it cannot.
using TOlderReportReader = std::function<QByteArray(const QByteArray& content)>;
extern TOlderReportReader OlderReportReader;

/// Whether the bytes are a report of the newer engine, whose XML is known by its root element.
bool IsNewerReportContent(const QByteArray& content);

/// The older report named as given in the newer engine's XML. Throws EReportError when no reader is installed or the
/// reader fails.
QByteArray ReadOlderReport(const QByteArray& content, const QString& name);

} // namespace quillon
