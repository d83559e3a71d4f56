#pragma once

#include "oracle/variables.h"

namespace quillon {

/// The values that were last entered for bind variables, offered again to any statement with a variable of that name.
class TSavedParamValues {
public:
    void Save(const TOracleVariables& variables)
    {
        for (const TOracleVariable& variable : variables)
            m_saved.Declare(variable.Name, variable.Type) = variable;
    }

    void Restore(TOracleVariables& variables) const
    {
        for (TOracleVariable& variable : variables) {
            if (const TOracleVariable* saved = m_saved.Find(variable.Name))
                variable = *saved;
        }
    }

private:
    TOracleVariables m_saved;
};

} // namespace quillon
