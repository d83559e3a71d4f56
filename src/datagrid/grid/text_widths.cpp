#include "datagrid/grid/text_widths.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace quillon {
namespace {

/// The texts that are remembered, beyond which they are forgotten all at once.
constexpr qsizetype MostTexts = 10'000;
/// Separates the variants of a text, of which the metrics take the first.
constexpr char16_t VariantSeparator = 0x9c;

bool IsDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

/// The combining marks, and after them the scripts whose letters change shape with their neighbours.
constexpr char16_t FirstUnplain = 0x300;

bool IsPlain(QChar character)
{
    return character.unicode() < FirstUnplain;
}

QString Pair(QChar first, QChar second)
{
    const QChar both[] = {first, second};
    return QString(both, 2);
}

template <typename TWidth, typename TMeasure>
TWidth Remembered(QHash<QString, TWidth>& widths, const QString& text, TMeasure measure)
{
    if (const auto known = widths.constFind(text); known != widths.cend())
        return *known;
    if (widths.size() >= MostTexts)
        widths.clear();
    return *widths.insert(text, measure(text));
}

} // namespace

/// Widths are compared as the font engine sums them, in fractions of a pixel, so that no difference hides in rounding.
/// A digit keeps its room when it has that of a zero alone and beside every other digit, and when a character beside
/// it leaves the same room whichever digit it is.
class TTextWidths::TDigits {
public:
    explicit TDigits(const QFontMetricsF& metrics) : m_metrics(metrics)
    {
        const qreal one = Width(QStringLiteral("0")), two = Width(QStringLiteral("00"));
        for (char16_t first = u'0'; first <= u'9' && m_alike; ++first) {
            m_alike = Width(QString(QChar(first))) == one;
            for (char16_t second = u'0'; second <= u'9' && m_alike; ++second)
                m_alike = Width(Pair(first, second)) == two;
        }
    }

    bool Alike() const { return m_alike; }

    /// Of a plain character.
    bool IsNeutral(QChar neighbour)
    {
        Learnt& known = m_neutral[neighbour.unicode()];
        if (known == Learnt::Not) {
            const qreal before = Width(Pair(neighbour, u'0')), after = Width(Pair(u'0', neighbour));
            bool neutral = true;
            for (char16_t digit = u'1'; digit <= u'9' && neutral; ++digit)
                neutral = Width(Pair(neighbour, digit)) == before && Width(Pair(digit, neighbour)) == after;
            known = neutral ? Learnt::Neutral : Learnt::Moves;
        }
        return known == Learnt::Neutral;
    }

private:
    qreal Width(const QString& text) const { return m_metrics.horizontalAdvance(text); }

    enum class Learnt : char { Not, Neutral, Moves };

    const QFontMetricsF m_metrics;
    bool m_alike = true;
    std::array<Learnt, FirstUnplain> m_neutral{};
};

TTextWidths::TTextWidths(const QWidget& widget)
    : m_font(widget.font()),
      m_dpiX(widget.logicalDpiX()),
      m_dpiY(widget.logicalDpiY()),
      m_metrics(widget.fontMetrics()),
      m_exact(m_metrics),
      m_digits([this]() -> TDigits& {
          // Learning a font takes about a hundred measures, which every later look at a column is spared.
          struct TLearnt {
              QFont Font;
              int DpiX, DpiY;
              std::unique_ptr<TDigits> Digits;
          };
          static std::vector<TLearnt> fonts;
          const auto learnt = std::ranges::find_if(fonts, [this](const TLearnt& font) {
              return font.Font == m_font && font.DpiX == m_dpiX && font.DpiY == m_dpiY;
          });
          if (learnt != fonts.end())
              return *learnt->Digits;
          return *fonts.emplace_back(m_font, m_dpiX, m_dpiY, std::make_unique<TDigits>(m_exact)).Digits;
      }())
{
}

bool TTextWidths::IsFor(const QWidget& widget) const
{
    return widget.font() == m_font && widget.logicalDpiX() == m_dpiX && widget.logicalDpiY() == m_dpiY;
}

int TTextWidths::Of(const QString& text)
{
    return Remembered(m_widths, Measured(text),
                      [this](const QString& measured) { return m_metrics.horizontalAdvance(measured); });
}

bool TTextWidths::Fits(const QString& text, int width)
{
    // The metrics' own rules for variants are left to them.
    if (text.contains(QChar(VariantSeparator)))
        return false;
    return Remembered(m_exactWidths, Measured(text),
                      [this](const QString& measured) { return m_exact.horizontalAdvance(measured); })
           <= width;
}

const QString& TTextWidths::Measured(const QString& text)
{
    return IsZeroed(text) ? m_zeroed : text;
}

bool TTextWidths::IsZeroed(const QString& text)
{
    if (!m_digits.Alike())
        return false;
    bool replaced = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (!IsPlain(character))
            return false;
        if (!IsDigit(character))
            continue;
        for (const qsizetype beside : {i - 1, i + 1}) {
            if (beside >= 0 && beside < text.size() && !IsDigit(text[beside])
                && (!IsPlain(text[beside]) || !m_digits.IsNeutral(text[beside])))
                return false;
        }
        if (character != u'0') {
            if (!replaced)
                m_zeroed = text;
            m_zeroed[i] = u'0';
            replaced = true;
        }
    }
    return replaced;
}

} // namespace quillon
