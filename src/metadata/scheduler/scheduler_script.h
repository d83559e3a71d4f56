/*
 * Gives the scripts of the scheduler's kinds their common blocks: calls to DBMS_SCHEDULER, drops,
 * enabling and the setting of attributes. A derived script supplies its attribute changes, and the
 * base adds the comment after them. Values are passed on as finished SQL text, so quoting is the
 * caller's task.
 */
#pragma once

// What the source files of the scheduler's kinds share.

#include "metadata/core/commented_script.h"
#include "metadata/core/plsql_call.h"
#include "metadata/kind.h"
#include "metadata/scheduler/scheduler_base.h"

namespace quillon {

// Used both to read dates and to write them. Leaving out the fraction or the region would lose
// that part of a date on the way through a script.
inline constexpr char SchedulerDateMask[] = "yyyy/mm/dd hh24:mi:ss.ff tzr";
// Indexed by SchedulerLogging, so Full = 2 gives "FULL" and with it DBMS_SCHEDULER.LOGGING_FULL.
inline const QStringList SchedulerLoggingWords{"OFF", "RUNS", "FULL"};

// An empty text means no date, and yields a NULL without quotes that WriteAttribute recognises.
inline QString SchedulerDate(const QString& text)
{
    return text.isEmpty() ? "NULL" : FormatSQL("TO_TIMESTAMP_TZ('%s','%s')", text, SchedulerDateMask);
}

inline QString SchedulerLoggingConstant(SchedulerLogging level)
{
    return "DBMS_SCHEDULER.LOGGING_" + SchedulerLoggingWords.value(static_cast<int>(level));
}

/// Writes the blocks of a scheduler object.
template <class ItemClass>
class TOraSchedulerScript : public TOraCommentedScript<ItemClass> {
public:
    using TOraCommentedScript<ItemClass>::TOraCommentedScript;

protected:
    virtual void WriteAttributeChanges() = 0;

    // Final, so that a derived script cannot lose the comment; its own changes belong in
    // WriteAttributeChanges.
    void WriteChanges() final
    {
        WriteAttributeChanges();
        if (this->IsCommentChanged())
            WriteAttribute("COMMENTS", Comment());
    }

    bool SeparateStatements() const final { return false; }

    // Both are literals.
    QString Name() const { return QuoteStringLiteral(this->Item().GetSchedulerName()); }
    QString Comment() const { return QuoteStringLiteral(this->Item().GetComment()); }

    // Returns the bare call, so that several can be joined into one block. Callers that do so pass
    // one width to align them.
    static QString Call(const QString& procedure, const TNamedArguments& arguments, qsizetype width = 0)
    {
        return PackageCall("DBMS_SCHEDULER." + procedure, arguments, width);
    }

    void WriteCall(const QString& procedure, const TNamedArguments& arguments)
    {
        this->Line(AnonymousBlock(Call(procedure, arguments)));
    }

    void WriteDrop(const QString& procedure, const QString& parameter, bool force = false)
    {
        this->Line("begin\r\n  DBMS_SCHEDULER.%s(\r\n    %s   => %s%s\r\n    );\r\nend;\r\n/\r\n", procedure, parameter,
                   Name(), force ? ",\r\n    force   => TRUE" : "");
    }

    void WriteEnabled(bool enabled)
    {
        this->Line("begin\r\n  DBMS_SCHEDULER.%s(\r\n    name   => %s\r\n  );\r\nend;\r\n/\r\n",
                   enabled ? "ENABLE" : "DISABLE", Name());
    }

    void WriteEnabledIfChanged()
    {
        if (this->Properties().Enabled.IsChanged())
            WriteEnabled(this->Properties().Enabled);
    }

    void WriteAttribute(const QString& attribute, const QString& value)
    {
        // SET_ATTRIBUTE is overloaded by the type of its value, so it cannot be given a bare NULL.
        TNamedArguments arguments{{"name", Name()}, {"attribute", QuoteStringLiteral(attribute)}};
        // Compares with the unquoted word. A text that happens to be NULL arrives in quotes as
        // 'NULL' and is set as an ordinary value.
        if (value == u"NULL")
            return this->Line(CallBlock("SYS.DBMS_SCHEDULER.SET_ATTRIBUTE_NULL", arguments));
        this->Line(CallBlock("SYS.DBMS_SCHEDULER.SET_ATTRIBUTE", arguments << std::pair("value", value)));
    }

    // The value is SQL text, already quoted or built as an expression, and is worked out by the
    // caller even if nothing changed.
    void WriteIfChanged(const TPropertyBase& property, const QString& attribute, const QString& value)
    {
        if (property.IsChanged())
            WriteAttribute(attribute, value);
    }
};

} // namespace quillon
