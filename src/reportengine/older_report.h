#pragma once

#include <QByteArray>
#include <QString>

namespace quillon {

// Reports of the older engine (".frf" files, and older rows of a report repository). Their format is not known here,
// so they are recognised and refused with a message, and left as they are. Any thread.

/// Whether the bytes are a report of the newer engine, whose XML is known by its root element.
bool IsNewerReportContent(const QByteArray& content);

/// Throws the EReportError that refuses the older report of that name.
[[noreturn]] void RefuseOlderReport(const QString& name);

} // namespace quillon
