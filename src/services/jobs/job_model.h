#pragma once

#include <QDateTime>
#include <QStringList>

#include <functional>

namespace quillon {

class TOraJob;

namespace jobs {

/// The values of a job's row in the job manager, in the order of the list's columns.
struct TJobRow {
    QString JobID;
    QString Owner;
    QString Status;
    QString ThisDate;
    QString NextDate;
    QString LastDate;
    QString What;
};

TJobRow JobRowOf(const TOraJob& job);

/// Only the log user of a job may change, start or delete it.
bool IsOwnedBy(const QString& logUser, const QString& currentUser);
/// The error for a job of another user.
QString NotOwnedMessage(const QString& owner, const QString& currentUser);
QString NotFoundMessage(const QString& job, const QString& alias);

/// The presets of the interval; the tag is that of the radio button and spin box.
enum class IntervalUnit { Minute = 1, Hour = 2, Day = 3 };
/// The interval text of "every n units".
QString IntervalText(IntervalUnit unit, const QString& count);

/// The selectors that a job's PL/SQL text is read back into.
struct TWhatSelection {
    QString Schema;
    QString Package; ///< empty for a stand-alone procedure
    QString Routine;
    bool IsPackage() const { return !Package.isEmpty(); }
};

/// Reads the call at the start of the text; an unqualified call is one in the log user's schema.
TWhatSelection ReadWhat(const QString& what, const QString& logUser,
                        const std::function<bool(const QString&)>& isSchema);
/// The call of a routine without arguments: its dotted name and a semicolon. Empty parts are left out.
QString BuildWhat(const QString& schema, const QString& package, const QString& routine);
/// The What text to store from the dialog's memo, which shows every line end as LF: the stored text itself when only
/// its line ends differ, else the memo's text with the CR LF line ends of a stored text that has them.
QString WhatToStore(const QString& stored, const QString& shown);

/// The next date of the dialog's date and time boxes: the date's whole day and the time of day.
QDateTime NextDateOf(const QDate& date, const QTime& time);

} // namespace jobs
} // namespace quillon
