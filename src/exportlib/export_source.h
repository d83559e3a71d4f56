#pragma once

#include "exportlib/export_columns.h"

#include <memory>

namespace quillon {

/// One way of walking the rows of all five kinds of source. It lives for one run, on the run's thread.
class TExportSource {
public:
    /// Throws EError when the source is missing or closed, or is empty and may not be. The settings outlive the result.
    static std::unique_ptr<TExportSource> Open(const TExportSettings& settings);
    virtual ~TExportSource() = default;

    /// The exported columns, as the source describes them.
    std::vector<TZundelColumn> SelectColumns() const;
    /// Whether the values are typed and may be NULL; the other sources hold texts.
    virtual bool HasFields() const { return false; }
    virtual bool IsEmpty() const = 0;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual int Position() const = 0;
    virtual void GotoPosition(int position) = 0;
    /// A large object comes with its content.
    virtual TValue Read(int sourceIndex) const = 0;
    /// Read() into a value that is kept from row to row, which a source that holds its values assigns without a copy
    /// of its own in between.
    virtual void ReadInto(int sourceIndex, TValue& value) const { value = Read(sourceIndex); }

protected:
    explicit TExportSource(const TExportSettings& settings) : m_settings(settings) {}

    virtual int ColumnCount() const = 0;
    /// The source index that an entry of ExportedFields names, or -1.
    virtual int Find(const QString& entry) const = 0;
    /// Nothing for a column that is left out.
    virtual std::optional<TZundelColumn> Describe(int sourceIndex) const = 0;

    const TExportSettings& m_settings;
};

} // namespace quillon
