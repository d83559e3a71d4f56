/*
 * Turns the addresses of a network file into sections with fields, and writes them back into the
 * parameter tree they came from. An address of a protocol in the table has one field for each of
 * its parameters, while any other is kept whole as a copy of its parameters, with the two buffer
 * sizes held apart as fields. Lists read their addresses, and containers read the lists. Addresses
 * that stand directly in a description are read as a list without a parameter of its own, and move
 * into one only when it is needed.
 */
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
const auto& Protocols()
{
    // The value of an AddressProtocol is used as an index here, so a new protocol needs its row at
    // the matching position.
    static const TProtocol value[] = {
        {"tcp", {"HOST", "PORT"}}, {"tcps", {"HOST", "PORT"}},  {"sdp", {"HOST", "PORT"}},
        {"ipc", {"KEY"}},          {"nmp", {"SERVER", "PIPE"}}, {"spx", {"SERVICE"}},
    };
    return value;
}

bool IsBufferSize(const TOraFileParameter& parameter)
{
    return parameter.IsNamed("RECV_BUF_SIZE") || parameter.IsNamed("SEND_BUF_SIZE");
}

/// A copy without the layout of the source, which a fresh parameter gets.
std::unique_ptr<TOraFileParameter> CopyOf(const TOraFileParameter& parameter)
{
    auto copy = std::make_unique<TOraFileParameter>(parameter.Name());
    copy->IsList = parameter.IsList;
    for (const QString& value : parameter.Values())
        copy->AddValue(value);
    for (const auto& child : parameter.Parameters())
        copy->InsertParameter(TOraFileParameter::AtEnd, CopyOf(*child));
    return copy;
}

} // namespace

QString ProtocolNameOfKind(AddressProtocol kind)
{
    // Other has no row in the table and must be turned away before the cast to an index.
    return kind == AddressProtocol::Other ? QString() : Protocols()[static_cast<int>(kind)].Name;
}

std::optional<AddressProtocol> ProtocolKindOfName(const QString& name)
{
    for (const TProtocol& protocol : Protocols()) {
        // The distance from the start of the table is the kind: "nmp" stands at index 4 and gives
        // the enumerator of value 4.
        if (SameText(protocol.Name, name))
            return static_cast<AddressProtocol>(&protocol - Protocols());
    }
    return std::nullopt;
}

QStringList ProtocolParameters(AddressProtocol kind)
{
    if (kind == AddressProtocol::Other)
        return {};
    const auto& names = Protocols()[static_cast<int>(kind)].Parameters;
    return {names.begin(), names.end()};
}

// For a protocol of the table, the fields are numbered from 1, since PROTOCOL stands at 0: tcp
// gets HOST at 1 and PORT at 2. Protocols with fewer parameters leave later slots empty, which is
// why loops over m_fields test each one. For Other, m_kept is created instead, and the other
// methods tell the two sorts apart by whether it is set.
TAddressSection::TAddressSection(AddressProtocol kind) : TOraSectionNode(QStringLiteral("ADDRESS")), m_kind(kind)
{
    if (kind == AddressProtocol::Other) {
        m_kept = std::make_unique<TOraFileParameter>(m_parameterName);
        return;
    }
    qsizetype index = 0;
    for (const char* name : Protocols()[static_cast<int>(kind)].Parameters) {
        m_fields.at(index).emplace(this, name, TNetField::TTraits{.Index = index + 1});
        ++index;
    }
}

TAddressSection::~TAddressSection() = default;

QString TAddressSection::ProtocolName() const
{
    return m_kept ? m_kept->ValueOf("PROTOCOL") : ProtocolNameOfKind(m_kind);
}

QString TAddressSection::Value(const QString& name)
{
    // An unknown name and an empty field both give an empty string.
    const TNetField* field = FindField(name);
    return field ? field->Get() : QString();
}

// Built in a temporary parameter, so the one from the file is untouched. The buffer sizes are left
// out.
QString TAddressSection::AddressText() const
{
    TOraFileParameter address(m_parameterName);
    WriteFresh(address, false);
    return ParameterLine(address);
}

// With both sizes set, a tcp address comes out as PROTOCOL, SEND_BUF_SIZE, RECV_BUF_SIZE, HOST,
// PORT. In a kept address the sizes also have to come from the fields, because KeptOf leaves them
// out of the copy.
void TAddressSection::WriteFresh(TOraFileParameter& parameter, bool full) const
{
    if (m_kept) {
        WriteKept(parameter);
        for (const TNetField* size : {&RecvBufSize, &SendBufSize}) {
            if (full && !size->Get().isEmpty())
                parameter.SetValueOf(size->Name(), size->Get(), 1);
        }
        return;
    }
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
    // A missing or unknown protocol gives no kind, which differs from every kind, so the name is
    // then written too.
    if (!m_kept) {
        // A file's own spelling of the protocol, such as TCP, stays.
        if (ProtocolKindOfName(parameter.ValueOf("PROTOCOL")) != m_kind)
            parameter.SetValueOf("PROTOCOL", ProtocolNameOfKind(m_kind), 0);
    } else if (m_keptChanged || parameter.Parameters().isEmpty()) {
        // What it keeps goes in afresh only when it has changed, or where nothing stands yet.
        std::vector<const TOraFileParameter*> replaced;
        // The children are collected first, because deleting them inside this loop would change
        // the list being walked. Buffer sizes stay where they are, as they are not part of what is
        // kept.
        for (const auto& child : parameter.Parameters()) {
            if (!IsBufferSize(*child))
                replaced.push_back(child.get());
        }
        for (const TOraFileParameter* child : replaced)
            parameter.DeleteParameter(child);
        WriteKept(parameter);
    }
    TOraSectionNode::SaveToParameter(parameter);
}

std::unique_ptr<TOraFileParameter> TAddressSection::KeptOf(const TOraFileParameter& parameter) const
{
    auto kept = std::make_unique<TOraFileParameter>(m_parameterName);
    for (const auto& child : parameter.Parameters()) {
        if (!IsBufferSize(*child))
            kept->InsertParameter(TOraFileParameter::AtEnd, CopyOf(*child));
    }
    return kept;
}

// Inserts copies from position 0 in their old order, ahead of whatever the parameter already
// holds. The section keeps its own originals for later writes.
void TAddressSection::WriteKept(TOraFileParameter& parameter) const
{
    qsizetype index = 0;
    for (const auto& child : m_kept->Parameters())
        parameter.InsertParameter(index++, CopyOf(*child));
}

/// An address of another protocol takes a text of another protocol whole; a text of one of ours changes nothing.
void TAddressSection::AssignParameter(const TOraFileParameter& parameter)
{
    if (!m_kept) {
        for (auto& field : m_fields) {
            if (field)
                field->ApplyParameter(&parameter);
        }
        return;
    }
    const QString protocol = parameter.ValueOf("PROTOCOL");
    if (protocol.isEmpty() || ProtocolKindOfName(protocol))
        return;
    auto kept = KeptOf(parameter);
    // Compares the written form of both, so a text that differs only in layout does not count as a
    // change and leaves the file's own layout alone.
    if (ParameterLine(*kept) == ParameterLine(*m_kept))
        return;
    m_kept = std::move(kept);
    m_keptChanged = true;
    // Comes last, so that whoever is told of the change already finds the new content.
    Changed(ChangeName());
}

void TAddressSection::CheckAssignable(const TOraFileParameter& parameter)
{
    if (m_kept)
        return;
    for (auto& field : m_fields) {
        if (field)
            field->CheckParameter(&parameter);
    }
}

// Reading replaces the kept copy directly and does not go through AssignParameter, which would
// mark it as changed. An address that was only loaded is thus not written afresh over the file's
// text.
void TAddressSection::ReadNodes(TOraFileParameter& parameter)
{
    if (m_kept)
        m_kept = KeptOf(parameter);
    else
        AssignParameter(parameter);
    RecvBufSize.LoadFromParameter(&parameter);
    SendBufSize.LoadFromParameter(&parameter);
}

void TAddressSection::UpdateParameters()
{
    m_parameter->Rename(m_parameterName);
    SaveToParameter(*m_parameter);
    // Cleared only after saving, since SaveToParameter reads it to decide whether to replace the
    // parameters.
    m_keptChanged = false;
}

TAddressSection& TAddressListSection::AddAddress(AddressProtocol kind)
{
    return static_cast<TAddressSection&>(AddNode(std::make_unique<TAddressSection>(kind)));
}

// A parameter of another name is the description itself, holding bare addresses. It is then
// remembered in m_description, and m_parameter becomes null to show that the list has none of its
// own. An address without a protocol is an error, one with an unknown protocol is read as Other.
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
        ReadNode(std::make_unique<TAddressSection>(ProtocolKindOfName(protocol).value_or(AddressProtocol::Other)),
                 *child);
    }
}

// A lone, unmodified list may go on without a parameter of its own. A second list beside it, or a
// change to it, calls for one.
bool TAddressListSection::NeedsParameter() const
{
    // A description holds either addresses or lists.
    return Modified() || Parent()->NodeCount() > 1;
}

// Without a parameter only the nodes are updated, in place. Once there is one, the bare addresses
// move over from the description in their old order. Each round takes one out, which ends the
// loop, and clearing m_description makes the move happen once.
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

// A value set on a list without a parameter has nowhere to be written, so the list is marked
// modified, which makes NeedsParameter true. An empty value needs no place.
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
            // A bare address after a list is a format error, as the two forms may not be mixed in
            // this order.
            if (NodeCount() > 0)
                RaiseFormatError(child->Line());
            // The whole description is passed on, not the one address, and the list reads every
            // ADDRESS in it. Three bare addresses make one list of three, and going on with the
            // loop would meet the second one again.
            ReadNode(std::make_unique<TAddressListSection>(), parameter);
            break;
        }
    }
}

} // namespace quillon
