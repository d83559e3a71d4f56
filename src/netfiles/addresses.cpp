#include "netfiles/addresses.h"

#include "foundation/text.h"
#include "netfiles/errors.h"
#include "netfiles/file_parser.h"

namespace quillon {
namespace {

struct TProtocol {
    QString Name;
    std::vector<const char*> Parameters;
};

// In the order of AddressProtocol.
const TProtocol Protocols[] = {
    {"tcp", {"HOST", "PORT"}}, {"tcps", {"HOST", "PORT"}},  {"sdp", {"HOST", "PORT"}},
    {"ipc", {"KEY"}},          {"nmp", {"SERVER", "PIPE"}}, {"spx", {"SERVICE"}},
};

} // namespace

QString ProtocolNameOfKind(AddressProtocol kind)
{
    return Protocols[static_cast<int>(kind)].Name;
}

std::optional<AddressProtocol> ProtocolKindOfName(const QString& name)
{
    for (const TProtocol& protocol : Protocols) {
        if (SameText(protocol.Name, name))
            return static_cast<AddressProtocol>(&protocol - Protocols);
    }
    return std::nullopt;
}

QStringList ProtocolParameters(AddressProtocol kind)
{
    const auto& names = Protocols[static_cast<int>(kind)].Parameters;
    return {names.begin(), names.end()};
}

TAddressSection::TAddressSection(AddressProtocol kind) : TOraSectionNode(QStringLiteral("ADDRESS")), m_kind(kind)
{
    qsizetype index = 0;
    for (const char* name : Protocols[static_cast<int>(kind)].Parameters) {
        m_fields.at(index).emplace(this, name, TNetField::TTraits{.Index = index + 1});
        ++index;
    }
}

QString TAddressSection::Value(const QString& name)
{
    const TNetField* field = FindField(name);
    return field ? field->Get() : QString();
}

QString TAddressSection::AddressText() const
{
    TOraFileParameter address(m_parameterName);
    WriteFresh(address, false);
    return ParameterLine(address);
}

void TAddressSection::WriteFresh(TOraFileParameter& parameter, bool full) const
{
    parameter.SetValueOf("PROTOCOL", ProtocolNameOfKind(m_kind), 0);
    qsizetype index = 1;
    // An empty field is written too, with an empty value: "(HOST = )".
    for (const auto& field : m_fields) {
        if (field)
            parameter.InsertParameter(index++, std::make_unique<TOraFileParameter>(field->Name()))
                .AddValue(field->Get());
    }
    // Each goes in just after the protocol, so the send size comes first.
    for (const TNetField* size : {&RecvBufSize, &SendBufSize}) {
        if (full && !size->Get().isEmpty())
            parameter.SetValueOf(size->Name(), size->Get(), 1);
    }
}

void TAddressSection::SaveToParameter(TOraFileParameter& parameter) const
{
    // A file's own spelling of the protocol, such as TCP, stays.
    if (ProtocolKindOfName(parameter.ValueOf("PROTOCOL")) != m_kind)
        parameter.SetValueOf("PROTOCOL", ProtocolNameOfKind(m_kind), 0);
    TOraSectionNode::SaveToParameter(parameter);
}

void TAddressSection::AssignParameter(const TOraFileParameter& parameter)
{
    for (auto& field : m_fields) {
        if (field)
            field->ApplyParameter(&parameter);
    }
}

void TAddressSection::ReadNodes(TOraFileParameter& parameter)
{
    AssignParameter(parameter);
    RecvBufSize.LoadFromParameter(&parameter);
    SendBufSize.LoadFromParameter(&parameter);
}

void TAddressSection::UpdateParameters()
{
    m_parameter->Rename(m_parameterName);
    SaveToParameter(*m_parameter);
}

TAddressSection& TAddressListSection::AddAddress(AddressProtocol kind)
{
    return static_cast<TAddressSection&>(AddNode(std::make_unique<TAddressSection>(kind)));
}

void TAddressListSection::ReadNodes(TOraFileParameter& parameter)
{
    if (!parameter.IsNamed(m_parameterName))
        m_description = std::exchange(m_parameter, nullptr);
    AssignParameter(parameter);
    for (const auto& child : parameter.Parameters()) {
        if (!child->IsNamed("ADDRESS"))
            continue;
        const QString protocol = child->ValueOf("PROTOCOL");
        if (protocol.isEmpty())
            RaiseIllegalValue("PROTOCOL", child->Line());
        if (const auto kind = ProtocolKindOfName(protocol))
            ReadNode(std::make_unique<TAddressSection>(*kind), *child);
    }
}

bool TAddressListSection::NeedsParameter() const
{
    // A description holds either addresses or lists.
    return Modified() || Parent()->NodeCount() > 1;
}

void TAddressListSection::UpdateParameters()
{
    if (!m_parameter)
        return UpdateNodes();
    if (TOraFileParameter* description = std::exchange(m_description, nullptr)) {
        while (const TOraFileParameter* address = description->FindParameter("ADDRESS"))
            m_parameter->InsertParameter(TOraFileParameter::AtEnd, description->TakeParameter(address));
    }
    TBalancedNode::UpdateParameters();
}

void TAddressListSection::FieldChanged(TNetField& field)
{
    if (!m_parameter && !field.IsEmpty())
        SetModified();
}

TAddressListSection& TAddressListContainerSection::AddAddressList()
{
    return static_cast<TAddressListSection&>(AddNode(std::make_unique<TAddressListSection>()));
}

void TAddressListContainerSection::ReadNodes(TOraFileParameter& parameter)
{
    if (!parameter.IsNamed(m_parameterName))
        RaiseFormatError(parameter.Line());
    for (const auto& child : parameter.Parameters()) {
        if (child->IsNamed("ADDRESS_LIST")) {
            ReadNode(std::make_unique<TAddressListSection>(), *child);
        } else if (child->IsNamed("ADDRESS")) {
            if (NodeCount() > 0)
                RaiseFormatError(child->Line());
            ReadNode(std::make_unique<TAddressListSection>(), parameter);
            break;
        }
    }
}

} // namespace quillon
