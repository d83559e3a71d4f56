#pragma once

#include "importlib/import_text.h"
#include "importlib/xml/tag_scanner.h"

namespace quillon {

enum class TQIXMLDocType { xtDataPacket2, xtAccess, xtUndefined };
using enum TQIXMLDocType;

/// Records in XML, as a data packet or as Access exports them. Either is read into the tags of a data packet: FIELD
/// tags, which have the name as "attrname" or "FieldName", and row tags, whose attributes are the values.
class TXMLFile {
public:
    QString FileName;
    /// For a file that is not valid UTF-8; ctWinDefined goes by its declaration.
    TQICharsetType Encoding = ctWinDefined;
    /// Load reads it and Open sets it.
    TQIXMLDocType DocumentType = xtDataPacket2;

    /// Reads the file in the layout of DocumentType, and throws for whatever is wrong with it.
    void Load(bool fieldsOnly);
    /// Finds out the layout and answers Loaded(). It throws only for a missing file or declaration, and for tags that
    /// do not pair up.
    bool Open(bool fieldsOnly);
    bool Loaded() const { return m_loaded; }
    /// Why Open has answered false.
    const QString& Failure() const { return m_failure; }
    void Clear();

    const TXMLTag& Header() const { return m_header; }
    const TXMLTagList& Fields() const { return m_fields; }
    QStringList FieldNames() const;
    int FieldCount() const { return int(m_fields.size()); }
    const TXMLTagList& Rows() const { return m_rows; }
    int RowCount() const { return int(m_rows.size()); }

    // A data packet can also be read element by element, without a tree.

    void ReadFile();
    /// The next element, without children; nothing at the end. Throws for a file that is cut off or is no data packet.
    std::optional<TXMLTag> ReadNextTag();
    void CloseFile() { m_scanner.reset(); }

private:
    QByteArray ReadData() const;
    void ParseTags(const QByteArray& data, bool fieldsOnly);
    void ParseAccessExport(const QByteArray& data, bool fieldsOnly);

    bool m_loaded = false;
    QString m_failure;
    TXMLTag m_header;
    TXMLTagList m_fields;
    TXMLTagList m_rows;
    std::optional<xml::TTagScanner> m_scanner;
    qint64 m_openElements = 0;
    bool m_isPacket = false;
};

} // namespace quillon
