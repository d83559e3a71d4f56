#pragma once

// The values with which procedures and functions were run, kept for each database and object.

#include "controls/kit.h"
#include "controls/tree/tree_list.h"
#include "foundation/option.h"
#include "oracle/variables.h"

namespace quillon {

/// Takes a function's result, so nobody is asked for it.
inline const QString FunctionResultVariable = QStringLiteral(":FUNC_RETURN_VALUE");

struct TParamValue : TSettingsGroup {
    /// With its colon.
    Option<QString> ParamName{this, "ParamName"};
    Option<QString> ParamValue{this, "ParamValue"};
    Option<bool> IsNull{this, "IsNull"};
};

using TParamValues = Collection<TParamValue>;
TParamValues ParamValuesOf(const TOracleVariables& variables);

struct TParamsHistoryItem : TSettingsGroup {
    /// A day number.
    Option<double> Date{this, "Date"};
    SubGroup<TParamValues> ParamValues{this, "ParamValues"};
};

class TParamsHistory : public Collection<TParamsHistoryItem> {
public:
    static constexpr int MostRuns = 20;

    /// Gives the run with these values the date, or adds one.
    void Touch(const TParamValues& values, const QDateTime& date);
    /// Drops the oldest runs.
    void Trim();
};

/// The type is the kind's keyword, such as "PROCEDURE". Neither reports a failure of the store.
TParamsHistory LoadParamsHistory(const QString& dbCaption, const QString& objCaption, const QString& objType);
void SaveParamsHistory(const QString& dbCaption, const QString& objCaption, const QString& objType,
                       TParamsHistory history);

/// Lists the remembered runs.
class TfrmParametersHistory : public TLocalizedFrame {
public:
    explicit TfrmParametersHistory(QWidget* parent = nullptr);

    void Fill(const TParamsHistory& history);
    /// For each value of a run that is double-clicked.
    std::function<void(const TParamValue&)> OnSetValue;

    CONTROL(TTreeList, tlParameters);
};

} // namespace quillon
