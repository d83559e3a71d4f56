/*
 * Holds the settings of a schema compare and answers what they mean for one object: its captions,
 * whether its kind is switched on, and whether filters or exclusion lists leave it out. Captions
 * come from one process-wide cache, filled on demand from the installed constants table. A kind's
 * options refer back to the set that owns them, because the answers also depend on the parent kind
 * and on the schemas kind. Install the constants before registering kinds, and register kinds
 * before linking parents or loading, since those two steps touch only kinds that already exist.
 */
#include "compare/model/compare_options.h"

#include "foundation/errors.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "metadata/model/meta_item.h"
#include "shell/compare_consts.h"

#include <QMutex>

#include <map>

namespace quillon {
namespace {

// Lock guards the other three members. Entries are handed out by reference and read after the lock
// is released, so a stored entry must not be modified.
struct TInfoTables {
    QMutex Lock;
    const TBaseCompareConsts* Consts = nullptr;
    std::map<int, std::unique_ptr<TdbObjectInfo>> Types;
    std::map<int, std::unique_ptr<TgvnPropertyInfo>> Properties;
};

TInfoTables& Tables()
{
    // A function-local static is built on first use, and the language makes that thread-safe, so
    // the mutex exists before a caller locks it.
    static TInfoTables tables;
    return tables;
}

} // namespace

ObjectKind TdbObjectInfo::Kind() const
{
    return ImageIndex == ObjectKind::None ? ObjectKind::None : ObjectKindFromTreeImageIndex(ImageIndex);
}

QString TdbObjectInfo::Text() const
{
    // The translation is looked up on each call and not kept in the entry, which holds just the
    // identifier and the default caption.
    return Identifier.isEmpty() ? DefaultCaption : GetLocalizedText(Identifier, DefaultCaption);
}

QString TgvnPropertyInfo::Text() const
{
    return Identifier.isEmpty() ? DefaultCaption : GetLocalizedText(Identifier, DefaultCaption);
}

const TdbObjectInfo& GetObjectInfo(int objectType)
{
    TInfoTables& tables = Tables();
    const QMutexLocker locker(&tables.Lock);
    // Indexing inserts a null pointer for a type not seen before, and null means not filled yet.
    // The reference points into the map, so the assignment below stores the entry in place.
    // Without a constants table a bare entry is still stored, and it stays until a different table
    // is installed.
    std::unique_ptr<TdbObjectInfo>& entry = tables.Types[objectType];
    if (!entry) {
        auto info = std::make_unique<TdbObjectInfo>();
        info->ObjectType = objectType;
        if (tables.Consts) {
            const TCompareCaption caption = GetCompareObjectType(*tables.Consts, objectType);
            info->Identifier = caption.Ident;
            info->ImageIndex = caption.ImageIndex;
            info->DefaultCaption = caption.DefaultText;
            // SubName is read through its first character, so it must not be a null pointer; an
            // empty one falls back to the default caption.
            info->Caption = *caption.SubName ? QString(caption.SubName) : info->DefaultCaption;
        }
        entry = std::move(info);
    }
    return *entry;
}

// Works like GetObjectInfo. The DefaultCaption found here is also the storage key of the
// property's option, so changing a caption loses the saved setting.
const TgvnPropertyInfo& GetPropertyInfo(int propertyId)
{
    TInfoTables& tables = Tables();
    const QMutexLocker locker(&tables.Lock);
    std::unique_ptr<TgvnPropertyInfo>& entry = tables.Properties[propertyId];
    if (!entry) {
        auto info = std::make_unique<TgvnPropertyInfo>();
        if (tables.Consts) {
            const TCompareCaption caption = GetComparePropertyCaption(*tables.Consts, propertyId);
            info->Identifier = caption.Ident;
            info->DefaultCaption = caption.DefaultText;
        }
        entry = std::move(info);
    }
    return *entry;
}

// Keeps the pointer and not a copy, so the table must live as long as lookups can happen.
// Installing a different table frees the cached entries, which ends the references handed out
// earlier.
void InstallInfoCallbacks(const TBaseCompareConsts* consts)
{
    TInfoTables& tables = Tables();
    const QMutexLocker locker(&tables.Lock);
    if (tables.Consts == consts)
        return; // the entries stay valid for the options that hold them
    tables.Consts = consts;
    tables.Types.clear();
    tables.Properties.clear();
}

QString YesNoText(bool value)
{
    return value ? GetLocalizedText("sYes", "Yes") : GetLocalizedText("sNo", "No");
}

// Filter.

QStringList SplitCommaText(const QString& text)
{
    // Splits at commas and white space; runs of separators yield no empty parts. For example, the
    // text a, "b c",,"d""e" gives three parts: a, then b c, then d"e.
    QStringList result;
    qsizetype at = 0;
    const qsizetype size = text.size();
    const auto isSeparator = [](QChar c) { return c == ',' || c.isSpace(); };
    while (at < size) {
        while (at < size && isSeparator(text[at]))
            ++at;
        if (at >= size)
            break;
        QString part;
        // Inside quotes, commas and spaces belong to the part and a doubled quote stands for one.
        // An unclosed quote runs to the end of the text, and an empty pair of quotes does yield an
        // empty part.
        if (text[at] == '"') {
            ++at;
            while (at < size) {
                if (text[at] == '"') {
                    if (at + 1 < size && text[at + 1] == '"') {
                        part += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                part += text[at++];
            }
        } else {
            // A quote in the middle of an unquoted part is an ordinary character.
            while (at < size && !isSeparator(text[at]))
                part += text[at++];
        }
        result += part;
    }
    return result;
}

namespace {

// Matches the mask from position m against the name from position n; both must be used up
// together. The recursion goes one level deeper for each group of stars.
bool MatchMaskAt(const QString& mask, qsizetype m, const QString& name, qsizetype n)
{
    while (m < mask.size()) {
        const QChar c = mask[m];
        if (c == '*') {
            while (m < mask.size() && mask[m] == '*')
                ++m;
            if (m == mask.size())
                return true;
            // Lets the star swallow one more character each time and matches the rest of the mask
            // against what remains. With A*C and ABCC, the C first fits the third letter but
            // leaves one over, so the loop goes on and succeeds with the fourth.
            for (qsizetype from = n; from <= name.size(); ++from) {
                if (MatchMaskAt(mask, m, name, from))
                    return true;
            }
            return false;
        }
        if (n >= name.size())
            return false;
        if (c == '?') {
            ++m;
            ++n;
            continue;
        }
        if (c == '[') {
            const qsizetype close = mask.indexOf(']', m + 1);
            // Without a closing bracket the position is -1, and the opening bracket is compared
            // below as an ordinary character.
            if (close > m) {
                QString set = mask.mid(m + 1, close - m - 1);
                bool negate = set.startsWith('!');
                if (negate)
                    set.remove(0, 1);
                const QChar letter = name[n].toUpper();
                bool inSet = false;
                for (qsizetype i = 0; i < set.size(); ++i) {
                    // A range needs a character on both sides of the hyphen; at either end of the
                    // set the hyphen stands for itself. In [A-CX] the first step covers A to C and
                    // skips to X, which is then tested alone.
                    if (i + 2 < set.size() && set[i + 1] == '-') {
                        inSet = inSet || (letter >= set[i].toUpper() && letter <= set[i + 2].toUpper());
                        i += 2;
                    } else {
                        inSet = inSet || letter == set[i].toUpper();
                    }
                }
                // Fails for a letter outside a plain set and for one inside a negated set. An
                // empty set thus matches nothing, and [!] matches one character of whatever kind.
                if (inSet == negate)
                    return false;
                m = close + 1;
                ++n;
                continue;
            }
        }
        if (c.toUpper() != name[n].toUpper())
            return false;
        ++m;
        ++n;
    }
    return n == name.size();
}

} // namespace

bool MatchesMask(const QString& mask, const QString& name)
{
    return MatchMaskAt(mask, 0, name, 0);
}

// The prepared patterns depend on the text and on both flags, so each setter rebuilds them.
void TgvnFilter::SetCaseSensitive(bool value)
{
    m_caseSensitive = value;
    Rebuild();
}

void TgvnFilter::SetRegExp(bool value)
{
    m_regExp = value;
    Rebuild();
}

void TgvnFilter::SetText(const QString& text)
{
    m_text = text;
    Rebuild();
}

void TgvnFilter::Rebuild()
{
    // Always starts from the text as typed, since the patterns may be altered below while m_text
    // is what gets saved. Regular expressions are split the same way, so one that contains a comma
    // or a space must be quoted, as in "a{1,2}".
    m_patterns = SplitCommaText(m_text);
    m_expressions.clear();
    if (m_regExp) {
        // A regular expression stays as typed: upper-casing it would turn \d into \D.
        for (const QString& pattern : m_patterns)
            m_expressions.emplace_back(pattern, m_caseSensitive ? QRegularExpression::NoPatternOption
                                                                : QRegularExpression::CaseInsensitiveOption);
    } else if (!m_caseSensitive) {
        for (QString& pattern : m_patterns)
            pattern = pattern.toUpper();
    }
}

bool TgvnFilter::Matches(const QString& name) const
{
    // An empty name is refused even when no filter is set.
    if (name.isEmpty())
        return false;
    // A text of nothing but separators also leaves no patterns and lets each non-empty name pass.
    if (m_patterns.isEmpty())
        return true;
    if (m_regExp) {
        for (const QRegularExpression& expression : m_expressions) {
            // An expression may match anywhere in the name, while a mask must cover it whole.
            // Invalid expressions are skipped, so if none is valid nothing matches.
            if (expression.isValid() && expression.match(name).hasMatch())
                return true;
        }
        return false;
    }
    for (const QString& pattern : m_patterns) {
        if (MatchesMask(pattern, name))
            return true;
    }
    return false;
}

// The flags are set directly because SetText rebuilds once with both in place.
void TgvnFilter::Assign(const TgvnFilter& source)
{
    m_caseSensitive = source.m_caseSensitive;
    m_regExp = source.m_regExp;
    SetText(source.m_text);
}

// Kind options.

TgvnCompareOptionsCollection::TgvnCompareOptionsCollection(TgvnCompareOptions& owner, int objectType, QString caption)
    : Caption(std::move(caption)), ObjectType(objectType), m_owner(owner)
{
    // The caption is also the storage section of the kind, so it should differ between the kinds
    // of one set. It is built from Caption and not from Text(), which keeps the section name
    // independent of the translation.
    if (Caption.isEmpty())
        Caption = QString("%1 Compare Options").arg(GetObjectInfo(objectType).Caption);
}

bool TgvnCompareOptionsCollection::GetScriptFlag(ScriptKind kind) const
{
    switch (kind) {
    case ScriptKind::Create:
        return GenerateCreateScripts;
    case ScriptKind::Alter:
        return GenerateAlterScripts;
    case ScriptKind::Drop:
        return GenerateDropScripts;
    }
    return false;
}

// The conditional picks the flag itself, not its value, and a kind other than Create or Alter
// falls to the drop flag.
void TgvnCompareOptionsCollection::SetScriptFlag(ScriptKind kind, bool value)
{
    (kind == ScriptKind::Create  ? GenerateCreateScripts
     : kind == ScriptKind::Alter ? GenerateAlterScripts
                                 : GenerateDropScripts) = value;
}

// A kind counts as enabled when its own flag and those of its ancestors are set. ParentType 0
// means no parent, and a parent that is not registered does not disable the kind. A kind may name
// itself as parent, but a longer loop of parents would recurse without end.
bool TgvnCompareOptionsCollection::IsEnabled() const
{
    if (!Enabled)
        return false;
    if (ParentType == 0)
        return true;
    const TgvnCompareOptionsCollection* parent = m_owner.FindOption(ParentType);
    return !parent || parent == this || parent->IsEnabled();
}

const TgvnCompareOption* TgvnCompareOptionsCollection::FindPropertyOption(int propertyId) const
{
    for (const TgvnCompareOption& option : Options) {
        if (option.PropertyId == propertyId)
            return &option;
    }
    return nullptr;
}

bool TgvnCompareOptionsCollection::IsCompareOnly(int propertyId) const
{
    const TgvnCompareOption* option = FindPropertyOption(propertyId);
    return option && option->CompareOnly;
}

bool TgvnCompareOptionsCollection::HasFilter() const
{
    if (Filter.IsActive())
        return true;
    // The schemas filter counts too, because MatchesFilter applies it to the schema of the kind's
    // objects.
    const TgvnCompareOptionsCollection* schemas = m_owner.FindOption(compare::TypeSchemas);
    return schemas && schemas != this && schemas->Filter.IsActive();
}

bool TgvnCompareOptionsCollection::MatchesFilter(const TMetaNamedItem& object) const
{
    if (!Filter.Matches(object.GetName()))
        return false;
    const TgvnCompareOptionsCollection* schemas = m_owner.FindOption(compare::TypeSchemas);
    // An object without a schema is judged by its name alone, and the schemas kind does not apply
    // its filter a second time. With the masks EMP* here and HR for schemas, HR.EMPLOYEES passes
    // and SALES.EMPLOYEES does not.
    if (!object.NameSpace().isEmpty() && schemas && schemas != this)
        return schemas->Filter.Matches(object.NameSpace());
    return true;
}

bool TgvnCompareOptionsCollection::IsExcludedName(const QString& name, const QString& nameSpace) const
{
    // A bare name in the list excludes the object in whatever schema it is; to exclude it in a
    // single schema the entry must read schema.name, which is tested last.
    if (Items.contains(name, Qt::CaseInsensitive))
        return true;
    if (nameSpace.isEmpty())
        return false;
    const TgvnCompareOptionsCollection* schemas = m_owner.FindOption(compare::TypeSchemas);
    if (schemas && schemas->Items.contains(nameSpace, Qt::CaseInsensitive))
        return true;
    return Items.contains(nameSpace + "." + name, Qt::CaseInsensitive);
}

void TgvnCompareOptionsCollection::Assign(const TgvnCompareOptionsCollection& source)
{
    Filter.Assign(source.Filter);
    // Copies the effective state, with the source's parents taken into account. The owner is not
    // copied, so later parent lookups run in the set this object belongs to.
    Enabled = source.IsEnabled();
    Caption = source.Caption;
    GenerateCreateScripts = source.GenerateCreateScripts;
    GenerateAlterScripts = source.GenerateAlterScripts;
    GenerateDropScripts = source.GenerateDropScripts;
    ObjectType = source.ObjectType;
    Items = source.Items;
    ParentType = source.ParentType;
    Options = source.Options;
}

// Options.

TgvnCompareOptionsCollection& TgvnCompareOptions::AddKindOption(int objectType, const QString& caption)
{
    // Called for its side effect: it makes sure the cache has an entry for the type.
    GetObjectInfo(objectType);
    // Each kind has its own allocation, so references to it survive the growth of the list.
    // Duplicates are not checked here; FindOption would answer the first one.
    m_kinds.push_back(std::make_unique<TgvnCompareOptionsCollection>(*this, objectType, caption));
    return *m_kinds.back();
}

TgvnCompareOptionsCollection* TgvnCompareOptions::FindOption(int objectType) const
{
    for (const auto& kind : m_kinds) {
        if (kind->ObjectType == objectType)
            return kind.get();
    }
    return nullptr;
}

// Can be called again for the same type: the kind is reused and just the missing properties are
// added.
TgvnCompareOptionsCollection& TgvnCompareOptions::RegisterObjectType(int objectType,
                                                                     const std::vector<int>& propertyIds,
                                                                     const std::vector<int>& compareOnlyIds)
{
    TgvnCompareOptionsCollection* kind = FindOption(objectType);
    if (!kind)
        kind = &AddKindOption(objectType);
    const auto add = [kind](int id) {
        if (!kind->FindPropertyOption(id)) {
            GetPropertyInfo(id);
            kind->Options.push_back({.PropertyId = id});
        }
    };
    for (const int id : propertyIds)
        add(id);
    // The name is compared for each registered kind, whether or not the caller lists it.
    add(compare::PropertyName);
    // Marks only properties already present. With properties 5 and 7 and compare-only ids 7 and 9,
    // property 7 is marked and 9 is ignored unless it was registered before or is the name. A
    // repeated call never removes a mark.
    for (const int id : compareOnlyIds) {
        for (TgvnCompareOption& option : kind->Options) {
            if (option.PropertyId == id)
                option.CompareOnly = true;
        }
    }
    return *kind;
}

void TgvnCompareOptions::SetParentType(int parentType, const std::vector<int>& objectTypes)
{
    for (const int type : objectTypes) {
        // Types not registered yet are passed over silently.
        if (TgvnCompareOptionsCollection* kind = FindOption(type))
            kind->ParentType = parentType;
    }
}

// Not a pure query: if just one of the two schemas is set, both are cleared, so later code sees
// either a full pair or none.
bool TgvnCompareOptions::IsSchemaToSchema()
{
    if (!SourceSchema.isEmpty() && !TargetSchema.isEmpty())
        return true;
    SourceSchema.clear();
    TargetSchema.clear();
    return false;
}

void TgvnCompareOptions::Assign(const TgvnCompareOptions& source)
{
    SourceSchema = source.SourceSchema;
    TargetSchema = source.TargetSchema;
    UseDependency = source.UseDependency;
    CaseSensitive = source.CaseSensitive;
    AnalyzeRenamedObjects = source.AnalyzeRenamedObjects;
    AddComments = source.AddComments;
    // Frees the old kinds, so pointers to them end here. The source must be a different object, or
    // its kinds would be gone before they are copied.
    m_kinds.clear();
    for (const auto& kind : source.m_kinds)
        AddKindOption(kind->ObjectType, kind->Caption).Assign(*kind);
}

void TgvnCompareOptions::SaveToStorage(TIniFile& storage, const QString& section) const
{
    storage.WriteBool(section, "AnalyzeRenamedObjects", AnalyzeRenamedObjects);
    storage.WriteBool(section, "CaseSensitive", CaseSensitive);
    storage.WriteBool(section, "UseDeps", UseDependency);
    storage.WriteBool(section, "AddComments", AddComments);
    for (const auto& kind : m_kinds) {
        const QString& name = kind->Caption;
        storage.WriteBool(name, name + " Enabled", kind->IsEnabled());
        storage.WriteString(name, "Filter", kind->Filter.Text());
        storage.WriteBool(name, "FilterCaseSens", kind->Filter.CaseSensitive());
        storage.WriteBool(name, "FilterRegExp", kind->Filter.RegExp());
        storage.WriteBool(name, "GenerateAlterScripts", kind->GenerateAlterScripts);
        storage.WriteBool(name, "GenerateDropScripts", kind->GenerateDropScripts);
        storage.WriteBool(name, "GenerateCreateScripts", kind->GenerateCreateScripts);
        // The schema pair belongs to the whole set but is written into each kind's section, which
        // is where loading looks for it.
        storage.WriteString(name, "MasterSchema", SourceSchema);
        storage.WriteString(name, "TargetSchema", TargetSchema);
        SaveListToIni(storage, name, kind->Items, "Item_%d");
        for (const TgvnCompareOption& option : kind->Options)
            storage.WriteBool(name, GetPropertyInfo(option.PropertyId).DefaultCaption, option.Enabled);
    }
}

// Fills only registered kinds, and a missing value gets the default given in its call. The
// constants table must be the one used for saving, since property keys come from its captions.
void TgvnCompareOptions::LoadFromStorage(const TIniFile& storage, const QString& section)
{
    AnalyzeRenamedObjects = storage.ReadBool(section, "AnalyzeRenamedObjects", true);
    CaseSensitive = storage.ReadBool(section, "CaseSensitive", false);
    UseDependency = storage.ReadBool(section, "UseDeps", true);
    AddComments = storage.ReadBool(section, "AddComments", false);
    for (const auto& kind : m_kinds) {
        const QString& name = kind->Caption;
        kind->Enabled = storage.ReadBool(name, name + " Enabled", true);
        kind->Filter.SetCaseSensitive(storage.ReadBool(name, "FilterCaseSens", false));
        kind->Filter.SetRegExp(storage.ReadBool(name, "FilterRegExp", false));
        kind->Filter.SetText(storage.ReadString(name, "Filter"));
        kind->GenerateAlterScripts = storage.ReadBool(name, "GenerateAlterScripts", true);
        kind->GenerateDropScripts = storage.ReadBool(name, "GenerateDropScripts", true);
        kind->GenerateCreateScripts = storage.ReadBool(name, "GenerateCreateScripts", true);
        // A schema already set is kept; otherwise the first kind with a non-empty value supplies
        // it.
        if (const QString schema = storage.ReadString(name, "MasterSchema");
            !schema.isEmpty() && SourceSchema.isEmpty())
            SourceSchema = schema;
        if (const QString schema = storage.ReadString(name, "TargetSchema");
            !schema.isEmpty() && TargetSchema.isEmpty())
            TargetSchema = schema;
        // Without a stored count the current exclusion list stays, while a count of 0 empties it.
        // Numbers missing from the sequence are skipped: a count of 3 without Item_1 gives two
        // entries.
        if (storage.ValueExists(name, "Item_Count")) {
            kind->Items.clear();
            const int count = storage.ReadInteger(name, "Item_Count");
            for (int index = 0; index < count; ++index) {
                const QString key = QString("Item_%1").arg(index);
                if (storage.ValueExists(name, key))
                    kind->Items += storage.ReadString(name, key);
            }
        }
        for (TgvnCompareOption& option : kind->Options)
            option.Enabled = storage.ReadBool(name, GetPropertyInfo(option.PropertyId).DefaultCaption, true);
    }
}

} // namespace quillon
