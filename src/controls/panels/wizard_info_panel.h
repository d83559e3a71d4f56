#pragma once

#include <QIcon>
#include <QWidget>

class QLabel;

namespace quillon {

/// The heading of a wizard: its caption and the comment of the page that is shown.
class TWizardInfoPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ Caption WRITE SetCaption)
    Q_PROPERTY(QStringList Comments READ Comments WRITE SetComments)

public:
    explicit TWizardInfoPanel(QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    /// One line for each page.
    QStringList Comments() const { return m_comments; }
    void SetComments(const QStringList& comments);
    int PageIndex() const { return m_pageIndex; }
    void SetPageIndex(int index);
    /// The comment that is shown.
    QString Comment() const { return m_comments.value(m_pageIndex); }
    /// From left to right. An invalid colour is taken from the palette.
    void SetGradient(const QColor& begin, const QColor& end);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_caption;
    QLabel* m_comment;
    QStringList m_comments;
    int m_pageIndex = 0;
    QIcon m_image;
    QColor m_beginColor;
    QColor m_endColor;
};

} // namespace quillon
