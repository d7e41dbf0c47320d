// The relative-coordinate calculator of a controlled-source layout: the user
// types the survey line's start and end and the source wire's electrodes A
// and B, and reads the transmitter-receiver distance, the angle between wire
// and line, the wire length and the distance along the line (the geometry is
// computeRelativeLayout). "显示位置" opens a sketch of the last calculation.
//
// The twelve coordinates and the window geometry are remembered under the
// settings group "getRelativeCoordinateWidget"; they are written when the
// calculator is closed, and also when it is destroyed without having been
// closed since its last calculation (inside the transmitter form's dialog,
// closing the dialog sends the calculator no close event). What is written are
// the coordinates as read by the last calculation, not the edits' texts.
#pragma once

#include "model/relativecoords.h"

#include <QWidget>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class getRelativeCoordinateWidget : public QWidget {
    Q_OBJECT

public:
    explicit getRelativeCoordinateWidget(QWidget *parent = nullptr);
    ~getRelativeCoordinateWidget() override;

    // Results of the last calculate(); construction runs one.
    const RelativeLayout &result() const { return m_result; }
    double txRxDistance() const { return m_result.r; }
    double sourceLineAngle() const { return m_result.angle; }
    double wireLength() const { return m_result.ab; }
    double alongLineDistance() const { return m_result.s; }
    LayoutPoint midpoint() const { return m_result.m; }
    LayoutPoint footPoint() const { return m_result.f; }
    // The points as read by the last calculate().
    LayoutPoint lineStart() const { return m_s1; }
    LayoutPoint lineEnd() const { return m_s2; }
    LayoutPoint electrodeA() const { return m_a; }
    LayoutPoint electrodeB() const { return m_b; }

public slots:
    void calculate();
    void showPosition();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void loadPointSettings();
    void savePointSettings();
    void createWidgets();
    void createLayout();
    void readPointEdits();
    void showResults();

    LayoutPoint m_s1, m_s2, m_a, m_b;

    // Edits of S1, S2, A and B in that order, each x, y, z.
    QLineEdit *m_pointEdits[4][3] = {};
    QLabel *m_pointLabels[4][3] = {};
    QLabel *m_lineTitle = nullptr;
    QLabel *m_wireTitle = nullptr;
    QPushButton *m_btnCalculate = nullptr;
    QPushButton *m_btnShow = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QLabel *m_labelR = nullptr;
    QLabel *m_labelAngle = nullptr;
    QLabel *m_labelAB = nullptr;
    QLabel *m_labelS = nullptr;
    QLineEdit *m_editR = nullptr;
    QLineEdit *m_editAngle = nullptr;
    QLineEdit *m_editAB = nullptr;
    QLineEdit *m_editS = nullptr;

    RelativeLayout m_result;
    bool m_unsaved = false;
};
