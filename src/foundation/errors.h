#pragma once

#include "platform/errors.h"

namespace quillon {

/// Ends an operation without a message: the user cancelled it or has been told already.
class EAbort : public EError {
public:
    explicit EAbort(QString message = "Operation aborted") : EError(std::move(message)) {}
};

/// The silent end of an operation whose changes the user chose to roll back.
class ETransactionRollback : public EAbort {
public:
    using EAbort::EAbort;
};

/// A text is not a value of the wanted type, or a format does not fit its arguments.
class EConvertError : public EError {
public:
    using EError::EError;
};

/// A file or stream could not be opened, read or written.
class EFileError : public EError {
public:
    using EError::EError;
};

/// The text to show for any exception.
inline QString MessageOf(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace quillon
