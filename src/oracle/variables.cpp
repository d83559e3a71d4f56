/*
 * Keeps the bind variables of a statement under one normalized name and finds the names that a
 * statement's text uses. TOracleVariables passes each name it is given through FullName before
 * comparing, and ScanVariables yields names in that same form, so what a scan finds can be looked
 * up directly. The OracleTypeOf overloads choose a bind type from a value, as Set does for a new
 * variable, or from a column.
 */
#include "oracle/variables.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "oracle/oci/interface.h"
#include "oracle/scanning.h"
#include "sqltext/word_set.h"

namespace quillon {
namespace {

// `id` and `:Id` both become `:ID`, while `:"Id"` keeps its case because of the closing quote. A
// name that is already full comes back unchanged.
QString FullName(const QString& name)
{
    const QString full = name.startsWith(u':') ? name : u':' + name;
    return full.endsWith(u'"') ? full : full.toUpper();
}

} // namespace

OracleType OracleTypeOf(const TValue& value)
{
    if (value.IsNumber())
        return value.GetIf<qint64>() ? OracleType::Integer : OracleType::Float;
    // The offset is tested first, so a moment with both an offset and nanoseconds becomes
    // TimestampTZ. Date is left for one with neither, as Oracle's DATE holds no fraction of a
    // second.
    if (const auto* moment = value.GetIf<TTimestamp>()) {
        return moment->OffsetMinutes ? OracleType::TimestampTZ
               : moment->Nanoseconds ? OracleType::Timestamp
                                     : OracleType::Date;
    }
    if (const auto* object = value.GetIf<TLargeObjectPtr>())
        return (*object)->IsText() ? OracleType::Clob : OracleType::Blob;
    return value.GetIf<QByteArray>() ? OracleType::Raw : value.GetIf<bool>() ? OracleType::Boolean : OracleType::String;
}

OracleType OracleTypeOf(const TFieldDef& field)
{
    // Settles the native types that the family below would blur. The cast at the end of the group
    // holds only while oci::type and OracleType use the same numbers.
    switch (field.NativeType) {
    case oci::type::Char:
        return OracleType::Char;
    case oci::type::Clob:
        return field.National ? OracleType::NClob : OracleType::Clob;
    case oci::type::Long:
    case oci::type::LongRaw:
    case oci::type::BinaryFloat:
    case oci::type::BinaryDouble:
    case oci::type::BFile:
    case oci::type::Timestamp:
    case oci::type::TimestampTZ:
    case oci::type::TimestampLTZ:
        return static_cast<OracleType>(field.NativeType);
    }
    switch (field.Family()) {
    case FieldFamily::Integer:
    case FieldFamily::Boolean:
        return OracleType::Integer;
    case FieldFamily::Decimal:
    case FieldFamily::Float:
        return OracleType::Float;
    case FieldFamily::DateTime:
        return field.DataType == TFieldType::ftTimeStamp ? OracleType::Timestamp : OracleType::Date;
    case FieldFamily::Bytes:
        return OracleType::Raw;
    case FieldFamily::Blob:
        return OracleType::Blob;
    case FieldFamily::Memo:
        return OracleType::Clob;
    default:
        return OracleType::String;
    }
}

TOracleVariable& TOracleVariables::Declare(const QString& name, OracleType type)
{
    TOracleVariable* existing = Find(name);
    // The assignment replaces the whole variable, so a redeclared one also loses its table, cursor
    // and buffer size.
    return (existing ? *existing : m_items.emplace_back()) = {FullName(name), type};
}

void TOracleVariables::Set(const QString& name, const TValue& value)
{
    // A variable that exists keeps its declared type, whatever kind of value it is given.
    TOracleVariable* existing = Find(name);
    (existing ? *existing : Declare(name, OracleTypeOf(value))).Value = value;
}

const TValue& TOracleVariables::Get(const QString& name) const
{
    if (const TOracleVariable* variable = Find(name))
        return variable->Value;
    throw EError(Tr("Unknown variable %s", FullName(name)));
}

TOracleVariable* TOracleVariables::Find(const QString& name)
{
    const auto found =
        std::find_if(begin(), end(), [full = FullName(name)](const auto& item) { return item.Name == full; });
    return found == end() ? nullptr : &*found;
}

void TOracleVariables::Delete(const QString& name)
{
    std::erase_if(m_items, [full = FullName(name)](const auto& item) { return item.Name == full; });
}

TVariableUse ScanVariables(QStringView sql)
{
    TVariableUse use;
    if (!sql.contains(u':'))
        return use;
    bool firstWord = true;
    bool returning = false;
    bool into = false;
    for (qsizetype at = 0, end = 0; at < sql.size(); at = end) {
        end = TokenEnd(sql, at);
        const QStringView token = sql.sliced(at, end - at);
        // A colon counts only directly before a name or a quoted name, so one before a blank or at
        // the end of the text is passed over.
        if (token == u":" && end < sql.size() && (IsWordCharacter(sql[end]) || sql[end] == u'"')) {
            end = TokenEnd(sql, end);
            const QString name = FullName(sql.sliced(at, end - at).toString());
            if (!use.Names.contains(name))
                use.Names += name;
            if (into)
                use.Returned += name;
        } else if (token.front().isLetter()) {
            // The exchange lets just the first word decide whether this is DDL.
            if (std::exchange(firstWord, false) && IsOneOf(token, {"CREATE", "ALTER", "DROP"}))
                return {};
            // INTO counts only after RETURNING. In `INSERT INTO t VALUES (:a) RETURNING id INTO
            // :b` the first INTO comes too early, so Returned gets `:B` alone.
            into |= returning && IsWord(token, "INTO");
            returning |= IsOneOf(token, {"RETURN", "RETURNING"});
        }
    }
    return use;
}

} // namespace quillon
