#pragma once

#include <memory>
#include <string>

namespace quillon::sandbox {

class TDatabase;

/// The Oracle home in whose folder "lib" this library is.
std::string HomeFolder();

/// A copy of the sample database in memory.
std::shared_ptr<TDatabase> MakeSampleDatabase(const std::string& name);

/// Makes a database answer under a service name in this process; null takes it away.
void Publish(const std::string& service, std::shared_ptr<TDatabase> database);

/// The database that a net service name, an easy connect string or a descriptor leads to. The service SANDBOX is a file
/// that lasts; ORCL and ORCL2, unless a test has published them, are copies that last as long as the process.
std::shared_ptr<TDatabase> Connect(const std::string& connectString);

} // namespace quillon::sandbox
