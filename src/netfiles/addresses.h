#pragma once

// Addresses and their lists, as both tnsnames.ora and sqlnet.ora have them.

#include "netfiles/node.h"

#include <array>

namespace quillon {

/// Other is a protocol that the model does not know, such as BEQ or UDP: such an address is kept as the file has it.
/// It comes only from a file; an address of it made anew has nothing to keep until it takes a text.
enum class AddressProtocol { Tcp, Tcps, Sdp, Ipc, NamedPipes, Spx, Other };

/// "tcp", "tcps", "sdp", "ipc", "nmp" or "spx"; empty for another.
QString ProtocolNameOfKind(AddressProtocol kind);
/// Never Other.
std::optional<AddressProtocol> ProtocolKindOfName(const QString& name);

/// The parameters that make an address of that protocol, such as HOST and PORT; none for another.
QStringList ProtocolParameters(AddressProtocol kind);

/// One ADDRESS. Besides the buffer sizes it has the fields of its protocol: Field("HOST").Set("db1"). One of another
/// protocol has no fields but those, and keeps the rest of its parameters as they stand.
class TAddressSection final : public TOraSectionNode {
public:
    explicit TAddressSection(AddressProtocol kind);
    ~TAddressSection() override;

    AddressProtocol ProtocolKind() const { return m_kind; }
    /// As ProtocolNameOfKind(), or as the file has it for another protocol.
    QString ProtocolName() const;
    /// The value of one of its fields; empty when the protocol has no such field.
    QString Value(const QString& name);
    /// Without buffer sizes and enclosing parentheses: "ADDRESS = (PROTOCOL = tcp) (HOST = h) (PORT = 1521)".
    QString AddressText() const;

    void SaveToParameter(TOraFileParameter& parameter) const override;

    TNetField RecvBufSize{this, "RECV_BUF_SIZE"};
    TNetField SendBufSize{this, "SEND_BUF_SIZE"};

private:
    QString ChangeName() const override { return ProtocolName(); }
    void AssignParameter(const TOraFileParameter& parameter) override;
    void CheckAssignable(const TOraFileParameter& parameter) override;
    void ReadNodes(TOraFileParameter& parameter) override;
    void UpdateParameters() override;
    void WriteFreshValues(TOraFileParameter& parameter) const override { WriteFresh(parameter, true); }
    /// The protocol, then the buffer sizes that are set (when full), then the protocol's fields, also empty ones.
    void WriteFresh(TOraFileParameter& parameter, bool full) const;

    /// No protocol has more fields than this.
    static constexpr std::size_t MostProtocolFields = 2;

    /// Of another protocol: the parameters of an address but its buffer sizes, which are fields.
    std::unique_ptr<TOraFileParameter> KeptOf(const TOraFileParameter& parameter) const;
    /// Inserts them at the start.
    void WriteKept(TOraFileParameter& parameter) const;

    AddressProtocol m_kind;
    /// Those of the protocol first, in place rather than each in an allocation of its own.
    std::array<std::optional<TNetField>, MostProtocolFields> m_fields;
    /// Of another protocol: what it keeps, and whether the bound parameter is to take it again.
    std::unique_ptr<TOraFileParameter> m_kept;
    bool m_keptChanged = false;
};

/// One ADDRESS_LIST, or the addresses that stand directly in a description; those get a list of their own once they
/// are rearranged.
class TAddressListSection final : public TBalancedNode {
public:
    TAddressListSection() : TBalancedNode(QStringLiteral("ADDRESS_LIST")) {}

    TAddressSection& Address(qsizetype index) const { return static_cast<TAddressSection&>(Node(index)); }
    TAddressSection& AddAddress(AddressProtocol kind);
    void DeleteAddress(qsizetype index) { DeleteNode(index); }

    TNetField LoadBalance{this, "LOAD_BALANCE", {.Index = 0}};
    TNetField Failover{this, "FAILOVER", {.Index = 0}};
    TNetField SourceRoute{this, "SOURCE_ROUTE", {.Index = 0}};

private:
    void ReadNodes(TOraFileParameter& parameter) override;
    void UpdateParameters() override;
    void FieldChanged(TNetField& field) override;
    TOraFileParameter* Container() const override { return m_description ? m_description : m_parameter; }
    bool NeedsParameter() const override;

    /// Where the addresses stand while they have no ADDRESS_LIST.
    TOraFileParameter* m_description = nullptr;
};

/// A parameter whose children are address lists.
class TAddressListContainerSection : public TBalancedNode {
public:
    TAddressListSection& AddressList(qsizetype index) const { return static_cast<TAddressListSection&>(Node(index)); }
    TAddressListSection& AddAddressList();
    void DeleteAddressList(qsizetype index) { DeleteNode(index); }

protected:
    using TBalancedNode::TBalancedNode;

    void ReadNodes(TOraFileParameter& parameter) override;
    [[noreturn]] virtual void RaiseFormatError(qsizetype line) const = 0;
};

} // namespace quillon
