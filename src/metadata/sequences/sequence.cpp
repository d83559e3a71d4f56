#include "metadata/sequences/sequence.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraSequences>();

/// Compares whole numbers of any length.
bool IsBelow(const QString& left, const QString& right)
{
    const bool negative = left.startsWith(u'-');
    if (negative != right.startsWith(u'-'))
        return negative;
    const std::pair first(left.size(), left);
    const std::pair second(right.size(), right);
    return negative ? second < first : first < second;
}

class TOraSequenceScript : public TOraScript<TOraSequence> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        Line("CREATE SEQUENCE %s", GetScriptQualifiedName());
        const Indent indent(*this);
        LineIfSet("START WITH %s", Properties().StartWith);
        WriteOptions();
    }

    void GenerateAlter() override
    {
        Line("ALTER SEQUENCE %s", GetQualifiedName());
        WriteOptions();
    }

    void GenerateRename() override { WriteRenameStatement(); }

private:
    void WriteOptions()
    {
        const TOraSequenceProperties& sequence = Properties();
        LineIfSet("INCREMENT BY %s", sequence.IncrementBy);
        Line(sequence.MaxValue->isEmpty() ? "NOMAXVALUE" : "MAXVALUE %s", sequence.MaxValue);
        WriteMinValue();
        Line(sequence.Cycle ? "CYCLE" : "NOCYCLE");
        LineIfSet(sequence.CacheSize == u"0" ? "NOCACHE" : "CACHE %s", sequence.CacheSize);
        Line(sequence.Order ? "ORDER" : "NOORDER");
        if (ServerVersion() > Oracle12c) {
            Line(sequence.Keep ? "KEEP" : "NOKEEP");
            Line(sequence.SessionScoped ? "SESSION" : "GLOBAL");
        }
    }

    void WriteMinValue()
    {
        const Property<QString>& minValue = Properties().MinValue;
        if (minValue->isEmpty())
            return Line("NOMINVALUE");
        // The server refuses to restate a minimum that the sequence has not yet left behind.
        const bool wanted = IsWritingCreate() || minValue.IsChanged() || IsBelow(minValue, Properties().LastNumber);
        if (wanted && minValue != u"NO")
            Line("MINVALUE %s", minValue);
    }
};

} // namespace

QString TOraSequenceProperties::SelectList() const
{
    return QString("to_char(MIN_VALUE) MIN_VALUE, to_char(MAX_VALUE) MAX_VALUE, to_char(INCREMENT_BY) INCREMENT_BY, "
                   "CYCLE_FLAG, ORDER_FLAG, to_char(CACHE_SIZE) CACHE_SIZE, to_char(LAST_NUMBER) LAST_NUMBER")
           + (ServerVersion() >= Oracle12c ? ", SESSION_FLAG, KEEP_VALUE" : "");
}

TPropertySets TOraSequenceProperties::GetPropertySetSQL() const
{
    return {{DictionarySQL("SELECT %s FROM SYS.%s_SEQUENCES WHERE (SEQUENCE_OWNER = '%s') AND (SEQUENCE_NAME = '%s')",
                           SelectList(), ItemOwner(), ItemName())}};
}

TPropertySets TOraSequenceProperties::GetBulkPropertySetSQL() const
{
    return {{.SQL = DictionarySQL("SELECT SEQUENCE_OWNER, SEQUENCE_NAME, %s FROM SYS.%s_SEQUENCES "
                                  "%sORDER BY SEQUENCE_OWNER, SEQUENCE_NAME",
                                  SelectList(), SchemaFilter("WHERE SEQUENCE_OWNER IN (%s) ")),
             .Owner = "SEQUENCE_OWNER",
             .Name = "SEQUENCE_NAME"}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraSequence::CreateScriptGenerator()
{
    return std::make_unique<TOraSequenceScript>(*this);
}

} // namespace quillon
