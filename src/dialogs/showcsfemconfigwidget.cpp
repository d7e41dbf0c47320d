/*
 * Shows a snapshot of a controlled-source layout in a dialog. The constructor copies the six
 * points, restores the saved window place (or opens a 700 by 400 window at 300,200), builds one
 * plot and draws it once. Each of the five strokes is a two-point graph with disc markers at both
 * ends. The axis ranges come from sketchRanges of S1, S2, A and B only. The window place is saved
 * when the dialog is closed.
 */
#include "showcsfemconfigwidget.h"

#include "dialogs/windowplace.h"

#include <qcustomplot.h>

#include <QCloseEvent>
#include <QVBoxLayout>

namespace {

const QString settingsGroup = QStringLiteral("showCSFEMConfigWidget");

} // namespace

showCSFEMConfigWidget::showCSFEMConfigWidget(const LayoutPoint &s1, const LayoutPoint &s2, const LayoutPoint &a,
                                             const LayoutPoint &b, const LayoutPoint &m, const LayoutPoint &f,
                                             QWidget *parent)
    : QDialog(parent), m_s1(s1), m_s2(s2), m_a(a), m_b(b), m_m(m), m_f(f)
{
    if (!restoreWindowPlace(this, settingsGroup))
        setGeometry(300, 200, 700, 400);
    m_plot = new QCustomPlot;
    m_plot->xAxis2->setVisible(true);
    m_plot->yAxis2->setVisible(true);
    auto *layout = new QVBoxLayout;
    layout->addWidget(m_plot);
    setLayout(layout);
    // The top and right axes take every range change of the bottom and left ones, so dragging or
    // zooming keeps all four sides of the frame on one scale.
    connect(m_plot->xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), m_plot->xAxis2,
            qOverload<const QCPRange &>(&QCPAxis::setRange));
    connect(m_plot->yAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), m_plot->yAxis2,
            qOverload<const QCPRange &>(&QCPAxis::setRange));
    plotConfiguration();
}

showCSFEMConfigWidget::~showCSFEMConfigWidget() = default;

void showCSFEMConfigWidget::plotConfiguration()
{
    struct Stroke {
        const LayoutPoint *from;
        const LayoutPoint *to;
        QColor colour;
        int width;
    };
    const Stroke strokes[] = {
        {&m_s1, &m_s2, Qt::black, 4},
        {&m_a, &m_b, Qt::red, 4},
        {&m_m, &m_f, QColor(0, 100, 230), 1},
        {&m_s1, &m_m, QColor(100, 0, 230), 1},
        {&m_s2, &m_m, QColor(110, 110, 230), 1},
    };
    // Clearing first lets a repeated call redraw the five strokes rather than stack them on the
    // old ones.
    m_plot->clearGraphs();
    for (const Stroke &s : strokes) {
        QCPGraph *graph = m_plot->addGraph();
        graph->setPen(QPen(s.colour, s.width));
        graph->setData({s.from->x, s.to->x}, {s.from->y, s.to->y});
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 5));
    }
    const SketchRanges ranges = sketchRanges(m_s1, m_s2, m_a, m_b);
    m_plot->xAxis->setRange(ranges.xLower, ranges.xUpper);
    m_plot->yAxis->setRange(ranges.yLower, ranges.yUpper);
    m_plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectPlottables | QCP::iSelectAxes |
                            QCP::iSelectLegend);
    m_plot->replot();
}

void showCSFEMConfigWidget::closeEvent(QCloseEvent *event)
{
    saveWindowPlace(this, settingsGroup);
    event->accept();
}
