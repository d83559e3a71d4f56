#pragma once

// What the packages of XLSX and DOCX files have in common.

#include <QStringList>

namespace quillon {

class TZipPackage;

namespace openxml {

inline constexpr char RelationshipsNamespace[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QString Relationship(int id, const char* kind, const QString& target);
void AddRelationships(TZipPackage& package, const QString& name, const QString& relationships);
/// The content type of a part; its kind is such as "spreadsheetml.styles".
QString Override(const QString& part, const char* kind);
/// The content types of the relationship parts and of the other XML parts.
QString PackageTypes();
QString CorePropertiesType();
/// Adds the root relationships, the document's properties and the list of content types, each given as the children of
/// its root.
void AddFrame(TZipPackage& package, const QString& mainPart, const QString& applicationProperties,
              const QString& contentTypes, const QString& coreProperties);
/// The dates of creation and change that the core properties of a format carry, always the same.
QString CoreDates(const char* created, const char* modified);

} // namespace openxml
} // namespace quillon
