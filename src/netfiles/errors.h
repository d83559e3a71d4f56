#pragma once

#include "foundation/errors.h"

namespace quillon {

/// A fault in an Oracle Net file, or a value that may not stand in one.
class EOraFileException : public EError {
public:
    explicit EOraFileException(QString message, qsizetype line = 0) : EError(std::move(message)), Line(line) {}

    /// The message, and the line where there is one.
    QString MessageWithLine() const;

    /// The line of the fault, from 1; 0 when it is not in a text.
    qsizetype Line;
};

class EOraFileAddParameter : public EOraFileException {
    using EOraFileException::EOraFileException;
};

class EOraFileAddValue : public EOraFileException {
    using EOraFileException::EOraFileException;
};

class EOraFileParameterName : public EOraFileException {
    using EOraFileException::EOraFileException;
};

class EOraFileParameterValue : public EOraFileException {
    using EOraFileException::EOraFileException;
};

class EOraFileFormat : public EOraFileException {
    using EOraFileException::EOraFileException;
};

class ETNSFileFormat : public EOraFileFormat {
public:
    explicit ETNSFileFormat(qsizetype line);
};

class ESQLNETFileFormat : public EOraFileFormat {
public:
    explicit ESQLNETFileFormat(qsizetype line);
};

/// The text holds nothing but blanks and comments.
class EOraEmptyFile : public EOraFileException {
    using EOraFileException::EOraFileException;
};

class ESQLNETEmptyFile : public EOraEmptyFile {
public:
    ESQLNETEmptyFile();
};

/// Throws EOraFileParameterValue, naming the parameter when one is given.
[[noreturn]] void RaiseIllegalValue(const QString& parameterName = {}, qsizetype line = 0);

} // namespace quillon
