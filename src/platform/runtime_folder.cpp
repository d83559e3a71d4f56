/*
 * Gives each name a file in one folder of the user: RuntimePath builds the path and makes the
 * folder, OpenRuntimeFile opens the file there, and a failed open leaves as an EError through
 * ThrowSystemError.
 */
#include "platform/runtime_folder.h"

#include "platform/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

TFileDescriptor::~TFileDescriptor()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QString RuntimePath(const QString& name, const char* extension)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(base);
    const QString folder = base + "/quillon/";
    ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
    // The hash gives 40 hexadecimal digits for any name, so slashes or great length in it cannot
    // affect the path.
    return folder + QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex() + extension;
}

int OpenRuntimeFile(const QString& name, const char* extension)
{
    const QByteArray path = QFile::encodeName(RuntimePath(name, extension));
    // With O_NOFOLLOW the open fails when the path itself is a symbolic link.
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        ThrowSystemError("The lock " + name + " cannot be created");
    return descriptor;
}

void ThrowSystemError(const QString& text)
{
    throw EError(text + ": " + qt_error_string(errno));
}

} // namespace quillon
