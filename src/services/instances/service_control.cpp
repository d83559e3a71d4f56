#include "services/instances/service_control.h"

#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/shell_words.h"
#include "platform/processes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

namespace quillon {
namespace {

const QStringList& ShownProperties()
{
    static const QStringList value{"Id", "Description", "ExecStart", "UnitFileState", "ActiveState"};
    return value;
}

bool IsRefusal(const QString& output)
{
    return output.contains("Access denied", Qt::CaseInsensitive)
           || output.contains("authentication required", Qt::CaseInsensitive)
           || output.contains("Permission denied", Qt::CaseInsensitive);
}

TServiceInfo InfoOf(const QHash<QString, QString>& unit)
{
    TServiceInfo info;
    info.CurrentState = ServiceStateOf(unit.value("ActiveState"));
    info.StartType = StartTypeOf(unit.value("UnitFileState"));
    info.AutoStart = info.StartType == start_type::Automatic;
    info.DisplayName = unit.value("Description");
    info.BinaryPathName = ExecStartCommandLine(unit.value("ExecStart"));
    return info;
}

} // namespace

TServiceControlFactory& ServiceControlFactory()
{
    static TServiceControlFactory factory = [] { return std::make_unique<TSystemdServiceControl>(); };
    return factory;
}

bool IsLocalHost(const QString& host)
{
    return host.compare("localhost", Qt::CaseInsensitive) == 0 || host.compare("(local)", Qt::CaseInsensitive) == 0
           || host == "::1" || host == "127.0.0.1";
}

unsigned ServiceStateOf(const QString& activeState)
{
    if (activeState == "activating")
        return service_state::StartPending;
    if (activeState == "deactivating")
        return service_state::StopPending;
    if (activeState == "active" || activeState == "reloading")
        return service_state::Running;
    return service_state::Stopped;
}

unsigned StartTypeOf(const QString& unitFileState)
{
    if (unitFileState.startsWith("enabled"))
        return start_type::Automatic;
    if (unitFileState.startsWith("masked"))
        return start_type::Disabled;
    return start_type::OnDemand;
}

QString ExecStartCommandLine(const QString& execStart)
{
    static const QRegularExpression argv(R"(argv\[\]=([^;]*))");
    const QRegularExpressionMatch match = argv.match(execStart);
    return (match.hasMatch() ? match.captured(1) : execStart).trimmed();
}

QList<QHash<QString, QString>> ParseShowOutput(const QString& output)
{
    QList<QHash<QString, QString>> units;
    QHash<QString, QString> unit;
    for (const QString& line : output.split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            if (!unit.isEmpty())
                units += std::exchange(unit, {});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            unit.insert(line.left(equals), line.mid(equals + 1));
    }
    if (!unit.isEmpty())
        units += unit;
    return units;
}

QStringList SplitServiceParameters(const QString& commandLine)
{
    QStringList parameters;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        if (c == u'"')
            quoted = !quoted;
        current += c;
        if ((c == u' ' && !quoted) || i == commandLine.size() - 1)
            parameters += std::exchange(current, {}).trimmed();
    }
    return parameters;
}

QString JoinServiceParameters(const QStringList& parameters)
{
    QString line;
    for (const QString& parameter : parameters)
        line += parameter + u' ';
    return line;
}

TTnsHosts CollectTnsHosts(const QString& fileText, const QString& referenceAlias)
{
    static const QRegularExpression host(R"(\([\n\s\t]*HOST[\n\s\t]*=*[a-zA-Z0-9_\-\n\s\t\.]*\)[\n\s\t]*\()");
    static const QRegularExpression alias(R"([\n\s]+[a-zA-Z0-9_\-]+[\n\s\t]*=[\n\s\t]*\()");
    // An alias at the very start has no line break before it.
    const QString text = u'\n' + fileText;

    // The depth of parentheses before each character, comments left out, tells a service's alias from the keywords
    // of its descriptor, which the alias pattern matches too.
    std::vector<int> depth(text.size() + 1, 0);
    int level = 0;
    bool comment = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        depth[i] = level;
        const QChar c = text[i];
        if (c == u'\n')
            comment = false;
        else if (!comment && c == u'#')
            comment = true;
        else if (!comment && c == u'(')
            ++level;
        else if (!comment && c == u')')
            level = std::max(level - 1, 0);
    }

    QList<std::pair<qsizetype, QString>> aliases;
    for (auto it = alias.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString matched = match.captured();
        qsizetype offset = 0;
        while (offset < matched.size() && matched[offset].isSpace())
            ++offset;
        const qsizetype name = match.capturedStart() + offset;
        if (depth[name] == 0)
            aliases += {name, matched.left(matched.indexOf(u'=')).trimmed()};
    }

    TTnsHosts result;
    bool remembered = false;
    for (auto it = host.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString matched = match.captured();
        const qsizetype equals = matched.indexOf(u'=');
        const QString name = matched.mid(equals + 1, matched.indexOf(u')') - equals - 1).remove(u'=').trimmed();
        if (!name.isEmpty() && !result.Hosts.contains(name))
            result.Hosts += name;
        if (remembered || name.isEmpty())
            continue;
        QString owner;
        for (const auto& [position, aliasName] : aliases)
            if (position < match.capturedStart())
                owner = aliasName;
        if (!referenceAlias.isEmpty() && owner.compare(referenceAlias, Qt::CaseInsensitive) == 0) {
            result.ReferenceHost = name;
            remembered = true;
        }
    }
    return result;
}

void TSystemdServiceControl::SetHost(const QString& host)
{
    // The name goes to ssh, which must never take it for one of its options.
    static const QRegularExpression name(R"(^[A-Za-z0-9_\[][A-Za-z0-9_.:@\[\]-]*$)");
    if (!host.isEmpty() && !name.match(host).hasMatch())
        throw EServiceError(Tr("\"%s\" is not the name of a host.", host));
    m_host = host;
}

TProcessResult TSystemdServiceControl::RunSystemctl(const QStringList& arguments)
{
    if (m_host.isEmpty())
        return RunProcess({Systemctl, arguments});
    QElapsedTimer clock;
    clock.start();
    bool late = false;
    TProcessResult result = RunProcess({Systemctl, QStringList{"--host=" + m_host} + arguments}, [&] {
        late = clock.elapsed() > RemoteAnswerSeconds * 1000;
        return late;
    });
    if (late)
        throw EServiceError(Tr("%s did not answer within %d seconds.", m_host, RemoteAnswerSeconds));
    return result;
}

QString TSystemdServiceControl::RunQuery(const QStringList& arguments)
{
    const TProcessResult result = RunSystemctl(QStringList{"--no-pager"} + arguments);
    if (result.ExitCode != 0)
        throw EServiceError(result.Output.trimmed());
    return result.Output;
}

void TSystemdServiceControl::RunChange(const QStringList& arguments)
{
    const TProcessResult result = RunSystemctl(QStringList{"--no-ask-password"} + arguments);
    if (result.ExitCode == 0)
        return;
    // Another host has its own rights, which polkit here does not grant.
    if (!IsRefusal(result.Output) || !m_host.isEmpty())
        throw EServiceError(result.Output.trimmed());
    // polkit asks the user; the window sees the result at its next read.
    StartProcess({Elevator, QStringList{Systemctl} + arguments});
}

QList<TServiceEntry> TSystemdServiceControl::List()
{
    QStringList names;
    const QString files = RunQuery({"list-unit-files", "--type=service", "--no-legend", "--plain"});
    for (const QString& line : files.split(u'\n', Qt::SkipEmptyParts)) {
        const QString name = line.section(u' ', 0, 0, QString::SectionSkipEmpty);
        // A template is no service of its own.
        if (name.endsWith(".service") && !name.endsWith("@.service"))
            names += name;
    }
    QList<TServiceEntry> entries;
    if (names.isEmpty())
        return entries;
    for (const auto& unit :
         ParseShowOutput(RunQuery(QStringList{"show", "-p", ShownProperties().join(u',')} + names))) {
        const TServiceInfo info = InfoOf(unit);
        entries += {unit.value("Id"), info.DisplayName, info.BinaryPathName, info.StartType};
    }
    return entries;
}

TServiceInfo TSystemdServiceControl::Read(const QString& service)
{
    const auto units = ParseShowOutput(RunQuery({"show", "-p", ShownProperties().join(u','), service}));
    if (units.isEmpty())
        throw EServiceError(GetLocalizedText("sServiceNotFound", "Service not found"));
    return InfoOf(units.first());
}

void TSystemdServiceControl::Start(const QString& service)
{
    RunChange({"--no-block", "start", service});
}

void TSystemdServiceControl::Stop(const QString& service)
{
    RunChange({"--no-block", "stop", service});
}

void TSystemdServiceControl::Configure(const QString& service, const TServiceConfig& config)
{
    if (config.StartType)
        RunChange({*config.StartType == start_type::Automatic ? "enable" : "disable", service});
    if (config.DisplayName) {
        if (!CanChangeDisplayName())
            throw EServiceError(Tr("The display name of a service of another host cannot be changed here."));
        RefuseLineBreaks(*config.DisplayName, Tr("Display name"));
        // A percent sign would start a specifier.
        QString description = *config.DisplayName;
        description.replace(u'%', QStringLiteral("%%"));
        WriteDropIn(service, "[Unit]\nDescription=" + description + u'\n');
        RunChange({"daemon-reload"});
    }
}

void TSystemdServiceControl::WriteDropIn(const QString& service, const QString& content)
{
    const QString folder = UnitFolder + u'/' + service + ".d";
    const QString path = folder + "/50-display-name.conf";
    // Where the user may write, the file goes through the safe save, and a failure, such as a full disk, is one.
    if (QDir().mkpath(folder) && QFileInfo(folder).isWritable())
        return WriteFileSafely(path, content.toUtf8());
    // The system's folder is root's: polkit asks, and a program of its own writes the file beside the old one, which
    // it then replaces whole.
    const QString staged = path + ".new";
    QList<TProcessCommand> commands;
    if (!QFileInfo::exists(folder))
        commands += TProcessCommand{Elevator, {"mkdir", "-p", folder}};
    commands += {TProcessCommand{Elevator, {"tee", staged}, {}, {}, content.toUtf8()},
                 TProcessCommand{Elevator, {"mv", "-f", staged, path}}};
    for (const TProcessCommand& command : commands) {
        const TProcessResult result = RunProcess(command);
        if (result.ExitCode != 0)
            throw EServiceError(result.Output.trimmed());
    }
}

} // namespace quillon
