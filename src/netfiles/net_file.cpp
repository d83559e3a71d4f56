#include "netfiles/net_file.h"

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "platform/named_lock.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace quillon {
namespace {

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

/// False, with nothing written, when a new file could not take the old one's owner or its other names.
bool TryReplace(const QString& fileName, const QByteArray& content)
{
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(fileName).constData(), &old) == 0;
    if (exists && old.st_nlink > 1)
        return false;
    TSafeFile file(fileName);
    if (exists && ::fchown(file.handle(), old.st_uid, old.st_gid) != 0)
        return false;
    file.Write(content);
    file.Commit();
    return true;
}

void WriteKeepingIdentity(const QString& fileName, const QByteArray& content)
{
    ForceDirectories(QFileInfo(fileName).absolutePath());
    if (TryReplace(fileName, content))
        return;
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    WriteOverInPlace(fileName, buffer);
}

} // namespace

bool TOraNetFile::Exists() const
{
    return QFileInfo::exists(m_fileName);
}

TOraNetFile::TState TOraNetFile::ReadState() const
{
    if (!Exists())
        return {};
    std::error_code ignored;
    return {ReadFileBytes(m_fileName),
            std::filesystem::last_write_time(QFileInfo(m_fileName).filesystemFilePath(), ignored)};
}

QString TOraNetFile::Load()
{
    TNamedLock lock(NetFileLockName);
    lock.Acquire();
    m_known = ReadState();

    // Bytes that are no UTF-8 pass through as Latin-1, which gives each of them back unchanged.
    const QByteArray& bytes = m_known.Content;
    m_utf8 = bytes.isValidUtf8();
    m_byteOrderMark = bytes.startsWith(ByteOrderMark);
    m_crLf = 2 * bytes.count("\r\n") > bytes.count('\n');
    const QByteArray body = bytes.mid(m_byteOrderMark ? qsizetype(sizeof(ByteOrderMark)) - 1 : 0);
    return WithCrLf(m_utf8 ? QString::fromUtf8(body) : QString::fromLatin1(body));
}

QByteArray TOraNetFile::Encode(const QString& text) const
{
    QString lines = QString(text).replace(CrLf, "\n");
    if (m_crLf)
        lines.replace(u'\n', CrLf);
    if (!m_utf8 && QString::fromLatin1(lines.toLatin1()) != lines)
        throw EFileError(Tr("The text has characters that the encoding of \"%s\" lacks.", m_fileName));
    return (m_byteOrderMark ? ByteOrderMark : "") + (m_utf8 ? lines.toUtf8() : lines.toLatin1());
}

bool TOraNetFile::IsChangedOnDisk() const
{
    return ReadState() != m_known;
}

bool TOraNetFile::Save(const QString& text, const std::function<bool()>& overwrite)
{
    const QByteArray content = Encode(text);
    TNamedLock lock(NetFileLockName);
    lock.Acquire();
    if (IsChangedOnDisk()) {
        lock.Release();
        if (!overwrite || !overwrite())
            return false;
        lock.Acquire();
    }
    WriteKeepingIdentity(m_fileName, content);
    m_known = ReadState();
    return true;
}

void TOraNetFile::SaveCopy(const QString& fileName, const QString& text) const
{
    TNamedLock lock(NetFileLockName);
    lock.Acquire();
    WriteKeepingIdentity(fileName, Encode(text));
}

} // namespace quillon
