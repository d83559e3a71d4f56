#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

class TOracleSession;
class TTreeList;

/// The rows of a query as texts, with the names of its fields; NULL is the empty text.
struct TQueryRows {
    QStringList Fields;
    /// Whether each field holds numbers, which the grid aligns to the right.
    QList<bool> Numeric;
    QList<QStringList> Rows;

    /// The first field of that name in any case, or -1.
    int FieldIndex(const QString& name) const;
    QString Value(int row, const QString& field) const;
};

/// Runs a query and reads all of its rows. Errors go to the caller.
TQueryRows ReadQueryRows(TOracleSession& session, const QString& sql);

/// Keeps where a tree stood while it is filled again: the row at the focused row's place is focused again, as far as
/// the tree still has it, and the rows stay scrolled as they were. Declared before the tree's update lock, so that it
/// acts once the tree has taken its new rows.
class TKeptTreePosition {
public:
    explicit TKeptTreePosition(TTreeList& tree);
    ~TKeptTreePosition();
    Q_DISABLE_COPY_MOVE(TKeptTreePosition)

private:
    TTreeList& m_tree;
    QList<int> m_focused;
    int m_left = 0;
    int m_top = 0;
};

/// Makes each column as wide as its widest text among the first rows.
void FitColumnsToContent(TTreeList& grid);

} // namespace quillon
