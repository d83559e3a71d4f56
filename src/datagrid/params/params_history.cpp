/*
 * Stores the parameter sets with which a routine was run under a registry key for the database,
 * object and type, and lists them in a frame. A run travels as TParamValues: ParamValuesOf makes
 * it from bind variables, Touch enters it in a history, and SaveParamsHistory trims and writes
 * that history. LoadParamsHistory finds the same key again through KeyOf, and Fill shows the
 * result with one column per parameter name.
 */
#include "datagrid/params/params_history.h"

#include "foundation/date_pattern.h"
#include "foundation/storing.h"
#include "platform/registry.h"
#include "server/server.h"
#include "shell/forms/base_form.h"

namespace quillon {
namespace {

// The layout of one ItemN key. KeyOf reads the three captions and LoadParamsHistory opens the
// history by these literal names, so a name changed here must be changed there too.
struct TObjectParams : TSettingsGroup {
    Option<QString> DBCaption{this, "DBCaption"};
    Option<QString> ObjCaption{this, "ObjCaption"};
    Option<QString> ObjType{this, "ObjType"};
    SubGroup<TParamsHistory> ParamsHistory{this, "ParamsHistory"};
};

/// The object's key, or else the first free one.
TRegistryKey KeyOf(const QString& dbCaption, const QString& objCaption, const QString& objType)
{
    const TRegistryKey list = TRegistryKey(Server().GetRegistryRoot()).SubKey("ObjectParamsList");
    // The search ends at the first number that does not exist, so the numbers must have no gaps:
    // with Item0 and Item1 held by other objects and no Item2, the result is Item2. Nothing is
    // created here.
    for (int index = 0;; ++index) {
        const TRegistryKey key = list.SubKey(Format("Item%d", index));
        if (!key.Exists()
            || (key.ReadString("ObjCaption") == objCaption && key.ReadString("DBCaption") == dbCaption
                && key.ReadString("ObjType") == objType))
            return key;
    }
}

} // namespace

TParamValues ParamValuesOf(const TOracleVariables& variables)
{
    TParamValues values;
    for (const TOracleVariable& variable : variables) {
        if (variable.Name == FunctionResultVariable)
            continue;
        TParamValue& value = values.Add();
        value.ParamName = variable.Name;
        value.ParamValue = variable.Value.ToString();
        // Touch compares the flag as well as the text, so a null stays distinct from a value with
        // the same text.
        value.IsNull = variable.Value.IsNull();
    }
    return values;
}

void TParamsHistory::Touch(const TParamValues& values, const QDateTime& date)
{
    // Order and number count too: the same values in another order make a new run.
    const int index = FindIndex([&](const TParamsHistoryItem& item) {
        return std::equal(values.begin(), values.end(), item.ParamValues.begin(), item.ParamValues.end(),
                          [](const TParamValue& a, const TParamValue& b) {
                              return *a.ParamName == *b.ParamName && *a.ParamValue == *b.ParamValue
                                     && *a.IsNull == *b.IsNull;
                          });
    });
    TParamsHistoryItem& item = index < 0 ? Add() : (*this)[index];
    item.ParamValues.Assign(values);
    item.Date = ToDayNumber(date);
}

void TParamsHistory::Trim()
{
    // Touch redates a repeated run where it stands, so position says nothing about age and the
    // dates must be searched. With 22 runs, two rounds leave 20.
    while (Count() > MostRuns) {
        const auto oldest = std::min_element(begin(), end(), [](auto& a, auto& b) { return *a.Date < *b.Date; });
        Delete(static_cast<int>(std::distance(begin(), oldest)));
    }
}

TParamsHistory LoadParamsHistory(const QString& dbCaption, const QString& objCaption, const QString& objType)
{
    TParamsHistory history;
    IgnoringErrors([&] { LoadFromRegistry(history, KeyOf(dbCaption, objCaption, objType).SubKey("ParamsHistory")); });
    return history;
}

void SaveParamsHistory(const QString& dbCaption, const QString& objCaption, const QString& objType,
                       TParamsHistory history)
{
    // The history came by value, so trimming does not shorten the caller's.
    history.Trim();
    TObjectParams object;
    object.DBCaption = dbCaption;
    object.ObjCaption = objCaption;
    object.ObjType = objType;
    object.ParamsHistory.Assign(history);
    IgnoringErrors([&] {
        // KeyOf runs inside the transaction, which keeps the search for a free number together
        // with the write that takes it.
        TRegistry::CurrentUser().Transaction([&] { SaveToRegistry(object, KeyOf(dbCaption, objCaption, objType)); });
    });
}

TfrmParametersHistory::TfrmParametersHistory(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Flush{tlParameters});
    tlParameters->SetGridLines(true);
    // OnSetValue must be set before a run is activated, because calling an empty std::function
    // throws.
    When(tlParameters, &TTreeList::NodeActivated, [this](TTreeNode* node) {
        for (const TParamValue& value : *node->DataAs<TParamValues>())
            OnSetValue(value);
    });
}

void TfrmParametersHistory::Fill(const TParamsHistory& history)
{
    // By name, since the routine's parameters may have changed between the runs.
    QStringList names;
    std::vector<TColumnSpec> columns{{"clDate", GetLocalizedText("sDate", "Date"), 150}};
    for (const TParamsHistoryItem& item : history) {
        for (const TParamValue& value : item.ParamValues) {
            if (!names.contains(*value.ParamName)) {
                names += *value.ParamName;
                // The name's first character, its colon, is dropped from the column's name and
                // heading.
                columns.push_back({"cl" + names.back().mid(1), names.back().mid(1)});
            }
        }
    }
    tlParameters->Clear();
    tlParameters->SetColumns(columns);
    for (const TParamsHistoryItem& item : history) {
        // One text for the date and one for each name. A parameter that this run did not have
        // leaves its cell empty.
        QVariantList texts(names.size() + 1);
        texts[0] = TDateTimePattern().Format(*item.Date);
        for (const TParamValue& value : item.ParamValues)
            texts[names.indexOf(*value.ParamName) + 1] = *value.ParamValue;
        // The node's data must be TParamValues, the type that the activation handler asks for.
        tlParameters->Add(texts, ObjectKind::None, TParamValues(item.ParamValues));
    }
}

} // namespace quillon
