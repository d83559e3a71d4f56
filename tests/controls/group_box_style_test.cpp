#include "controls/core/built_in_images.h"

#include "support/testing.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVBoxLayout>

#include <memory>

namespace quillon {
namespace {

class TBox : public QGroupBox {
public:
    TBox(const QString& title, QStyle* style, bool checkable) : QGroupBox(title)
    {
        setStyle(style);
        setCheckable(checkable);
        (new QVBoxLayout(this))->addWidget(new QCheckBox("Drop tables"));
        resize(220, 90);
    }

    QRect Label() const
    {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    }
};

/// Whether a box titled with blanks around its text lays out and draws as one titled with the text alone.
bool LooksTheSame(QStyle* style, bool checkable)
{
    const TBox blanks(" Table options ", style, checkable);
    const TBox plain("Table options", style, checkable);
    EXPECT_EQ(blanks.title(), " Table options ");
    return blanks.Label() == plain.Label() && blanks.minimumSizeHint() == plain.minimumSizeHint()
           && blanks.contentsRect() == plain.contentsRect()
           && const_cast<TBox&>(blanks).grab().toImage() == const_cast<TBox&>(plain).grab().toImage();
}

TEST(GroupBoxStyle, TheBlanksAroundATitleMoveNeitherItsLabelNorTheBoxsContents)
{
    for (const QString base : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> qts(QStyleFactory::create(base));
        const std::unique_ptr<QStyle> ours(CreateApplicationStyle(base));
        for (const bool checkable : {false, true}) {
            // Qt's own style draws the blanks, which is what the application's style must not do.
            EXPECT_FALSE(LooksTheSame(qts.get(), checkable)) << base.toStdString() << checkable;
            EXPECT_TRUE(LooksTheSame(ours.get(), checkable)) << base.toStdString() << checkable;
        }
    }
}

} // namespace
} // namespace quillon
