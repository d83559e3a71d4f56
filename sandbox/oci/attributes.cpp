/*
 * Answers and sets the attributes of OCI handles, and hands out the column descriptors of a
 * statement. OCIAttrGet checks the handle against the type the caller names, then passes the
 * request to the lookup for columns, for statements or for the other handles; each writes through
 * a TAnswer and returns false for an attribute it does not know, which becomes an error.
 * OCIAttrSet goes by the class of the handle instead, and lets unknown attributes pass. The entry
 * points do their work inside Guarded, so that what is thrown there reaches the caller as a return
 * code.
 */
#include "sandbox/oci/handles.h"

using namespace quillon::sandbox;

namespace {

// Some numbers stand for two attributes, as 6 is both Scale and Server, 7 both IsNull and Session,
// and 9 both SchemaName and RowCount. The kind of handle decides which is meant, so such a pair
// cannot share one switch.
enum class Attribute : ub4 {
    DataSize = 1,
    DataType = 2,
    Name = 4,
    Precision = 5,
    Scale = 6,
    IsNull = 7,
    TypeName = 8,
    SchemaName = 9,
    FractionPrecision = 16,
    LeadingPrecision = 17,
    CharsetId = 31,
    CharsetForm = 32,
    CharUsed = 285,
    CharSize = 286,
    IsJson = 534,
    Server = 6,
    Session = 7,
    RowCount = 9,
    ParameterCount = 18,
    Rowid = 19,
    UserName = 22,
    Password = 23,
    StatementType = 24,
    RowsReturned = 42,
    LobEmpty = 45,
    ParseErrorOffset = 129,
    ServerStatus = 143,
    Statement = 144,
    StatementCacheSize = 176,
    StatementState = 182,
    BindCount = 190,
    RowsFetched = 197,
    IsReturning = 218,
    CurrentSchema = 224,
    NationalCharsetId = 262,
    LongRowCount = 457,
    ImplicitResultCount = 463,
    ErrorIsRecoverable = 472,
    TransactionInProgress = 484,
    SqlId = 504,
    CallTimeout = 531,
};

constexpr int IllegalAttribute = 24315;
constexpr int FloatingScale = -127;
// Lives as long as the program because TAnswer::Text hands out a pointer into the string; a
// temporary would leave the caller with a dangling one.
const std::string NoSqlId;

/// Where the value of an attribute goes.
struct TAnswer {
    // The type argument fixes how many bytes are written to the caller's variable, so it must be
    // the width that OCI documents for the attribute. A wider one would overwrite what lies beside
    // it.
    template <typename TNumber>
    bool Give(auto number) const
    {
        *static_cast<TNumber*>(Value) = static_cast<TNumber>(number);
        Put(Size, sizeof(TNumber));
        return true;
    }

    // Gives the caller a pointer to the characters, not a copy. The string must therefore belong
    // to something that outlives the call, such as the column or the statement, and the pointer
    // ends with any change to it.
    bool Text(const std::string& text) const
    {
        *static_cast<const char**>(Value) = text.c_str();
        Put(Size, text.size());
        return true;
    }

    void* Value;
    ub4* Size;
};

bool GetOfColumn(const TResultColumn& column, Attribute attribute, const TAnswer& answer)
{
    const TType& type = column.Type;
    // Row identifiers belong to the text family but are reported without a character set.
    const bool isText =
        type.GetFamily() == Family::Text && type.Kind != DataType::Rowid && type.Kind != DataType::URowid;
    const bool isSized = type.Kind == DataType::Varchar || type.Kind == DataType::Char;
    switch (attribute) {
    case Attribute::Name:
        return answer.Text(column.Name);
    case Attribute::DataType:
        // A column whose type is not known is described as VARCHAR, so that a client can still
        // fetch it.
        return answer.Give<ub2>(type.Kind == DataType::Unknown ? DataType::Varchar : type.Kind);
    case Attribute::DataSize:
        return answer.Give<ub2>(type.ByteLength());
    case Attribute::Precision:
        // A NUMBER with a scale but no precision reports 38, and one with neither reports 0.
        // Together with the scale below, this tells NUMBER(*,2), as 38 and 2, from plain NUMBER,
        // as 0 and -127.
        return answer.Give<sb2>(type.Precision.value_or(type.Kind == DataType::Number && type.Scale ? 38 : 0));
    case Attribute::Scale:
        // Without a declared scale, NUMBER gives the floating marker, the kinds of the date family
        // other than DATE give 6 digits of fraction, and the rest give 0.
        return answer.Give<sb1>(type.Scale.value_or(type.Kind == DataType::Number ? FloatingScale
                                                    : type.GetFamily() == Family::Date && type.Kind != DataType::Date
                                                        ? 6
                                                        : 0));
    case Attribute::FractionPrecision:
        return answer.Give<ub1>(type.Scale.value_or(6));
    case Attribute::LeadingPrecision:
        return answer.Give<ub1>(type.Precision.value_or(2));
    case Attribute::IsNull:
        return answer.Give<ub1>(column.Nullable);
    case Attribute::TypeName:
        return answer.Text(type.ObjectName);
    case Attribute::SchemaName:
        return answer.Text(type.ObjectOwner);
    case Attribute::CharsetId:
        return answer.Give<ub2>(isText ? Utf8Charset : 0);
    case Attribute::CharsetForm:
        return answer.Give<ub1>(!isText ? 0 : type.National ? NationalForm : ImplicitForm);
    case Attribute::IsJson:
        return answer.Give<ub1>(false);
    case Attribute::CharUsed:
        return answer.Give<ub1>(type.LengthInCharacters);
    case Attribute::CharSize:
        // The declared length is preferred. A VARCHAR or CHAR without one falls back to its length
        // in bytes, and other types report 0.
        return answer.Give<ub2>(!isSized ? 0 : type.Length > 0 ? type.Length : type.ByteLength());
    default:
        return false;
    }
}

bool GetOfStatement(const TStatementHandle& statement, Attribute attribute, const TAnswer& answer)
{
    constexpr ub4 Initialized = 1, Executed = 2, EndOfFetch = 3;
    switch (attribute) {
    case Attribute::RowCount:
        // The same count is offered in two widths: this one is cut to 32 bits, while LongRowCount
        // gives 64.
        return answer.Give<ub4>(statement.RowCount);
    case Attribute::LongRowCount:
        return answer.Give<ub8>(statement.RowCount);
    case Attribute::RowsFetched:
        return answer.Give<ub4>(statement.RowsFetched);
    case Attribute::ParameterCount:
        return answer.Give<ub4>(statement.Parameters.size());
    case Attribute::StatementType:
        return answer.Give<ub2>(statement.Kind);
    case Attribute::ParseErrorOffset:
        return answer.Give<ub2>(statement.ErrorOffset);
    case Attribute::Statement:
        return answer.Text(statement.Text.Sql);
    case Attribute::SqlId:
        return answer.Text(NoSqlId);
    case Attribute::StatementState:
        // The session is tested first: a statement without one counts as initialized, whatever its
        // other fields hold. After that, Exhausted separates the end of the fetch from a statement
        // that can still give rows.
        return answer.Give<ub4>(!statement.Session ? Initialized : statement.Exhausted ? EndOfFetch : Executed);
    case Attribute::BindCount:
        return answer.Give<ub4>(statement.BindNames.size());
    case Attribute::IsReturning:
        return answer.Give<ub1>(statement.Returning);
    case Attribute::ImplicitResultCount:
        // Adds up both lists, so an entry that moves from one to the other leaves the total as it
        // was.
        return answer.Give<ub4>(statement.ImplicitResults.size() + statement.GivenResults.size());
    case Attribute::Rowid:
        // Here the value is no buffer to fill but a descriptor that the caller already holds. Its
        // text is replaced, and no size is reported.
        static_cast<TRowidDescriptor*>(answer.Value)->Text = statement.LastRowid;
        return true;
    default:
        return false;
    }
}

/// The attributes that no two kinds of handle share.
bool GetOfOthers(THandle& handle, Attribute attribute, const TAnswer& answer)
{
    // The casts to references throw std::bad_cast when the attribute does not belong to this kind
    // of handle, so no field of an unrelated class is read.
    switch (attribute) {
    case Attribute::CharsetId:
    case Attribute::NationalCharsetId:
        return answer.Give<ub2>(Utf8Charset);
    case Attribute::ErrorIsRecoverable:
        return answer.Give<int>(false);
    case Attribute::RowsReturned:
        return answer.Give<ub4>(dynamic_cast<TBindHandle&>(handle).RowsReturned);
    case Attribute::Server:
        return answer.Give<void*>(dynamic_cast<TServiceHandle&>(handle).Server);
    case Attribute::Session:
        return answer.Give<void*>(dynamic_cast<TServiceHandle&>(handle).User);
    case Attribute::StatementCacheSize:
        return answer.Give<ub4>(dynamic_cast<TServiceHandle&>(handle).StatementCacheSize);
    case Attribute::ServerStatus: {
        // The server handle refers to its session weakly, so a session that is gone yields null
        // here, and the status is 0.
        const auto session = dynamic_cast<TServerHandle&>(handle).Session.lock();
        return answer.Give<ub4>(session && !session->KnowsItIsClosed());
    }
    case Attribute::TransactionInProgress: {
        const auto& session = dynamic_cast<TUserHandle&>(handle).Session;
        // The session is tested before it is locked. The lock is a temporary that lasts until the
        // whole expression has been evaluated, so it covers the reading of the transaction.
        return answer.Give<int>(session && (TLock(*session), session->Transaction.IsOpen()));
    }
    default:
        return false;
    }
}

} // namespace

extern "C" {

int OCIAttrGet(THandle* handle, HandleType type, void* value, ub4* size, Attribute attribute, TErrorHandle* error)
{
    // Drivers also name a column's descriptor as a describe handle.
    if (type == HandleType::Describe)
        type = HandleType::Parameter;
    // This match is what makes the static casts below valid, since they do no check of their own.
    if (!handle || handle->Type != type)
        return InvalidHandle;
    // An error that is in the handle stays there, as callers ask for its offset before they read it.
    const int code = error ? error->Code : 0;
    return Guarded(error, [&] {
        const TAnswer answer{value, size};
        const bool known = type == HandleType::Parameter
                               ? GetOfColumn(static_cast<TParameterDescriptor*>(handle)->Column, attribute, answer)
                           : type == HandleType::Statement
                               ? GetOfStatement(*static_cast<TStatementHandle*>(handle), attribute, answer)
                               : GetOfOthers(*handle, attribute, answer);
        // Thrown inside Guarded, so the restoring of the earlier code below is skipped and the new
        // error stands.
        if (!known)
            throw EServerError(IllegalAttribute,
                               "illegal attribute type (" + std::to_string(static_cast<ub4>(attribute)) + ")");
        if (error)
            error->Code = code;
    });
}

/// The attributes that only tune a client, such as the size of a prefetch, are taken and have no effect.
int OCIAttrSet(THandle* handle, HandleType type, void* value, ub4 size, Attribute attribute, TErrorHandle* error)
{
    if (!handle || handle->Type != type)
        return InvalidHandle;
    return Guarded(error, [&] {
        // The class of the handle is asked before the attribute, because numbers are shared
        // between kinds. An attribute that matches no branch falls through, and the call succeeds.
        if (auto* service = dynamic_cast<TServiceHandle*>(handle)) {
            // Only pointers are stored for the server and the user, so both handles must live as
            // long as the service uses them. CallTimeout differs from the others in needing a
            // session: Session() throws when there is none.
            if (attribute == Attribute::Server)
                service->Server = static_cast<TServerHandle*>(value);
            else if (attribute == Attribute::Session)
                service->User = static_cast<TUserHandle*>(value);
            else if (attribute == Attribute::StatementCacheSize)
                service->StatementCacheSize = *static_cast<ub4*>(value);
            else if (attribute == Attribute::CallTimeout)
                service->Session().CallTimeout = std::chrono::milliseconds(*static_cast<ub4*>(value));
        } else if (auto* user = dynamic_cast<TUserHandle*>(handle)) {
            // Name and password are merely kept here; OCISessionBegin reads them later. A current
            // schema needs an open session and is ignored before logon. It is put in upper case
            // before it is stored.
            if (attribute == Attribute::UserName || attribute == Attribute::Password)
                (attribute == Attribute::UserName ? user->Name : user->Password) = TextOf(value, size);
            else if (attribute == Attribute::CurrentSchema && user->Session)
                user->Session->Schema = Upper(TextOf(value, size));
        } else if (auto* buffers = dynamic_cast<TBuffers*>(handle); buffers && attribute == Attribute::CharsetForm) {
            buffers->CharsetForm = *static_cast<ub1*>(value);
        } else if (auto* lob = dynamic_cast<TLobDescriptor*>(handle); lob && attribute == Attribute::LobEmpty) {
            // The value passed is not read: naming the attribute is enough to empty the locator.
            lob->Reset(DataType::Blob, {});
        }
    });
}

// The descriptor stays part of the statement, so the pointer holds only while its parameters are
// left as they are.
int OCIParamGet(TStatementHandle* statement, HandleType type, TErrorHandle* error, TParameterDescriptor** parameter,
                ub4 position)
{
    if (!statement || type != HandleType::Statement)
        return InvalidHandle;
    return Guarded(error, [&] {
        // Positions count from 1. Testing for 0 first keeps the subtraction below from wrapping.
        if (position < 1 || position > statement->Parameters.size())
            throw EServerError(Ora::NoDescriptor);
        *parameter = &statement->Parameters[position - 1];
    });
}
}
