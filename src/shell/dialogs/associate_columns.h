#pragma once

#include "controls/tree/tree_list.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

/// For each source column, the index of the destination column that gets its values; -1 for none.
using TColumnLinks = QList<int>;

/// Lets the user link the clipboard's columns to a grid's before a paste.
class TfmAssociateColumns : public TfmDialog {
public:
    TfmAssociateColumns(const QStringList& sources, const QStringList& destinations, TColumnLinks& links,
                        bool& firstRowIsHeader);

private:
    void InitAssociation();
    void Add();
    void AddAll();
    void Remove();
    void ShowLinks();

    QStringList m_sources;
    QStringList m_destinations;
    TColumnLinks m_links;

    CONTROL(TTreeList, tlClipFields);
    CONTROL(TTreeList, tlDSFields);
    CONTROL(TTreeList, tlLinks);
    CONTROL(QPushButton, buAdd, "Add");
    CONTROL(QPushButton, buRemove, "Remove");
    CONTROL(QPushButton, buAddAll, "Add All");
    CONTROL(QPushButton, buRemoveAll, "Remove All");
    CONTROL(QCheckBox, chFirstRowIsHeader, "First row is a header");
    CONTROL(TOkCancelFrame, frmOkCancel);
};

/// True on OK, and only then are the last two changed. `links` may come empty, or with links to start from.
bool AssociateColumns(const QStringList& sources, const QStringList& destinations, TColumnLinks& links,
                      bool& firstRowIsHeader);

} // namespace quillon
