#include "dlg_showrx.h"

#include "dialogs/windowplace.h"

#include "model/rxmapgeometry.h"
#include "wizard/wizard_dataimport.h"

#include <qcustomplot.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// The drawing lists every site it plots on the debug stream; the category
// lets a session that edits large tables switch that off
// (QT_LOGGING_RULES="wizard.map.debug=false").
Q_LOGGING_CATEGORY(lcRxMap, "wizard.map")

namespace {

const QString settingsGroup = QStringLiteral("Dlg_ShowRx");

// Takes the last list over into the map's own copy, updated in place. The
// list is usually the sending table's own vector, shared until written:
// holding it until the drawing would make the table copy all its receivers
// at its next write, once per written cell. Names and res texts are taken
// over only when they are not the same texts already.
void copyReceivers(QVector<define_Rx> &own, const QVector<define_Rx> &rx)
{
    const int n = rx.size();
    own.resize(n);
    define_Rx *o = own.data();
    const define_Rx *in = rx.constData();
    for (int i = 0; i < n; ++i) {
        o[i].rxid = in[i].rxid;
        o[i].x = in[i].x;
        o[i].y = in[i].y;
        o[i].z = in[i].z;
        if (Q_UNLIKELY(!o[i].name.isSharedWith(in[i].name)))
            o[i].name = in[i].name;
        if (Q_UNLIKELY(!o[i].res.isSharedWith(in[i].res)))
            o[i].res = in[i].res;
    }
}

const QString sentListName = QStringLiteral("wizard.map.sent");

} // namespace

// The last list the wizard sent, copied once per plotRx for all its open
// maps (a paste emits once per written cell; with several maps open, each
// copying it would multiply that work). It is connected to the wizard before
// any map, so a map's slot finds it already updated, and it lives while a
// map uses it.
class dlg_showRx::SentList : public QObject {
public:
    explicit SentList(Wizard_DataImport *owner) : QObject(owner)
    {
        setObjectName(sentListName);
        connect(owner, &Wizard_DataImport::plotRx, this,
                [this](const QVector<define_Rx> &rx) { copyReceivers(list, rx); });
    }
    QVector<define_Rx> list;
    int users = 0;
};

dlg_showRx::dlg_showRx(Wizard_DataImport *owner, QVector<QString> filter, QWidget *parent)
    : QDialog(parent), m_filter(std::move(filter)), m_owner(owner)
{
    if (owner) {
        m_rx = owner->m_rx;
        m_gs = owner->m_gs;
    }
    setAttribute(Qt::WA_DeleteOnClose);

    m_plot = new QCustomPlot;
    m_plot->xAxis2->setVisible(true);
    m_plot->yAxis2->setVisible(true);
    m_ok = new QPushButton(tr("Ok"));
    m_cancel = new QPushButton(tr("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout;
    layout->addWidget(m_plot);
    layout->addLayout(buttons);
    setLayout(layout);

    connect(m_ok, &QPushButton::clicked, this, &dlg_showRx::on_OK);
    connect(m_cancel, &QPushButton::clicked, this, &dlg_showRx::on_Cancel);
    connect(m_plot, &QCustomPlot::mousePress, this, &dlg_showRx::on_mousePress);
    connect(m_plot->xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), m_plot->xAxis2,
            qOverload<const QCPRange &>(&QCPAxis::setRange));
    connect(m_plot->yAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), m_plot->yAxis2,
            qOverload<const QCPRange &>(&QCPAxis::setRange));
    if (owner) {
        m_sent = static_cast<SentList *>(owner->findChild<QObject *>(sentListName, Qt::FindDirectChildrenOnly));
        if (!m_sent)
            m_sent = new SentList(owner);
        ++m_sent->users;
        connect(owner, &Wizard_DataImport::plotRx, this, &dlg_showRx::plotRx);
    }

    resize(800, 600);
    restoreWindowPlace(this, settingsGroup);

    setWindowTitle(tr("Current Rx Sites"));
    draw(m_rx);
}

dlg_showRx::~dlg_showRx()
{
    // With the last map gone, a paste costs no copy any more.
    if (m_sent && --m_sent->users == 0)
        delete m_sent.data();
}

void dlg_showRx::plotRx(QVector<define_Rx> rx)
{
    // A paste emits once per written cell: only the last list of a pass of
    // the event loop is drawn, which gives the picture every call would have
    // left, at the cost of one drawing. A list the owner sent is in the
    // shared copy already; one given otherwise is copied here.
    m_pendingIsSent = m_sent && sender() == m_owner;
    if (!m_pendingIsSent)
        copyReceivers(m_pending, rx);
    if (m_drawQueued)
        return;
    m_drawQueued = true;
    QMetaObject::invokeMethod(this, &dlg_showRx::drawPending, Qt::QueuedConnection);
}

void dlg_showRx::drawPending()
{
    m_drawQueued = false;
    if (!m_pendingIsSent)
        draw(m_pending);
    else if (m_sent)
        draw(m_sent->list);
    // A wizard closed since it sent the list takes that list with it: the
    // map keeps the picture it shows.
}

void dlg_showRx::draw(const QVector<define_Rx> &rx)
{
    m_plot->clearGraphs();
    qCDebug(lcRxMap) << "Rx size =" << rx.size();
    m_drawn = receiversToDraw(rx, m_filter);
    // The pick's list is its own, so the next update of the copy it was
    // taken from writes in place.
    m_drawn.detach();

    MapExtent extent;
    if (!m_drawn.isEmpty()) {
        QVector<double> keys, values;
        keys.reserve(m_drawn.size());
        values.reserve(m_drawn.size());
        for (int i = 0; i < m_drawn.size(); ++i) {
            const double key = m_drawn[i].y;
            const double value = m_drawn[i].x;
            qCDebug(lcRxMap) << "i=" << i << " X=" << key << " Y=" << value;
            keys.append(key);
            values.append(value);
            extent.widen(key, value);
        }
        QCPGraph *sites = m_plot->addGraph();
        sites->setPen(QPen(QColor(0, 0, 230), 1));
        sites->setData(keys, values);
        sites->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 5));
        sites->setLineStyle(QCPGraph::lsNone);
    }

    if (sourcesDrawn(m_gs)) {
        for (const define_Gs &gs : qAsConst(m_gs)) {
            const MapSegment seg = sourceSegment(gs);
            QCPGraph *source = m_plot->addGraph();
            source->setPen(QPen(QColor(255, 5, 5), 1));
            source->setData({seg.key1, seg.key2}, {seg.value1, seg.value2});
            source->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 5));
            extent.widen(seg.key1, seg.value1);
            extent.widen(seg.key2, seg.value2);
        }
    }

    const MapRanges ranges = mapRanges(extent);
    m_plot->xAxis->setRange(ranges.keyLower, ranges.keyUpper);
    m_plot->yAxis->setRange(ranges.valueLower, ranges.valueUpper);
    m_plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectPlottables | QCP::iSelectAxes |
                            QCP::iSelectLegend);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void dlg_showRx::on_mousePress(QMouseEvent *e)
{
    // The site nearest the press on screen, among those drawn where they are
    // drawn now; a press farther than pickReach from every site picks none.
    const QPointF at = e->localPos();
    int best = -1;
    double bestDistance2 = pickReach * pickReach;
    for (int i = 0; i < m_drawn.size(); ++i) {
        const double dx = m_plot->xAxis->coordToPixel(m_drawn[i].y) - at.x();
        const double dy = m_plot->yAxis->coordToPixel(m_drawn[i].x) - at.y();
        const double d2 = dx * dx + dy * dy;
        if (d2 <= bestDistance2 && (best < 0 || d2 < bestDistance2)) {
            best = i;
            bestDistance2 = d2;
        }
    }
    if (best >= 0)
        emit sendRXID(m_drawn[best]);
}

void dlg_showRx::on_OK()
{
    saveWindowPlace(this, settingsGroup);
    accept();
}

void dlg_showRx::on_Cancel()
{
    reject();
}

void dlg_showRx::closeEvent(QCloseEvent *e)
{
    saveWindowPlace(this, settingsGroup);
    QDialog::closeEvent(e);
}
