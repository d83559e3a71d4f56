/*
 * Generates likely misprints for a list of SQL words and turns words and misprints into text
 * lines. LoadDefaults makes the list with GenerateMisprints, and FillReplaceList writes it out,
 * leaving out ignored misprints.
 */
#include "settings/editor/auto_correction.h"

#include "foundation/format.h"
#include "foundation/text.h"

namespace quillon {
namespace {

/// None of their misprints is a word that could be somebody's column, as FORM for FROM would be.
constexpr const char* DefaultWords[] = {"BEGIN",    "BETWEEN",   "COMMIT",   "CREATE",   "DECLARE", "DELETE",
                                        "DISTINCT", "EXCEPTION", "FUNCTION", "GROUP",    "HAVING",  "INSERT",
                                        "ORDER",    "PROCEDURE", "RETURN",   "ROLLBACK", "SELECT",  "TABLE",
                                        "UPDATE",   "VALUES",    "VARCHAR2", "WHERE"};

} // namespace

int TMisprints::IndexOf(const QString& name) const
{
    return FindIndex([&](const TMisprint& misprint) { return *misprint.Name == name; });
}

QStringList GenerateMisprints(const QString& word)
{
    QStringList misprints;
    // Stops one short of the end, so an empty or one-letter word gives no misprints.
    for (qsizetype i = 0; i + 1 < word.size(); ++i) {
        // Swapping equal letters would give the word itself. COMMIT therefore has four misprints:
        // OCMMIT, CMOMIT, COMIMT and COMMTI.
        if (word[i].toUpper() == word[i + 1].toUpper())
            continue;
        QString& swapped = misprints.emplace_back(word);
        swapped[i] = word[i + 1];
        swapped[i + 1] = word[i];
    }
    return misprints;
}

int TSubstitutions::IndexOfName(const QString& name) const
{
    return FindIndex([&](const TSubstitution& substitution) { return SameText(*substitution.Name, name); });
}

void TSubstitutions::LoadDefaults()
{
    // Without this a second call, as from Init, would double the list.
    Clear();
    for (const char* word : DefaultWords) {
        TSubstitution& substitution = Add();
        substitution.Name = word;
        for (const QString& misprint : GenerateMisprints(word))
            substitution.Misprints.Add().Name = misprint;
    }
}

// A word whose misprints are all ignored gives no line at all, unlike a word that has none.
QStringList TEditorAutoCorrection::FillReplaceList() const
{
    QStringList lines;
    for (const TSubstitution& substitution : Substitutions) {
        if (substitution.Misprints.IsEmpty())
            lines += *substitution.Name;
        for (const TMisprint& misprint : substitution.Misprints) {
            if (!misprint.Ignore)
                lines += Format("%s %s %s", *misprint.Name, *Separator, *substitution.Name);
        }
    }
    return lines;
}

QStringList TEditorAutoCorrection::FillSubstitutionList() const
{
    QStringList lines = FillReplaceList();
    // Compares whole lines, so the order follows the misprint and not the correct word.
    lines.sort(Qt::CaseInsensitive);
    return lines;
}

} // namespace quillon
