#pragma once

// What the statistics windows ask of the charts module, which alone links Qt Charts and the OpenGL libraries under it.
// Plain data and interfaces only: the module links none of the program's code.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace quillon::charts {

/// Lines over time, one for each name, against a value axis from 0 to its top.
struct TLineChartSpec {
    QString Title;
    QStringList Lines;
    QString ValueTitle;
    qreal ValueTop = 100;
    QString TimeTitle;
    /// The printf pattern of the time axis's labels.
    QString TimeLabelFormat;
    /// The newest points that each line keeps.
    int MostPoints = 0;
    /// The shortest span of the time axis.
    qreal LeastTimeSpan = 0;
    /// The colour of the first line; its default when invalid.
    QColor FirstColor;
};

struct TPieChartSpec {
    QString Title;
    /// The share of the chart that the pie takes.
    qreal Size = 0.7;
    /// Dragging with the left button turns the pie by the distance moved.
    bool Turnable = false;
};

struct TSlice {
    QString Label;
    qreal Value = 0;
};

class ILineChart {
public:
    virtual ~ILineChart() = default;
    virtual QWidget* Widget() = 0;
    /// A point at this time on each line that has a value, dropping each line's oldest beyond its most.
    virtual void Append(qreal time, const QList<std::optional<qreal>>& values) = 0;
    virtual void Clear() = 0;
};

class IPieChart {
public:
    virtual ~IPieChart() = default;
    virtual QWidget* Widget() = 0;
    /// Labels are shown on the slices wide enough for them, and on the others while the mouse rests on them.
    virtual void SetSlices(const QList<TSlice>& slices) = 0;
    virtual void Clear() = 0;
};

class IChartKit {
public:
    virtual ~IChartKit() = default;
    /// The chart is a child of the parent, which frees it.
    virtual ILineChart* CreateLineChart(const TLineChartSpec& spec, QWidget* parent) = 0;
    virtual IPieChart* CreatePieChart(const TPieChartSpec& spec, QWidget* parent) = 0;
};

} // namespace quillon::charts

#define QUILLON_CHART_KIT "org.kesh.Quillon.ChartKit/1"
Q_DECLARE_INTERFACE(quillon::charts::IChartKit, QUILLON_CHART_KIT)
