/*
 * Keeps the report engine's translated texts and looks them up by the identifier of the English
 * text. A load builds a new table and swaps it in whole under a lock; a lookup copies the shared
 * pointer under that lock and then reads the table without it. A text that is missing from the
 * table goes on to the program's own Tr.
 */
#include "reportengine/engine_language.h"

#include "foundation/errors.h"
#include "foundation/ini_file.h"

#include <QFileInfo>
#include <QHash>

#include <map>
#include <memory>
#include <mutex>

namespace quillon {
namespace {

struct TEngineTexts {
    QString FileName;
    QHash<QString, QString> Texts;
};

std::mutex TextsLock;
std::shared_ptr<const TEngineTexts> LoadedTexts;

std::shared_ptr<const TEngineTexts> CurrentTexts()
{
    const std::lock_guard lock(TextsLock);
    return LoadedTexts;
}

void SetTexts(std::shared_ptr<const TEngineTexts> texts)
{
    const std::lock_guard lock(TextsLock);
    LoadedTexts = std::move(texts);
}

} // namespace

QString EngineLanguageFileName(int languageIndex)
{
    // The indexes are sparse: 5, 10 and 11 have no entry and so end at English.frc, as does a
    // negative index.
    static const std::map<int, QString> files{
        {0, "brazil.frc"},    {1, "chinese.frc"},  {2, "chinese.frc"},   {3, "Danish.frc"},   {4, "Dutch.frc"},
        {6, "French.frc"},    {7, "German.frc"},   {8, "Hungarian.frc"}, {9, "Italian.frc"},  {12, "Romanian.frc"},
        {13, "Romanian.frc"}, {14, "Russian.frc"}, {15, "Spanish.frc"},  {16, "Turkish.frc"},
    };
    const auto file = files.find(languageIndex);
    return file == files.end() ? QString("English.frc") : file->second;
}

bool LoadEngineLanguage(const QString& fileName)
{
    auto texts = std::make_shared<TEngineTexts>();
    if (QFileInfo(fileName).isFile()) {
        try {
            const TIniFile file(fileName);
            for (const auto& [identifier, text] : file.ReadSection(MessageStringsSection))
                if (!text.isEmpty())
                    texts->Texts.insert(identifier, text);
            // Set last, so a name stands here just when the whole section was read; an error on
            // the way leaves it empty.
            texts->FileName = fileName;
        } catch (const EError&) {
            texts->Texts.clear();
        }
    }
    const bool read = !texts->FileName.isEmpty();
    SetTexts(read ? std::move(texts) : nullptr);
    return read;
}

QString EngineLanguageFile()
{
    const auto texts = CurrentTexts();
    return texts ? texts->FileName : QString();
}

QString EngineTr(const QString& english)
{
    // The pointer held here keeps the table alive until the text is copied out, even if another
    // load replaces it meanwhile.
    if (const auto texts = CurrentTexts())
        if (const auto found = texts->Texts.constFind(IdentifierOfText(english)); found != texts->Texts.cend())
            return *found;
    return Tr(english);
}

QString EngineTrList(const QString& english, std::span<const TFormatArgument> arguments)
{
    const QString text = EngineTr(english);
    try {
        return FormatList(text, arguments);
    } catch (const EConvertError&) {
        // A translation whose marks do not fit the arguments gives way to the English text.
        return FormatList(english, arguments);
    }
}

} // namespace quillon
