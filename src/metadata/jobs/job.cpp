#include "metadata/jobs/job.h"

#include "metadata/core/common_collections.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

/// Every script ends with a COMMIT, without which the package's changes would not count.
class TOraJobScript : public TOraScript<TOraJob> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        Line("declare jobno number;\r\nbegin\r\n  dbms_job.submit(\r\n"
             "    Job            => jobno,\r\n"
             "    what           => '%s',\r\n"
             "    next_date      => TO_DATE('%s', 'dd/mm/yyyy hh24:mi:ss'),\r\n"
             "    interval       => '%s',\r\n"
             "    no_parse       => %s);",
             Item().What, Item().GetNextDateText(), Properties().Interval, Properties().NoParse ? "True" : "False");
        if (Item().Broken)
            WriteBroken("jobno");
        Finish();
    }

    void GenerateAlter() override
    {
        if (HasChangeCode(TOraJob::RunChange))
            return WriteCall("run");
        Line("begin\r\n  sys.dbms_job.change(\r\n"
             "    job        => %s,\r\n"
             "    what       => '%s',\r\n"
             "    next_date  => to_date('%s', 'dd/mm/yyyy hh24:mi:ss'),\r\n"
             "    interval   => '%s');",
             Number(), Item().What, Item().GetNextDateText(), Properties().Interval);
        if (Item().Broken.IsChanged()) {
            Line("end;\r\n/\r\nbegin");
            WriteBroken(Number());
        }
        Finish();
    }

    void GenerateDrop() override { WriteCall("remove"); }
    bool SeparateStatements() const override { return false; }

private:
    QString Number() const { return QString::number(Item().GetName().toLongLong()); }
    void Finish() { Line("end;\r\n/\r\nCOMMIT"); }

    void WriteCall(const QString& procedure)
    {
        Line("begin\r\n  sys.dbms_job.%s(\r\n    job        => %s);", procedure, Number());
        Finish();
    }

    void WriteBroken(const QString& job)
    {
        Line("  sys.dbms_job.broken(\r\n    job        => %s,\r\n    broken     => %s,\r\n"
             "    next_date  => SYSDATE -1);",
             job, Item().GetBrokenText());
    }
};

} // namespace

TPropertySets TOraJobProperties::GetPropertySetSQL() const
{
    return {{FormatSQL("SELECT A.FAILURES, A.INTERVAL, PRIV_USER, SCHEMA_USER FROM DBA_JOBS A WHERE A.JOB = '%s'",
                       ItemName())}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraJob::CreateScriptGenerator()
{
    return std::make_unique<TOraJobScript>(*this);
}

// These views need the catalog role. Without it the server's error reaches the caller, as an empty list would say
// that there are none.
TOraListQuery TOraJobs::BuildLoadSQL() const
{
    return {.SQL = "SELECT A.JOB, DECODE(B.SID, NULL, 'Pending','Running') STATUS, A.BROKEN, A.LOG_USER, A.WHAT, "
                   "(CASE WHEN A.NEXT_DATE > SYSDATE THEN '1' else '0' END) SCHEDULE, "
                   "TO_CHAR (B.THIS_DATE,'MM/DD/YYYY hh24:mi:ss') THIS_DATE, A.NEXT_DATE NEXT_TIME, "
                   "TO_CHAR (A.LAST_DATE,'MM/DD/YYYY hh24:mi:ss') LAST_DATE FROM DBA_JOBS A, DBA_JOBS_RUNNING B "
                   "WHERE A.JOB = B.JOB (+) ORDER BY NEXT_TIME ASC",
            .Name = "JOB",
            .ObjectID = "JOB"};
}

void TOraJobs::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    TOraCollection::IteratorFetch(item, row);
    auto& job = static_cast<TOraJob&>(item);
    if (job.Broken || row.Integer("SCHEDULE") == 1)
        job.Status = job.Broken ? "Broken" : "Schedule";
}

} // namespace quillon
