#include "exportlib/office/open_xml.h"

#include "exportlib/office/zip_package.h"

#include <QDateTime>

namespace quillon::openxml {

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

void AddFrame(TZipPackage& package, const QString& mainPart, const QString& applicationProperties,
              const QString& contentTypes)
{
    package.AddXml(
        "[Content_Types].xml",
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
            + contentTypes + Override("docProps/app.xml", "extended-properties")
            + R"(<Override PartName="/docProps/core.xml" )"
              R"(ContentType="application/vnd.openxmlformats-package.core-properties+xml"/></Types>)");
    AddRelationships(
        package, "_rels/.rels",
        Relationship(3, "extended-properties", "docProps/app.xml")
            + R"(<Relationship Id="rId2" )"
              R"(Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" )"
              R"(Target="docProps/core.xml"/>)"
            + Relationship(1, "officeDocument", mainPart));
    package.AddXml(
        "docProps/app.xml",
        Format(R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" )"
               R"(xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">%s)"
               "<DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop><Company/><LinksUpToDate>false</LinksUpToDate>"
               "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</HyperlinksChanged>"
               "<AppVersion>12.0000</AppVersion></Properties>",
               applicationProperties));
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    package.AddXml(
        "docProps/core.xml",
        Format(
            R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
            R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
            R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
            "<dc:creator>User</dc:creator><cp:lastModifiedBy>User</cp:lastModifiedBy>"
            R"(<dcterms:created xsi:type="dcterms:W3CDTF">%s</dcterms:created>)"
            R"(<dcterms:modified xsi:type="dcterms:W3CDTF">%s</dcterms:modified></cp:coreProperties>)",
            now, now));
}

} // namespace quillon::openxml
