/*
 * Computes the relative layout of a survey line (S1 to S2) and a grounded wire (A to B). The
 * twelve coordinates come from settings or defaults and are shown in edits. Each calculate reads
 * them back, passes them to computeRelativeLayout and shows the four results. showPosition
 * sketches the last calculated points and result. Coordinates and window place are saved on close,
 * or on destruction after a calculation.
 */
#include "getrelativecoordinatewidget.h"

#include "dialogs/showcsfemconfigwidget.h"
#include "dialogs/windowplace.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace {

const QString settingsGroup = QStringLiteral("getRelativeCoordinateWidget");

// Settings key prefixes of S1, S2, A and B, in the order of the edit table.
const char *const pointKeys[4] = {"S1", "S2", "A", "B"};
// Axis indices 0, 1 and 2 name x, y and z, as in coordinate().
const char *const axisKeys[3] = {"x", "y", "z"};

// First use: a survey line and a source wire some 12 km north-west of it.
const LayoutPoint defaultPoints[4] = {
    {493404.0, 4756928.0, 0.0},
    {495785.0, 4758303.0, 0.0},
    {491441.0, 4769738.0, 0.0},
    {493210.0, 4770746.0, 0.0},
};

// Axis 0 is x, 1 is y and any other value is z. Returning a reference lets the loops both read and
// write one coordinate of a point.
double &coordinate(LayoutPoint &p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// Point 2, axis 1 gives the key "A.y", used inside this widget's settings group.
QString pointKey(int point, int axis)
{
    return QString::fromLatin1(pointKeys[point]) + QLatin1Char('.') + QLatin1String(axisKeys[axis]);
}

} // namespace

// The order is needed because the edits are made from the loaded points and calculate reads those
// edits, so loading, creating and calculating must come in that sequence.
getRelativeCoordinateWidget::getRelativeCoordinateWidget(QWidget *parent) : QWidget(parent)
{
    loadPointSettings();
    createWidgets();
    calculate();
    connect(m_btnCalculate, &QPushButton::clicked, this, &getRelativeCoordinateWidget::calculate);
    connect(m_btnShow, &QPushButton::clicked, this, &getRelativeCoordinateWidget::showPosition);
    connect(m_btnCancel, &QPushButton::clicked, this, &QWidget::close);
    createLayout();
}

getRelativeCoordinateWidget::~getRelativeCoordinateWidget()
{
    // Only a calculation since the last save sets m_unsaved, and savePointSettings clears it, so a
    // close followed by destruction writes once.
    if (m_unsaved)
        savePointSettings();
}

void getRelativeCoordinateWidget::loadPointSettings()
{
    // When restoreWindowPlace reports no stored place, the window gets a fixed default geometry.
    if (!restoreWindowPlace(this, settingsGroup))
        setGeometry(300, 200, 700, 400);
    QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    store.beginGroup(settingsGroup);
    LayoutPoint *points[4] = {&m_s1, &m_s2, &m_a, &m_b};
    for (int p = 0; p < 4; ++p)
        for (int axis = 0; axis < 3; ++axis) {
            // Each missing key falls back to its own coordinate of the default point, so a partly
            // stored set is completed value by value.
            LayoutPoint fallback = defaultPoints[p];
            coordinate(*points[p], axis) = store.value(pointKey(p, axis), coordinate(fallback, axis)).toDouble();
        }
    store.endGroup();
}

void getRelativeCoordinateWidget::savePointSettings()
{
    saveWindowPlace(this, settingsGroup);
    QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    store.beginGroup(settingsGroup);
    LayoutPoint *points[4] = {&m_s1, &m_s2, &m_a, &m_b};
    for (int p = 0; p < 4; ++p)
        for (int axis = 0; axis < 3; ++axis)
            store.setValue(pointKey(p, axis), coordinate(*points[p], axis));
    store.endGroup();
    m_unsaved = false;
}

void getRelativeCoordinateWidget::createWidgets()
{
    // Labels of the left (start point, electrode A) and right (end point,
    // electrode B) columns.
    static const char *const labelTexts[4][3] = {
        {"起点x=", "起点y=", "起点z="},
        {"终点x=", "终点y=", "终点z="},
        {"A极x=", "A极y=", "A极z="},
        {"B极x=", "B极y=", "B极z="},
    };
    m_lineTitle = new QLabel(tr("测线首尾点坐标"));
    m_wireTitle = new QLabel(tr("接地导线端点坐标"));
    LayoutPoint *points[4] = {&m_s1, &m_s2, &m_a, &m_b};
    for (int p = 0; p < 4; ++p)
        for (int axis = 0; axis < 3; ++axis) {
            m_pointLabels[p][axis] = new QLabel(tr(labelTexts[p][axis]));
            // Twelve significant digits keep a default northing like 4756928 exact, where six
            // would show "4.75693e+06".
            m_pointEdits[p][axis] =
                new QLineEdit(QString("%1").arg(coordinate(*points[p], axis), 0, 'g', 12));
            m_pointEdits[p][axis]->setObjectName(QStringLiteral("edit_") + pointKey(p, axis));
        }
    m_btnCalculate = new QPushButton(tr("计算"));
    m_btnShow = new QPushButton(tr("显示位置"));
    m_btnCancel = new QPushButton(tr("取消"));
    m_labelR = new QLabel(tr("收发距离="));
    m_labelAngle = new QLabel(tr("源与测线夹角(度)"));
    m_labelAB = new QLabel(tr("AB="));
    m_labelS = new QLabel(tr("起点赤道距离="));
    m_editR = new QLineEdit;
    m_editR->setObjectName(QStringLiteral("edit_r"));
    m_editAngle = new QLineEdit;
    m_editAngle->setObjectName(QStringLiteral("edit_angle"));
    m_editAB = new QLineEdit;
    m_editAB->setObjectName(QStringLiteral("edit_ab"));
    m_editS = new QLineEdit;
    m_editS->setObjectName(QStringLiteral("edit_s"));
}

void getRelativeCoordinateWidget::createLayout()
{
    auto *grid = new QGridLayout;
    grid->addWidget(m_lineTitle, 0, 0, 1, 5);
    grid->addWidget(m_wireTitle, 4, 0, 1, 5);
    // S1 and A on the left, S2 and B on the right; line rows 1-3, wire rows 5-7.
    for (int p = 0; p < 4; ++p) {
        // For example, p = 3 (B) lands in rows 5 to 7, with labels in column 3 and edits in column
        // 4.
        const int firstRow = p < 2 ? 1 : 5;
        const int column = p % 2 == 0 ? 0 : 3;
        for (int axis = 0; axis < 3; ++axis) {
            grid->addWidget(m_pointLabels[p][axis], firstRow + axis, column);
            grid->addWidget(m_pointEdits[p][axis], firstRow + axis, column + 1);
        }
    }
    grid->addWidget(m_btnCalculate, 8, 0);
    grid->addWidget(m_btnShow, 8, 2);
    grid->addWidget(m_btnCancel, 8, 4);
    grid->addWidget(m_labelR, 9, 0);
    grid->addWidget(m_editR, 9, 1);
    grid->addWidget(m_labelAngle, 9, 3);
    grid->addWidget(m_editAngle, 9, 4);
    grid->addWidget(m_labelAB, 10, 0);
    grid->addWidget(m_editAB, 10, 1);
    grid->addWidget(m_labelS, 10, 3);
    grid->addWidget(m_editS, 10, 4);
    setLayout(grid);
}

void getRelativeCoordinateWidget::readPointEdits()
{
    LayoutPoint *points[4] = {&m_s1, &m_s2, &m_a, &m_b};
    for (int p = 0; p < 4; ++p)
        for (int axis = 0; axis < 3; ++axis)
            coordinate(*points[p], axis) = coordinateFromText(m_pointEdits[p][axis]->text());
}

void getRelativeCoordinateWidget::calculate()
{
    readPointEdits();
    // The result is stored so that showPosition sketches this calculation, not edits changed
    // since.
    m_result = computeRelativeLayout(m_s1, m_s2, m_a, m_b);
    // Any calculation marks the points unsaved, including the constructor's own, so destruction
    // without a close still saves.
    m_unsaved = true;
    showResults();
}

void getRelativeCoordinateWidget::showResults()
{
    // Precision -1 gives the shortest text that reads back to the same double.
    m_editR->setText(QString("%1").arg(m_result.r, 0, 'g', -1));
    m_editAngle->setText(QString("%1").arg(m_result.angle, 0, 'g', -1));
    m_editAB->setText(QString("%1").arg(m_result.ab, 0, 'g', -1));
    m_editS->setText(QString("%1").arg(m_result.s, 0, 'g', -1));
}

void getRelativeCoordinateWidget::showPosition()
{
    // Each press opens another sketch, with this widget as its parent.
    auto *sketch = new showCSFEMConfigWidget(m_s1, m_s2, m_a, m_b, m_result.m, m_result.f, this);
    sketch->show();
}

void getRelativeCoordinateWidget::closeEvent(QCloseEvent *event)
{
    // Closing always saves, whether or not anything was calculated.
    savePointSettings();
    QWidget::closeEvent(event);
}
