#pragma once

#include "querybuilder/plan/explain_plan.h"

#include <QObject>

namespace quillon {

class TPlanTree;
class TRegistryKey;
class TTreeList;
struct TPlanNode;

/// Shows a plan in a grid and a diagram, and the values of the selected step in a list; each follows the selection of
/// the others. It also keeps which columns of the grid are shown. The controls stay their window's.
class TPlanViews : public QObject {
public:
    TPlanViews(TTreeList& grid, TPlanTree& diagram, TTreeList& values);

    void ShowPlan(const QList<TDiagramObject>& steps);

    /// Hides the columns that the server lacks, apart from the user's choice.
    void SetDatabase(const TOraDatabase* database);
    /// These fill a menu with a check button for each band or column.
    void BuildBandsMenu(QWidget* menu);
    void BuildColumnsMenu(QWidget* menu);
    void RestoreLayout(const TRegistryKey& key);
    void StoreLayout(const TRegistryKey& key) const;

private:
    void Select(TPlanNode* node);
    void AddToggle(QWidget* menu, const QString& caption, const QString& key);
    void ShowColumns();

    TTreeList& m_grid;
    TPlanTree& m_diagram;
    TTreeList& m_values;
    /// The names of the columns and bands that the user has hidden.
    QStringList m_hidden;
    QList<int> m_unsupported;
    bool m_selecting = false;
};

} // namespace quillon
