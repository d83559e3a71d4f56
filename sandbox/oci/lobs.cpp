#include "sandbox/oci/handles.h"

using namespace quillon::sandbox;

namespace {

constexpr ub1 TemporaryBlob = 1;
constexpr ub4 ChunkSize = 8132;

/// A call on a locator that points at something.
template <typename TBody>
int OnLob(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, TBody body)
{
    if (!service || !lob)
        return InvalidHandle;
    return Guarded(error, [&] {
        int status = Success;
        service->Session().RoundTrip([&] {
            if (lob->Kind == DataType::Unknown)
                throw EServerError(Ora::InvalidLocator);
            if constexpr (std::is_void_v<decltype(body())>)
                body();
            else
                status = body();
        });
        return status;
    });
}

/// The sandbox has no files of its own, and does not read those of the machine.
void RequireContent(const TLobDescriptor& lob, const char* operation)
{
    if (lob.Kind == DataType::Bfile)
        throw EServerError(Ora::NoSuchFile, {operation});
}

std::size_t LengthOf(const TLobDescriptor& lob, std::string_view content)
{
    return lob.Kind == DataType::Clob ? CharacterCount(content) : content.size();
}

/// Changes the content, and the row that the locator came from.
void Change(TSession& session, TLobDescriptor& lob, const std::function<void()>& change)
{
    RequireContent(lob, "WRITE");
    if (lob.Temporary)
        return change();
    const TTablePointer table = lob.Place ? session.Database.Catalog.FindTable(lob.Place->Table) : nullptr;
    if (!table)
        throw EServerError(Ora::InvalidLocator);
    session.Database.Catalog.PrepareStorage(*table);
    std::optional<TRow> row = session.Transaction.Read(*table, lob.Place->Row);
    if (!row || !session.Transaction.HasLocked(*table, lob.Place->Row))
        throw EServerError(Ora::LobNotLocked);
    change();
    (*row)[table->ColumnIndex(lob.Place->Column)] = TValue::OfLob(lob.Kind, lob.Content);
    session.Transaction.Amend(table, lob.Place->Row, std::move(*row));
}

/// Gives the byte after what was written.
std::size_t Overwrite(TLobDescriptor& lob, std::size_t start, std::string_view data)
{
    const std::string_view tail = std::string_view(lob.Content).substr(start);
    lob.Content.replace(start, lob.Kind == DataType::Clob ? ByteOffset(tail, CharacterCount(data)) : data.size(), data);
    if (lob.KnownPosition.second > start)
        lob.KnownPosition = {};
    return start + data.size();
}

ub8 Amount(const TLobDescriptor& lob, const ub8* bytes, const ub8* characters, bool& inCharacters)
{
    inCharacters = lob.Kind == DataType::Clob && characters && *characters > 0;
    return inCharacters ? *characters : bytes ? *bytes : 0;
}

} // namespace

void TLobDescriptor::Reset(DataType kind, std::string content, std::optional<TLobPlace> place)
{
    *this = TLobDescriptor(Type);
    Kind = kind;
    Content = std::move(content);
    Place = std::move(place);
}

std::size_t TLobDescriptor::ByteAt(std::size_t position)
{
    if (Kind != DataType::Clob)
        return std::min(position, Content.size());
    if (position < KnownPosition.first)
        KnownPosition = {};
    const std::size_t byte =
        KnownPosition.second
        + ByteOffset(std::string_view(Content).substr(KnownPosition.second), position - KnownPosition.first);
    if (byte < Content.size())
        KnownPosition = {position, byte};
    return byte;
}

extern "C" {

int OCILobGetLength2(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, ub8* length)
{
    return OnLob(service, error, lob, [&] {
        RequireContent(*lob, "GETLENGTH");
        *length = LengthOf(*lob, lob->Content);
    });
}

int OCILobGetChunkSize(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, ub4* size)
{
    return OnLob(service, error, lob, [&] { *size = ChunkSize; });
}

/// An amount of 0 reads to the end. What does not fit the buffer is given by further calls, after NeedData.
int OCILobRead2(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, ub8* bytes, ub8* characters,
                ub8 offset, char* buffer, ub8 size, ub1 piece, void*, void*, ub2, ub1)
{
    return OnLob(service, error, lob, [&]() -> int {
        RequireContent(*lob, "FILEOPEN");
        const std::string& content = lob->Content;
        if (piece != NextPiece || !lob->Stream) {
            bool inCharacters = false;
            const ub8 amount = std::min<ub8>(Amount(*lob, bytes, characters, inCharacters), content.size());
            const std::size_t start = lob->ByteAt(std::max<ub8>(offset, 1) - 1);
            lob->Stream = {start, amount == 0    ? content.size()
                                  : inCharacters ? lob->ByteAt(offset - 1 + amount)
                                                 : std::min(start + amount, content.size())};
        }
        const auto [start, end] = *lob->Stream;
        std::size_t stop = std::min<std::size_t>(end, start + size);
        while (lob->Kind == DataType::Clob && stop > start && stop < content.size() && (content[stop] & 0xC0) == 0x80)
            --stop;
        Put(bytes, content.copy(buffer, stop - start, start));
        Put(characters, lob->Kind == DataType::Clob ? CharacterCount({buffer, stop - start}) : 0);
        const bool more = start + size < end && piece != OnePiece;
        lob->Stream = more ? std::optional(std::pair(stop, end)) : std::nullopt;
        // Drivers read on until they get no bytes, and take that for a success.
        return more ? NeedData : Success;
    });
}

int OCILobWrite2(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, ub8* bytes, ub8* characters,
                 ub8 offset, const char* buffer, ub8 size, ub1 piece, void*, void*, ub2, ub1)
{
    return OnLob(service, error, lob, [&]() -> int {
        std::string_view data(buffer, size);
        bool inCharacters = false;
        if (const ub8 amount = Amount(*lob, bytes, characters, inCharacters); piece == OnePiece && amount > 0)
            data = data.substr(0, inCharacters ? ByteOffset(data, amount) : amount);
        if (offset == 0 && piece <= FirstPiece)
            throw EServerError(Ora::InvalidArgument, {"offset"});
        Change(service->Session(), *lob, [&] {
            const bool continues = piece > FirstPiece && lob->Stream;
            std::size_t start = continues ? lob->Stream->first : lob->ByteAt(offset - 1);
            if (!continues && start == lob->Content.size())
                start = lob->Content
                            .append(offset - 1 - LengthOf(*lob, lob->Content), lob->Kind == DataType::Clob ? ' ' : '\0')
                            .size();
            lob->Stream = {Overwrite(*lob, start, data), 0};
        });
        Put(bytes, data.size());
        Put(characters, lob->Kind == DataType::Clob ? CharacterCount(data) : 0);
        if (piece == FirstPiece || piece == NextPiece)
            return NeedData;
        lob->Stream.reset();
        return Success;
    });
}

int OCILobWriteAppend2(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, ub8* bytes, ub8* characters,
                       const char* buffer, ub8 size, ub1 piece, void*, void*, ub2 charset, ub1 form)
{
    return OCILobWrite2(service, error, lob, bytes, characters, LengthOf(*lob, lob->Content) + 1, buffer, size, piece,
                        nullptr, nullptr, charset, form);
}

int OCILobTrim2(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, ub8 length)
{
    return OnLob(service, error, lob, [&] {
        Change(service->Session(), *lob, [&] { lob->Content.resize(lob->ByteAt(length)); });
        lob->KnownPosition = {};
    });
}

int OCILobCreateTemporary(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, ub2, ub1 form, ub1 type,
                          int, ub2)
{
    lob->Reset(type == TemporaryBlob ? DataType::Blob : DataType::Clob, {});
    lob->National = form == NationalForm;
    return OnLob(service, error, lob, [&] { lob->Temporary = true; });
}

int OCILobFreeTemporary(TServiceHandle*, TErrorHandle* error, TLobDescriptor* lob)
{
    if (!lob->Temporary)
        return Report(error, EServerError(Ora::InvalidLocator));
    lob->Reset(DataType::Unknown, {});
    return Success;
}

int OCILobIsTemporary(void*, TErrorHandle*, const TLobDescriptor* lob, int* temporary)
{
    *temporary = lob->Temporary;
    return Success;
}

int OCILobLocatorIsInit(void*, TErrorHandle*, const TLobDescriptor* lob, int* initialized)
{
    *initialized = lob->Kind != DataType::Unknown;
    return Success;
}

int OCILobLocatorAssign(TServiceHandle*, TErrorHandle*, const TLobDescriptor* source, TLobDescriptor** target)
{
    if (!*target)
        *target = new TLobDescriptor(source->Type);
    **target = *source;
    return Success;
}

int OCILobCharSetForm(void*, TErrorHandle*, const TLobDescriptor* lob, ub1* form)
{
    *form = lob->Kind != DataType::Clob ? 0 : lob->National ? NationalForm : ImplicitForm;
    return Success;
}

int OCILobOpen(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, ub1)
{
    return OnLob(service, error, lob, [&] {
        RequireContent(*lob, "FILEOPEN");
        lob->Open = true;
    });
}

int OCILobClose(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob)
{
    return OnLob(service, error, lob, [&] { lob->Open = false; });
}

int OCILobIsOpen(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, int* open)
{
    return OnLob(service, error, lob, [&] { *open = lob->Open; });
}

int OCILobFileExists(TServiceHandle* service, TErrorHandle* error, TLobDescriptor* lob, int* exists)
{
    return OnLob(service, error, lob, [&] { *exists = false; });
}

int OCILobFileSetName(void*, TErrorHandle*, TLobDescriptor** lob, const char* directory, ub2 directoryLength,
                      const char* file, ub2 fileLength)
{
    (*lob)->Reset(DataType::Bfile, TextOf(directory, directoryLength) + "/" + TextOf(file, fileLength));
    return Success;
}

int OCILobFileGetName(void*, TErrorHandle*, const TLobDescriptor* lob, char* directory, ub2* directoryLength,
                      char* file, ub2* fileLength)
{
    const std::string_view name = lob->Content;
    const std::size_t slash = name.find('/');
    *directoryLength = static_cast<ub2>(name.substr(0, slash).copy(directory, *directoryLength));
    *fileLength = static_cast<ub2>(name.substr(slash + 1).copy(file, *fileLength));
    return Success;
}
}
