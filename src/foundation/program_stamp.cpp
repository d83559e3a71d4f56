#include "foundation/program_stamp.h"

#include "platform/registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace quillon {
namespace {

constexpr int NoStamp = -1;

int ProgramFileStamp()
{
    const QDateTime modified = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return modified.isValid() ? static_cast<int>(modified.toSecsSinceEpoch()) : NoStamp;
}

} // namespace

bool ProgramFileChangedSince(const QString& key, const QString& name)
{
    const int stamp = ProgramFileStamp();
    return stamp != NoStamp && stamp != TRegistryKey(key).ReadInteger(name, NoStamp);
}

void StoreProgramFileStamp(const QString& key, const QString& name)
{
    TRegistryKey(key).WriteInteger(name, ProgramFileStamp());
}

} // namespace quillon
