/*
 * Runs one SQL statement or PL/SQL block: prepares it, binds variables, executes it, copies output
 * back into the variables and fetches rows in batches of column buffers. Columns are described
 * when first needed, and buffers are made at the first fetch after an execution. A background
 * thread may then fetch ahead, passing sets of buffers to and from the reader through a TAhead,
 * whose mutex guards the queues. Calls to the client are made under the connection's lock, and the
 * thread must have stopped before the statement is executed again or released.
 */
#include "oracle/oci/statement.h"

#include "foundation/localized_text.h"

#include <QRegularExpression>
#include <QThreadPool>

#include <algorithm>

namespace quillon::oci {
namespace {

// A character takes at most four bytes in UTF-8, so a column of 10 characters gets room for 40
// bytes.
constexpr qsizetype MostBytesPerCharacter = 4;
constexpr qsizetype LongestBlockValue = 32'512;
constexpr qsizetype LongestReturnedValue = 4000;
/// The text of a physical ROWID, extended or restricted, has always this many characters; a universal one may be
/// as long as the key of an index-organized table.
constexpr qsizetype PhysicalRowIdLength = 18;
constexpr qsizetype LongestUniversalRowId = 4000;
constexpr qsizetype LongestInterval = 48;
constexpr int LongestTimestamp = 80;
constexpr qsizetype LongestXmlText = 32'767;
constexpr qsizetype BatchBytes = 4 * 1024 * 1024;
/// The sets of buffers that fetching ahead fills, besides the one being read: with two, the fetch goes on while the
/// reader is slow to wake up for the batch that has come.
constexpr int BatchesAhead = 2;
// The scale by which the server marks a FLOAT or a NUMBER declared without precision and scale.
constexpr int FloatingScale = -127;

// Picks the smallest type that holds every value of the column: NUMBER(9) fits 32 bits and
// NUMBER(18) fits 64. An unknown precision, a longer number or a scale other than zero needs a
// decimal, and so does a negative scale, as its values have more digits than the precision says.
TFieldType NumberFieldType(const TFieldDef& field)
{
    constexpr int IntegerDigits = 9;
    constexpr int LargeintDigits = 18;
    if (field.Precision == 0 || field.Scale != 0 || field.Precision > LargeintDigits)
        return TFieldType::ftFMTBcd;
    return field.Precision > IntegerDigits ? TFieldType::ftLargeint : TFieldType::ftInteger;
}

/// Gives the field its type and answers how it is fetched. An object or a REF comes with the owner and the name of
/// its type.
std::optional<TBuffer::TShape> Classify(TFieldDef& field, const QString& typeOwner = {}, const QString& typeName = {})
{
    using enum TFieldType;
    // Sets the field's type and builds the buffer's shape in one step. The national form has to be
    // in the shape, for the client to convert the text from the right character set.
    const auto as = [&](TFieldType fieldType, quint16 bufferType, qsizetype size = 0) {
        field.DataType = fieldType;
        return TBuffer::TShape{bufferType, size, field.National ? NationalForm : ImplicitForm};
    };
    switch (field.NativeType) {
    case type::Text:
        return as(field.National ? ftWideString : ftString, type::Text, field.Size * MostBytesPerCharacter);
    case type::Char:
        return as(field.National ? ftFixedWideChar : ftFixedChar, type::Text, field.Size * MostBytesPerCharacter);
    case type::Number:
        return as(NumberFieldType(field), type::VarNumber);
    case type::BinaryFloat:
    case type::BinaryDouble:
        return as(ftFloat, type::Double);
    case type::Date:
        return as(ftDateTime, type::DateStruct);
    case type::Timestamp:
    case type::TimestampTZ:
    case type::TimestampLTZ:
        return as(ftTimeStamp, field.NativeType);
    case type::IntervalYM:
    case type::IntervalDS:
        // The assignment within the argument gives field and buffer the same size.
        return as(ftOraInterval, type::Text, field.Size = LongestInterval);
    case type::RowId:
    case type::RowIdDescriptor:
        field.Size = std::max<int>(field.Size, PhysicalRowIdLength);
        return as(ftString, type::Text, PhysicalRowIdLength);
    case type::URowId:
        field.Size = std::max<int>(field.Size, PhysicalRowIdLength);
        // The field may state a smaller size than the buffer has, since the length of a universal
        // ROWID is not known beforehand.
        return as(ftString, type::Text, LongestUniversalRowId);
    case type::Raw:
        return as(ftVarBytes, type::Raw, field.Size);
    case type::Long:
        return as(ftMemo, type::Long);
    case type::LongRaw:
        return as(ftBlob, type::LongRaw);
    case type::Clob:
        return as(ftOraClob, type::Clob);
    case type::Blob:
    case type::BFile:
        return as(ftOraBlob, field.NativeType);
    case type::Object:
        // The server gives a document as its text.
        if (typeOwner == u"SYS" && typeName == u"XMLTYPE")
            return as(ftMemo, type::Text, LongestXmlText);
        [[fallthrough]];
    case type::Ref: {
        // The type's owner and name travel with the shape, as the type code alone does not tell
        // one object type from another.
        TBuffer::TShape shape = as(ftADT, field.NativeType);
        shape.TypeOwner = typeOwner;
        shape.TypeName = typeName;
        return shape;
    }
    case type::Cursor:
        return as(ftCursor, type::Cursor);
    default:
        // Every column is defined before a fetch; the server gives any other type as the text that it makes of it.
        return as(ftString, type::Text, LongestReturnedValue * MostBytesPerCharacter);
    }
}

// Chooses the form in which a variable's value is exchanged with the client. Types without a case
// of their own pass through by number, so their enumerators must equal the client's type codes.
quint16 BufferTypeOf(OracleType variableType)
{
    using enum OracleType;
    switch (variableType) {
    case Integer:
    case Float:
        return type::VarNumber;
    case BinaryFloat:
    case BinaryDouble:
        return type::Double;
    case String:
    case RowId:
    case IntervalYM:
    case IntervalDS:
        return type::Text;
    case Char:
        return type::Char;
    case Date:
        return type::DateStruct;
    case NClob:
        return type::Clob;
    default:
        return static_cast<quint16>(variableType);
    }
}

} // namespace

TStatement::TStatement(TConnectionPtr connection, const QString& sql)
    : m_connection(std::move(connection)), m_text(sql.toUtf8()), m_use(ScanVariables(sql))
{
    TConnection& c = *m_connection;
    const auto lock = c.Lock();
    // Prepared from the member, not from a temporary, since LocateError later counts offsets in
    // the same bytes. The handle comes from the client's statement cache and must go back through
    // StmtRelease.
    c.Check(c.Library.StmtPrepare(c.Service, &m_handle, c.Error, m_text, m_text.size(), nullptr, 0, NativeSyntax,
                                  mode::Default));
    c.Library.AttrGet(m_handle, handle::Statement, &m_type, nullptr, attribute::StatementType, c.Error);
    c.Statements.insert(this);
}

// A statement for a cursor variable: it has no text, and the server opens its handle when the
// block or query it is bound to runs. m_cursor owns the handle and m_handle only refers to it.
TStatement::TStatement(TConnectionPtr connection)
    : m_connection(std::move(connection)),
      m_cursor(TOwned::Handle(m_connection->Library, handle::Statement)),
      m_handle(m_cursor)
{
    const auto lock = m_connection->Lock();
    m_connection->Statements.insert(this);
}

// Wraps an implicit result. The handle stays the client's, which m_isResult records so that
// Release does not hand it back.
TStatement::TStatement(TConnectionPtr connection, void* resultHandle)
    : m_connection(std::move(connection)), m_handle(resultHandle), m_isResult(true)
{
    const auto lock = m_connection->Lock();
    m_connection->Statements.insert(this);
}

TStatement::~TStatement()
{
    // The thread uses this object and its handle, so it has to end before either goes.
    StopFetchAhead();
    Release();
}

void TStatement::Release()
{
    TConnection& c = *m_connection;
    const auto lock = c.LockEvenIfClosed();
    c.Statements.erase(this);
    // Only a handle that StmtPrepare gave returns to the cache. After a failure it is dropped from
    // there, so a later prepare of the same text starts afresh.
    if (m_handle && !m_cursor && !m_isResult)
        c.Library.StmtRelease(m_handle, c.Error, nullptr, 0, m_failed ? mode::CacheDelete : mode::Default);
    m_cursor = {};
    m_handle = nullptr;
}

// Converts the variable's value to the kind its buffer takes, settles the buffer's size and binds
// it. The result must be kept until the execution is over, since the client reads and writes the
// buffer then.
TStatement::TBound TStatement::Bind(TOracleVariable& variable, bool isOutput)
{
    const bool national = variable.National || variable.Type == OracleType::NClob;
    TBuffer::TShape shape{BufferTypeOf(variable.Type), variable.BufferSize, national ? NationalForm : ImplicitForm};
    const bool isBinary = IsBinary(shape.Type);
    TValue value = variable.Value;
    if (isBinary)
        value = TFieldDef{{}, TFieldType::ftVarBytes}.Convert(value);
    else if (shape.Type == type::Text || shape.Type == type::Char || shape.Type == type::Long)
        value = value.ToString();
    // An output without a declared size gets the most that is offered: 32512 bytes in a block,
    // 4000 in a plain statement.
    if (shape.Size == 0 && isOutput)
        shape.Size = IsBlock() ? LongestBlockValue : LongestReturnedValue;
    // An input longer than the declared size widens the buffer: with a BufferSize of 10 and a
    // value of 25 bytes the size is 25.
    if (const auto* text = value.GetIf<QString>(); text || isBinary)
        shape.Size = std::max(shape.Size, value.ToBytes().size());

    auto buffer = std::make_unique<TBuffer>(m_connection, shape, std::max(variable.TableSize, 1));
    // The variable gets a new statement, whose handle is passed to the server to be opened. The
    // caller fetches from it after the execution.
    if (variable.Type == OracleType::Cursor) {
        variable.Cursor = std::make_shared<TStatement>(m_connection);
        buffer->WriteHandle(variable.Cursor->m_handle);
    } else if (variable.TableSize == 0) {
        buffer->Write(0, value);
    }
    buffer->Bind(m_handle, variable.Name, variable.TableSize > 0);
    // A null variable tells Execute that there is nothing to copy back, though the buffer still
    // has to live on.
    return {isOutput && variable.Type != OracleType::Cursor ? &variable : nullptr, std::move(buffer), nullptr};
}

// Binds a variable that only receives. Its value is not sent, and the number of rows is known only
// after the execution.
TStatement::TBound TStatement::BindReturned(TOracleVariable& variable)
{
    const bool national = variable.National || variable.Type == OracleType::NClob;
    TBuffer::TShape shape{BufferTypeOf(variable.Type), variable.BufferSize, national ? NationalForm : ImplicitForm};
    auto returned = std::make_unique<TReturnedValues>(m_connection, shape);
    returned->Bind(m_handle, variable.Name);
    return {&variable, nullptr, std::move(returned)};
}

std::vector<TStatement::TBound> TStatement::BindAll(TOracleVariables& variables)
{
    std::vector<TBound> bound;
    // A placeholder without a variable stays unbound, and the server then refuses the execution.
    for (const QString& name : m_use.Names) {
        TOracleVariable* variable = variables.Find(name);
        if (!variable)
            continue;
        // Inside a block RETURNING fills ordinary variables of the block, so only a plain
        // statement counts here.
        const bool returned = !IsBlock() && m_use.Returned.contains(name);
        // The client takes what RETURNING gives only through callbacks.
        if (returned && variable->Type != OracleType::Cursor)
            bound.push_back(BindReturned(*variable));
        else
            bound.push_back(Bind(*variable, IsBlock() || returned));
    }
    return bound;
}

std::optional<EOracleError> TStatement::Execute(TOracleVariables& variables, quint32 mode)
{
    // Waits for the thread before taking the connection's lock: the thread needs that lock to
    // finish its fetch, and the two would otherwise block each other.
    StopFetchAhead();
    m_ahead.reset();
    TConnection& c = *m_connection;
    const auto lock = c.Lock();
    // The client frees the handles of the results of the last execution.
    m_implicitResults.clear();
    // Results that were handed out may still be in use elsewhere. They lose their handles here and
    // count as exhausted, so a fetch from them gives no rows instead of touching freed memory.
    for (const std::weak_ptr<TStatement>& given : std::exchange(m_givenResults, {})) {
        if (const auto result = given.lock()) {
            result->m_handle = nullptr;
            result->m_exhausted = true;
        }
    }
    // The assignment frees the old buffers only after the new ones have been bound.
    m_bound = BindAll(variables);
    m_columns.reset();
    // Zero makes the next Fetch describe and define the columns anew.
    m_batchSize = 0;
    m_exhausted = !IsQuery() || mode == mode::DescribeOnly;

    std::optional<EOracleError> warning;
    try {
        // A query is executed with no iterations, which opens its cursor without fetching, as no
        // column is defined yet. Anything else runs once.
        const Status status = c.Call([&] {
            return c.Library.StmtExecute(c.Service, m_handle, c.Error, IsQuery() ? 0 : 1, 0, nullptr, nullptr, mode);
        });
        // A SELECT INTO that finds nothing is reported as the end of data.
        if (status == NoData && !IsQuery())
            throw c.LastError();
        if (status == SuccessWithInfo)
            warning = c.LastError();
    } catch (EOracleError& error) {
        // The handle may still be valid, but m_failed keeps it out of the cache on release.
        m_exhausted = true;
        m_failed = true;
        LocateError(error);
        throw;
    }

    if (IsBlock())
        ReadImplicitResults();
    for (const auto& [variable, buffer, returned] : m_bound) {
        if (!variable)
            continue;
        variable->Table.clear();
        // An update of three rows gives a Table of three values, and Value is the first. If no row
        // was changed, Table is empty and Value null.
        if (returned) {
            for (quint32 i = 0; i < returned->Count(); ++i)
                variable->Table += returned->Read(i);
            variable->Value = variable->Table.isEmpty() ? TValue() : variable->Table.front().Loaded();
            continue;
        }
        for (quint32 i = 0; i < buffer->Used; ++i)
            variable->Table += buffer->Read(i);
        // The content of a temporary LOB is gone once its variable is bound again.
        if (variable->TableSize == 0 && variable->Type != OracleType::BFile)
            variable->Value = buffer->Read(0).Loaded();
    }
    return warning;
}

void TStatement::ReadImplicitResults()
{
    TConnection& c = *m_connection;
    // A client or a server before 12.1 has none.
    quint32 count = 0;
    // Asked without Check, so that a client which does not know the attribute means no results,
    // not an error.
    if (c.Library.AttrGet(m_handle, handle::Statement, &count, nullptr, attribute::ImplicitResultCount, c.Error)
            != Success
        || count == 0)
        return;
    for (;;) {
        void* result = nullptr;
        quint32 type = 0;
        if (c.Check(c.Library.StmtGetNextResult(m_handle, c.Error, &result, &type, mode::Default)) == NoData)
            return;
        auto statement = std::make_shared<TStatement>(m_connection, result);
        // The strong reference lasts until the caller takes the results; the weak one lets the
        // next Execute find them if they still exist.
        m_implicitResults.push_back(statement);
        m_givenResults.push_back(statement);
    }
}

// Hands the results over once; a second call gives an empty list. Each result holds this statement
// as its parent, because its handle lives only as long as the parent's. This statement must
// therefore itself be owned by a shared pointer.
std::vector<std::shared_ptr<TStatement>> TStatement::TakeImplicitResults()
{
    for (const auto& result : m_implicitResults)
        result->m_parent = shared_from_this();
    return std::exchange(m_implicitResults, {});
}

void TStatement::LocateError(EOracleError& error)
{
    if (IsBlock() && LocateInBlock(error))
        return;
    TConnection& c = *m_connection;
    quint16 offset = 0;
    c.Library.AttrGet(m_handle, handle::Statement, &offset, nullptr, attribute::ParseErrorOffset, c.Error);
    constexpr int FirstSyntaxError = 900;
    constexpr int LastSyntaxError = 999;
    // An offset of zero may mean the very first character or no position at all. It is believed
    // only for syntax errors, ORA-00900 to ORA-00999.
    if (offset == 0 && (error.ErrorCode < FirstSyntaxError || error.ErrorCode > LastSyntaxError))
        return;
    const QString before = QString::fromUtf8(m_text.left(offset));
    error.ErrorLine = static_cast<int>(before.count(u'\n')) + 1;
    error.ErrorPosition = static_cast<int>(before.size() - before.lastIndexOf(u'\n'));
}

bool TStatement::LocateInBlock(EOracleError& error)
{
    // An error that the block raised names the block's line last in its stack ("ORA-06512: at line 3"; a stored unit
    // is named with its line); dynamic SQL that the block ran may have named lines of its own text before that. A
    // block that does not compile names the place of its first error first ("ORA-06550: line 2, column 7:"). The
    // parse offset is of 16 bits, and so says nothing past 64 KiB.
    static const QRegularExpression raisedAt(QStringLiteral("^ORA-06512: at line (\\d+)$"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression compiledAt(QStringLiteral("^ORA-06550: line (\\d+), column (\\d+):"),
                                               QRegularExpression::MultilineOption);
    const QString message = error.Message();
    QRegularExpressionMatch last;
    for (const QRegularExpressionMatch& match : raisedAt.globalMatch(message))
        last = match;
    // This is tried before the compile error, so a block that ran reports its own line even if
    // dynamic SQL inside it failed to compile. The message names no column, hence position 1.
    if (last.hasMatch()) {
        error.ErrorLine = last.captured(1).toInt();
        error.ErrorPosition = 1;
        return true;
    }
    if (const QRegularExpressionMatch first = compiledAt.match(message); first.hasMatch()) {
        error.ErrorLine = first.captured(1).toInt();
        error.ErrorPosition = first.captured(2).toInt();
        return true;
    }
    return false;
}

qint64 TStatement::RowCount()
{
    TConnection& c = *m_connection;
    const auto lock = c.Lock();
    // A client before 12.1 knows only the count of 32 bits.
    quint64 count = 0;
    // A failure here is no error; the narrower count below answers instead.
    if (c.Library.AttrGet(m_handle, handle::Statement, &count, nullptr, attribute::LongRowCount, c.Error) == Success)
        return static_cast<qint64>(count);
    return c.Attribute<quint32>(m_handle, handle::Statement, attribute::RowCount);
}

// Describes on first use and keeps the answer until the next Execute. The reference is valid only
// until then.
const QList<TFieldDef>& TStatement::Columns()
{
    if (!m_columns)
        Describe();
    return *m_columns;
}

void TStatement::Describe()
{
    TConnection& c = *m_connection;
    const auto lock = c.Lock();
    const quint32 count = IsQuery() ? c.Attribute<quint32>(m_handle, handle::Statement, attribute::ParameterCount) : 0;
    QList<TFieldDef> columns;
    // m_shapes runs parallel to the columns, one entry for each, and starts empty again in case an
    // earlier attempt failed halfway.
    m_shapes.clear();
    for (quint32 position = 1; position <= count; ++position) {
        void* found = nullptr;
        c.Check(c.Library.ParamGet(m_handle, handle::Statement, c.Error, &found, position));
        // Adopted at once, so that the descriptor is freed at the end of each pass and also when a
        // later call throws.
        const TOwned parameter = TOwned::AdoptDescriptor(c.Library, found, descriptor::Parameter);
        // The second argument serves only to name the type to read.
        const auto read = [&]<class T>(quint32 name, T) {
            return c.Attribute<T>(parameter, descriptor::Parameter, name);
        };

        const auto readText = [&](quint32 attribute) {
            const char* text = nullptr;
            quint32 size = 0;
            c.Check(c.Library.AttrGet(parameter, descriptor::Parameter, &text, &size, attribute, c.Error));
            return QString::fromUtf8(text, size);
        };
        TFieldDef field{readText(attribute::Name)};
        field.NativeType = read(attribute::DataType, quint16());
        const bool isObject = field.NativeType == type::Object || field.NativeType == type::Ref;
        const QString typeOwner = isObject ? readText(attribute::SchemaName) : QString();
        const QString typeName = isObject ? readText(attribute::TypeName) : QString();
        const int characters = read(attribute::CharSize, quint16());
        // A column of 10 characters may report 40 bytes; the size in characters is preferred.
        // Types without one report zero and give their size in bytes.
        field.Size = characters > 0 ? characters : read(attribute::DataSize, quint16());
        // The precision of a FLOAT counts binary digits, so it is not taken over as a number of
        // decimal ones.
        if (const int scale = read(attribute::Scale, qint8()); scale != FloatingScale) {
            field.Precision = read(attribute::Precision, qint16());
            field.Scale = scale;
        }
        field.Required = !read(attribute::IsNull, quint8());
        field.National = read(attribute::CharsetForm, quint8()) == NationalForm;
        m_shapes.push_back(Classify(field, typeOwner, typeName));
        // The column is classified a second time as text, which replaces both its field type and
        // its shape. The client then converts the timestamps during the fetch, into 80 * 4 = 320
        // bytes each.
        if (TimestampsAsText && field.DataType == TFieldType::ftTimeStamp) {
            field.NativeType = type::Text;
            field.Size = LongestTimestamp;
            m_shapes.back() = Classify(field);
        }
        columns += field;
    }
    // Stored last, so that a description that threw is made again in full.
    m_columns = columns;
}

void TStatement::DefineColumns(quint32 wanted)
{
    Columns();
    qsizetype rowSize = 0;
    for (const auto& shape : m_shapes)
        rowSize += shape ? TBuffer::ElementSize(*shape) : 0;
    if (rowSize == 0)
        throw EError(Tr("The query has no column of a type that can be shown."));

    // As many rows as fit 4 MiB, but at least one and no more than wanted. With rows of 8000 bytes
    // and 1000 wanted, 4194304 / 8000 gives batches of 524.
    const auto batchSize = static_cast<quint32>(std::clamp<qsizetype>(BatchBytes / rowSize, 1, std::max(wanted, 1u)));
    std::vector<std::unique_ptr<TBuffer>> buffers;
    for (const auto& shape : m_shapes) {
        // A column that cannot be fetched keeps a null entry, so indexes still match the columns.
        // After the push the size is the column's position, which the client counts from 1.
        buffers.push_back(shape ? std::make_unique<TBuffer>(m_connection, *shape, batchSize) : nullptr);
        if (shape)
            buffers.back()->Define(m_handle, buffers.size());
    }
    // Members change only once all columns are defined. If one fails, m_batchSize stays zero and
    // the next Fetch tries again.
    m_buffers = std::move(buffers);
    m_batchSize = batchSize;
}

// Gives the next batch and its number of rows. Batches fetched ahead come first, as they precede
// what the cursor would give now; without any, the fetch happens here.
quint32 TStatement::Fetch(quint32 wanted)
{
    if (const std::optional<quint32> rows = TakeAhead())
        return *rows;
    if (m_exhausted)
        return 0;
    const auto lock = m_connection->Lock();
    if (m_batchSize == 0)
        DefineColumns(wanted);
    // After fetching ahead, the client's defines are those of the set that came last.
    return FetchInto(m_buffers, m_ahead != nullptr, m_exhausted);
}

// Fetches one batch into the given set, with the connection's lock held by the caller. It runs on
// the reader's thread or the background one, so the end of data goes to a reference: the reader
// must not see it while earlier batches are still waiting.
quint32 TStatement::FetchInto(TBuffers& buffers, bool define, bool& exhausted)
{
    TConnection& c = *m_connection;
    for (quint32 column = 0; column < buffers.size(); ++column) {
        if (!buffers[column])
            continue;
        buffers[column]->PrepareForFetch();
        if (define)
            buffers[column]->Define(m_handle, column + 1);
    }
    // After an error the cursor is no longer to be trusted.
    exhausted = true;
    // Neither does the cache keep it, until the client has read the rows.
    const bool failedBefore = std::exchange(m_failed, true);
    const bool ended = c.Call([&] {
        return c.Library.StmtFetch(m_handle, c.Error, m_batchSize, FetchNext, 0, mode::Default);
    }) == NoData;
    // The end of data can come along with rows, so they are counted apart from the status. Of 250
    // rows in batches of 100, the third fetch gives 50 together with NoData.
    const auto rows = c.Attribute<quint32>(m_handle, handle::Statement, attribute::RowsFetched);
    for (const auto& buffer : buffers) {
        if (buffer)
            buffer->TakeFetched(rows);
    }
    // The status may be a mere warning, or even the end of the data: only the return codes tell of a value cut short.
    for (quint32 column = 0; column < buffers.size(); ++column) {
        for (quint32 row = 0; buffers[column] && row < rows; ++row) {
            if (buffers[column]->IsTruncated(row))
                throw EOracleError(TruncatedCode, Tr("ORA-01406: fetched column value was truncated (column %s)",
                                                     m_columns->at(column).FieldName));
        }
    }
    // Put back, not cleared, since an earlier failure still keeps the handle out of the cache.
    m_failed = failedBefore;
    exhausted = ended;
    return rows;
}

void TStatement::StartFetchAhead()
{
    // A LOB is read through the same connection, under its lock, so its reader would wait for the
    // thread's fetches. A LONG column rules out fetching ahead as well.
    const auto readThroughClient = [](const std::optional<TBuffer::TShape>& shape) {
        return shape
               && (shape->Type == type::Clob || shape->Type == type::Blob || shape->Type == type::BFile
                   || shape->Type == type::Long || shape->Type == type::LongRaw);
    };
    // The batch size and shapes must be known, so a first ordinary Fetch has to come before this
    // has any effect.
    if (m_exhausted || m_batchSize == 0 || std::ranges::any_of(m_shapes, readThroughClient))
        return;
    if (!m_ahead) {
        m_ahead = std::make_shared<TAhead>();
        for (int set = 0; set < BatchesAhead; ++set) {
            TBuffers& buffers = m_ahead->Free.emplace_back();
            for (const auto& shape : m_shapes)
                buffers.push_back(shape ? std::make_unique<TBuffer>(m_connection, *shape, m_batchSize) : nullptr);
        }
    }
    {
        const std::lock_guard lock(m_ahead->Mutex);
        // A thread that was asked to stop and has not yet seen it fetches on.
        m_ahead->Stopping = false;
        // The thread has already met the end or an error, and the cursor has nothing more to give.
        const bool ended = !m_ahead->Fetched.empty() && m_ahead->Fetched.back().Exhausted;
        if (m_ahead->Running || ended)
            return;
        // Set before the thread starts, so that StopFetchAhead and TakeAhead wait for it even if
        // it has not begun to run.
        m_ahead->Running = true;
    }
    if (!m_aheadThread) {
        // One thread at most, so a new run cannot begin before the previous one has returned, and
        // batches keep their order.
        m_aheadThread = std::make_unique<QThreadPool>();
        m_aheadThread->setMaxThreadCount(1);
    }
    // The task holds its own share of the TAhead, whose mutex it still releases after it has
    // reported its end.
    m_aheadThread->start([this, ahead = m_ahead] { FetchAhead(*ahead); });
}

void TStatement::FetchAhead(TAhead& ahead)
{
    for (;;) {
        TAhead::TBatch batch;
        {
            std::unique_lock lock(ahead.Mutex);
            // With no set free the thread sleeps here, which limits how far it gets ahead of the
            // reader.
            ahead.Changed.wait(lock, [&] { return ahead.Stopping || !ahead.Free.empty(); });
            if (ahead.Stopping) {
                ahead.Running = false;
                ahead.Changed.notify_all();
                return;
            }
            batch.Buffers = std::move(ahead.Free.back());
            ahead.Free.pop_back();
        }
        try {
            // The queue's mutex is not held during the fetch, so the reader can take finished
            // batches meanwhile.
            const auto lock = m_connection->Lock();
            batch.Rows = FetchInto(batch.Buffers, true, batch.Exhausted);
        } catch (...) {
            // An exception must not leave the thread; it travels in the batch and is thrown to the
            // reader by TakeAhead.
            batch.Error = std::current_exception();
        }
        // The last batch, or one that failed, which leaves the cursor exhausted.
        const bool last = batch.Exhausted;
        const std::lock_guard lock(ahead.Mutex);
        ahead.Fetched.push_back(std::move(batch));
        ahead.Running = !last;
        ahead.Changed.notify_all();
        if (last)
            return;
    }
}

// Returns once the thread is no longer fetching, at the latest after the fetch under way. Batches
// already fetched stay in the queue, and Fetch still gives them before it goes on by itself. The
// caller must not hold the connection's lock.
void TStatement::StopFetchAhead()
{
    if (!m_ahead)
        return;
    std::unique_lock lock(m_ahead->Mutex);
    m_ahead->Stopping = true;
    m_ahead->Changed.notify_all();
    m_ahead->Changed.wait(lock, [this] { return !m_ahead->Running; });
}

bool TStatement::FetchAheadFailed() const
{
    if (!m_ahead)
        return false;
    const std::lock_guard lock(m_ahead->Mutex);
    // Looks only at the next batch: a failure further back does not count until the rows before it
    // have been read.
    return !m_ahead->Fetched.empty() && m_ahead->Fetched.front().Error;
}

std::optional<quint32> TStatement::TakeAhead()
{
    if (!m_ahead)
        return std::nullopt;
    std::unique_lock lock(m_ahead->Mutex);
    // Waits for a batch or for the end of the thread. An empty queue after that means the caller
    // has to fetch for itself.
    m_ahead->Changed.wait(lock, [this] { return !m_ahead->Fetched.empty() || !m_ahead->Running; });
    if (m_ahead->Fetched.empty())
        return std::nullopt;
    TAhead::TBatch batch = std::move(m_ahead->Fetched.front());
    m_ahead->Fetched.pop_front();
    // Taken over with the batch, so the reader learns of the end only together with the last rows.
    m_exhausted = batch.Exhausted;
    // The rows are in the buffers that the thread fetched into, and those just read are free for it again.
    if (!batch.Error)
        std::swap(m_buffers, batch.Buffers);
    m_ahead->Free.push_back(std::move(batch.Buffers));
    m_ahead->Changed.notify_all();
    // Thrown only after the set is back in the queue and m_exhausted is updated, so the statement
    // stays consistent for the caller.
    if (batch.Error)
        std::rethrow_exception(batch.Error);
    return batch.Rows;
}

// Gives null for a column that has no buffer shape.
TValueDecoder TStatement::FormDecoder(int column)
{
    Columns();
    const auto& shape = m_shapes.at(column);
    return shape ? TBuffer::FormDecoder(shape->Type) : nullptr;
}

QString TStatement::Text(quint32 row, int column)
{
    // These two need a conversion by the client and so take the way through Value, which locks the
    // connection. Other text is read straight from the buffer, and a null gives an empty string.
    if (m_columns->at(column).DataType == TFieldType::ftTimeStamp || m_columns->at(column).NativeType == type::Ref)
        return Value(row, column).ToString();
    return IsNull(row, column) ? QString() : m_buffers[column]->ReadText(row);
}

TValue TStatement::Value(quint32 row, int column)
{
    // The row must be below the count that the last Fetch returned, as the buffer holds only that
    // batch.
    TBuffer* buffer = m_buffers[column].get();
    if (!buffer)
        return {};
    // Only a timestamp and a REF are converted by the client, with the connection's error handle.
    const auto lock = buffer->ReadsThroughClient() ? m_connection->LockEvenIfClosed() : TConnection::TLock();
    return buffer->Read(row);
}

} // namespace quillon::oci
