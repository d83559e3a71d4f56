// The database's use of the access layer. Until that layer is there, every connect fails and no row is ever read.

#include "metadata/database/database.h"

namespace quillon {
namespace {

[[noreturn]] void NoAccessLayer()
{
    throw EError("The Oracle access layer is not available.");
}

} // namespace

bool TOraDatabase::IsConnected() const
{
    return false;
}
void TOraDatabase::OpenSession(const QString&)
{
    NoAccessLayer();
}
void TOraDatabase::CloseSession() {}
void TOraDatabase::ExecScript(const QString&)
{
    NoAccessLayer();
}
void TOraDatabase::ExecSQL(const QString&)
{
    NoAccessLayer();
}
qint64 TOraQueryIteratorBase::Iterate(const QString&)
{
    Q_UNUSED(m_database);
    NoAccessLayer();
}
bool TOraRow::IsNull(TColumnRef) const
{
    NoAccessLayer();
}
QString TOraRow::Text(TColumnRef) const
{
    NoAccessLayer();
}
QDateTime TOraRow::DateTime(TColumnRef) const
{
    NoAccessLayer();
}

} // namespace quillon
