#pragma once

// The flashback service: a dropped table back out of the recycle bin, or a table's rows as they were at an SCN or a
// time, by FLASHBACK TABLE on 10g and later or by deleting and inserting again from a flashback query before. The
// statements are made here from checked values; the service runs them on the worker's own session.

#include "services/wizards/ora_service.h"

#include <QDateTime>

namespace quillon {

/// "FLASHBACK TABLE t TO BEFORE DROP", and the new name on a line of its own. The table must be one qualified name,
/// the new name one plain or quoted identifier; anything else throws EError.
QString BeforeDropStatement(const QString& table, const QString& renameTo);
/// "FLASHBACK TABLE t TO SCN n"; the SCN must be digits.
QString ScnFlashbackStatement(const QString& table, const QString& scn);
/// The time before now as the server reckons it: "SYSTIMESTAMP", then "- INTERVAL 'n' DAY", HOUR and MINUTE for the
/// parts that are not 0.
QString RelativeTimeExpression(int days, int hours, int minutes);
/// Throws EError unless the text is one identifier, plain or in double quotes.
void CheckSingleIdentifier(const QString& text, const QString& what);
/// Throws EError unless the text is NAME or OWNER.NAME of such identifiers.
void CheckQualifiedName(const QString& text, const QString& what);
/// Throws EError unless the text is a non-empty row of digits.
void CheckScn(const QString& text);

/// What a server offers: 0 nothing, 1 data by SCN or time, 2 also timestamp-to-SCN and Oracle's restore points, 3 also
/// restore points and the recycle bin. The objects count below release 10.2.0.0.1 only.
int FlashbackLevel(int serverVersion, bool flashbackPackage, bool scnTimeTable, bool conversionFunctions);

/// The point that a table's data goes back to; the values are the tags of the wizard's buttons.
enum class FlashbackPoint { Scn = 1, RestorePoint = 2, KeshRestorePoint = 3, Timestamp = 4 };

struct TFlashbackChoice {
    FlashbackPoint Point = FlashbackPoint::Scn;
    /// For the three SCN-like points.
    QString Scn;
    /// For a timestamp without a relative part.
    QDateTime Time;
    int Days = 0;
    int Hours = 0;
    int Minutes = 0;

    /// A timestamp chosen by date, which goes to the server as the bound :VarTime.
    bool UsesBoundTime() const { return Point == FlashbackPoint::Timestamp && Days == 0 && Hours == 0 && Minutes == 0; }
};

/// The query of the table's rows at the point; the SCN is checked.
QString FlashbackPreviewQuery(const QString& table, const TFlashbackChoice& choice);
/// The FLASHBACK TABLE statement to the point: restore points go back to their SCN.
QString FlashbackTableStatement(const QString& table, const TFlashbackChoice& choice);

/// The statements of the way without FLASHBACK TABLE, in order: the triggers disabled, the rows deleted and inserted
/// again from the query, the commit, the triggers enabled.
QStringList ReinsertStatements(const QString& table, const QString& asOfQuery, const QStringList& triggers);

/// Brings a table back. Its fields are set on the GUI thread, the triggers to switch off included, which the
/// database's loaded collections tell.
class TOraFlashbackService : public TOraBaseService {
public:
    int ServerVersion = 0;
    bool BeforeDrop = false;
    QString TableName;
    QString RenameTo;
    QString FlashbackStatement;
    /// The value of :VarTime; invalid when the statements have none.
    QDateTime FlashbackTime;
    QString AsOfQuery;
    bool EnableTriggers = false;
    /// The table's enabled triggers, which a delete-and-reinsert run disables while it works.
    QStringList Triggers;
    /// What the server was sent, in order.
    QStringList Sent;

protected:
    void Execute() override;

private:
    void Run(const QString& sql);
    void Reinsert();
};

} // namespace quillon
