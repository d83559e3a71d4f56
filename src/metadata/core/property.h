#pragma once

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <type_traits>

namespace quillon {

class TOraRow;
class TPropertyBase;

/// How a property is read, recorded and copied.
struct TPropertyTraits {
    /// The column that fills it. A bool is read by OraFlagToBool(), or as "COLUMN=WORD": true for exactly that word.
    const char* Column = nullptr;
    int Code = 0;         ///< the change code of its alter entry
    bool Recorded = true; ///< false: setting it records no change
    bool Copied = true;   ///< false: Assign and Equals leave it out
    bool Trimmed = false; ///< a text that is stored without the blanks at its ends
};

/// The traits of a value that only the server sets, such as a statistic.
constexpr TPropertyTraits Reported(const char* column)
{
    return {.Column = column, .Recorded = false};
}

/// An object with Property members. They enrol themselves, so one line of declaration gives a property its change
/// record, copy, comparison, undo and loading from a row.
class TPropertyHost {
public:
    TPropertyHost() = default;
    TPropertyHost(const TPropertyHost&) = delete;
    TPropertyHost& operator=(const TPropertyHost&) = delete;

    /// Loads every property whose column the row has.
    void ReadProperties(const TOraRow& row);
    /// Copies through the setters. Of two related classes, the properties of their common base are copied.
    void AssignProperties(const TPropertyHost& source);
    bool HasEqualProperties(const TPropertyHost& other) const;
    bool HasChangedProperties() const;
    /// Makes the present values the original ones.
    void CommitProperties();
    /// Gives the original values back.
    void RevertProperties();

    /// While this is true, setting a property is loading it.
    virtual bool IsLoading() const = 0;
    virtual void PropertyChanged(int changeCode) = 0;

protected:
    ~TPropertyHost() = default;

private:
    friend class TPropertyBase;

    TPropertyBase* m_first = nullptr;
    TPropertyBase* m_last = nullptr;
};

/// The `this` that a property hands over: its host, and a test for the class that declares it.
struct TPropertyOwner {
    TPropertyOwner() = default;
    template <std::derived_from<TPropertyHost> Class>
    TPropertyOwner(Class* host)
        : Host(host), Declares([](const TPropertyHost& other) { return dynamic_cast<const Class*>(&other) != nullptr; })
    {
    }

    TPropertyHost* Host = nullptr;
    bool (*Declares)(const TPropertyHost&) = nullptr;
};

/// What a host needs of a member, which is a single value or a group of them.
class TPropertyBase {
public:
    TPropertyBase(const TPropertyBase&) = delete;
    TPropertyBase& operator=(const TPropertyBase&) = delete;

    /// Whether the value differs from the one that was loaded or last applied.
    virtual bool IsChanged() const = 0;

protected:
    TPropertyBase(TPropertyOwner owner, const TPropertyTraits& traits);
    ~TPropertyBase() = default;

    virtual void ReadMember(const TOraRow& row) = 0;
    virtual void AssignMember(const TPropertyBase& source) = 0;
    virtual bool EqualsMember(const TPropertyBase& other) const = 0;
    virtual void CommitMember() = 0;
    virtual void RevertMember() = 0;

    bool IsHostLoading() const { return m_owner.Host && m_owner.Host->IsLoading(); }
    void RecordChange();
    const TPropertyTraits& Traits() const { return m_traits; }

    // Each answers false and leaves the value alone when the row lacks the column.
    bool ReadColumn(const TOraRow& row, QString& value) const;
    bool ReadColumn(const TOraRow& row, bool& value) const;
    bool ReadColumn(const TOraRow& row, int& value) const;
    bool ReadColumn(const TOraRow& row, qint64& value) const;
    bool ReadColumn(const TOraRow& row, QDateTime& value) const;

private:
    friend class TPropertyHost;

    TPropertyOwner m_owner;
    TPropertyBase* m_next = nullptr;
    TPropertyTraits m_traits;
};

/// A detail of a metadata object: `Property<QString> MinValue{this, "MIN_VALUE"};`. It reads and is assigned like a T,
/// and assigning another value records an alter entry; `*property` is the value where no conversion happens. Texts,
/// flags, whole numbers and dates can name a column; the kind's reader fills the other types.
template <class T>
class Property final : public TPropertyBase {
public:
    explicit Property(TPropertyOwner owner, const char* column = nullptr, T initial = {})
        : Property(owner, TPropertyTraits{.Column = column}, std::move(initial))
    {
    }
    Property(TPropertyOwner owner, const TPropertyTraits& traits, T initial = {})
        : TPropertyBase(owner, traits), m_value(std::move(initial))
    {
    }

    const T& Get() const { return m_value; }
    operator const T&() const { return m_value; }
    const T& operator*() const { return m_value; }
    const T* operator->() const { return &m_value; }
    friend bool operator==(const Property& left, const Property& right) { return left.m_value == right.m_value; }
    template <class Other>
        requires(!std::is_same_v<Other, Property>)
    friend bool operator==(const Property& left, const Other& right)
    {
        return left.m_value == right;
    }

    Property& operator=(const Property& other) { return *this = other.m_value; }
    Property& operator=(T value)
    {
        Set(std::move(value));
        return *this;
    }

    void Set(T value)
    {
        if (IsHostLoading())
            return Load(std::move(value));
        value = Normalized(std::move(value));
        if (value == m_value)
            return;
        if (!m_original)
            m_original = std::make_unique<T>(m_value);
        m_value = std::move(value);
        RecordChange();
    }

    /// Stores a value as the server's, without recording a change.
    void Load(T value)
    {
        m_value = Normalized(std::move(value));
        m_original.reset();
    }

    /// The value that was loaded or last applied.
    const T& Original() const { return m_original ? *m_original : m_value; }
    bool IsChanged() const override { return m_original && !(*m_original == m_value); }

private:
    T Normalized(T value) const
    {
        if constexpr (std::is_same_v<T, QString>)
            return Traits().Trimmed ? value.trimmed() : value;
        else
            return value;
    }

    void ReadMember(const TOraRow& row) override
    {
        if constexpr (requires(T value) { ReadColumn(row, value); }) {
            if (T value{}; ReadColumn(row, value))
                Load(std::move(value));
        }
    }
    void AssignMember(const TPropertyBase& source) override { Set(static_cast<const Property&>(source).m_value); }
    bool EqualsMember(const TPropertyBase& other) const override
    {
        return *this == static_cast<const Property&>(other);
    }
    void CommitMember() override { m_original.reset(); }
    void RevertMember() override { Load(Original()); }

    T m_value;
    std::unique_ptr<T> m_original;
};

/// Takes the position of a word in the list for the value; a word that is not listed changes nothing.
template <class Enum>
void ReadWord(Property<Enum>& property, const QString& word, const QStringList& words)
{
    if (const qsizetype index = words.indexOf(word); index >= 0)
        property = static_cast<Enum>(index);
}

/// A group of properties that is itself a member of a host, which then loads, copies, compares and undoes it with the
/// rest. Without a host it is a plain value, such as a dialog edits.
class TPropertiesBase : public TPropertyHost, public TPropertyBase {
public:
    explicit TPropertiesBase(TPropertyOwner owner = {}, const TPropertyTraits& traits = {});
    virtual ~TPropertiesBase() = default;

    virtual void Assign(const TPropertiesBase& source) { AssignProperties(source); }
    virtual bool Equals(const TPropertiesBase& other) const { return HasEqualProperties(other); }
    /// Fills the group from a dictionary row.
    virtual void ReadRow(const TOraRow& row) { ReadProperties(row); }
    bool IsChanged() const override { return HasChangedProperties(); }

    bool IsLoading() const final { return IsHostLoading(); }
    void PropertyChanged(int) final { RecordChange(); }

    /// Clear it for a group that the host's own row does not describe, such as a table's overflow attributes.
    bool ReadsHostRow = true;

protected:
    void ReadMember(const TOraRow& row) final;
    void AssignMember(const TPropertyBase& source) final { Assign(static_cast<const TPropertiesBase&>(source)); }
    bool EqualsMember(const TPropertyBase& other) const final;
    void CommitMember() override { CommitProperties(); }
    void RevertMember() override { RevertProperties(); }
};

} // namespace quillon
