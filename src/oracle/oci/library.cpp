/*
 * Loads the client library of an Oracle home and keeps one TOCILibrary, with one environment, for
 * each loaded module. ForHome() finds the path, opens it and looks the module up in a shared map
 * under a mutex, creating the entry on first use.
 */
#include "oracle/oci/library.h"

#include "foundation/localized_text.h"
#include "oracle/errors.h"
#include "oracle/homes.h"

#include <QFile>

#include <map>
#include <mutex>

#include <dlfcn.h>

namespace quillon {

TOCILibrary::TOCILibrary(void* module) : m_module(module)
{
    // The functions are already resolved here, as their initialisers run before this body. The
    // mode is 1 | 2 = 3, and both character sets, the ordinary and the national one, are UTF-8.
    const oci::Status status = EnvNlsCreate(&m_environment, oci::mode::Threaded | oci::mode::Object, nullptr, nullptr,
                                            nullptr, nullptr, 0, nullptr, oci::Utf8Charset, oci::Utf8Charset);
    if (status != oci::Success && status != oci::SuccessWithInfo)
        throw EOracleClientError(Tr("The Oracle client could not be initialised. Check ORACLE_HOME and NLS_LANG."));
}

const TOCILibrary& TOCILibrary::ForHome(const QString& homeName)
{
    const QString found = FindOracleHome(homeName).LibraryPath();
    // A bare file name leaves the search to the system's loader, which also looks in
    // LD_LIBRARY_PATH.
    const QString path = found.isEmpty() ? "libclntsh.so" : found;
    void* module = dlopen(QFile::encodeName(path), RTLD_NOW | RTLD_LOCAL);
    if (!module && found.isEmpty()) {
        throw EOracleClientError(Tr("No Oracle client was found. Install Oracle Instant Client, and name its folder in "
                                    "LD_LIBRARY_PATH, or set ORACLE_HOME to a home that has lib/libclntsh.so."));
    }
    if (!module)
        throw EOracleClientError(Tr("The Oracle client could not be loaded: %s", dlerror()));

    // Never destroyed: sessions may still be closing while the process ends.
    static auto& loaded = *new std::map<void*, const TOCILibrary*>;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    // Keyed by module, as dlopen() answers the same handle for a library that is already loaded:
    // two home names that lead to one file share an entry. If the constructor throws, the entry
    // stays null and the next call tries again.
    const TOCILibrary*& library = loaded[module];
    if (!library)
        library = new TOCILibrary(module);
    return *library;
}

void* TOCILibrary::Resolve(const char* name) const
{
    // Null for an unknown name, which is reported only when the function is called.
    return dlsym(m_module, name);
}

void TOCILibrary::RaiseMissing(const char* name)
{
    throw EOracleClientError(Tr("The Oracle client lacks the function %s. Version 12.1 or later is needed.", name));
}

} // namespace quillon
