#include "foundation/passwords.h"

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/program_info.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <sodium.h>
#include <unistd.h>

namespace quillon {
namespace {

constexpr qsizetype ChecksumDigits = 4;
constexpr qsizetype NonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype Overhead = NonceSize + crypto_secretbox_MACBYTES;

unsigned char* Bytes(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

const unsigned char* Bytes(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

void CreateKeyFile(const QString& fileName)
{
    ForceDirectories(GetConfigFolder());
    QByteArray key(crypto_secretbox_KEYBYTES, 0);
    crypto_secretbox_keygen(Bytes(key));
    // A temporary file is private to the user. Linking it never replaces the key of an instance that came first.
    QTemporaryFile file(fileName + ".XXXXXX");
    if (!file.open() || file.write(key) != key.size() || !file.flush() || ::fsync(file.handle()) != 0)
        throw EFileError(Tr("Cannot create file \"%s\". %s", fileName, file.errorString()));
    if (::link(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(fileName).constData()) != 0)
        QFile::rename(file.fileName(), fileName); // for a file system without links; it does not overwrite either
}

const QByteArray& Key()
{
    static const QByteArray key = [] {
        if (sodium_init() < 0)
            throw EError(Tr("The cipher library could not be started."));
        const QString fileName = GetConfigFolder() + "password.key";
        if (!QFile::exists(fileName))
            CreateKeyFile(fileName);
        QByteArray stored = ReadFileBytes(fileName);
        if (stored.size() != crypto_secretbox_KEYBYTES)
            throw EFileError(Tr("The key file \"%s\" is damaged. Delete it and enter the passwords again.", fileName));
        return stored;
    }();
    return key;
}

QString Checksum(const QByteArray& hex)
{
    return QString::number(qChecksum(hex), 16).toUpper().rightJustified(ChecksumDigits, u'0');
}

const QRegularExpression& PasswordExpression()
{
    // Groups 1 to 3 are passwords: quoted, a literal (its apostrophes doubled in dynamic SQL), or a bare word.
    static const QRegularExpression expression = [] {
        const QString gap = R"((?:\s|--[^\n]*+|/\*(?s:.*?)\*/))";
        const QString password = R"(("[^"]*+"?|''[^']++''|'(?:[^']|'')*+'|[^\s;'"]++))";
        const QString identified = "\\bIDENTIFIED" + gap + "++BY\\b" + gap + "*+(?:VALUES\\b" + gap + "*+)?" + password
                                   + "(?:" + gap + "*+REPLACE\\b" + gap + "*+" + password + ")?";
        const QString connect = R"(\bCONN(?:E|EC|ECT)?\s++(?:(?:TARGET|CATALOG|AUXILIARY)\s++)?)"
                                R"((?:"[^"\n]*+"|[^\s/;"(])++/("[^"\n]*+"?|[^\s@;]++))";
        return QRegularExpression(identified + u'|' + connect, QRegularExpression::CaseInsensitiveOption);
    }();
    return expression;
}

} // namespace

QString EncryptStoredPassword(const QString& password)
{
    if (password.isEmpty())
        return {};
    const QByteArray& key = Key();
    const QByteArray plain = password.toUtf8();
    QByteArray box(Overhead + plain.size(), 0);
    randombytes_buf(box.data(), NonceSize);
    crypto_secretbox_easy(Bytes(box) + NonceSize, Bytes(plain), plain.size(), Bytes(box), Bytes(key));
    const QByteArray hex = box.toHex().toUpper();
    return Checksum(hex) + QString::fromLatin1(hex);
}

QString DecryptStoredPassword(const QString& stored)
{
    const QByteArray hex = stored.mid(ChecksumDigits).toLatin1();
    const QByteArray box = QByteArray::fromHex(hex);
    if (box.size() <= Overhead || !stored.startsWith(Checksum(hex)))
        return stored;
    QByteArray plain(box.size() - Overhead, 0);
    const bool opened = crypto_secretbox_open_easy(Bytes(plain), Bytes(box) + NonceSize, box.size() - NonceSize,
                                                   Bytes(box), Bytes(Key()))
                        == 0;
    return opened ? QString::fromUtf8(plain) : QString();
}

QString MaskPasswords(const QString& sql)
{
    // An expression matches nothing in a text with half a surrogate pair, which would let a password through.
    const QString text = sql.isValidUtf16() ? sql : QString::fromUtf8(sql.toUtf8());
    QString masked;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : PasswordExpression().globalMatch(text)) {
        for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
            if (match.capturedStart(group) < 0)
                continue;
            masked += QStringView(text).sliced(copied, match.capturedStart(group) - copied);
            masked += PasswordPlaceholder;
            copied = match.capturedEnd(group);
        }
    }
    return masked + text.mid(copied);
}

} // namespace quillon
