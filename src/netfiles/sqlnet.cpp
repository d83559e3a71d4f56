/*
 * Turns the text of a sqlnet.ora into the typed sections and back. Loading parses the text into a
 * parameter tree and reads the name servers and the fields from its root; saving writes them into
 * that same tree and renders it.
 */
#include "netfiles/sqlnet.h"

#include "foundation/text.h"
#include "netfiles/errors.h"

namespace quillon {

TPreferredServersSection::TPreferredServersSection(TSimpleSection* owner)
    : TAddressListContainerSection(QStringLiteral("NAMES.PREFERRED_SERVERS")), m_names(owner)
{
}

void TPreferredServersSection::Read(TOraFileParameter& root)
{
    Unbind();
    if (TOraFileParameter* own = root.FindParameter(m_parameterName))
        Load(*own);
    ClearModified();
}

void TPreferredServersSection::Write(TOraFileParameter& root)
{
    // Without nodes nothing is added, so the file gains no empty NAMES.PREFERRED_SERVERS.
    if (NodeCount() == 0)
        return;
    if (!m_parameter)
        m_parameter = &root.AddParameter(m_parameterName);
    UpdateNodes();
}

void TPreferredServersSection::RaiseFormatError(qsizetype line) const
{
    throw ESQLNETFileFormat(line);
}

void TWalletSourceSection::FieldChanged(TNetField&)
{
    if (!Method.IsEmpty() && !SameText(Method.Get(), "MCS"))
        MethodData.LoadFromParameter(nullptr);
}

void TSqlNetParser::LoadFromText(const QString& text)
{
    try {
        if (!m_parser.Parse(text))
            throw ESQLNETFileFormat(m_parser.ErrorLine());
        ReadTree();
    } catch (...) {
        // A fresh parser has an empty tree, and reading it clears whatever the failed load had
        // already filled in before the exception goes on.
        m_parser = {};
        ReadTree();
        throw;
    }
    if (m_parser.Root().IsEmpty())
        throw ESQLNETEmptyFile();
}

void TSqlNetParser::ReadTree()
{
    Names.PreferredServers.Read(m_parser.Root());
    LoadFromParameter(&m_parser.Root());
}

QString TSqlNetParser::Text()
{
    // The name servers are nodes and no member; they follow the log parameters.
    Log.SaveToParameter(m_parser.Root());
    Names.PreferredServers.Write(m_parser.Root());
    SaveToParameter(m_parser.Root());
    return m_parser.Text();
}

} // namespace quillon
