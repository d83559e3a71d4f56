/*
 * Holds a small table of texts and shows it to Qt views for display only. SetHeadings and SetRows
 * swap content inside a model reset, so attached views drop their old indexes and read everything
 * again. Fill collects a query's rows first and passes them to SetRows in one go.
 */
#include "editors/queues/text_rows_model.h"

#include "metadata/database/database.h"

namespace quillon {

TTextRowsModel::TTextRowsModel(const QStringList& headings, QObject* parent)
    : QAbstractTableModel(parent), m_headings(headings)
{
}

void TTextRowsModel::SetHeadings(const QStringList& headings)
{
    beginResetModel();
    m_headings = headings;
    // Rows were made for the old headings, so they go with them.
    m_rows.clear();
    endResetModel();
}

void TTextRowsModel::SetRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TTextRowsModel::Fill(TOraDatabase& database, const QString& sql)
{
    QList<QStringList> rows;
    try {
        database.ForEachRow(sql, [&](const TOraRow& row) {
            QStringList cells;
            for (int column = 0; column < m_headings.size(); ++column)
                cells << row[column];
            rows << cells;
        });
    } catch (const EOracleError&) {
        // Rows read before the error go too, so no partial result is shown.
        rows.clear();
    }
    SetRows(std::move(rows));
}

int TTextRowsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TTextRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant TTextRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    // A row shorter than the headings gives an empty text for the missing cells.
    return m_rows[index.row()].value(index.column());
}

QVariant TTextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(m_headings.value(section)) : QVariant();
}

} // namespace quillon
