#pragma once

#include "dataset/value.h"
#include "oracle/oci/connection.h"

namespace quillon::oci {

/// The locator of a BLOB, CLOB or BFILE. A temporary LOB is freed with it.
class TLob final : public ILargeObject {
public:
    /// An empty locator, for the server to fill.
    TLob(TConnectionPtr connection, quint16 type, quint8 form);
    ~TLob() override;

    bool IsText() const override { return m_type == type::Clob; }
    qint64 Size() const override;
    void CopyTo(QIODevice& target) const override;

    /// Makes it a temporary LOB with this content; a text in UTF-8.
    void Assign(const QByteArray& content);
    /// Makes a BFILE point to "DIRECTORY/file".
    void SetFileName(const QString& path);

    void* Locator() const { return m_locator; }
    /// Whether the locator may now belong to a LOB.
    bool Initialised = false;

private:
    TConnectionPtr m_connection;
    TOwned m_locator;
    quint16 m_type;
    quint8 m_form;
};

} // namespace quillon::oci
