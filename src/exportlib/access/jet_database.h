#pragma once

#include "exportlib/access/jet_table.h"

#include <memory>

namespace quillon::jet {

/// An Access database in the Jet 4 format (.mdb): a catalogue and tables, without indexes, permissions or a password.
/// It adds only to databases that it wrote itself. The device must be a file, open for reading and writing; a failure
/// leaves it unusable, so work on a copy.
class TDatabase {
public:
    /// An empty device becomes a new database. Throws EError when it holds anything but one of ours.
    explicit TDatabase(QIODevice& device);

    /// The table of that name in any case, or null.
    std::unique_ptr<TTable> OpenTable(const QString& name);
    std::unique_ptr<TTable> CreateTable(const QString& name, const QList<TColumn>& columns);

private:
    void Initialise();
    void AddToCatalogue(const QString& name, TPageNumber page, qint32 flags);

    TPageFile m_file;
};

} // namespace quillon::jet
