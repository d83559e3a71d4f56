/*
 * Builds the text of the errors thrown as EServerError: a number behind the ORA- prefix, then a
 * message. An error made from an Ora code takes its pattern from one constant table and has the
 * gaps filled with the thrower's arguments. An error made from a bare number may bring its own
 * text, and falls back on the same table when that text is empty. Both ways end in the same
 * formatting step, so the prefix looks alike whatever the source. No state is kept between calls,
 * and the finished message is handed to std::runtime_error, which keeps its own copy for what().
 */
#include "sandbox/values/error.h"

#include "sandbox/values/text.h"

#include <string_view>

namespace quillon::sandbox {
namespace {

// The only placeholder is %s, and it is filled by position, so the order of the gaps in a pattern
// is a contract with the code that throws it: swapping the two in "expected %s got %s" would still
// compile and would report the types the wrong way round. Brackets and quotes around a gap belong
// to the pattern, so arguments come without them. The pattern of ValueError has its gap directly
// behind the last word, so an argument there must bring its own separator, while no argument
// leaves the sentence ending at "error".
constexpr std::pair<Ora, std::string_view> Texts[] = {
    {Ora::UniqueViolated, "unique constraint (%s) violated"},
    {Ora::NoSuchSession, "User session ID does not exist."},
    {Ora::ResourceBusy, "resource busy and acquire with NOWAIT specified or timeout expired"},
    {Ora::Internal, "internal error code, arguments: [%s]"},
    {Ora::InvalidStatement, "invalid SQL statement"},
    {Ora::InvalidDatatype, "invalid datatype"},
    {Ora::InvalidTableName, "invalid table name"},
    {Ora::InvalidIdentifier, "%s: invalid identifier"},
    {Ora::MissingKeyword, "missing keyword"},
    {Ora::MissingLeftParenthesis, "missing left parenthesis"},
    {Ora::MissingRightParenthesis, "missing right parenthesis"},
    {Ora::ArgumentCount, "invalid number of arguments"},
    {Ora::InvalidCharacter, "invalid character"},
    {Ora::TooManyValues, "too many values"},
    {Ora::AmbiguousColumn, "column ambiguously defined"},
    {Ora::InvalidRelationalOperator, "invalid relational operator"},
    {Ora::InvalidOption, "missing or invalid option"},
    {Ora::FromNotFound, "FROM keyword not found where expected"},
    {Ora::InconsistentTypes, "inconsistent datatypes: expected %s got %s"},
    {Ora::NotProperlyEnded, "SQL command not properly ended"},
    {Ora::GroupFunctionNotAllowed, "group function is not allowed here"},
    {Ora::MissingExpression, "missing expression"},
    {Ora::NoSuchTable, "table or view does not exist"},
    {Ora::NotEnoughValues, "not enough values"},
    {Ora::NameInUse, "name is already used by an existing object"},
    {Ora::DuplicateColumn, "duplicate column name"},
    {Ora::IdentifierTooLong, "identifier is too long"},
    {Ora::InvalidPrivilege, "missing or invalid privilege"},
    {Ora::InvalidCursor, "invalid cursor"},
    {Ora::FetchOutOfSequence, "fetch out of sequence"},
    {Ora::NullPassword, "null password given; logon denied"},
    {Ora::NotInSelectList, "variable not in select list"},
    {Ora::NotAllBound, "not all variables bound"},
    {Ora::NotLoggedOn, "not logged on"},
    {Ora::Cancelled, "user requested cancel of current operation"},
    {Ora::LogonDenied, "invalid username/password; logon denied"},
    {Ora::InsufficientPrivileges, "insufficient privileges"},
    {Ora::IllegalVariable, "illegal variable name/number"},
    {Ora::NoSuchSavepoint, "savepoint '%s' never established in this session or is invalid"},
    {Ora::DatabaseInUse, "cannot mount database in EXCLUSIVE mode"},
    {Ora::CannotInsertNull, "cannot insert NULL into (%s)"},
    {Ora::NoDataFound, "no data found"},
    {Ora::FetchedNull, "fetched column value is NULL"},
    {Ora::Truncated, "fetched column value was truncated"},
    {Ora::CannotUpdateToNull, "cannot update (%s) to NULL"},
    {Ora::InvalidRowid, "invalid ROWID"},
    {Ora::OuterJoinCycle, "two tables cannot be outer-joined to each other"},
    {Ora::NoSuchIndex, "specified index does not exist"},
    {Ora::TooManyRows, "exact fetch returns more than requested number of rows"},
    {Ora::NumericOverflow, "numeric overflow"},
    {Ora::SubqueryRows, "single-row subquery returns more than one row"},
    {Ora::ColumnExists, "column being added already exists in table"},
    {Ora::NoSuchPublicSynonym, "public synonym to be dropped does not exist"},
    {Ora::NoSuchSynonym, "private synonym to be dropped does not exist"},
    {Ora::NoSuchSchema, "user does not exist"},
    {Ora::ConnectByLoop, "CONNECT BY loop in user data"},
    {Ora::PrecisionExceeded, "value larger than specified precision allowed for this column"},
    {Ora::ColumnNotEmpty, "column to be modified must be empty to change datatype"},
    {Ora::ValueTooBigToShorten, "cannot decrease column length because some value is too big"},
    {Ora::AlreadyNotNull, "column to be modified to NOT NULL is already NOT NULL"},
    {Ora::NoRowidInView, "cannot select ROWID from, or sample, a join view without a key-preserved table"},
    {Ora::DuplicateKeysInIndex, "cannot CREATE UNIQUE INDEX; duplicate keys found"},
    {Ora::NotFirstInTransaction, "SET TRANSACTION must be first statement of transaction"},
    {Ora::InvalidHex, "invalid hex number"},
    {Ora::DivisorIsZero, "divisor is equal to zero"},
    {Ora::InvalidNumberFormat, "invalid number format model"},
    {Ora::InvalidNumber, "invalid number"},
    {Ora::ColumnNameCount, "invalid number of column names specified"},
    {Ora::ViewNotUpdatable, "data manipulation operation not legal on this view"},
    {Ora::InvalidAlterOption, "invalid ALTER TABLE option"},
    {Ora::MissingDoubleQuote, "missing double quote in identifier"},
    {Ora::QuoteNotTerminated, "quoted string not properly terminated"},
    {Ora::TableMustBeEmpty, "table must be empty to add mandatory (NOT NULL) column"},
    {Ora::SynonymLoop, "looping chain of synonyms"},
    {Ora::OrderByPosition, "ORDER BY item must be the number of a SELECT-list expression"},
    {Ora::ResultColumnCount, "query block has incorrect number of result columns"},
    {Ora::InvalidDateFormat, "date format not recognized"},
    {Ora::DateFormatTooShort, "date format picture ends before converting entire input string"},
    {Ora::InvalidYear, "(full) year must be between -4713 and +9999, and not be 0"},
    {Ora::InvalidMonth, "not a valid month"},
    {Ora::InvalidDay, "day of month must be between 1 and last day of month"},
    {Ora::InvalidHour12, "hour must be between 1 and 12"},
    {Ora::InvalidHour, "hour must be between 0 and 23"},
    {Ora::InvalidMinute, "minutes must be between 0 and 59"},
    {Ora::InvalidSecond, "seconds must be between 0 and 59"},
    {Ora::DigitExpected, "a non-numeric character was found where a numeric was expected"},
    {Ora::InvalidInterval, "the interval is invalid"},
    {Ora::NoSuchGrantee, "user or role '%s' does not exist"},
    {Ora::NoSuchUser, "user '%s' does not exist"},
    {Ora::NoSuchRole, "role '%s' does not exist"},
    {Ora::UserNameInUse, "user name '%s' conflicts with another user or role name"},
    {Ora::RoleNameInUse, "role name '%s' conflicts with another user or role name"},
    {Ora::CascadeNeeded, "CASCADE must be specified to drop '%s'"},
    {Ora::NotGranted, "cannot REVOKE privileges you did not grant"},
    {Ora::NoSuchLink, "connection description for remote database not found"},
    {Ora::IllegalSystemOption, "illegal option for ALTER SYSTEM"},
    {Ora::ParameterNotModifiable, "specified initialization parameter cannot be modified"},
    {Ora::SecondPrimaryKey, "table can have only one primary key"},
    {Ora::ConstraintNameInUse, "name already used by an existing constraint"},
    {Ora::TruncateReferenced, "unique/primary keys in table referenced by enabled foreign keys"},
    {Ora::NoMatchingKey, "no matching unique or primary key for this column-list"},
    {Ora::KeyReferenced, "this unique/primary key is referenced by some foreign keys"},
    {Ora::NoSuchSequence, "sequence does not exist"},
    {Ora::CheckViolated, "check constraint (%s) violated"},
    {Ora::ParentNotFound, "integrity constraint (%s) violated - parent key not found"},
    {Ora::ChildFound, "integrity constraint (%s) violated - child record found"},
    {Ora::CannotValidateCheck, "cannot validate (%s) - check constraint violated"},
    {Ora::CannotEnableNotNull, "cannot enable (%s) - null values found"},
    {Ora::DependenciesExist, "cannot disable constraint (%s) - dependencies exist"},
    {Ora::CannotValidateForeignKey, "cannot validate (%s) - parent keys not found"},
    {Ora::CannotValidateUnique, "cannot validate (%s) - duplicate keys found"},
    {Ora::IndexEnforcesKey, "cannot drop index used for enforcement of unique/primary key"},
    {Ora::CannotValidatePrimaryKey, "cannot validate (%s) - primary key violated"},
    {Ora::NoSuchConstraint, "Cannot drop constraint  - nonexistent constraint"},
    {Ora::TableReferenced, "unique/primary keys in table referenced by foreign keys"},
    {Ora::Unimplemented, "unimplemented feature (%s)"},
    {Ora::ConnectionLost, "end-of-file on communication channel"},
    {Ora::NotConnected, "not connected to ORACLE"},
    {Ora::UnsupportedDatatype, "unsupported network datatype or representation"},
    {Ora::CallTimedOut, "OCI call timed out"},
    {Ora::NoSuchObject, "object %s does not exist"},
    {Ora::ViewHasErrors, "view \"%s\" has errors"},
    {Ora::NoSuchTrigger, "trigger '%s' does not exist"},
    {Ora::ValueError, "PL/SQL: numeric or value error%s"},
    {Ora::CompilationError, "line %s, column %s:\n%s"},
    {Ora::NoCurrentValue, "sequence %s.CURRVAL is not yet defined in this session"},
    {Ora::SequenceExhausted, "sequence %s.NEXTVAL exceeds MAXVALUE and cannot be instantiated"},
    {Ora::UnknownAlias, "TNS:could not resolve the connect identifier specified"},
    {Ora::UnknownService, "TNS:listener does not currently know of service requested in connect descriptor"},
    {Ora::NoListener, "TNS:no listener"},
    {Ora::ValueTooLarge, "value too large for column %s (actual: %s, maximum: %s)"},
    {Ora::InvalidArgument, "argument %s is null, invalid, or out of range"},
    {Ora::InvalidLocator, "invalid LOB locator specified"},
    {Ora::NoSuchFile, "file or LOB operation %s failed"},
    {Ora::NotAnObjectOrRef, "not an object or REF"},
    {Ora::CursorNotAllowed, "CURSOR expression not allowed"},
    {Ora::LobNotLocked, "row containing the LOB value is not locked"},
    {Ora::NoDescriptor, "no descriptor for this position"},
    {Ora::NotExecuted, "statement handle not executed"},
    {Ora::CompiledWithErrors, "success with compilation error"},
    {Ora::TruncatedOrNull, "A Truncation or null fetch error occurred"},
    {Ora::CallbacksNotRegistered, "required callbacks not registered for one or more bind handles"},
    {Ora::AccountLocked, "the account is locked"},
    {Ora::PasswordExpired, "the password has expired"},
    {Ora::PasswordWillExpire, "the password will expire within %s days"},
    {Ora::SysNeedsSysdba, "connection as SYS should be as SYSDBA or SYSOPER"},
    {Ora::AlwaysIdentity, "cannot insert into a generated always identity column"},
    {Ora::VirtualColumn, "INSERT operation disallowed on virtual columns"},
};

// Looks the code up and fills its pattern from left to right. With InconsistentTypes and the
// arguments NUMBER and DATE the result is "inconsistent datatypes: expected NUMBER got DATE". The
// number of arguments is not checked against the number of gaps: a missing one leaves its gap
// empty and a surplus one is ignored, so an error can always be reported even if the caller passed
// too little.
std::string UsualText(Ora code, const std::vector<std::string>& arguments)
{
    // A linear search is enough, since it runs only while an exception is being built. The first
    // row with the code wins, so a second row for the same code would never be used.
    for (const auto& [known, pattern] : Texts) {
        if (known != code)
            continue;
        // The pattern is a view of constant data, so the gaps are filled in a copy.
        std::string text(pattern);
        std::size_t next = 0;
        // The position is an index and not an iterator, so it stays usable when the replacement
        // below makes the string grow and move.
        for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at)) {
            // The index moves on only when an argument is really taken, so once they run out the
            // remaining gaps all become empty text.
            const std::string argument = next < arguments.size() ? arguments[next++] : "";
            text.replace(at, 2, argument);
            // Searching goes on behind the inserted text, never inside it. An argument may hold a
            // quoted name or other text of the user's, and if that contained %s itself, a search
            // from the old position would find it there and put the next argument into the middle
            // of the name.
            at += argument.size();
        }
        return text;
    }
    // Reached when no row has the code, which can happen when the error was made from a number
    // that the table does not know. The message is then general, but the number in front of it is
    // still the right one.
    return "the server refused the call";
}

// The number is padded with zeros to five digits, the form in which Oracle prints it: 932 becomes
// "ORA-00932: " followed by the text.
std::string Message(int code, const std::string& text)
{
    return "ORA-" + ZeroPadded(code, 5) + ": " + text;
}

} // namespace

// The numeric value of the enumerator is itself the error number, so it serves both for the
// message and for Code, and changing an enumerator's value changes what a client sees. Offset is
// stored beside the message and is not written into the text.
EServerError::EServerError(Ora code, const std::vector<std::string>& arguments, std::size_t offset)
    : std::runtime_error(Message(static_cast<int>(code), UsualText(code, arguments))),
      Code(static_cast<int>(code)),
      Offset(offset)
{
}

// For an error known by its number, with a text that is ready to show. A given text is used as it
// is, without any filling of gaps. An empty one asks for the table's pattern with no arguments, so
// a pattern such as "unique constraint (%s) violated" comes out with nothing between its brackets.
EServerError::EServerError(int code, const std::string& text)
    : std::runtime_error(Message(code, text.empty() ? UsualText(static_cast<Ora>(code), {}) : text)), Code(code)
{
}

// Always throws, so a caller needs no code behind it for the unsupported case. The feature is
// worded to fit between the brackets of "unimplemented feature (%s)", as in "reading the date
// element DDD".
void Unimplemented(const std::string& feature, std::size_t offset)
{
    throw EServerError(Ora::Unimplemented, {feature}, offset);
}

} // namespace quillon::sandbox
