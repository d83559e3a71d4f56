/*
 * Implements the line and pie charts on Qt Charts and hands them out through a plugin object as
 * plain interfaces. Each chart class is both the widget and the interface, so Widget simply
 * returns the object itself. The line chart is fed point by point and moves its time axis along,
 * while the pie chart is refilled as a whole by SetSlices and may be turned with the mouse.
 */
#include "services/modules/charts/chart_kit.h"

#include <QChartView>
#include <QFontMetrics>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPieSeries>
#include <QValueAxis>

#include <algorithm>

namespace quillon::charts {
namespace {

class TLineChartView : public QChartView, public ILineChart {
public:
    TLineChartView(const TLineChartSpec& spec, QWidget* parent)
        : QChartView(parent), m_mostPoints(spec.MostPoints), m_leastSpan(spec.LeastTimeSpan)
    {
        QChart* lines = chart();
        lines->setTitle(spec.Title);
        lines->legend()->setAlignment(Qt::AlignBottom);
        auto* valueAxis = new QValueAxis(lines);
        valueAxis->setTitleText(spec.ValueTitle);
        valueAxis->setRange(0, spec.ValueTop);
        m_timeAxis = new QValueAxis(lines);
        m_timeAxis->setTitleText(spec.TimeTitle);
        m_timeAxis->setLabelFormat(spec.TimeLabelFormat);
        lines->addAxis(valueAxis, Qt::AlignLeft);
        lines->addAxis(m_timeAxis, Qt::AlignBottom);
        // A series can be attached only to axes of the chart it belongs to, so the axes are added
        // before this loop and each series before its attachAxis calls. The order of m_series is
        // the order in which Append expects its values.
        for (const QString& name : spec.Lines) {
            auto* series = new QLineSeries(lines);
            series->setName(name);
            lines->addSeries(series);
            series->attachAxis(m_timeAxis);
            series->attachAxis(valueAxis);
            m_series.append(series);
        }
        if (spec.FirstColor.isValid() && !m_series.isEmpty())
            m_series[0]->setColor(spec.FirstColor);
        setRenderHint(QPainter::Antialiasing);
        // The legend below the plot puts all names in one row and cuts them short where the chart is narrower than
        // the row: the chart takes the width of each name with its marker and the gaps around it as its least.
        const QFontMetrics metrics(lines->legend()->font());
        // Each name counts its text width plus two font heights for marker and gaps: 50 pixels of
        // text at a height of 16 take 82.
        int row = 0;
        for (const QLineSeries* series : m_series)
            row += metrics.horizontalAdvance(series->name()) + 2 * metrics.height();
        const QMargins margins = lines->margins();
        lines->setMinimumWidth(row + margins.left() + margins.right());
    }

    QWidget* Widget() override { return this; }

    void Append(qreal time, const QList<std::optional<qreal>>& values) override
    {
        // Ends up as the oldest time still held by any line; it stays at the new time when no line
        // has a point.
        qreal first = time;
        for (int index = 0; index < m_series.size(); ++index) {
            QLineSeries& series = *m_series[index];
            // A list shorter than the lines yields empty optionals here, so the lines left over
            // just get no point.
            if (const std::optional<qreal> value = values.value(index))
                series.append(time, *value);
            if (series.count() > m_mostPoints)
                series.removePoints(0, series.count() - m_mostPoints);
            if (series.count() > 0)
                first = std::min(first, series.at(0).x());
        }
        // The axis never gets shorter than the least span. With a span of 60, points from 0 to 10
        // show 0 to 60, and points from 30 to 120 show 30 to 120.
        m_timeAxis->setRange(first, std::max(time, first + m_leastSpan));
    }

    // Only the points go; the time axis keeps its range until the next Append.
    void Clear() override
    {
        for (QLineSeries* series : m_series)
            series->clear();
    }

private:
    const int m_mostPoints;
    const qreal m_leastSpan;
    QValueAxis* m_timeAxis = nullptr;
    QList<QLineSeries*> m_series;
};

class TPieChartView : public QChartView, public IPieChart {
public:
    TPieChartView(const TPieChartSpec& spec, QWidget* parent) : QChartView(parent), m_pie(new QPieSeries(chart()))
    {
        if (!spec.Title.isEmpty())
            chart()->setTitle(spec.Title);
        m_pie->setPieSize(spec.Size);
        chart()->addSeries(m_pie);
        chart()->legend()->hide();
        setRenderHint(QPainter::Antialiasing);
        // Without tracking, moves arrive only while a button is held, and m_lastX would be stale
        // when a drag begins, making the pie jump. The viewport is the widget that receives the
        // mouse events of a graphics view.
        if (spec.Turnable)
            viewport()->setMouseTracking(true);
        m_turnable = spec.Turnable;
    }

    QWidget* Widget() override { return this; }

    void SetSlices(const QList<TSlice>& slices) override
    {
        // Thinner slices lie so close together that their labels would be written over one another.
        constexpr qreal LeastLabelledShare = 0.04;
        m_pie->clear();
        for (const TSlice& slice : slices)
            m_pie->append(slice.Label, slice.Value);
        // A second loop is needed because a slice's share depends on the sum of all slices. The
        // share is a fraction: a value of 3 in a total of 100 gives 0.03 and hides the label.
        for (QPieSlice* slice : m_pie->slices()) {
            const bool wide = slice->percentage() >= LeastLabelledShare;
            slice->setLabelVisible(wide);
            // The signal carries true on entering and false on leaving, which goes straight into
            // the label's visibility. The connection ends with its slice, so refilling the pie
            // leaves none behind.
            if (!wide)
                QObject::connect(slice, &QPieSlice::hovered, slice, &QPieSlice::setLabelVisible);
        }
    }

    void Clear() override { m_pie->clear(); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_turnable) {
            const int x = int(event->position().x());
            if (event->buttons() & Qt::LeftButton) {
                // One pixel turns the pie by one degree. The end angle is then set from the new
                // start, keeping a full circle.
                m_pie->setPieStartAngle(m_pie->pieStartAngle() + (x - m_lastX));
                m_pie->setPieEndAngle(m_pie->pieStartAngle() + 360);
            }
            // Recorded without a pressed button too, so that a drag measures from where the
            // pointer last was.
            m_lastX = x;
        }
        QChartView::mouseMoveEvent(event);
    }

private:
    QPieSeries* const m_pie;
    bool m_turnable = false;
    int m_lastX = 0;
};

// The class is declared in a source file, so its meta-object code has to be included at the end of
// this file.
class TChartKit : public QObject, public IChartKit {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLON_CHART_KIT)
    Q_INTERFACES(quillon::charts::IChartKit)

public:
    ILineChart* CreateLineChart(const TLineChartSpec& spec, QWidget* parent) override
    {
        return new TLineChartView(spec, parent);
    }

    IPieChart* CreatePieChart(const TPieChartSpec& spec, QWidget* parent) override
    {
        return new TPieChartView(spec, parent);
    }
};

} // namespace
} // namespace quillon::charts

#include "chart_kit.moc"
