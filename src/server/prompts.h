#pragma once

// Small questions and complaints that many windows share.

#include "foundation/errors.h"
#include "foundation/kinds.h"

namespace quillon {

class TOraDatabase;

/// What the user typed cannot be used.
class EInvalidInputError : public EError {
public:
    using EError::EError;
};

/// Names the entry field by the caption of its label, which may be empty.
[[noreturn]] void RaiseInvalidInputError(const QString& fieldCaption = {});

/// True without a question when the confirmation is switched off.
bool ConfirmObjectDrop(ObjectKind kind, bool several, const QString& name = {});

/// Offers to create the plan table when it is missing; false when the user declines.
bool EnsurePlanTable(TOraDatabase& database);

/// After a connect, reminds the user that the SQL monitor writes to a file.
void ShowSqlMonitorWarning();

/// Whether the server or its client refused something, as opposed to a fault of the program.
bool IsDatabaseError(const std::exception& error);

} // namespace quillon
