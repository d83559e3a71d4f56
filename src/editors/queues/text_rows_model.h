#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace quillon {

class TOraDatabase;

/// Rows of texts under fixed headings, for a read-only view of a few rows, such as the subscribers of a queue or the
/// result of a short query. GUI thread.
class TTextRowsModel : public QAbstractTableModel {
public:
    explicit TTextRowsModel(const QStringList& headings, QObject* parent = nullptr);

    void SetHeadings(const QStringList& headings);
    void SetRows(QList<QStringList> rows);
    /// The rows of a query, a column for each heading; a query that fails leaves no rows.
    void Fill(TOraDatabase& database, const QString& sql);
    const QList<QStringList>& Rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
    QList<QStringList> m_rows;
};

} // namespace quillon
