#pragma once

#include "metadata/model/meta_object.h"

#include <typeinfo>

namespace quillon {

class TOraCollectionItemBase;

/// Up to three identifiers of a dotted name, in the order they were written.
struct TNameParts {
    QString First;
    QString Second;
    QString Third;
};

/// The name that follows a keyword in a source text. Offsets count from 0; all is empty when there is none.
struct TNameInSource {
    qsizetype Start = 0;
    qsizetype End = 0;
    QString Name; ///< with its owner, if the text gives one
    QString Owner;
    QString BareName;
};

TNameInSource FindNameAfterKeyword(const QString& text, const QString& keyword);

/// The byte count with "G", "M" or "K" where that is exact; empty for 0.
QString FormatStorageSize(qint64 bytes);

/// Routines that several kinds share.
class TOraMeta {
public:
    /// The object as a `Class`; throws when it is none.
    template <class Class, class Object>
    static Class& CastObject(Object& object)
    {
        if (auto* cast = dynamic_cast<Class*>(&object))
            return *cast;
        RaiseWrongClass(typeid(object), typeid(Class), typeid(Object));
    }
    [[noreturn]] static void RaiseMetaError(const QString& message);

    /// The dictionary's OBJECT_TYPE word of a type code; empty for an unknown one.
    static QString GetObjectTypeName(int code);

    /// The query for the lines (TEXT) of a stored unit.
    static QString BuildSourceSQL(const TOraCollectionItemBase& item, const QString& typeWord);
    /// The same for all units of the type in the item's database, with the columns OWNER and NAME.
    static QString BuildBulkSourceSQL(const TOraCollectionItemBase& item, const QString& typeWord);

    /// Splits a dotted name that may be followed by "(" or ";". `upperCase` folds the parts that are not in quotes.
    static TNameParts ParseQualifiedName(const QString& text, bool upperCase = false, bool keepQuotes = true);
    /// A routine's name as the dictionary writes it, with only the quotes that are needed.
    static QString NormalizeRoutineName(const QString& name);
    /// The position, from 1, of the first token that equals the word; 0 when there is none.
    static qsizetype FindKeywordToken(const QString& text, const QString& word);
    /// The source with `owner`, as it is given, put before the name that follows the keyword.
    static QString QualifySourceHeader(const QString& source, const QString& keyword, const QString& owner);
    /// The text without line ends and blanks.
    static QString StripWhiteSpace(const QString& text);

    /// A number of bytes with the largest of "T", "G", "M" and "K" that is exact. Throws for a text that is no number.
    static QString FormatByteSize(const QString& bytes);
    static quint32 GetStringCrc32(const QString& text);

private:
    [[noreturn]] static void RaiseWrongClass(const std::type_info& actual, const std::type_info& wanted,
                                             const std::type_info& known);
};

} // namespace quillon
