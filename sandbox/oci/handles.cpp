// Environments, handles, descriptors and errors, and what a client library says of itself.

#include "sandbox/oci/handles.h"

#include <pthread.h>

using namespace quillon::sandbox;

namespace {

THandle* Create(HandleType type)
{
    switch (type) {
    case HandleType::Error:
        return new TErrorHandle(type);
    case HandleType::Service:
        return new TServiceHandle(type);
    case HandleType::Statement:
        return new TStatementHandle(type);
    case HandleType::Server:
        return new TServerHandle(type);
    case HandleType::User:
        return new TUserHandle(type);
    case HandleType::Lob:
    case HandleType::File:
        return new TLobDescriptor(type);
    case HandleType::Rowid:
        return new TRowidDescriptor(type);
    case HandleType::IntervalYm:
    case HandleType::IntervalDs:
        return new TIntervalDescriptor(type);
    case HandleType::Date:
    case HandleType::Timestamp:
    case HandleType::TimestampTz:
    case HandleType::TimestampLtz:
        return new TMomentDescriptor(type);
    default:
        return nullptr;
    }
}

} // namespace

int quillon::sandbox::Report(TErrorHandle* handle, const EServerError& error, int status)
{
    if (handle) {
        handle->Code = error.Code;
        handle->Message = std::string(error.what()) + '\n';
    }
    return status;
}

void quillon::sandbox::CopyTerminated(std::string_view text, void* buffer, std::size_t size)
{
    if (buffer && size > 0)
        static_cast<char*>(buffer)[text.copy(static_cast<char*>(buffer), size - 1)] = '\0';
}

extern "C" {

int OCIEnvNlsCreate(THandle** environment, ub4, void*, void*, void*, void*, std::size_t, void**, ub2 charset,
                    ub2 nationalCharset)
{
    if ((charset != 0 && charset != Utf8Charset) || (nationalCharset != 0 && nationalCharset != Utf8Charset))
        return Failure;
    *environment = new THandle(HandleType::Environment);
    return Success;
}

int OCIHandleAlloc(const THandle* parent, THandle** handle, HandleType type, std::size_t, void**)
{
    if (!parent || !handle)
        return InvalidHandle;
    *handle = Create(type);
    return *handle ? Success : Failure;
}

int OCIHandleFree(THandle* handle, HandleType type)
{
    if (!handle || handle->Type != type)
        return InvalidHandle;
    // A column's descriptor is its statement's.
    if (type != HandleType::Parameter)
        delete handle;
    return Success;
}

int OCIDescriptorAlloc(const THandle* parent, THandle** descriptor, HandleType type, std::size_t, void**)
{
    return OCIHandleAlloc(parent, descriptor, type, 0, nullptr);
}

int OCIDescriptorFree(THandle* descriptor, HandleType type)
{
    return type == HandleType::Parameter ? Success : OCIHandleFree(descriptor, type);
}

/// The first descriptor of an array keeps the others, as only it is named when they are freed.
static std::mutex arraysMutex;
static std::map<THandle*, std::vector<std::unique_ptr<THandle>>> arrays;

int OCIArrayDescriptorAlloc(const THandle*, THandle** descriptors, HandleType type, ub4 count, std::size_t, void**)
{
    std::vector<std::unique_ptr<THandle>> array;
    for (ub4 index = 0; index < count; ++index)
        descriptors[index] = array.emplace_back(Create(type)).get();
    if (array.empty() || !array.front())
        return Failure;
    const std::scoped_lock lock(arraysMutex);
    arrays[descriptors[0]] = std::move(array);
    return Success;
}

int OCIArrayDescriptorFree(THandle** descriptors, HandleType)
{
    const std::scoped_lock lock(arraysMutex);
    return descriptors && arrays.erase(descriptors[0]) ? Success : InvalidHandle;
}

int OCIErrorGet(THandle* handle, ub4 record, char*, sb4* code, char* buffer, ub4 size, HandleType)
{
    const auto* error = dynamic_cast<TErrorHandle*>(handle);
    if (!error || error->Code == 0 || record != 1)
        return NoData;
    Put(code, error->Code);
    CopyTerminated(error->Message, buffer, size);
    return Success;
}

void OCIClientVersion(int* major, int* minor, int* update, int* patch, int* portUpdate)
{
    *major = 19;
    *minor = *update = *patch = *portUpdate = 0;
}

void OCIThreadProcessInit() {}

int OCIThreadKeyInit(void*, TErrorHandle*, pthread_key_t** key, void (*destroy)(void*))
{
    *key = new pthread_key_t;
    return pthread_key_create(*key, destroy) == 0 ? Success : Failure;
}

int OCIThreadKeyDestroy(void*, TErrorHandle*, pthread_key_t** key)
{
    pthread_key_delete(**key);
    delete *key;
    *key = nullptr;
    return Success;
}

int OCIThreadKeyGet(void*, TErrorHandle*, pthread_key_t* key, void** value)
{
    *value = pthread_getspecific(*key);
    return Success;
}

int OCIThreadKeySet(void*, TErrorHandle*, pthread_key_t* key, void* value)
{
    return pthread_setspecific(*key, value) == 0 ? Success : Failure;
}

ub2 OCINlsCharSetNameToId(void*, const char* name)
{
    return Upper(name) == "AL32UTF8" ? Utf8Charset : 0;
}

int OCINlsCharSetIdToName(void*, char* buffer, std::size_t size, ub2 charset)
{
    CopyTerminated("AL32UTF8", buffer, size);
    return charset == Utf8Charset ? Success : Failure;
}

int OCINlsNameMap(void*, char* buffer, std::size_t size, const char* name, ub4 fromIana)
{
    CopyTerminated(fromIana ? "AL32UTF8" : "UTF-8", buffer, size);
    return IsOneOf(Upper(name), {"AL32UTF8", "UTF-8"}) ? Success : Failure;
}

int OCINlsNumericInfoGet(void*, TErrorHandle*, sb4* value, ub2 item)
{
    constexpr ub2 BytesOfLongestCharacter = 91;
    *value = item == BytesOfLongestCharacter ? 4 : 0;
    return Success;
}

int OCINlsEnvironmentVariableGet(ub2* charset, std::size_t, ub2, ub2, std::size_t* size)
{
    *charset = Utf8Charset;
    Put(size, sizeof(ub2));
    return Success;
}
}
