#pragma once

// The library's numbered messages and its exceptions.

#include "foundation/errors.h"
#include "foundation/format.h"

#include <functional>

namespace quillon {

/// The settings of an import do not fit each other, its source or its destination.
class EFennickError : public EError {
public:
    using EError::EError;
};

/// The content of a source file is not what its format demands. The message is the reason and names no file.
class EDamagedSource : public EError {
public:
    using EError::EError;
};

enum class ImportMessage {
    NoDataSet = 42000,
    UnknownFieldType = 42003,
    WrongDate = 42004,
    CaptionRowBelowStart = 42006,
    NoDBGrid = 42010,
    NoListView = 42020,
    NoStringGrid = 42030,
    NoFileName = 42050,
    NoSuchFile = 42060,
    EmptyMap = 42070,
    WrongMap = 42090,
    NoSuchColumn = 42100,
    NoKeyColumns = 42140,
    NoSuchKeyColumn = 42150,
    True = 42280,
    False = 42290,
    Null = 42300,
    Started = 42840,
    Finished = 42850,
    ErrorsFound = 42860,
    NoErrorFound = 42870,
    ErrorLine = 44140,
    WrongMapValue = 44223,
    NoBoolean = 44224,
};

/// Where a host puts its own texts for the messages.
class TFennickLocale {
public:
    /// An empty answer leaves the program's own text. Set it while no import runs; the run's thread calls it.
    static void SetCallback(std::function<QString(int id)> callback);
};

QString FennickMessage(ImportMessage id);

template <class First, class... Rest>
QString FennickMessage(ImportMessage id, const First& first, const Rest&... rest)
{
    return Format(FennickMessage(id), first, rest...);
}

/// Throws EFileError unless the name is that of an existing file.
void RequireSourceFile(const QString& fileName);

[[noreturn]] void ThrowUnreadableFile(const QString& fileName, const QString& reason);

} // namespace quillon
