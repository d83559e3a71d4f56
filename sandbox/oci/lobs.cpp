#include "sandbox/oci/handles.h"

using namespace quillon::sandbox;

namespace {

constexpr ub1 TemporaryBlob = 1;
constexpr ub4 ChunkSize = 8132;
/// What a half of a pair becomes in UTF-8, which cannot hold it.
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

std::size_t BytesOfCharacter(char lead)
{
    const auto byte = static_cast<unsigned char>(lead);
    return byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

/// The UTF-16 units of a character, by its first byte.
std::size_t UnitsOfCharacter(char lead)
{
    return static_cast<unsigned char>(lead) >= 0xF0 ? 2 : 1;
}

std::size_t Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size(); at += BytesOfCharacter(text[at]))
        units += UnitsOfCharacter(text[at]);
    return units;
}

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
    return lob.Kind == DataType::Clob ? Utf16Length(content) : content.size();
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
    std::size_t replaced = data.size();
    if (lob.Kind == DataType::Clob) {
        replaced = 0;
        for (std::size_t units = Utf16Length(data); units > 0 && replaced < tail.size();
             replaced += BytesOfCharacter(tail[replaced]))
            units -= std::min(units, UnitsOfCharacter(tail[replaced]));
    }
    lob.Content.replace(start, replaced, data);
    if (lob.KnownPosition.second > start)
        lob.KnownPosition = {};
    return start + data.size();
}

ub8 Amount(const TLobDescriptor& lob, const ub8* bytes, const ub8* characters, bool& inCharacters)
{
    inCharacters = lob.Kind == DataType::Clob && characters && *characters > 0;
    return inCharacters ? *characters : bytes ? *bytes : 0;
}

/// What a read of so many characters (or bytes; 0 for all) from a position, counted from 1, gives. A range that starts
/// or ends within a pair gives that half of it as U+FFFD.
std::string Range(TLobDescriptor& lob, ub8 offset, ub8 amount, bool inCharacters)
{
    const std::string& content = lob.Content;
    const TLobDescriptor::TPlace from = lob.PlaceOf(std::max<ub8>(offset, 1) - 1);
    if (lob.Kind != DataType::Clob || !inCharacters) {
        const std::size_t end =
            amount == 0 ? content.size() : std::min<std::size_t>(from.Byte + amount, content.size());
        return content.substr(from.Byte, end - from.Byte);
    }
    const TLobDescriptor::TPlace to = lob.PlaceOf(std::max<ub8>(offset, 1) - 1 + amount);
    const std::size_t first = from.WithinPair ? from.Byte + BytesOfCharacter(content[from.Byte]) : from.Byte;
    std::string range = from.WithinPair ? std::string(Replacement) : std::string();
    if (to.Byte > first)
        range += content.substr(first, to.Byte - first);
    if (to.WithinPair && (to.Byte > from.Byte || !from.WithinPair))
        range += Replacement;
    return range;
}

} // namespace

void quillon::sandbox::MakeTemporary(TLobDescriptor& lob, const std::shared_ptr<TSession>& session)
{
    lob.Temporary = true;
    lob.Owner = session;
    ++session->TemporaryLobs;
}

void TLobDescriptor::Reset(DataType kind, std::string content, std::optional<TLobPlace> place)
{
    *this = TLobDescriptor(Type);
    Kind = kind;
    Content = std::move(content);
    Place = std::move(place);
}

TLobDescriptor::TPlace TLobDescriptor::PlaceOf(std::size_t position)
{
    if (Kind != DataType::Clob)
        return {std::min(position, Content.size()), false};
    if (position < KnownPosition.first || KnownPosition.second > Content.size())
        KnownPosition = {};
    auto [units, byte] = KnownPosition;
    for (std::size_t width = 0; byte < Content.size() && units + (width = UnitsOfCharacter(Content[byte])) <= position;
         units += width)
        byte += BytesOfCharacter(Content[byte]);
    KnownPosition = {units, byte};
    return {byte, byte < Content.size() && units < position};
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
        if (piece != NextPiece || !lob->Stream) {
            bool inCharacters = false;
            const ub8 amount = std::min<ub8>(Amount(*lob, bytes, characters, inCharacters), lob->Content.size());
            lob->Reading = Range(*lob, offset, amount, inCharacters);
            lob->Stream = {0, lob->Reading.size()};
        }
        const std::string& content = lob->Reading;
        const auto [start, end] = *lob->Stream;
        // A piece ends with a whole character.
        std::size_t stop = std::min<std::size_t>(end, start + size);
        while (lob->Kind == DataType::Clob && stop > start && stop < content.size() && (content[stop] & 0xC0) == 0x80)
            --stop;
        Put(bytes, content.copy(buffer, stop - start, start));
        Put(characters, lob->Kind == DataType::Clob ? Utf16Length({buffer, stop - start}) : 0);
        const bool more = start + size < end && piece != OnePiece;
        lob->Stream = more ? std::optional(std::pair(stop, end)) : std::nullopt;
        if (!more)
            lob->Reading.clear();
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
        if (const ub8 amount = Amount(*lob, bytes, characters, inCharacters); piece == OnePiece && amount > 0) {
            std::size_t end = 0;
            for (ub8 units = 0; inCharacters && end < data.size() && units < amount; end += BytesOfCharacter(data[end]))
                units += UnitsOfCharacter(data[end]);
            data = data.substr(0, inCharacters ? end : amount);
        }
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
        Put(characters, lob->Kind == DataType::Clob ? Utf16Length(data) : 0);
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
    return OnLob(service, error, lob, [&] { MakeTemporary(*lob, service->Session().shared_from_this()); });
}

int OCILobFreeTemporary(TServiceHandle*, TErrorHandle* error, TLobDescriptor* lob)
{
    if (!lob->Temporary)
        return Report(error, EServerError(Ora::InvalidLocator));
    if (const auto owner = lob->Owner.lock())
        --owner->TemporaryLobs;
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
