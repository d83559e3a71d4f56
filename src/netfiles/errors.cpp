#include "netfiles/errors.h"

#include "foundation/localized_text.h"

namespace quillon {

QString EOraFileException::MessageWithLine() const
{
    return Line > 0 ? Tr("%s (line %d)", Message(), Line) : Message();
}

ETNSFileFormat::ETNSFileFormat(qsizetype line) : EOraFileFormat(Tr("Format error \"tnsnames.ora\" file"), line) {}

ESQLNETFileFormat::ESQLNETFileFormat(qsizetype line) : EOraFileFormat(Tr("Format error \"sqlnet.ora\" file"), line) {}

ESQLNETEmptyFile::ESQLNETEmptyFile() : EOraEmptyFile(Tr("Empty \"sqlnet.ora\" file.")) {}

void RaiseIllegalValue(const QString& parameterName, qsizetype line)
{
    throw EOraFileParameterValue(
        parameterName.isEmpty() ? Tr("Illegal value") : Tr("Illegal value in %s parameter", parameterName), line);
}

} // namespace quillon
