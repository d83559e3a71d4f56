#include "netconfig/client_check.h"

#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/program_info.h"
#include "oracle/homes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLibrary>

namespace quillon {
namespace {

const QString LineEnd = QStringLiteral("\r\n");

QString NotFoundText()
{
    return GetLocalizedText("sNotFound", "Not found");
}

TCheckedItem OkOr(bool passed, const QString& complaint)
{
    return {passed ? GetLocalizedText("sOK", "OK") : complaint, passed};
}

bool IsListed(const QString& list, const QString& name)
{
    return QString::fromLatin1(ReadFileBytes(":/netconfig/" + list + ".txt"))
        .split(u'\n', Qt::SkipEmptyParts)
        .contains(name, Qt::CaseInsensitive);
}

bool IsInPath(const QString& directory)
{
    const QStringList entries = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
    return std::ranges::any_of(entries, [&](const QString& entry) { return QDir(entry) == QDir(directory); });
}

/// Whether the file is a library for programs of another word size than ours.
bool IsOfOtherClass(const QString& path)
{
    constexpr char OwnClass = sizeof(void*) == 8 ? 2 : 1;
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
    return header.size() == 5 && header.startsWith("\177ELF") && header[4] != OwnClass;
}

/// The library stays loaded: a client does not survive being unloaded.
TCheckedItem ProbeClientLibrary(const QString& path)
{
    if (path.isEmpty())
        return {NotFoundText(), false};
    if (IsOfOtherClass(path))
        return {FormatLocalizedText("sOraHomeOCI64Err", "Unable to load the %d-bit version of the OCI library",
                                    sizeof(void*) == 8 ? 32 : 64),
                false};
    QLibrary library(path);
    if (!library.load())
        return {library.errorString(), false};

    using TClientVersion = void (*)(int*, int*, int*, int*, int*);
    if (const auto clientVersion = reinterpret_cast<TClientVersion>(library.resolve("OCIClientVersion"))) {
        std::array<int, 5> parts{};
        clientVersion(&parts[0], &parts[1], &parts[2], &parts[3], &parts[4]);
        return {Format("%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3])};
    }
    for (const auto& [function, version] : {std::pair{"OCIStmtPrepare2", "9.2.x.x"},
                                            {"OCIStmtFetch2", "9.0.x.x"},
                                            {"OCIDateTimeGetTimeZoneOffset", "8.1.x.x"}}) {
        if (library.resolve(function))
            return {version};
    }
    return {NotFoundText(), false};
}

TCheckedHome CheckFolder(const QString& name, const QString& directory, const QString& tnsNames)
{
    TCheckedHome home;
    home.Name = name;
    home.Directory = directory;
    home.NlsLang = qEnvironmentVariable("NLS_LANG");
    const bool exists = QDir(directory).exists();
    home.DirectoryCheck = {exists ? directory : GetLocalizedText("sDirNotExists", "Directory does not exists"), exists};
    home.TnsNames = OkOr(QFileInfo(directory + tnsNames).isFile(), NotFoundText());
    const bool valid = IsValidNlsLang(home.NlsLang);
    home.NlsLangCheck = {valid ? home.NlsLang : GetLocalizedText("sNlsLangInvalid", "NLS_LANG is invalid"), valid};
    return home;
}

TCheckedHome CheckHome(const TOracleHome& found)
{
    TCheckedHome home = CheckFolder(found.Name, found.Directory, "/network/admin/tnsnames.ora");
    home.Source = found.Source;
    // An Instant Client has its tools beside the library.
    const QString tools = QDir(found.Directory).exists("bin") ? found.Directory + "/bin" : found.Directory;
    home.SqlBin = home.DirectoryCheck.Passed ? OkOr(IsInPath(tools), GetLocalizedText("sNotInPath", "Not in PATH"))
                                             : OkOr(false, NotFoundText());
    home.OciVersion = ProbeClientLibrary(found.LibraryPath());
    return home;
}

TCheckedHome CheckTnsAdmin()
{
    TCheckedHome home = CheckFolder("TNS_ADMIN", TnsAdminFolder(), "/tnsnames.ora");
    home.EntryKind = TCheckedHome::Kind::TnsAdmin;
    home.OciVersion = ProbeClientLibrary(FindOracleHome().LibraryPath());
    home.SqlBin = OkOr(home.OciVersion.Passed, NotFoundText());
    return home;
}

} // namespace

bool TCheckedHome::IsValid() const
{
    return DirectoryCheck.Passed && OciVersion.Passed && TnsNames.Passed && NlsLangCheck.Passed && SqlBin.Passed;
}

QString TCheckedHome::Status() const
{
    return IsValid() ? GetLocalizedText("sValid", "Valid") : GetLocalizedText("sInvalid", "Invalid");
}

QString TCheckedHome::Note() const
{
    if (IsValid())
        return {};
    if (EntryKind == Kind::TnsAdmin)
        return GetLocalizedText("sTnsAdmnPrior", "The TNS_ADMIN environment variable has a higher priority than other "
                                                 "homes.\r\nConnection through other homes will be impossible.");
    return FormatLocalizedText("sOraHomeError",
                               "%s home is configured with errors.\r\nPlease correct all specified errors.",
                               Format("%s (%s)", Name, Source));
}

QList<TCheckedHome> CheckOracleClients()
{
    QList<TCheckedHome> homes;
    for (const TOracleHome& home : OracleHomes())
        homes << CheckHome(home);
    if (!TnsAdminFolder().isEmpty())
        homes << CheckTnsAdmin();
    return homes;
}

bool IsValidNlsLang(const QString& value)
{
    if (value.isEmpty())
        return true;
    const QString locale = value.section(u'.', 0, 0);
    const QString language = locale.section(u'_', 0, 0);
    return (language.isEmpty() || IsListed("languages", language))
           && (!locale.contains(u'_') || IsListed("territories", locale.section(u'_', 1)))
           && IsListed("character_sets", value.section(u'.', 1));
}

QString Sha1HexDigest(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toLocal8Bit(), QCryptographicHash::Sha1).toHex().toUpper());
}

QString ClientReport(const QList<TCheckedHome>& homes)
{
    QStringList lines{QString::number(homes.size())};
    for (const TCheckedHome& home : homes)
        lines << home.Name << home.Status() << home.Directory << home.NlsLang
              << QString::number(static_cast<int>(home.EntryKind)) << home.Source;
    for (const char* variable : {"TNS_ADMIN", "ORACLE_HOME", "PATH"})
        lines << qEnvironmentVariable(variable);
    // The format keeps two lines for the registry views of Windows.
    lines << GetWindowsVersionText() << QString() << QString();
    const QString text = lines.join(LineEnd);
    return text + LineEnd + Sha1HexDigest(text.trimmed()) + LineEnd;
}

} // namespace quillon
