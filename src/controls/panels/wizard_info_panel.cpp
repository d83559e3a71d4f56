/*
 * Draws the heading over a horizontal gradient, with two labels at the left and the application's
 * icon at the right. SetComments and SetPageIndex may come in either order, as each looks the
 * comment up again; an index without a comment gives an empty text.
 */
#include "controls/panels/wizard_info_panel.h"

#include "controls/icons.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillon {
namespace {

constexpr int Margin = 14;
constexpr int ImageSize = 40;
constexpr int MinimumHeight = 60;
constexpr qreal CaptionScale = 1.2;

} // namespace

TWizardInfoPanel::TWizardInfoPanel(QWidget* parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_comment(new QLabel(this)), m_image(ApplicationIcon())
{
    QFont captionFont;
    captionFont.setBold(true);
    // QFontInfo answers in points even for a font set in pixels, whose own pointSizeF() is -1. A
    // font of 10 points gives a caption of 12.
    captionFont.setPointSizeF(QFontInfo(font()).pointSizeF() * CaptionScale);
    m_caption->setFont(captionFont);
    m_comment->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    // The right margin is 40 + 2 * 14 = 68 pixels, which keeps the text off the icon and its gaps.
    layout->setContentsMargins(Margin, Margin / 2, ImageSize + 2 * Margin, Margin / 2);
    layout->setSpacing(2);
    // This stretch and the one below the labels centre them vertically.
    layout->addStretch();
    for (QLabel* label : {m_caption, m_comment}) {
        label->setTextFormat(Qt::PlainText);
        label->setForegroundRole(QPalette::Text);
        layout->addWidget(label);
    }
    layout->addStretch();
    setMinimumHeight(MinimumHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QString TWizardInfoPanel::Caption() const
{
    return m_caption->text();
}

void TWizardInfoPanel::SetCaption(const QString& caption)
{
    m_caption->setText(caption);
}

void TWizardInfoPanel::SetComments(const QStringList& comments)
{
    m_comments = comments;
    m_comment->setText(Comment());
}

void TWizardInfoPanel::SetPageIndex(int index)
{
    m_pageIndex = index;
    m_comment->setText(Comment());
}

void TWizardInfoPanel::SetGradient(const QColor& begin, const QColor& end)
{
    m_beginColor = begin;
    m_endColor = end;
    update();
}

void TWizardInfoPanel::paintEvent(QPaintEvent*)
{
    QLinearGradient gradient(0, 0, width(), 0);
    // Read at each painting, so a new palette takes effect where no colour was set.
    gradient.setColorAt(0, m_beginColor.isValid() ? m_beginColor : palette().color(QPalette::AlternateBase));
    gradient.setColorAt(1, m_endColor.isValid() ? m_endColor : palette().color(QPalette::Base));
    QPainter painter(this);
    painter.fillRect(rect(), gradient);
    painter.fillRect(0, height() - 1, width(), 1, palette().mid());
    // In a panel of 500 by 60 the icon's corner is at 446, 10.
    m_image.paint(&painter, width() - Margin - ImageSize, (height() - ImageSize) / 2, ImageSize, ImageSize);
}

} // namespace quillon
