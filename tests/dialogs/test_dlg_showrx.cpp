// The receiver map as a user meets it: the sites and sources it plots, north
// up; the ranges; the filter; following the wizard's plotRx with one repaint
// per pass of the event loop; the pick that reports a site; the window place
// it keeps; and the data page's map button that opens it.
#include "dialogs/dlg_showrx.h"
#include "guitest.h"
#include "pages/wizardpage_edidata.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include <qcustomplot.h>

#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

define_Rx site(qint16 id, double x, double y, const QString &res = QStringLiteral("L1"))
{
    define_Rx r;
    r.rxid = id;
    r.x = x;
    r.y = y;
    r.name = QStringLiteral("S%1").arg(id + 1);
    r.res = res;
    return r;
}

// Three lines of 100 sites, 20 m apart along east, 250 m apart north:
// 1980 m east-west and 500 m north-south.
QVector<define_Rx> survey()
{
    QVector<define_Rx> rx;
    for (int line = 0; line < 3; ++line)
        for (int k = 0; k < 100; ++k)
            rx << site(qint16(rx.size()), 4756000 + 250 * line, 493000 + 20 * k);
    return rx;
}

define_Gs source(qint16 id, double x, double y, double azimuth, double length, const char *flag = "2")
{
    define_Gs g;
    g.gsid = id;
    g.x = x;
    g.y = y;
    g.angle3 = azimuth;
    g.txlx = length;
    g.flag = QString::fromLatin1(flag);
    return g;
}

QCPRange keyRange(dlg_showRx *map) { return map->plot()->xAxis->range(); }
QCPRange valueRange(dlg_showRx *map) { return map->plot()->yAxis->range(); }

QPoint pixelOf(dlg_showRx *map, const define_Rx &r)
{
    return QPoint(qRound(map->plot()->xAxis->coordToPixel(r.y)), qRound(map->plot()->yAxis->coordToPixel(r.x)));
}

// Shows the map and lets its queued repaint and layout happen.
void showSettled(dlg_showRx *map)
{
    map->resize(700, 560);
    map->show();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QTest::qWait(30);
}

QByteArray storedGeometry()
{
    return QSettings(QStringLiteral("ORVE"), QStringLiteral("Wizard")).value("Dlg_ShowRx/Geometry").toByteArray();
}

} // namespace

class TestDlgShowRx : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Wizard_DataImport> wizard;
    // Maps made by a test; closed and deleted at its end.
    QList<QPointer<dlg_showRx>> maps;

    dlg_showRx *openMap(const QVector<QString> &filter = {})
    {
        auto *map = new dlg_showRx(wizard.get(), filter, nullptr);
        maps << map;
        return map;
    }
    QVector<define_Rx> picked;
    void recordPicks(dlg_showRx *map)
    {
        connect(map, &dlg_showRx::sendRXID, this, [this](define_Rx r) { picked << r; });
    }

private slots:
    void init()
    {
        guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
        wizard = std::make_unique<Wizard_DataImport>(QString());
        picked.clear();
    }
    void cleanup()
    {
        for (const QPointer<dlg_showRx> &m : qAsConst(maps))
            delete m.data();
        maps.clear();
        wizard.reset();
    }

    void drawsSitesAndSourcesNorthUp()
    {
        wizard->m_rx = survey();
        wizard->m_gs = {source(0, 4758000, 494000, 0, 1000), source(1, 4754500, 493500, 90, 1500)};
        dlg_showRx *map = openMap();
        QCOMPARE(map->windowTitle(), QString("Current Rx Sites"));
        QVERIFY(map->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!map->isModal());
        QCustomPlot *plot = map->plot();
        QCOMPARE(plot->graphCount(), 3);

        QCPGraph *sites = plot->graph(0);
        QCOMPARE(sites->dataCount(), 300);
        QCOMPARE(sites->pen().color(), QColor(0, 0, 230));
        QCOMPARE(sites->pen().width(), 1);
        QCOMPARE(sites->scatterStyle().shape(), QCPScatterStyle::ssDisc);
        QCOMPARE(sites->scatterStyle().size(), 5.0);
        QCOMPARE(sites->lineStyle(), QCPGraph::lsNone);
        // East on the horizontal axis, north on the vertical one.
        bool found = false;
        for (auto p = sites->data()->constBegin(); p != sites->data()->constEnd(); ++p)
            found = found || (p->key == 493000.0 + 20 * 7 && p->value == 4756000.0 + 250 * 2);
        QVERIFY(found);
        bool ok = false;
        QCOMPARE(sites->data()->keyRange(ok).lower, 493000.0);
        QCOMPARE(sites->data()->valueRange(ok).upper, 4756500.0);

        // Azimuth 0 runs north: one key, values x -+ 500.
        QCPGraph *north = plot->graph(1);
        QCOMPARE(north->dataCount(), 2);
        QCOMPARE(north->pen().color(), QColor(255, 5, 5));
        QCOMPARE(north->lineStyle(), QCPGraph::lsLine);
        QCOMPARE(north->scatterStyle().shape(), QCPScatterStyle::ssDisc);
        QCOMPARE(north->data()->at(0)->key, 494000.0);
        QCOMPARE(north->data()->at(1)->key, 494000.0);
        QCOMPARE(std::min(north->data()->at(0)->value, north->data()->at(1)->value), 4757500.0);
        QCOMPARE(std::max(north->data()->at(0)->value, north->data()->at(1)->value), 4758500.0);
        // Azimuth 90 runs east.
        QCPGraph *east = plot->graph(2);
        QCOMPARE(east->data()->at(0)->key, 493500.0 - 750);
        QCOMPARE(east->data()->at(1)->key, 493500.0 + 750);
        QVERIFY(std::fabs(east->data()->at(0)->value - 4754500) < 1e-6);

        // Extent: keys 492750..494980, values 4754500..4758500, S = 4000, C = 800.
        QCOMPARE(keyRange(map).lower, 492750.0 - 800);
        QCOMPARE(keyRange(map).upper, 492750.0 + 4800);
        QCOMPARE(valueRange(map).lower, 4754500.0 - 800);
        QCOMPARE(valueRange(map).upper, 4754500.0 + 4800);
        QCOMPARE(plot->xAxis2->range(), plot->xAxis->range());
        QCOMPARE(plot->yAxis2->range(), plot->yAxis->range());
        QVERIFY(plot->xAxis2->visible());
        QVERIFY(plot->yAxis2->visible());
        QCOMPARE(int(plot->interactions()), 59);

        showSettled(map);
        guitest::screenshot(map, "dlg_showrx");
    }

    // Sites only, 1980 m by 500 m: S = 1980, the axes 2772 m long from 396 below each minimum.
    void rangesFollowTheLargerSpan()
    {
        wizard->m_rx = survey();
        dlg_showRx *map = openMap();
        QCOMPARE(map->plot()->graphCount(), 1);
        QCOMPARE(keyRange(map).lower, 493000.0 - 396);
        QCOMPARE(keyRange(map).upper, 493000.0 + 1980 + 396);
        QCOMPARE(valueRange(map).lower, 4756000.0 - 396);
        QCOMPARE(valueRange(map).upper, 4756000.0 + 1980 + 396);
    }

    void noSiteOrOneSite()
    {
        dlg_showRx *empty = openMap();
        QCOMPARE(empty->plot()->graphCount(), 0);
        QCOMPARE(keyRange(empty).lower, -1.4e20);
        QCOMPARE(keyRange(empty).upper, 1.4e20);
        showSettled(empty);

        wizard->m_rx = {site(0, 4756928, 493404)};
        dlg_showRx *one = openMap();
        QCOMPARE(one->plot()->graph(0)->dataCount(), 1);
        QCOMPARE(keyRange(one).lower, 493404.0 - 20);
        QCOMPARE(keyRange(one).upper, 493404.0 + 120);
        QCOMPARE(valueRange(one).lower, 4756928.0 - 20);
        QCOMPARE(valueRange(one).upper, 4756928.0 + 120);
        showSettled(one);
        guitest::screenshot(one, "dlg_showrx_one_site");

        // A coordinate typed as "inf" is drawn as best the plot can, without a crash.
        emit wizard->plotRx({site(0, std::numeric_limits<double>::infinity(), 493404), site(1, 4756928, 493404)});
        QTest::qWait(30);
        QCOMPARE(one->plot()->graph(0)->dataCount(), 2);
        QVERIFY(!one->grab().isNull());
    }

    void naturalFieldSourceHidesAllSegments()
    {
        wizard->m_rx = survey();
        wizard->m_gs = {source(0, 0, 0, 0, 1000, "0"), source(1, 4758000, 494000, 0, 1000)};
        QCOMPARE(openMap()->plot()->graphCount(), 1);
        // A later natural source is drawn when the first is not one.
        std::swap(wizard->m_gs[0], wizard->m_gs[1]);
        QCOMPARE(openMap()->plot()->graphCount(), 3);
    }

    void filterDrawsTheSitesOfTheListedPaths()
    {
        QVector<define_Rx> rx = survey();
        for (int i = 0; i < 100; ++i)
            rx[i].res = QStringLiteral("line1.avg");
        wizard->m_rx = rx;
        QCOMPARE(openMap({"/data/line1.avg", "/data/other.avg"})->plot()->graph(0)->dataCount(), 100);
        // A filter that no site matches draws all.
        QCOMPARE(openMap({"/data/none.avg"})->plot()->graph(0)->dataCount(), 300);
    }

    // Every plotRx redraws from scratch; calls in one pass of the event loop
    // draw and repaint once, giving the picture of the last call.
    void followsPlotRxWithOneRepaintPerPass()
    {
        wizard->m_rx = survey();
        dlg_showRx *map = openMap();
        showSettled(map);
        int repaints = 0;
        connect(map->plot(), &QCustomPlot::afterReplot, this, [&repaints] { ++repaints; });

        QVector<define_Rx> edited = survey();
        for (int i = 0; i < 50; ++i) {
            edited[i].x += 100;
            emit wizard->plotRx(edited);
        }
        QTest::qWait(50);
        QCOMPARE(repaints, 1);
        QCOMPARE(map->plot()->graphCount(), 1);
        QCOMPARE(map->plot()->graph(0)->dataCount(), 300);
        int moved = 0;
        for (auto p = map->plot()->graph(0)->data()->constBegin(); p != map->plot()->graph(0)->data()->constEnd(); ++p)
            moved += p->value == 4756100.0;
        QCOMPARE(moved, 50);
        // Ten sites, all moved 100 m north: 180 m by 0 m, so S = 180 and C = 36.
        edited.resize(10);
        emit wizard->plotRx(edited);
        QTest::qWait(50);
        QCOMPARE(repaints, 2);
        QCOMPARE(map->plot()->graph(0)->dataCount(), 10);
        QCOMPARE(keyRange(map).lower, 493000.0 - 36);
        QCOMPARE(valueRange(map).lower, 4756100.0 - 36);
        QCOMPARE(valueRange(map).upper, 4756100.0 + 180 + 36);

        // The same picture as a map drawn once with the last list.
        wizard->m_rx = edited;
        dlg_showRx *fresh = openMap();
        showSettled(fresh);
        QTest::qWait(50);
        QCOMPARE(fresh->plot()->toPixmap(600, 400).toImage(), map->plot()->toPixmap(600, 400).toImage());
        QCOMPARE(fresh->grab().toImage(), map->grab().toImage());
    }

    // The map keeps no share of the list a table sent, so the table's next
    // write edits its own receivers in place instead of copying them all;
    // the drawing and the pick still use the last list, names and res
    // texts included, also when another table's list of the same size came
    // last.
    void keepsNoShareOfTheSentList()
    {
        wizard->m_rx = survey();
        dlg_showRx *first = openMap();
        dlg_showRx *second = openMap({"/data/b"});
        recordPicks(second);
        showSettled(first);
        showSettled(second);

        QVector<define_Rx> tableA = survey();
        QVector<define_Rx> tableB = survey();
        for (define_Rx &r : tableB) {
            r.x += 1000;
            r.name = QStringLiteral("B") + r.name;
            r.res = QStringLiteral("/data/b");
        }
        tableA[3].x += 50;
        emit wizard->plotRx(tableA);
        QVERIFY(tableA.isDetached());
        emit wizard->plotRx(tableB);
        QVERIFY(tableB.isDetached());
        tableB[7].y += 10;
        emit wizard->plotRx(tableB);
        QVERIFY(tableB.isDetached());
        QTest::qWait(50);
        for (dlg_showRx *map : {first, second}) {
            QCOMPARE(map->plot()->graph(0)->dataCount(), 300);
            QCOMPARE(valueRange(map).lower, 4757000.0 - 396);
        }
        QTest::mouseClick(second->plot(), Qt::LeftButton, Qt::NoModifier, pixelOf(second, tableB[7]));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked[0].name, QStringLiteral("BS8"));
        QCOMPARE(picked[0].res, QStringLiteral("/data/b"));
        QCOMPARE(picked[0].y, tableB[7].y);
    }

    // Maps opened at different times, closed in any order, or given a list
    // directly all draw the last list they were given.
    void mapsOpenedAndClosedInAnyOrderDrawTheLastList()
    {
        const auto northOf = [](dlg_showRx *map) {
            QVector<double> values;
            for (auto p = map->plot()->graph(0)->data()->constBegin(); p != map->plot()->graph(0)->data()->constEnd(); ++p)
                values << p->value;
            std::sort(values.begin(), values.end());
            return values;
        };
        const auto shifted = [](double north) {
            QVector<define_Rx> rx = survey();
            for (define_Rx &r : rx)
                r.x += north;
            return rx;
        };
        const auto expected = [](const QVector<define_Rx> &rx) {
            QVector<double> values;
            for (const define_Rx &r : rx)
                values << r.x;
            std::sort(values.begin(), values.end());
            return values;
        };
        wizard->m_rx = survey();
        QPointer<dlg_showRx> first = openMap();
        emit wizard->plotRx(shifted(10));
        QTest::qWait(20);
        QPointer<dlg_showRx> second = openMap();
        QCOMPARE(northOf(second), expected(survey()));
        emit wizard->plotRx(shifted(20));
        QTest::qWait(20);
        QCOMPARE(northOf(first), expected(shifted(20)));
        QCOMPARE(northOf(second), expected(shifted(20)));

        delete first.data();
        emit wizard->plotRx(shifted(30));
        QTest::qWait(20);
        QCOMPARE(northOf(second), expected(shifted(30)));
        // A list given to the map itself after one the wizard sent in the
        // same pass, and the other way round: the later one is drawn.
        emit wizard->plotRx(shifted(40));
        second->plotRx(shifted(50));
        QTest::qWait(20);
        QCOMPARE(northOf(second), expected(shifted(50)));
        second->plotRx(shifted(60));
        emit wizard->plotRx(shifted(70));
        QTest::qWait(20);
        QCOMPARE(northOf(second), expected(shifted(70)));

        delete second.data();
        emit wizard->plotRx(shifted(80));
        dlg_showRx *third = openMap();
        emit wizard->plotRx(shifted(90));
        QTest::qWait(20);
        QCOMPARE(northOf(third), expected(shifted(90)));
    }

    // A wizard closed between its plotRx and the drawing leaves the map
    // with the picture it had.
    void wizardClosedBeforeTheDrawingKeepsThePicture()
    {
        wizard->m_rx = survey();
        QPointer<dlg_showRx> map = openMap();
        showSettled(map);
        const QImage before = map->plot()->toPixmap(600, 400).toImage();
        QVector<define_Rx> edited = survey();
        edited[0].x += 5000;
        emit wizard->plotRx(edited);
        wizard.reset();
        QTest::qWait(50);
        QVERIFY(map);
        QCOMPARE(map->plot()->graph(0)->dataCount(), 300);
        QCOMPARE(map->plot()->toPixmap(600, 400).toImage(), before);
        wizard = std::make_unique<Wizard_DataImport>(QString());
    }

    void pressOnASiteReportsIt()
    {
        wizard->m_rx = survey();
        wizard->m_gs = {source(0, 4758000, 494000, 0, 1000)};
        dlg_showRx *map = openMap();
        recordPicks(map);
        showSettled(map);

        const define_Rx target = wizard->m_rx[137];
        QTest::mouseClick(map->plot(), Qt::LeftButton, Qt::NoModifier, pixelOf(map, target));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked[0].rxid, target.rxid);
        QCOMPARE(picked[0].name, target.name);
        QCOMPARE(picked[0].x, target.x);
        QCOMPARE(picked[0].y, target.y);

        // A few pixels off still picks the nearest site; the right button counts too.
        QTest::mouseClick(map->plot(), Qt::RightButton, Qt::NoModifier, pixelOf(map, target) + QPoint(0, -4));
        QCOMPARE(picked.size(), 2);
        QCOMPARE(picked[1].rxid, target.rxid);

        // Far from every site: nothing.
        const QPoint empty(qRound(map->plot()->xAxis->coordToPixel(493500)),
                           qRound(map->plot()->yAxis->coordToPixel(4756125)));
        QTest::mouseClick(map->plot(), Qt::LeftButton, Qt::NoModifier, empty);
        QCOMPARE(picked.size(), 2);
    }

    // The pick searches the sites where they are drawn now: after an edit a
    // site is found at its new place and no longer at its old one.
    void pickFollowsEditedSites()
    {
        for (int k = 0; k < 10; ++k)
            wizard->m_rx << site(qint16(k), 4756000, 493000 + 200 * k);
        dlg_showRx *map = openMap();
        recordPicks(map);
        showSettled(map);
        const define_Rx before = wizard->m_rx[5];
        QVector<define_Rx> edited = wizard->m_rx;
        edited[5].x += 300;
        emit wizard->plotRx(edited);
        QTest::qWait(30);
        QTest::mouseClick(map->plot(), Qt::LeftButton, Qt::NoModifier, pixelOf(map, before));
        QVERIFY(picked.isEmpty());
        QTest::mouseClick(map->plot(), Qt::LeftButton, Qt::NoModifier, pixelOf(map, edited[5]));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked[0].rxid, qint16(5));
        QCOMPARE(picked[0].x, edited[5].x);
    }

    // Local coordinates near 0 and a site exactly at 0 can be picked as well.
    void pickWorksInLocalCoordinates()
    {
        wizard->m_rx = {site(0, 0, 0), site(1, 0, 50), site(2, 40, 25)};
        dlg_showRx *map = openMap();
        recordPicks(map);
        showSettled(map);
        for (int i : {0, 2, 1})
            QTest::mouseClick(map->plot(), Qt::LeftButton, Qt::NoModifier, pixelOf(map, wizard->m_rx[i]));
        QCOMPARE(picked.size(), 3);
        QCOMPARE(picked[0].rxid, qint16(0));
        QCOMPARE(picked[1].rxid, qint16(2));
        QCOMPARE(picked[2].rxid, qint16(1));
    }

    void okAndCloseButtonKeepThePlaceCancelAndEscapeDoNot()
    {
        dlg_showRx *map = openMap();
        map->show();
        map->setGeometry(120, 140, 640, 470);
        QTest::qWait(20);
        QPushButton *cancel = nullptr;
        for (QPushButton *b : map->findChildren<QPushButton *>())
            if (b->text() == "Cancel")
                cancel = b;
        QVERIFY(cancel);
        cancel->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(maps.last().isNull());
        QVERIFY(storedGeometry().isEmpty());

        map = openMap();
        map->show();
        QVERIFY(QTest::qWaitForWindowExposed(map));
        QTest::keyClick(map, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(maps.last().isNull());
        QVERIFY(storedGeometry().isEmpty());

        map = openMap();
        map->show();
        map->setGeometry(120, 140, 640, 470);
        QTest::qWait(20);
        for (QPushButton *b : map->findChildren<QPushButton *>())
            if (b->text() == "Ok")
                b->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(maps.last().isNull());
        QVERIFY(!storedGeometry().isEmpty());
        map = openMap();
        QCOMPARE(map->size(), QSize(640, 470));

        // The window's close button.
        map->show();
        map->resize(500, 380);
        QTest::qWait(20);
        map->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(maps.last().isNull());
        QCOMPARE(openMap()->size(), QSize(500, 380));
    }

    // The data page's map button: the sites of every table, a press on one
    // selects its row (the later tab when two tables hold it), and edits in a
    // table move it on the map.
    void mapButtonOfADataPage()
    {
        QTemporaryDir root;
        QStringList dirs;
        for (const char *name : {"first", "second"}) {
            const QString dir = root.filePath(QLatin1String(name));
            QDir().mkpath(dir);
            QVERIFY(QFile::copy(QStringLiteral(WIZARD_TEST_DATA_DIR "/edi/three_freq.edi"), dir + "/s.edi"));
            dirs << dir;
        }
        wizard->m_settings.D3DtType = 33;
        wizard->m_settings.D2FileName = root.path();
        wizard->setPage(2, new QWizardPage);
        auto *page = new WizardPage_EdiData;
        wizard->setPage(3, page);
        wizard->setStartId(2);
        wizard->show();
        wizard->button(QWizard::NextButton)->click();
        guitest::whenModal(guitest::chooseFile(guitest::quotedNames(dirs)));
        guitest::BoxAnswerer answerer;
        wizard->button(QWizard::CustomButton1)->click();
        QTest::qWait(300);
        answerer.stop();
        QCOMPARE(page->tabs()->count(), 2);
        page->tabs()->setCurrentIndex(0);

        wizard->button(QWizard::CustomButton3)->click();
        dlg_showRx *map = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<dlg_showRx *>(w))
                map = m;
        QVERIFY(map);
        maps << map;
        QVERIFY(map->isVisible());
        QCOMPARE(map->plot()->graph(0)->dataCount(), 2);
        showSettled(map);

        const define_Rx rx = page->tableAt(0)->m_rx[0];
        QTest::mouseClick(map->plot(), Qt::LeftButton, Qt::NoModifier, pixelOf(map, rx));
        QCOMPARE(page->tabs()->currentIndex(), 1);
        QCOMPARE(page->tableAt(1)->currentRow(), 1);
        QCOMPARE(page->tableAt(1)->currentColumn(), 1);

        // An edit of the first table's X (kept with one decimal) moves its site on the map.
        page->tableAt(0)->setCellNumber(1, 1, rx.x + 500);
        const define_Rx moved = page->tableAt(0)->m_rx[0];
        QVERIFY(std::fabs(moved.x - (rx.x + 500)) < 0.05);
        QTest::qWait(30);
        QCOMPARE(map->plot()->graph(0)->dataCount(), 1);
        QCOMPARE(map->plot()->graph(0)->data()->at(0)->value, moved.x);
        page->tabs()->setCurrentIndex(1);
        QTest::mouseClick(map->plot(), Qt::LeftButton, Qt::NoModifier, pixelOf(map, moved));
        QCOMPARE(page->tabs()->currentIndex(), 0);
        QCOMPARE(page->tableAt(0)->currentRow(), 1);
    }
};

int main(int argc, char *argv[])
{
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    // The map lists every site it draws on the debug stream.
    QLoggingCategory::setFilterRules(QStringLiteral("wizard.map.debug=false"));
    TestDlgShowRx test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dlg_showrx.moc"
