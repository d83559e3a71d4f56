#pragma once

#include "metadata/core/property.h"
#include "metadata/core/row.h"
#include "metadata/core/sql_format.h"

#include <vector>

namespace quillon {

class TOraCollectionItemBase;
class TOraCollectionItemPropertiesBase;

/// What a kind needs to write its dictionary queries.
class TOraDictionaryAccess {
public:
    virtual TOraDatabase& GetDatabase() const = 0;
    int ServerVersion() const;

    /// FormatSQL() in which "%s_", as in "SYS.%s_TABLES", takes no argument: it becomes "DBA_" or "ALL_".
    template <class... Args>
    QString DictionarySQL(const QString& pattern, const Args&... args) const
    {
        return FormatSQL(WithDictionaryPrefix(pattern), args...);
    }
    /// A condition such as "AND OWNER IN (%s) " with the schemas that the registration shows; empty when it shows all.
    QString SchemaFilter(const QString& condition) const;

protected:
    ~TOraDictionaryAccess() = default;

private:
    QString WithDictionaryPrefix(QString pattern) const;
};

/// The member function of a properties class that reads the rows of one set.
class TRowReader {
public:
    TRowReader() = default;
    template <class Properties>
    TRowReader(void (Properties::*read)(const TOraRow&))
        : m_read([read](TOraCollectionItemPropertiesBase& properties, const TOraRow& row) {
              (static_cast<Properties&>(properties).*read)(row);
          })
    {
    }

    /// Without a function of its own the row goes to ProcessRow().
    void operator()(TOraCollectionItemPropertiesBase& properties, const TOraRow& row) const;

private:
    std::function<void(TOraCollectionItemPropertiesBase&, const TOraRow&)> m_read;
};

enum class Rows { Required, Optional };

/// One query of the sequence that loads an item's details. A set with an empty text is skipped.
struct TPropertySet {
    QString SQL{};
    TRowReader Read{};
    /// A single load raises when a required set has no rows. A bulk load leaves an item to a single load when the
    /// first set is required and has no row for it.
    Rows Need = Rows::Required;

    // In a bulk load, the columns that name the item of a row, and for a sub-item its parent.
    TColumnRef Owner = "OWNER";
    TColumnRef Name{};
    TColumnRef ParentOwner = "OWNER";
    TColumnRef ParentName{};
};

using TPropertySets = std::vector<TPropertySet>;

/// The base of a kind's DROP options, which an item holds by value: it adds no bytes to each item of a long list.
struct TOraDropItemParametersBase {};

/// The details of one item, which the item makes and loads on first use. A reload rebuilds the object in its place, so
/// members start from their initial values and references stay valid. Setters record nothing during a load.
class TOraCollectionItemPropertiesBase : public TPropertyHost, public TOraDictionaryAccess {
public:
    explicit TOraCollectionItemPropertiesBase(TOraCollectionItemBase& item) : m_item(item) {}
    virtual ~TOraCollectionItemPropertiesBase() = default;

    TOraCollectionItemBase& GetItem() const { return m_item; }
    TOraDatabase& GetDatabase() const final;
    /// The schema and the name under which the server knows the item.
    QString ItemOwner() const;
    QString ItemName() const;

    /// Copies the declared properties; a kind with other members adds those.
    virtual void Assign(TOraCollectionItemPropertiesBase& source) { AssignProperties(source); }

    bool IsLoading() const final;
    void PropertyChanged(int changeCode) override;

    /// The queries for this item. The list is asked for again before each set, so it may depend on what was read.
    virtual TPropertySets GetPropertySetSQL() const { return {}; }
    /// The queries for all items of this item's collection. Without any, each item is loaded singly on first use.
    virtual TPropertySets GetBulkPropertySetSQL() const { return {}; }
    /// For a sub-item, the queries for those of all parents at once.
    virtual TPropertySets GetSubItemBulkSQL() const { return {}; }

    virtual void BeforeLoad() {}
    /// Around the item's rows of one set, counted from 0; a bulk load calls them only when it has rows for the item.
    virtual void BeforeIterate(int /*set*/) {}
    virtual void AfterIterate(int /*set*/) {}
    virtual void ProcessRow(const TOraRow& row) { ReadProperties(row); }
    /// After the last set of a single load.
    virtual void AfterLoad() {}
    virtual void AfterBulkLoad() {}

private:
    TOraCollectionItemBase& m_item;
};

} // namespace quillon
