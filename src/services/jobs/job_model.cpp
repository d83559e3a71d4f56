/*
 * Holds free functions, without shared state, that turn a job's data into display text and edited
 * values back into storable ones. ReadWhat splits the job's call into schema, package and routine,
 * and BuildWhat joins such parts into a call again. WhatToStore then decides which line ends the
 * edited text is kept with.
 */
#include "services/jobs/job_model.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/core/ora_meta.h"
#include "metadata/jobs/job.h"

#include <QLocale>

namespace quillon::jobs {

TJobRow JobRowOf(const TOraJob& job)
{
    return {.JobID = job.GetName(),
            .Owner = job.LogUser,
            .Status = job.Status,
            .ThisDate = job.GetThisDateText(),
            .NextDate = QLocale::system().toString(job.NextDate->date(), QLocale::ShortFormat),
            .LastDate = job.GetLastDateText(),
            .What = job.What};
}

bool IsOwnedBy(const QString& logUser, const QString& currentUser)
{
    return logUser.compare(currentUser, Qt::CaseInsensitive) == 0;
}

QString NotOwnedMessage(const QString& owner, const QString& currentUser)
{
    return FormatLocalizedText(
        "sJobOwnerError", "The following job isn't owned by current user\r\n\r\nJob owner - %s\r\nCurrent user - %s",
        owner, currentUser);
}

QString NotFoundMessage(const QString& job, const QString& alias)
{
    return FormatLocalizedText("sJobNotFound", "Job '%s' is not found on database '%s'.", job, alias);
}

QString IntervalText(IntervalUnit unit, const QString& count)
{
    // Oracle counts date arithmetic in days, so a count of 15 minutes becomes SYSDATE +
    // 15/(24*60), while days need no divisor.
    switch (unit) {
    case IntervalUnit::Minute:
        return Format("SYSDATE + %s/(24*60)", count);
    case IntervalUnit::Hour:
        return Format("SYSDATE + %s/24", count);
    case IntervalUnit::Day:
        break;
    }
    return Format("SYSDATE + %s", count);
}

TWhatSelection ReadWhat(const QString& what, const QString& logUser,
                        const std::function<bool(const QString&)>& isSchema)
{
    TNameParts parts = TOraMeta::ParseQualifiedName(what);
    // With log user SCOTT, PKG.RUN first parses with PKG as schema; if isSchema rejects that,
    // SCOTT.PKG.RUN is parsed and fills all three parts.
    if (!isSchema(parts.First))
        parts = TOraMeta::ParseQualifiedName(logUser + "." + what);
    if (!parts.Third.isEmpty())
        return {.Schema = parts.First, .Package = parts.Second, .Routine = parts.Third};
    return {.Schema = parts.First, .Routine = parts.Second};
}

QString BuildWhat(const QString& schema, const QString& package, const QString& routine)
{
    return JoinNameParts(schema, package, routine) + ";";
}

QString WhatToStore(const QString& stored, const QString& shown)
{
    // CR LF is replaced before lone CRs; the other order would make two line ends of each pair.
    // The work is done on a copy, so the stored text can be returned untouched.
    if (QString(stored).replace(CrLf, "\n").replace(u'\r', u'\n') == shown)
        return stored;
    return stored.contains(CrLf) ? WithCrLf(shown) : shown;
}

QDateTime NextDateOf(const QDate& date, const QTime& time)
{
    // An invalid time counts as midnight. UTC has no daylight-saving gap that could shift the
    // entered time.
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

} // namespace quillon::jobs
