/*
 * Reads tnsnames.ora text into services and descriptions that stay bound to the parser's parameter
 * tree, and writes edits back into that tree before the text is rendered. Each top-level entry
 * that is a service is read as soon as it is parsed, and the service reads its descriptions in
 * turn. A second, separate path at the end scans raw text for names and descriptors without
 * building the model, so it shares no state with the parser.
 */
#include "netfiles/tnsnames.h"

#include "foundation/text.h"
#include "netfiles/errors.h"

#include <QRegularExpression>

#include <exception>

namespace quillon {

void TConnectDataSection::FieldChanged(TNetField& field)
{
    // Only a filled field clears its counterpart: setting Sid to ORCL empties ServiceName.
    // Emptying Sid leaves ServiceName alone, so the clearing cannot run back and forth.
    if (!field.IsEmpty() && (&field == &ServiceName || &field == &Sid))
        (&field == &Sid ? ServiceName : Sid).LoadFromParameter(nullptr);
}

void TDescriptionSection::ReadNodes(TOraFileParameter& parameter)
{
    TAddressListContainerSection::ReadNodes(parameter);
    AssignParameter(parameter);
    for (TSectionMember* member :
         std::initializer_list<TSectionMember*>{&RecvBufSize, &SendBufSize, &Sdu, &ConnectData, &TypeOfService})
        member->LoadFromParameter(&parameter);
}

void TDescriptionSection::UpdateParameters()
{
    m_parameter->Rename(m_parameterName);
    const TOraFileParameter* typeOfService = m_parameter->FindParameter(TypeOfService.Name());
    // An empty CONNECT_DATA is put before TYPE_OF_SERVICE ahead of the saving below, so that new
    // connect data does not end up after it.
    if (typeOfService && !m_parameter->FindParameter(ConnectData.GetParameterName())) {
        m_parameter->InsertParameter(m_parameter->IndexOf(typeOfService),
                                     std::make_unique<TOraFileParameter>(ConnectData.GetParameterName()));
    }
    TAddressListContainerSection::UpdateParameters();
}

bool TDescriptionSection::IsOptionParameter(const TOraFileParameter& parameter) const
{
    return TBalancedNode::IsOptionParameter(parameter) || parameter.IsNamed(RecvBufSize.Name())
           || parameter.IsNamed(SendBufSize.Name()) || parameter.IsNamed(Sdu.Name());
}

void TDescriptionSection::RaiseFormatError(qsizetype line) const
{
    throw ETNSFileFormat(line);
}

void TNetServiceSection::SetName(const QString& name)
{
    if (!IsValidWord(name))
        RaiseIllegalValue("ServiceName");
    if (std::exchange(m_name, name) != name)
        Changed("ServiceName");
}

QStringList TNetServiceSection::Names() const
{
    QStringList names;
    for (const QStringView name : QStringView(m_name).split(u','))
        names += name.trimmed().toString();
    return names;
}

TDescriptionSection& TNetServiceSection::AddDescription()
{
    return static_cast<TDescriptionSection&>(AddNode(std::make_unique<TDescriptionSection>()));
}

void TNetServiceSection::ReadNodes(TOraFileParameter& parameter)
{
    m_name = parameter.Name();
    if (parameter.Parameters().size() != 1)
        throw ETNSFileFormat(parameter.Line());
    TOraFileParameter& only = *parameter.Parameters().front();
    if (!only.IsNamed(m_parameterName)) {
        ReadNode(std::make_unique<TDescriptionSection>(), only);
        return;
    }
    m_list = &only;
    AssignParameter(only);
    for (const auto& child : only.Parameters()) {
        if (child->IsNamed("DESCRIPTION"))
            ReadNode(std::make_unique<TDescriptionSection>(), *child);
    }
}

void TNetServiceSection::UpdateParameters()
{
    m_parameter->SetName(m_name);
    // Turns A = (DESCRIPTION = ...) into A = (DESCRIPTION_LIST = (DESCRIPTION = ...)). The
    // existing parameter is moved into the list, and the list must be in place before UpdateNodes,
    // because Container returns it from then on.
    if (!m_list && Modified()) {
        auto list = std::make_unique<TOraFileParameter>(m_parameterName);
        if (const TOraFileParameter* description = m_parameter->FindParameter("DESCRIPTION"))
            list->InsertParameter(0, m_parameter->TakeParameter(description));
        m_list = &m_parameter->InsertParameter(0, std::move(list));
    }
    if (m_list)
        SaveToParameter(*m_list);
    UpdateNodes();
}

void TNetServiceSection::FieldChanged(TNetField& field)
{
    // The balancing options of a service are saved only into a list, so filling one marks the
    // service modified and UpdateParameters then builds the list.
    if (!m_list && !field.IsEmpty())
        SetModified();
}

TTNSNamesParser::TTNSNamesParser() : TOraSectionNode({})
{
    Clear();
}

void TTNSNamesParser::Clear()
{
    // The services let go of the tree before it is replaced; afterwards m_parameter has to be set
    // to the new root.
    UnbindFreeingParameters();
    m_parser = {};
    m_parameter = &m_parser.Root();
}

void TTNSNamesParser::LoadFromText(const QString& text)
{
    Clear();
    try {
        // Each service is read right after its parameters, while they are fresh in the cache: a large file loads
        // the faster for it. A fault of the tree still goes before one of the model, wherever it stands.
        std::exception_ptr modelFault;
        const bool parsed = m_parser.Parse(text, [&](TOraFileParameter& child) {
            try {
                // After the first model fault the remaining entries are only parsed, which still
                // lets a later syntax fault be found.
                if (!modelFault)
                    ReadTopLevel(child);
            } catch (...) {
                modelFault = std::current_exception();
            }
        });
        if (!parsed)
            throw ETNSFileFormat(m_parser.ErrorLine());
        if (modelFault)
            std::rethrow_exception(modelFault);
    } catch (...) {
        Clear();
        throw;
    }
}

void TTNSNamesParser::ReadTopLevel(TOraFileParameter& child)
{
    const auto& inside = child.Parameters();
    if (inside.size() != 1 || !(inside.front()->IsNamed("ADDRESS") || inside.front()->IsNamed("ADDRESS_LIST")))
        ReadNode(std::make_unique<TNetServiceSection>(), child);
}

QString TTNSNamesParser::Text()
{
    UpdateNodes();
    return m_parser.Text();
}

TNetServiceSection* TTNSNamesParser::FindNetService(const QString& name) const
{
    for (qsizetype i = 0; i < NetServiceCount(); ++i) {
        const TNetServiceSection& service = NetService(i);
        if (SameText(service.Name(), name) || service.Names().contains(name, Qt::CaseInsensitive))
            return &NetService(i);
    }
    return nullptr;
}

TNetServiceSection& TTNSNamesParser::AddNetService(const QString& name)
{
    auto service = std::make_unique<TNetServiceSection>();
    service->SetName(name);
    return static_cast<TNetServiceSection&>(AddNode(std::move(service)));
}

namespace {

/// Calls `found` with the names and the descriptor of each entry; the descriptor is empty when it is never closed.
void ScanNetServices(const QString& text, const std::function<void(const QStringList&, QStringView)>& found)
{
    // The alternatives are a comment, a quoted string, a structural character and a word.
    // Parentheses inside a quoted string or a comment thus do not change the depth, and a # inside
    // a word, as in a#b, starts no comment.
    static const QRegularExpression tokens(R"(#[^\n]*+|"[^"\n]*+"|[()=]|[^\s()=,"]++)");
    QStringList names;
    QStringList pending;
    qsizetype start = 0;
    bool afterEquals = false;
    int depth = 0;
    for (const QRegularExpressionMatch& match : tokens.globalMatch(text)) {
        const QStringView token = match.capturedView();
        if (token.startsWith(u'#'))
            continue;
        if (token == u")") {
            if (depth > 0 && --depth == 0)
                found(std::exchange(names, {}), QStringView(text).sliced(start, match.capturedEnd() - start));
        } else if (token == u"(") {
            // For a, b = (X) the pending names are a and b; this opening parenthesis makes them
            // the entry's names, and the matching closing one reports them with (X).
            if (depth++ == 0 && std::exchange(afterEquals, false)) {
                names = std::exchange(pending, {});
                start = match.capturedStart();
            }
        } else if (depth > 0) {
            continue;
        } else if (token == u"=") {
            afterEquals = true;
        } else if (std::exchange(afterEquals, false)) {
            // A bare value after the equals sign ends an entry that is no service: IFILE =
            // more.ora drops the pending IFILE.
            pending.clear();
        } else {
            pending += token.toString();
        }
    }
    // Names remain here only if the last descriptor was never closed; they are still reported,
    // with an empty descriptor.
    found(names, {});
}

} // namespace

QStringList ListNetServiceNames(const QString& text)
{
    QStringList all;
    ScanNetServices(text, [&](const QStringList& names, QStringView) { all += names; });
    return all;
}

QString FindNetServiceDescriptor(const QString& text, const QString& name)
{
    QString first;
    ScanNetServices(text, [&](const QStringList& names, QStringView descriptor) {
        // The first non-empty descriptor wins, so later duplicates of the name are ignored.
        if (first.isEmpty() && names.contains(name, Qt::CaseInsensitive))
            first = descriptor.toString();
    });
    return first;
}

} // namespace quillon
