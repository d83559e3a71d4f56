#pragma once

// The typed model of tnsnames.ora: services, their descriptions, and their connect data.

#include "netfiles/addresses.h"
#include "netfiles/file_parser.h"

namespace quillon {

struct TFailOverMode final : TComplexSection {
    explicit TFailOverMode(TSimpleSection* owner = nullptr) : TComplexSection(owner, QStringLiteral("FAILOVER_MODE")) {}

    TNetField Backup{this, "BACKUP"};
    TNetField Type{this, "TYPE"};
    TNetField Method{this, "METHOD", {CheckFailoverMethod()}};
};

/// Setting a service name clears the SID, and the reverse.
struct TConnectDataSection final : TComplexSection {
    explicit TConnectDataSection(TSimpleSection* owner = nullptr)
        : TComplexSection(owner, QStringLiteral("CONNECT_DATA"))
    {
    }

    TNetField GlobalName{this, "GLOBAL_NAME"};
    TNetField HS{this, "HS"};
    TNetField InstanceName{this, "INSTANCE_NAME"};
    TNetField RdbDatabase{this, "RDB_DATABASE"};
    TNetField Server{this, "SERVER", {IsValidParameterName}};
    TNetField ServiceName{this, "SERVICE_NAME", {IsValidParameterName}};
    TNetField Sid{this, "SID", {IsValidParameterName}};
    TNetField Presentation{this, "PRESENTATION"};
    TFailOverMode FailoverMode{this};

private:
    void FieldChanged(TNetField& field) override;
};

class TDescriptionSection final : public TAddressListContainerSection {
public:
    TDescriptionSection() : TAddressListContainerSection(QStringLiteral("DESCRIPTION")) {}

    TNetField Failover{this, "FAILOVER", {.Index = 0}};
    TNetField LoadBalance{this, "LOAD_BALANCE", {.Index = 0}};
    TNetField RecvBufSize{this, "RECV_BUF_SIZE", {.Index = 0}};
    TNetField SendBufSize{this, "SEND_BUF_SIZE", {.Index = 0}};
    TNetField Sdu{this, "SDU", {.Index = 0}};
    TNetField SourceRoute{this, "SOURCE_ROUTE", {CheckOnOffYesNo, 0}};
    TConnectDataSection ConnectData{this};
    TNetField TypeOfService{this, "TYPE_OF_SERVICE"};

private:
    void ReadNodes(TOraFileParameter& parameter) override;
    void UpdateParameters() override;
    bool IsOptionParameter(const TOraFileParameter& parameter) const override;
    [[noreturn]] void RaiseFormatError(qsizetype line) const override;
};

/// One net service. A service with a single DESCRIPTION keeps that form until its structure changes; then it is
/// written, like every new one, with a DESCRIPTION_LIST.
class TNetServiceSection final : public TBalancedNode {
public:
    TNetServiceSection() : TBalancedNode(QStringLiteral("DESCRIPTION_LIST")) {}

    /// The name as the file gives it; several names for one descriptor stand together, as in "a, b".
    const QString& Name() const { return m_name; }
    /// Each of the names.
    QStringList Names() const;
    void SetName(const QString& name);
    QString AsText() const override { return m_name; }

    TDescriptionSection& Description(qsizetype index) const { return static_cast<TDescriptionSection&>(Node(index)); }
    TDescriptionSection& AddDescription();
    void DeleteDescription(qsizetype index) { DeleteNode(index); }

    TNetField Failover{this, "FAILOVER", {.Index = 0}};
    TNetField LoadBalance{this, "LOAD_BALANCE", {.Index = 0}};
    TNetField SourceRoute{this, "SOURCE_ROUTE", {CheckOnOffYesNo, 0}};

private:
    void ReadNodes(TOraFileParameter& parameter) override;
    void UpdateParameters() override;
    void FieldChanged(TNetField& field) override;
    TOraFileParameter* Container() const override { return m_list ? m_list : m_parameter; }

    QString m_name;
    TOraFileParameter* m_list = nullptr;
};

/// A tnsnames.ora file. It belongs to one thread, and does no disk input or output (see TOraNetFile).
class TTNSNamesParser final : public TOraSectionNode {
public:
    TTNSNamesParser();
    /// The services point into the parameter tree and go before it, which also frees a large file sooner.
    ~TTNSNamesParser() override { UnbindFreeingParameters(); }

    /// Replaces the model. Throws ETNSFileFormat or EOraFileParameterValue, each with its line, and leaves it empty.
    void LoadFromText(const QString& text);
    /// The whole file, with everything that was not edited as it was.
    QString Text();

    qsizetype NetServiceCount() const { return NodeCount(); }
    TNetServiceSection& NetService(qsizetype index) const { return static_cast<TNetServiceSection&>(Node(index)); }
    /// The first service of that name in any case, or null.
    TNetServiceSection* FindNetService(const QString& name) const;
    TNetServiceSection& AddNetService(const QString& name);
    void DeleteNetService(qsizetype index) { DeleteNode(index); }

private:
    void Clear();
    /// A service. An entry that names a bare address or address list rather than a descriptor, as the listener
    /// entries at the head of many files do ("LISTENER_X = (ADDRESS = ...)"), is no service: it stays in the text as
    /// it stands.
    void ReadTopLevel(TOraFileParameter& child);

    TOraFileParser m_parser;
};

/// The names that a tnsnames.ora text defines, in its order. It also reads what the model refuses but the Oracle client
/// accepts: quoted values and IFILE lines (which it does not follow).
QStringList ListNetServiceNames(const QString& text);
/// The text in parentheses that such a name, in any case, stands for; empty when there is none.
QString FindNetServiceDescriptor(const QString& text, const QString& name);

} // namespace quillon
