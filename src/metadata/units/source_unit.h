#pragma once

// What the kinds have in common whose definition is their stored PL/SQL source.

#include "metadata/core/collection.h"
#include "metadata/core/script_generator.h"

namespace quillon {

enum class AuthId { None = 0, CurrentUser = 1, Definer = 2 };

/// Whether two PL/SQL texts differ only in white space that has no meaning.
bool IsSameSource(const QString& left, const QString& right);

/// The stored source of a unit, with the owner written into its header.
class TOraSourceProperties : public TOraCollectionItemPropertiesBase {
public:
    static constexpr int SourceChange = 2;
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> Source{this, {.Code = SourceChange, .Copied = false}};
    Property<bool> ReplaceExisting{this, {.Code = SourceChange, .Copied = false}};
    Property<bool> Wrapped{this, Reported(nullptr)};

    const QString& GetSource() const { return Source; }
    /// Takes an edited text; a kind may disregard a mere change of layout.
    virtual void SetSource(const QString& text) { Source = text; }
    /// The source with the item's present owner in its header.
    QString GetQualifiedSource() const;

    void Assign(TOraCollectionItemPropertiesBase& source) override;
    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
    void AfterIterate(int set) override;

private:
    void ReadLine(const TOraRow& row);

    QString m_lines;
};

/// The source of a procedure, function or package, which can also hold roles.
class TOraRoutineProperties : public TOraSourceProperties {
public:
    static constexpr int RolesChange = 1;
    using TOraSourceProperties::TOraSourceProperties;

    Property<AuthId> AuthIdKind{this, {.Code = SourceChange}};
    /// The roles granted to the unit; Original() is what the server has.
    Property<QStringList> CodeRoles{this, {.Code = RolesChange}};

    void SetSource(const QString& text) override;
    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;

private:
    void ReadRole(const TOraRow& row) { CodeRoles = *CodeRoles + QStringList{row["ROLE"]}; }
};

/// Writes a unit from its source.
class TOraSourceScript : public TOraScriptGeneratorBase {
public:
    /// `gap` stands between CREATE and the source.
    explicit TOraSourceScript(TOraCollectionItemBase& item, QString gap = " ")
        : TOraScriptGeneratorBase(item), m_gap(std::move(gap))
    {
    }

protected:
    void GenerateCreate() override { WriteSource(false); }
    void GenerateAlter() override { WriteSource(true); }
    QString GetTerminator() const override { return SlashTerminator; }
    QString AppendTerminator(const QString& text) const override;

    void WriteSource(bool replace);

private:
    QString m_gap;
};

/// Writes a unit that has a TOraRoutineProperties.
class TOraRoutineScript : public TOraSourceScript {
public:
    using TOraSourceScript::TOraSourceScript;

protected:
    void GenerateCreate() override;
    void GenerateAlter() override;

private:
    const TOraRoutineProperties& Properties() const;
    void GenerateRoleGrants();
    void WriteRoles(const QString& pattern, const QStringList& roles, const QStringList& except = {});
};

} // namespace quillon
