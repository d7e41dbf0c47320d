// The receiver map: a modeless window that plots the receiver sites and the
// transmitter segments of the loaded data in plane coordinates, north up
// (easting on the horizontal axis, northing on the vertical one).
//
// It copies the owner wizard's receivers and transmitters when made, redraws
// from scratch on every plotRx of the wizard (so a zoom lasts until the next
// edit), and reports the site under a mouse press through sendRXID so the data
// page can select its row. A redraw waits for the event loop: many plotRx in
// one pass (a paste emits one per cell) draw and paint the plot once, with the
// last receivers, which is the picture each call would have left.
// Closing it in any way deletes it; Ok and the window's close button keep its
// geometry under "Dlg_ShowRx"/"Geometry".
#pragma once

#include "model/records.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVector>

class QCloseEvent;
class QCustomPlot;
class QMouseEvent;
class QPushButton;
class Wizard_DataImport;

class dlg_showRx : public QDialog {
    Q_OBJECT

public:
    // The data pages pass the wizard, their loaded paths (a receiver is drawn
    // when its res occurs in one of them) and no parent.
    dlg_showRx(Wizard_DataImport *owner, QVector<QString> filter, QWidget *parent = nullptr);
    ~dlg_showRx() override;

    QCustomPlot *plot() const { return m_plot; }

    // How far from a site, in pixels, a press still picks it.
    static constexpr double pickReach = 6.0;

signals:
    void sendRXID(define_Rx rx);

public slots:
    void plotRx(QVector<define_Rx> rx);
    void on_mousePress(QMouseEvent *e);
    void on_OK();
    void on_Cancel();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    class SentList;

    void drawPending();
    // Graphs and ranges of the given receivers and the stored sources; the
    // repaint is queued.
    void draw(const QVector<define_Rx> &rx);

    QCustomPlot *m_plot = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QVector<define_Rx> m_rx;
    QVector<define_Gs> m_gs;
    QVector<QString> m_filter;
    Wizard_DataImport *m_owner = nullptr;
    // The receivers of the last drawing, where the user sees them; the pick
    // searches these.
    QVector<define_Rx> m_drawn;
    // The last list the owner sent, shared by its maps; a list given to
    // plotRx otherwise is copied into m_pending (never shared with a table).
    QPointer<SentList> m_sent;
    QVector<define_Rx> m_pending;
    bool m_pendingIsSent = false;
    bool m_drawQueued = false;
};
