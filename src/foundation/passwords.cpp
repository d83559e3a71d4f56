#include "foundation/passwords.h"

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/program_info.h"
#include "foundation/sodium_library.h"
#include "foundation/text.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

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
    Sodium().crypto_secretbox_keygen(Bytes(key));
    // A temporary file is private to the user. Linking it never replaces the key of an instance that came first.
    QTemporaryFile file(fileName + ".XXXXXX");
    if (!file.open() || file.write(key) != key.size() || !file.flush() || ::fsync(file.handle()) != 0)
        throw EFileError(Tr("Cannot create file \"%s\". %s", fileName, file.errorString()));
    if (::link(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(fileName).constData()) != 0)
        QFile::rename(file.fileName(), fileName); // for a file system without links; it does not overwrite either
}

QString KeyFileName()
{
    return GetConfigFolder() + "password.key";
}

/// The key file is read at each use, so that a key put back while the program runs is taken. A key that is missing is
/// made only to encipher: a deleted key never gets a new one in its place while stored passwords still wait for it.
class TKeyStore {
public:
    /// Nothing when the file is missing or damaged.
    std::optional<QByteArray> ForReading()
    {
        const std::lock_guard lock(m_mutex);
        return Read();
    }

    QByteArray ForWriting()
    {
        const std::lock_guard lock(m_mutex);
        if (const auto key = Read())
            return *key;
        if (QFile::exists(KeyFileName()))
            throw EFileError(
                Tr("The key file \"%s\" is damaged. Delete it and enter the passwords again.", KeyFileName()));
        CreateKeyFile(KeyFileName());
        if (const auto key = Read())
            return *key;
        throw EFileError(Tr("Cannot read file \"%s\".", KeyFileName()));
    }

private:
    static std::optional<QByteArray> Read()
    {
        Sodium(); // a library that is missing or cannot start throws, rather than passing for a missing key
        QFile file(KeyFileName());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray stored = file.read(crypto_secretbox_KEYBYTES + 1);
        if (stored.size() != crypto_secretbox_KEYBYTES)
            return std::nullopt;
        return stored;
    }

    std::mutex m_mutex;
};

TKeyStore& Keys()
{
    static TKeyStore keys;
    return keys;
}

std::atomic<bool> unreadablePasswords = false;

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

/// The calls whose arguments carry a password: by its position from 1 and by its name. A call with an attribute
/// masks its value only where the attribute is PASSWORD.
struct TSecretCall {
    const char* Name;
    int Position;
    const char* Parameter;
    int AttributePosition = 0;
    const char* AttributeParameter = nullptr;
};

constexpr TSecretCall SecretCalls[] = {
    {"DBMS_CREDENTIAL.CREATE_CREDENTIAL", 3, "PASSWORD"},
    {"DBMS_SCHEDULER.CREATE_CREDENTIAL", 3, "PASSWORD"},
    {"DBMS_CLOUD.CREATE_CREDENTIAL", 3, "PASSWORD"},
    {"DBMS_CREDENTIAL.UPDATE_CREDENTIAL", 3, "VALUE", 2, "ATTRIBUTE"},
    {"DBMS_SCHEDULER.SET_ATTRIBUTE", 3, "VALUE", 2, "ATTRIBUTE"},
    {"UTL_HTTP.SET_WALLET", 2, "PASSWORD"},
    {"UTL_HTTP.SET_AUTHENTICATION", 3, "PASSWORD"},
    {"UTL_HTTP.SET_PROXY_AUTHENTICATION", 3, "PASSWORD"},
    {"UTL_SMTP.AUTH", 3, "PASSWORD"},
};

const QRegularExpression& SecretCallExpression()
{
    static const QRegularExpression expression = [] {
        QStringList names;
        for (const TSecretCall& call : SecretCalls)
            names += QString(call.Name).replace(".", R"(\s*+\.\s*+)");
        return QRegularExpression(R"(\b(?:SYS\s*+\.\s*+)?()" + names.join(u'|') + R"()\s*+\()",
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    return expression;
}

struct TArgument {
    QString Name; ///< in upper case; empty for one given by position
    qsizetype Start = 0;
    qsizetype End = 0;
};

/// Where the literal that starts at `at` ends. In dynamic SQL the literal itself is written with doubled apostrophes,
/// and an apostrophe inside it with four.
qsizetype LiteralEnd(QStringView text, qsizetype at, bool dynamic)
{
    const QStringView quote = dynamic ? u"''" : u"'";
    const QStringView escaped = dynamic ? u"''''" : u"''";
    for (qsizetype i = at + quote.size(); i < text.size();) {
        if (text.sliced(i).startsWith(escaped))
            i += escaped.size();
        else if (text.sliced(i).startsWith(quote))
            return i + quote.size();
        else
            ++i;
    }
    return text.size();
}

/// The arguments of a call whose opening parenthesis ends at `from`. A call in the literal of dynamic SQL is known by
/// its first literal, which then opens with a doubled apostrophe.
std::vector<TArgument> ArgumentsAt(const QString& text, qsizetype from)
{
    static const QRegularExpression named(R"(^\s*+(\w++)\s*+=>\s*+)");
    const QStringView view(text);
    const qsizetype firstQuote = text.indexOf(u'\'', from);
    const bool dynamic =
        firstQuote >= 0 && view.sliced(firstQuote).startsWith(u"''") && !view.sliced(firstQuote).startsWith(u"'''");
    std::vector<TArgument> arguments;
    qsizetype start = from;
    const auto close = [&](qsizetype end) {
        TArgument argument{{}, start, end};
        const QRegularExpressionMatch match = named.match(view.sliced(start, end - start));
        if (match.hasMatch()) {
            argument.Name = match.captured(1).toUpper();
            argument.Start += match.capturedLength();
        }
        while (argument.Start < end && text[argument.Start].isSpace())
            ++argument.Start;
        while (argument.End > argument.Start && text[argument.End - 1].isSpace())
            --argument.End;
        arguments.push_back(argument);
        start = end + 1;
    };
    int depth = 0;
    for (qsizetype i = from; i < text.size();) {
        const QStringView rest = view.sliced(i);
        if (rest.startsWith(u'\'')) {
            i = LiteralEnd(view, i, dynamic && rest.startsWith(u"''"));
            continue;
        }
        if (rest.startsWith(u'"')) {
            const qsizetype end = text.indexOf(u'"', i + 1);
            i = end < 0 ? text.size() : end + 1;
            continue;
        }
        if (rest.startsWith(u"--") || rest.startsWith(u"/*")) {
            const bool line = rest.startsWith(u"--");
            const qsizetype end = text.indexOf(line ? u"\n" : u"*/", i + 2);
            i = end < 0 ? text.size() : end + (line ? 1 : 2);
            continue;
        }
        if (text[i] == u'(') {
            ++depth;
        } else if (text[i] == u')' && depth-- == 0) {
            close(i);
            return arguments;
        } else if (text[i] == u',' && depth == 0) {
            close(i);
        }
        ++i;
    }
    // A call cut off by the end of the text still hides what it holds.
    close(text.size());
    return arguments;
}

const TArgument* FindArgument(const std::vector<TArgument>& arguments, int position, const char* name)
{
    for (const TArgument& argument : arguments) {
        if (argument.Name == QLatin1String(name))
            return &argument;
    }
    if (position <= std::ssize(arguments) && arguments[position - 1].Name.isEmpty())
        return &arguments[position - 1];
    return nullptr;
}

/// The spans of the password arguments of the calls in the text.
std::vector<std::pair<qsizetype, qsizetype>> SecretArguments(const QString& text)
{
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (const QRegularExpressionMatch& match : SecretCallExpression().globalMatch(text)) {
        QString name = match.captured(1);
        name.removeIf([](QChar c) { return c.isSpace(); });
        const auto* call = std::find_if(std::begin(SecretCalls), std::end(SecretCalls),
                                        [&](const TSecretCall& row) { return SameText(name, row.Name); });
        const std::vector<TArgument> arguments = ArgumentsAt(text, match.capturedEnd());
        if (call->AttributePosition > 0) {
            const TArgument* attribute = FindArgument(arguments, call->AttributePosition, call->AttributeParameter);
            if (!attribute
                || !text.mid(attribute->Start, attribute->End - attribute->Start)
                        .contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive))
                continue;
        }
        if (const TArgument* secret = FindArgument(arguments, call->Position, call->Parameter);
            secret && secret->End > secret->Start)
            spans.emplace_back(secret->Start, secret->End);
    }
    return spans;
}

} // namespace

QString EncryptStoredPassword(const QString& password)
{
    if (password.isEmpty())
        return {};
    const QByteArray key = Keys().ForWriting();
    const QByteArray plain = password.toUtf8();
    QByteArray box(Overhead + plain.size(), 0);
    Sodium().randombytes_buf(box.data(), NonceSize);
    Sodium().crypto_secretbox_easy(Bytes(box) + NonceSize, Bytes(plain), plain.size(), Bytes(box), Bytes(key));
    const QByteArray hex = box.toHex().toUpper();
    return Checksum(hex) + QString::fromLatin1(hex);
}

std::optional<QString> TryDecryptStoredPassword(const QString& stored)
{
    const QByteArray hex = stored.mid(ChecksumDigits).toLatin1();
    const QByteArray box = QByteArray::fromHex(hex);
    if (box.size() <= Overhead || !stored.startsWith(Checksum(hex)))
        return stored;
    QByteArray plain(box.size() - Overhead, 0);
    const std::optional<QByteArray> key = Keys().ForReading();
    if (!key
        || Sodium().crypto_secretbox_open_easy(Bytes(plain), Bytes(box) + NonceSize, box.size() - NonceSize, Bytes(box),
                                               Bytes(*key))
               != 0) {
        unreadablePasswords = true;
        return std::nullopt;
    }
    return QString::fromUtf8(plain);
}

QString DecryptStoredPassword(const QString& stored)
{
    return TryDecryptStoredPassword(stored).value_or(QString());
}

QString UnreadablePasswordsNotice()
{
    if (!unreadablePasswords.exchange(false))
        return {};
    return Tr("The saved passwords cannot be read with the key in \"%s\": it is missing, damaged or not the one that "
              "they were saved with. They are kept as they are, so that they can be read again once that key is back; "
              "until then the program asks for the password when it connects.",
              KeyFileName());
}

QString MaskPasswords(const QString& sql)
{
    // An expression matches nothing in a text with half a surrogate pair, which would let a password through.
    const QString text = sql.isValidUtf16() ? sql : QString::fromUtf8(sql.toUtf8());
    std::vector<std::pair<qsizetype, qsizetype>> spans = SecretArguments(text);
    for (const QRegularExpressionMatch& match : PasswordExpression().globalMatch(text)) {
        for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
            if (match.capturedStart(group) >= 0)
                spans.emplace_back(match.capturedStart(group), match.capturedEnd(group));
        }
    }
    std::sort(spans.begin(), spans.end());
    QString masked;
    qsizetype copied = 0;
    for (const auto& [start, end] : spans) {
        if (end <= copied)
            continue;
        masked += QStringView(text).sliced(copied, std::max(start, copied) - copied);
        masked += PasswordPlaceholder;
        copied = end;
    }
    return masked + text.mid(copied);
}

} // namespace quillon
