// A sketch of a controlled-source layout: the survey line S1-S2 (black), the
// source wire A-B (red), the perpendicular from the wire's midpoint M to its
// foot F on the line, and M joined to both line ends. x runs to the right and
// y upwards. The sketch is a snapshot of the points it was made with; its
// window geometry is kept under "showCSFEMConfigWidget"/"Geometry".
#pragma once

#include "model/relativecoords.h"

#include <QDialog>

class QCloseEvent;
class QCustomPlot;

class showCSFEMConfigWidget : public QDialog {
    Q_OBJECT

public:
    showCSFEMConfigWidget(const LayoutPoint &s1, const LayoutPoint &s2, const LayoutPoint &a, const LayoutPoint &b,
                          const LayoutPoint &m, const LayoutPoint &f, QWidget *parent = nullptr);
    ~showCSFEMConfigWidget() override;

    QCustomPlot *plot() const { return m_plot; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void plotConfiguration();

    LayoutPoint m_s1, m_s2, m_a, m_b, m_m, m_f;
    QCustomPlot *m_plot = nullptr;
};
