/*
 * Finds the database behind a connect string and hands out shared pointers to it. Connect reduces
 * the string to a service name, if need be through tnsnames.ora, and opens the built-in services
 * on first use; Publish changes the same map under the same mutex. The home folder, derived from
 * where this library was loaded, supplies the sample data, an alias file and the default data
 * folder.
 */
#include "sandbox/engine/home.h"

#include "sandbox/engine/database.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

namespace quillon::sandbox {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view PersistentService = "SANDBOX";

struct TServices {
    std::mutex Mutex;
    // Ownership is shared: a database taken off this map lives on for whoever still holds it.
    std::map<std::string, std::shared_ptr<TDatabase>> Databases;
};

TServices& Services()
{
    static TServices services;
    return services;
}

std::string Environment(const char* name, const std::string& otherwise)
{
    const char* value = std::getenv(name);
    return value && *value ? value : otherwise;
}

std::string SampleFile()
{
    return HomeFolder() + "/dbs/sample.db";
}

/// The SERVICE_NAME or SID in the text of a descriptor.
std::string ServiceOf(std::string descriptor)
{
    // "(service_name = orcl)" becomes "(SERVICE_NAME=ORCL)" and yields "ORCL". A SID counts only
    // where no service name is found.
    descriptor = Upper(descriptor);
    std::erase_if(descriptor, IsSpace);
    for (const std::string_view key : {"(SERVICE_NAME=", "(SID="})
        if (const std::size_t at = descriptor.find(key); at != std::string::npos)
            return descriptor.substr(at + key.size(), descriptor.find(')', at) - at - key.size());
    return {};
}

std::optional<std::string> LookUpAlias(const std::string& alias, const std::string& folder)
{
    std::ifstream file(folder + "/tnsnames.ora");
    std::string names, descriptor;
    // These outlive the line, so an entry may span several. At depth 0 characters go to the names,
    // inside parentheses to the descriptor; the ")" that brings the depth back to 0 ends the
    // entry. "A, B = (X)" gives the names "A,B" and the descriptor "(X)".
    int depth = 0;
    for (std::string line; std::getline(file, line);) {
        for (const char c : line.substr(0, line.find('#'))) {
            depth += c == '(';
            if (depth > 0)
                descriptor += c;
            else if (!IsSpace(c) && c != '=')
                names += c;
            if (c != ')' || --depth > 0)
                continue;
            if (Contains(Split(Upper(names), ','), alias))
                return ServiceOf(descriptor);
            names = descriptor = {};
        }
    }
    return std::nullopt;
}

/// The file is started afresh, and the old one kept beside it, when a build has changed the dictionary.
std::shared_ptr<TDatabase> OpenPersistent()
{
    const fs::path folder = Environment("QUILLON_SANDBOX_DATA", HomeFolder() + "/oradata");
    const fs::path file = folder / "sandbox.db";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const auto declarations = [](TStore& store) { return store.Rows("SELECT text FROM declarations ORDER BY name"); };
    if (fs::exists(file) && fs::file_size(file) > 0) {
        auto database = std::make_shared<TDatabase>(std::string(PersistentService), file);
        if (declarations(database->Store) == declarations(MakeSampleDatabase({})->Store))
            return database;
        // Lets go of the database before its file is renamed; an older sandbox.old.db is replaced.
        database.reset();
        fs::rename(file, folder / "sandbox.old.db", ignored);
    }
    auto database = std::make_shared<TDatabase>(std::string(PersistentService), file);
    database->Store.LoadFrom(SampleFile());
    return database;
}

} // namespace

std::string HomeFolder()
{
    static const std::string home = [] {
        Dl_info library{};
        // The address of a function in this library leads to the library's file: from
        // /opt/home/lib/x.so, two parents up is /opt/home. Links are resolved first, so a linked
        // library leads to its real home.
        dladdr(reinterpret_cast<void*>(&Environment), &library);
        return fs::canonical(library.dli_fname).parent_path().parent_path().string();
    }();
    return home;
}

std::shared_ptr<TDatabase> MakeSampleDatabase(const std::string& name)
{
    auto database = std::make_shared<TDatabase>(name);
    database->Store.LoadFrom(SampleFile());
    return database;
}

void Publish(const std::string& service, std::shared_ptr<TDatabase> database)
{
    const std::scoped_lock lock(Services().Mutex);
    if (database)
        Services().Databases[Upper(service)] = std::move(database);
    else
        Services().Databases.erase(Upper(service));
}

std::shared_ptr<TDatabase> Connect(const std::string& connectString)
{
    // Held while a database is opened, so two first connections to one service cannot each make
    // their own.
    const std::scoped_lock lock(Services().Mutex);
    auto& databases = Services().Databases;
    std::string service = Upper(Trimmed(connectString.empty() ? Environment("ORACLE_SID", "ORCL") : connectString));
    // A descriptor is tested first, as it may hold slashes itself. "host/orcl" leaves "ORCL" after
    // the last slash; a plain name already in the map skips the alias files.
    if (service.starts_with('(')) {
        service = ServiceOf(service);
    } else if (const std::size_t slash = service.rfind('/'); slash != std::string::npos) {
        service.erase(0, slash + 1);
    } else if (!databases.contains(service)) {
        auto found = LookUpAlias(service, Environment("TNS_ADMIN", {}));
        found = found ? found : LookUpAlias(service, HomeFolder() + "/network/admin");
        if (!found)
            throw EServerError(Ora::UnknownAlias);
        service = *found;
    }
    if (databases.contains(service))
        return databases[service];
    if (!IsOneOf(service, {PersistentService, "ORCL", "ORCL2"}))
        throw EServerError(Ora::UnknownService);
    return databases[service] = service == PersistentService ? OpenPersistent() : MakeSampleDatabase(service);
}

} // namespace quillon::sandbox
