/*
 * Reads field definitions and rows from a data packet or an Access export. Load parses the layout
 * that DocumentType names, while Open tries the packet first and then the export, and records
 * which one fitted. Both fill m_fields and m_rows with tags whose attributes hold the values.
 * ReadFile and ReadNextTag are a separate path that hands out packet tags one at a time and stores
 * no rows.
 */
#include "importlib/xml/xml_file.h"

#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "importlib/import_messages.h"
#include "importlib/xml/xml_tree.h"

#include <QFileInfo>

namespace quillon {
namespace {

using TScanned = xml::TTagScanner::TScanned;

constexpr QStringView PacketName = u"DATAPACKET";
constexpr std::string_view OfficeDataNamespace = "urn:schemas-microsoft-com:officedata";

[[noreturn]] void ThrowUnknownLayout()
{
    throw EDamagedSource(Tr("It is neither a data packet nor an Access export"));
}

[[noreturn]] void ThrowCutOff()
{
    throw EDamagedSource(Tr("It ends before its elements are closed"));
}

/// The last child of that name, or null.
TXMLTag* ChildOf(TXMLTag* parent, QStringView name)
{
    TXMLTag* found = nullptr;
    // A null parent gives null, so lookups can be nested without a check at each level.
    if (parent)
        for (TXMLTag& child : parent->Children)
            found = SameText(child.Name, name) ? &child : found;
    return found;
}

TXMLTagList TakeChildren(TXMLTag* parent)
{
    // Moves the children out, so the parent must not be searched for them afterwards.
    return parent ? std::move(parent->Children) : TXMLTagList();
}

TXMLTag FieldTag(const QString& name, const QString& type)
{
    return {"FIELD", {{"FieldName", name}, {"DisplayLabel", name}, {"FieldType", type}, {"FieldClass", "\"TField\""}}};
}

/// A schema outside the folder of its file, also by way of a link, counts as missing.
TXMLTagList ReadSchemaFields(const QString& fileName, const QString& schemaName)
{
    // Links are resolved here and in the schema's path, so the two can be compared as text. The
    // trailing delimiter makes the match end at a whole folder name: /data/in/ does not match
    // /data/in2/a.xsd.
    const QString folder = IncludeTrailingPathDelimiter(QFileInfo(fileName).absoluteDir().canonicalPath());
    const QFileInfo schema(folder + schemaName);
    if (!schema.isFile() || !schema.canonicalFilePath().startsWith(folder))
        throw EDamagedSource(Format("Schema file %s not found!", ExtractFilePath(fileName) + schemaName));

    const xml::TTree tree(ReadFileBytes(schema.filePath()));
    TXMLTagList fields;
    // pugixml compares the prefix as plain text, so only elements written with "xsd:" are found.
    for (const pugi::xpath_node& element : tree.Document().select_nodes("/descendant::xsd:element[@name]")) {
        const pugi::xml_attribute type =
            element.node().find_attribute([](pugi::xml_attribute a) { return SameText(a.name(), "od:sqlstype"); });
        // Elements without an SQL type define no field.
        if (type)
            fields.push_back(FieldTag(element.node().attribute("name").value(), QString(type.value()).toLower()));
    }
    return fields;
}

/// The text of an element with its references undecoded; nothing when it holds elements.
std::optional<QString> RawTextOf(pugi::xml_node element)
{
    QString text;
    for (const pugi::xml_node child : element) {
        if (!xml::IsText(child))
            return std::nullopt;
        // The other text still has its references undecoded, so an "&" in CDATA, which is literal,
        // is escaped to match: a&b becomes a&amp;b. Decoding the result later then gives the right
        // text for both kinds.
        text += child.type() == pugi::node_cdata ? QString(child.value()).replace(u'&', "&amp;") : child.value();
    }
    return text;
}

} // namespace

void TXMLFile::Clear()
{
    m_loaded = false;
    m_header = {};
    m_fields.clear();
    m_rows.clear();
}

QByteArray TXMLFile::ReadData() const
{
    RequireSourceFile(FileName);
    QByteArray data = ReadFileBytes(FileName);
    // Bytes that are valid UTF-8, plain ASCII included, are used as they are, even when Encoding
    // names another charset.
    if (data.isValidUtf8())
        return data;
    const bool isSet = Encoding != ctWinDefined && !GetCharsetEncodingName(Encoding).isEmpty();
    // A charset that was set and has a name wins; otherwise the conversion is left to ToUtf8.
    return isSet ? CharsetTextToWide(data, Encoding).toUtf8() : xml::ToUtf8(std::move(data));
}

// Trusts the DocumentType set by the caller and lets errors through, unlike Open. Each type other
// than xtAccess is read as a packet.
void TXMLFile::Load(bool fieldsOnly)
{
    Clear();
    if (DocumentType == xtAccess)
        ParseAccessExport(ReadData(), fieldsOnly);
    else
        ParseTags(ReadData(), fieldsOnly);
    m_loaded = true;
}

// Finds the layout by trying. Only EDamagedSource leads to the second attempt or ends up in
// m_failure; other errors leave the method.
bool TXMLFile::Open(bool fieldsOnly)
{
    Clear();
    const QByteArray data = ReadData();
    DocumentType = xtUndefined;
    const bool looksLikeAccess = data.contains("<dataroot");
    try {
        try {
            ParseTags(data, fieldsOnly);
            // Set after the parser returns, so a failed attempt leaves xtUndefined, which the last
            // line turns into false.
            DocumentType = xtDataPacket2;
        } catch (const EDamagedSource&) {
            if (!looksLikeAccess)
                throw;
            // ParseTags stores its results only at its end, so the failed attempt has left no
            // fields or rows behind.
            ParseAccessExport(data, fieldsOnly);
            DocumentType = xtAccess;
        }
    } catch (const EDamagedSource& error) {
        // The export parser adds fields and rows as it goes, so a failure may leave some of them.
        Clear();
        m_failure = error.Message();
    }
    return m_loaded = DocumentType != xtUndefined;
}

QStringList TXMLFile::FieldNames() const
{
    QStringList names;
    // A non-empty attrname is preferred; the tags made by FieldTag have only FieldName.
    for (const TXMLTag& field : m_fields)
        names << field.Value(field.Value("attrname").isEmpty() ? "FieldName" : "attrname");
    return names;
}

void TXMLFile::ParseTags(const QByteArray& data, bool fieldsOnly)
{
    xml::TTagScanner scanner(data);
    // Stands above the document, so the outermost element has a parent as well. It stays at the
    // bottom of the stack and is never closed.
    TXMLTag top;
    // Only the innermost open element gets children, so the others stay where they are.
    std::vector<TXMLTag*> open{&top};
    while (auto scanned = scanner.Next()) {
        const QString name = scanned->Tag.Name;
        if (scanned->Kind != TScanned::Closing) {
            TXMLTag& added = open.back()->Children.emplace_back(std::move(scanned->Tag));
            if (scanned->Kind == TScanned::Opening)
                open.push_back(&added);
            // The count includes top, so the limit is passed when DeepestNesting elements are open
            // at once.
            if (open.size() > xml::DeepestNesting)
                throw EDamagedSource(Tr("The XML is nested too deeply"));
        } else if (open.size() == 1 || open.back()->Name != QStringView(name).sliced(1)) {
            throw EError(Format("%s - corresponding tag not found", name));
        } else if (fieldsOnly && SameText(name, u"/FIELDS")) {
            // The fields are complete and reading stops here. The elements around them count as
            // closed, so that the check for a cut-off file does not fail.
            open.resize(1);
            break;
        } else {
            open.pop_back();
        }
    }

    TXMLTag* const packet = ChildOf(&top, PacketName);
    if (!packet)
        ThrowUnknownLayout();
    if (open.size() > 1)
        ThrowCutOff();
    // Nothing is stored before the checks above have passed.
    m_header = scanner.Header();
    m_fields = TakeChildren(ChildOf(ChildOf(packet, u"METADATA"), u"FIELDS"));
    m_rows = TakeChildren(ChildOf(packet, u"ROWDATA"));
}

void TXMLFile::ParseAccessExport(const QByteArray& data, bool fieldsOnly)
{
    // The data are in UTF-8 by now, whatever the declaration says.
    const qsizetype start = data.indexOf("<dataroot");
    if (start < 0)
        ThrowUnknownLayout();
    // Parsing starts at the root element, without the declaration. References are not decoded, as
    // parse_escapes is not among the flags, and RawTextOf depends on that.
    const xml::TTree tree(data.sliced(start), pugi::parse_cdata | pugi::parse_ws_pcdata_single);
    if (tree.Root().attribute("xmlns:od").value() != OfficeDataNamespace)
        ThrowUnknownLayout();

    const pugi::xml_attribute schema = tree.Root().attribute("xsi:noNamespaceSchemaLocation");
    if (schema)
        m_fields = ReadSchemaFields(FileName, DecodeXmlReferences(schema.value()));
    // Maps the upper-case name to the spelling that the field uses: with a field Id, an element ID
    // is stored under Id.
    QHash<QString, QString> known;
    for (const QString& name : FieldNames())
        known.insert(name.toUpper(), name);

    for (const pugi::xml_node record : tree.Root()) {
        TXMLTag row{"ROW"};
        for (const pugi::xml_node element : record) {
            const QString name = element.name();
            const QString key = name.toUpper();
            const auto text = name.isEmpty() ? std::nullopt : RawTextOf(element);
            // Without a schema the fields come from the records, and the first spelling of a name
            // is kept. With a schema, elements that it does not define are dropped.
            if (text && !schema && !known.contains(key)) {
                known.insert(key, name);
                m_fields.push_back(FieldTag(name, "varchar"));
            }
            if (text && known.contains(key))
                row.Attributes.emplace_back(known.value(key), *text);
        }
        // The records are walked even for fieldsOnly, since any of them may bring a new field.
        // Text between records yields an empty row, which the type check drops.
        if (!fieldsOnly && record.type() == pugi::node_element)
            m_rows.push_back(std::move(row));
    }
}

// Starts over at the first tag; the counters belong to the scan and are reset with it.
void TXMLFile::ReadFile()
{
    m_scanner.emplace(ReadData());
    m_openElements = 0;
    m_isPacket = false;
}

std::optional<TXMLTag> TXMLFile::ReadNextTag()
{
    if (!m_scanner)
        return std::nullopt;
    while (auto scanned = m_scanner->Next()) {
        m_isPacket = m_isPacket || SameText(scanned->Tag.Name, PacketName);
        // An opening tag adds 1, a closing tag takes 1 away and an empty one changes nothing.
        m_openElements += (scanned->Kind == TScanned::Opening) - (scanned->Kind == TScanned::Closing);
        if (scanned->Kind != TScanned::Closing)
            return std::move(scanned->Tag);
    }
    // Whether the file was a packet, and whether it was complete, is known only once the tags run
    // out, so these errors come after all tags have been handed out.
    if (!m_isPacket)
        ThrowUnknownLayout();
    if (m_openElements > 0)
        ThrowCutOff();
    return std::nullopt;
}

} // namespace quillon
