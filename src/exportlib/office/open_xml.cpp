/*
 * Composes the XML that a package needs around its own parts: relationships, content types and
 * document properties. The small functions return single elements, which a caller joins and hands
 * to AddRelationships() or AddFrame(); these put the root element around them and add the part. No
 * text is escaped on the way, so names and targets must come in ready for XML.
 */
#include "exportlib/office/open_xml.h"

#include "exportlib/office/zip_package.h"

namespace quillon::openxml {

// The target is relative to the folder of the part that owns the relationships: "styles.xml" in
// "xl/_rels/workbook.xml.rels" means "xl/styles.xml".
QString Relationship(int id, const char* kind, const QString& target)
{
    return Format(R"(<Relationship Id="rId%d" Type="%s/%s" Target="%s"/>)", id, RelationshipsNamespace, kind, target);
}

void AddRelationships(TZipPackage& package, const QString& name, const QString& relationships)
{
    package.AddXml(
        name,
        Format(
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">%s</Relationships>)",
            relationships));
}

QString Override(const QString& part, const char* kind)
{
    return Format(R"(<Override PartName="/%s" ContentType="application/vnd.openxmlformats-officedocument.%s+xml"/>)",
                  part, kind);
}

QString PackageTypes()
{
    return R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
           R"(<Default Extension="xml" ContentType="application/xml"/>)";
}

// Override() cannot write this one, as its content type lies under "openxmlformats-package", not
// "openxmlformats-officedocument".
QString CorePropertiesType()
{
    return R"(<Override PartName="/docProps/core.xml" )"
           R"(ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)";
}

// Both "docProps" parts are added here, but their content types are not: contentTypes has to bring
// them along.
void AddFrame(TZipPackage& package, const QString& mainPart, const QString& applicationProperties,
              const QString& contentTypes, const QString& coreProperties)
{
    package.AddXml("[Content_Types].xml",
                   R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)" + contentTypes
                       + "</Types>");
    // The core properties are spelled out because their type does not lie under
    // RelationshipsNamespace. An id need only be unique within this part.
    AddRelationships(
        package, "_rels/.rels",
        Relationship(3, "extended-properties", "docProps/app.xml")
            + R"(<Relationship Id="rId2" )"
              R"(Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" )"
              R"(Target="docProps/core.xml"/>)"
            + Relationship(1, "officeDocument", mainPart));
    package.AddXml("docProps/app.xml",
                   R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" )"
                   R"(xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
                       + applicationProperties + "</Properties>");
    package.AddXml(
        "docProps/core.xml",
        R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
        R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
        R"(xmlns:dcmitype="http://purl.org/dc/dcmitype/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
            + coreProperties + "</cp:coreProperties>");
}

// Relies on the dcterms and xsi prefixes, which AddFrame() declares on the root of the core
// properties.
QString CoreDates(const char* created, const char* modified)
{
    return Format(R"(<dcterms:created xsi:type="dcterms:W3CDTF">%s</dcterms:created>)"
                  R"(<dcterms:modified xsi:type="dcterms:W3CDTF">%s</dcterms:modified>)",
                  created, modified);
}

} // namespace quillon::openxml
