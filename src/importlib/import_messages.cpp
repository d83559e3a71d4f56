/*
 * Finds the text of a numbered message and raises the errors of source files. FennickMessage asks
 * the host's callback first and falls back to the translated English table; the overload in the
 * header then fills the placeholders, in host texts too. The file functions throw EFileError with
 * texts of their own, outside the numbered set.
 */
#include "importlib/import_messages.h"

#include "foundation/localized_text.h"

#include <QFileInfo>

namespace quillon {
namespace {

using enum ImportMessage;

// The caller's arguments fill each %s and %d in order, so a changed text must keep their number
// and kind.
constexpr std::pair<ImportMessage, const char*> EnglishTexts[] = {
    {NoDataSet, "DataSet is not defined"},
    {UnknownFieldType, "Unknown field type"},
    {WrongDate, "Wrong date format \"%s\""},
    {CaptionRowBelowStart, "GridCaptionRow cannot be greater than GridStartRow"},
    {NoDBGrid, "DBGrid is not defined"},
    {NoListView, "ListView is not defined"},
    {NoStringGrid, "StrinGrid is not defined"},
    {NoFileName, "File name is not specified"},
    {NoSuchFile, "File %s does not exist"},
    {EmptyMap, "Map is empty"},
    {WrongMap, "Missing definition of map"},
    {NoSuchColumn, "Column %s is defined in the MAP is not found in the import destination"},
    {NoKeyColumns, "Key columns are not defined"},
    {NoSuchKeyColumn, "Key column %s is not found in the import destination"},
    {True, "True"},
    {False, "False"},
    {Null, "Null"},
    {Started, "%s - Import process started"},
    {Finished, "%s - Import process finished"},
    {ErrorsFound, "%d error(s) found"},
    {NoErrorFound, "No error found"},
    {ErrorLine, "%s - Line %d: %s"},
    {WrongMapValue, "Map value %s is not valid"},
    {NoBoolean, "The value \"%s\" is not a boolean value"},
};

std::function<QString(int)> HostCallback;

} // namespace

void TFennickLocale::SetCallback(std::function<QString(int)> callback)
{
    HostCallback = std::move(callback);
}

QString FennickMessage(ImportMessage id)
{
    // The host is asked on each call, and its answer is not kept.
    if (const QString text = HostCallback ? HostCallback(static_cast<int>(id)) : QString(); !text.isEmpty())
        return text;
    for (const auto& [message, english] : EnglishTexts)
        if (message == id)
            return Tr(english);
    // Only an id without a row in the table gets here, so a new message needs one.
    return {};
}

void RequireSourceFile(const QString& fileName)
{
    if (fileName.isEmpty())
        throw EFileError("File name is not defined");
    // A folder fails this too.
    if (!QFileInfo(fileName).isFile())
        throw EFileError(Format("File %s not found", fileName));
}

void ThrowUnreadableFile(const QString& fileName, const QString& reason)
{
    throw EFileError(Tr("File %s cannot be read: %s", fileName, reason));
}

} // namespace quillon
