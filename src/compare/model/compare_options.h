#pragma once

#include "foundation/kinds.h"

#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillon {

class TBaseCompareConsts;
class TIniFile;
class TMetaNamedItem;
class TgvnCompareOptions;

namespace compare {

/// The object types and property ids that the engine itself knows.
inline constexpr int PropertyComment = 1;
inline constexpr int PropertyName = 119;
inline constexpr int PropertySchema = 532;
inline constexpr int TypeSchemas = 49;
inline constexpr int TypeFields = 3;
inline constexpr int TypeViewFields = 61;

} // namespace compare

/// One entry of the object-type table, made the first time it is asked for.
struct TdbObjectInfo {
    int ObjectType = 0;
    QString Identifier;
    ObjectKind ImageIndex = ObjectKind::None;
    /// The distinct English name, which names the type's stored options section.
    QString Caption;
    QString DefaultCaption;

    ObjectKind Kind() const;
    /// The localized caption.
    QString Text() const;
};

struct TgvnPropertyInfo {
    QString Identifier;
    /// Also the key of the property in the stored options.
    QString DefaultCaption;

    QString Text() const;
};

/// The tables answer from the captions installed here; without any, entries have empty texts. Any thread may ask.
/// These throw "AObjType is not initialized" or "APropType is not initialized" for a code that the captions lack.
const TdbObjectInfo& GetObjectInfo(int objectType);
const TgvnPropertyInfo& GetPropertyInfo(int propertyId);
void InstallInfoCallbacks(const TBaseCompareConsts* consts);

/// "Yes" or "No", localized.
QString YesNoText(bool value);

/// The name filter of one kind: file masks or regular expressions, separated by commas or white space.
class TgvnFilter {
public:
    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool value);
    bool RegExp() const { return m_regExp; }
    void SetRegExp(bool value);
    const QString& Text() const { return m_text; }
    void SetText(const QString& text);
    const QStringList& Patterns() const { return m_patterns; }

    bool IsActive() const { return !m_text.isEmpty(); }
    bool Matches(const QString& name) const;
    void Assign(const TgvnFilter& source);

private:
    void Rebuild();

    bool m_caseSensitive = false;
    bool m_regExp = false;
    QString m_text;
    QStringList m_patterns;
    std::vector<QRegularExpression> m_expressions;
};

/// A file mask (asterisk, question mark, bracketed sets) against a whole name, in any letter case.
bool MatchesMask(const QString& mask, const QString& name);
/// Splits by the comma-text rule: commas or white space separate, double quotes hold both, "" is one quote.
QStringList SplitCommaText(const QString& text);

/// One comparable property of a kind.
struct TgvnCompareOption {
    int PropertyId = 0;
    bool Enabled = true;
    /// A difference makes the pair different but is never copied, so it gives no statement.
    bool CompareOnly = false;
};

enum class ScriptKind : std::uint8_t { Create = 0, Alter = 1, Drop = 2 };

/// The options of one object type.
class TgvnCompareOptionsCollection {
public:
    TgvnCompareOptionsCollection(TgvnCompareOptions& owner, int objectType, QString caption);

    /// The name of the kind's section in the stored form.
    QString Caption;
    bool Enabled = true;
    TgvnFilter Filter;
    bool GenerateCreateScripts = true;
    bool GenerateAlterScripts = true;
    bool GenerateDropScripts = true;
    int ObjectType = 0;
    /// Excluded names: NAME or SCHEMA.NAME; for the schema kind, schemas. Looked up in any letter case.
    QStringList Items;
    int ParentType = 0;
    std::vector<TgvnCompareOption> Options;

    TgvnCompareOptions& Owner() const { return m_owner; }
    bool GetScriptFlag(ScriptKind kind) const;
    void SetScriptFlag(ScriptKind kind, bool value);
    bool IsEnabled() const;
    const TgvnCompareOption* FindPropertyOption(int propertyId) const;
    bool IsCompareOnly(int propertyId) const;
    bool HasFilter() const;
    bool MatchesFilter(const TMetaNamedItem& object) const;
    bool IsExcludedName(const QString& name, const QString& nameSpace) const;
    void Assign(const TgvnCompareOptionsCollection& source);

private:
    TgvnCompareOptions& m_owner;
};

/// Which kinds take part, which of their properties are compared, which objects are left out and which statements
/// are written. The values of one run; a worker owns them.
class TgvnCompareOptions {
public:
    TgvnCompareOptions() = default;
    TgvnCompareOptions(const TgvnCompareOptions&) = delete;
    TgvnCompareOptions& operator=(const TgvnCompareOptions&) = delete;
    virtual ~TgvnCompareOptions() = default;

    QString SourceSchema;
    QString TargetSchema;
    bool UseDependency = true;
    bool CaseSensitive = true;
    bool AnalyzeRenamedObjects = true;
    bool AddComments = false;

    int Count() const { return static_cast<int>(m_kinds.size()); }
    TgvnCompareOptionsCollection& KindOption(int index) const { return *m_kinds.at(index); }

    TgvnCompareOptionsCollection& AddKindOption(int objectType, const QString& caption = {});
    TgvnCompareOptionsCollection* FindOption(int objectType) const;
    TgvnCompareOptionsCollection& RegisterObjectType(int objectType, const std::vector<int>& propertyIds,
                                                     const std::vector<int>& compareOnlyIds = {});
    void SetParentType(int parentType, const std::vector<int>& objectTypes);
    /// True when both schemas are set; otherwise clears both.
    bool IsSchemaToSchema();
    QString GetSchema(int side) const { return side == 0 ? SourceSchema : TargetSchema; }

    virtual void Assign(const TgvnCompareOptions& source);
    virtual void LoadFromStorage(const TIniFile& storage, const QString& section);
    virtual void SaveToStorage(TIniFile& storage, const QString& section) const;

private:
    std::vector<std::unique_ptr<TgvnCompareOptionsCollection>> m_kinds;
};

} // namespace quillon
