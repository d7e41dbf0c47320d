// The relative-coordinate calculator and its sketch as a user meets them:
// the form with its first-use coordinates, typed layouts and their results,
// the coordinates remembered from one opening to the next (also inside the
// transmitter form's dialog), and the sketch of the last calculation.
#include "dialogs/getrelativecoordinatewidget.h"
#include "dialogs/showcsfemconfigwidget.h"
#include "guitest.h"

#include <qcustomplot.h>

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace {

// Looks up the line edit whose object name is "edit_" followed by the given name, such as
// "edit_S1.x"; findChild gives null when no descendant has that name.
QLineEdit *edit(QWidget *w, const QString &name)
{
    return w->findChild<QLineEdit *>(QStringLiteral("edit_") + name);
}

// Returns the first push button, in findChildren order, whose text equals the given text exactly,
// or null when none does.
QPushButton *buttonOf(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Replaces an edit's text as a user does: select all, type.
void type(QWidget *w, const QString &name, const QString &text)
{
    // Every field is set through this helper, so a wrong name in a test fails here rather than in
    // the widget.
    QLineEdit *e = edit(w, name);
    e->selectAll();
    // Delete empties the selected text, so the typed characters become the whole text even when
    // the edit held something.
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// The layout of slopes 1 and -2 worked by hand in the geometry tests:
// line (0,0,0)-(10,10,0), wire (0,20,0)-(10,0,0).
void typeSlopesLayout(QWidget *w)
{
    // Each pair is an edit name and its text. The wire's midpoint M is (5,10), and its foot F on y
    // = x is (7.5,7.5). So r = |MF| = 3.53553, s = |S1F| = 10.6066 and ab = |AB| = sqrt(500) =
    // 22.3607. The angle is atan(|(-2-1)/(1+1·-2)|) = atan(3) = 71.5651 degrees.
    const char *const values[][2] = {
        {"S1.x", "0"}, {"S1.y", "0"}, {"S1.z", "0"}, {"S2.x", "10"}, {"S2.y", "10"}, {"S2.z", "0"},
        {"A.x", "0"},  {"A.y", "20"}, {"A.z", "0"},  {"B.x", "10"},  {"B.y", "0"},   {"B.z", "0"},
    };
    for (const auto &v : values)
        type(w, QLatin1String(v[0]), QLatin1String(v[1]));
}

// Reads one key from the "ORVE"/"Wizard" settings store, the same store init clears, so a value
// seen here was written during the running test.
QVariant stored(const QString &key)
{
    return QSettings(QStringLiteral("ORVE"), QStringLiteral("Wizard")).value(key);
}

// Gives row, column, row span and column span of the widget's cell, in that order, so a cell
// compares as one list.
QList<int> cellOf(QGridLayout *grid, QWidget *w)
{
    int row, column, rows, columns;
    grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
    return {row, column, rows, columns};
}

// First label whose text matches exactly, or null.
QLabel *labelOf(QWidget *w, const QString &text)
{
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->text() == text)
            return l;
    return nullptr;
}

} // namespace

class TestRelativeCoordinateWidget : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function: without it, coordinates and geometry remembered by one test
    // would seed the forms of the next.
    void init() { guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard")); }

    void firstUseForm()
    {
        getRelativeCoordinateWidget w(nullptr);
        // With an empty store the form takes this place and these first-use coordinates.
        QCOMPARE(w.geometry(), QRect(300, 200, 700, 400));
        QCOMPARE(edit(&w, "S1.x")->text(), QString("493404"));
        QCOMPARE(edit(&w, "S1.y")->text(), QString("4756928"));
        QCOMPARE(edit(&w, "S2.x")->text(), QString("495785"));
        QCOMPARE(edit(&w, "S2.y")->text(), QString("4758303"));
        QCOMPARE(edit(&w, "A.x")->text(), QString("491441"));
        QCOMPARE(edit(&w, "A.y")->text(), QString("4769738"));
        QCOMPARE(edit(&w, "B.x")->text(), QString("493210"));
        QCOMPARE(edit(&w, "B.y")->text(), QString("4770746"));
        QCOMPARE(edit(&w, "B.z")->text(), QString("0"));

        // Construction calculated once: the results of the first-use layout.
        const RelativeLayout expected = computeRelativeLayout({493404, 4756928, 0}, {495785, 4758303, 0},
                                                              {491441, 4769738, 0}, {493210, 4770746, 0});
        // Expected texts are the library's results formatted with 'g' and default precision, so
        // the widget's own calculation and computeRelativeLayout must agree to the shown digits.
        QCOMPARE(edit(&w, "r")->text(), QString("%1").arg(expected.r, 0, 'g', -1));
        QCOMPARE(edit(&w, "angle")->text(), QString("%1").arg(expected.angle, 0, 'g', -1));
        QCOMPARE(edit(&w, "ab")->text(), QString("%1").arg(expected.ab, 0, 'g', -1));
        QCOMPARE(edit(&w, "s")->text(), QString("%1").arg(expected.s, 0, 'g', -1));
        // The accessor gives the unformatted r, compared exactly.
        QCOMPARE(w.txRxDistance(), expected.r);
        // Midpoint of A and B: (491441 + 493210) / 2 = 492325.5.
        QCOMPARE(w.midpoint().x, 492325.5);

        auto *grid = qobject_cast<QGridLayout *>(w.layout());
        QVERIFY(grid);
        // Headings span all five columns at rows 0 and 4. The electrodes fill rows 5 to 7 and the
        // three buttons share row 8 at columns 0, 2 and 4. The results take rows 9 and 10, labels
        // in columns 0 and 3 and edits in columns 1 and 4.
        QCOMPARE(cellOf(grid, labelOf(&w, "测线首尾点坐标")), QList<int>({0, 0, 1, 5}));
        QCOMPARE(cellOf(grid, labelOf(&w, "接地导线端点坐标")), QList<int>({4, 0, 1, 5}));
        QCOMPARE(cellOf(grid, labelOf(&w, "终点z=")), QList<int>({3, 3, 1, 1}));
        QCOMPARE(cellOf(grid, edit(&w, "S2.z")), QList<int>({3, 4, 1, 1}));
        QCOMPARE(cellOf(grid, labelOf(&w, "A极x=")), QList<int>({5, 0, 1, 1}));
        QCOMPARE(cellOf(grid, edit(&w, "B.z")), QList<int>({7, 4, 1, 1}));
        QCOMPARE(cellOf(grid, buttonOf(&w, "计算")), QList<int>({8, 0, 1, 1}));
        QCOMPARE(cellOf(grid, buttonOf(&w, "显示位置")), QList<int>({8, 2, 1, 1}));
        QCOMPARE(cellOf(grid, buttonOf(&w, "取消")), QList<int>({8, 4, 1, 1}));
        QCOMPARE(cellOf(grid, labelOf(&w, "收发距离=")), QList<int>({9, 0, 1, 1}));
        QCOMPARE(cellOf(grid, edit(&w, "angle")), QList<int>({9, 4, 1, 1}));
        QCOMPARE(cellOf(grid, labelOf(&w, "起点赤道距离=")), QList<int>({10, 3, 1, 1}));
        QCOMPARE(cellOf(grid, edit(&w, "s")), QList<int>({10, 4, 1, 1}));
        guitest::screenshot(&w, "relative_coordinates");
    }

    void typedLayoutAndItsResults()
    {
        getRelativeCoordinateWidget w(nullptr);
        w.show();
        typeSlopesLayout(&w);
        buttonOf(&w, "计算")->click();
        // The typed slopes layout gives these four texts, each to six significant digits.
        QCOMPARE(edit(&w, "r")->text(), QString("3.53553"));
        QCOMPARE(edit(&w, "angle")->text(), QString("71.5651"));
        QCOMPARE(edit(&w, "ab")->text(), QString("22.3607"));
        QCOMPARE(edit(&w, "s")->text(), QString("10.6066"));
        // The foot (7.5, 7.5) is the projection of M (5,10) onto y = x, that is ((5+10)/2,
        // (5+10)/2).
        QCOMPARE(w.footPoint().x, 7.5);
        QCOMPARE(w.footPoint().y, 7.5);

        // A text that is no number counts as 0: B at (0, 0) makes the wire run along y.
        type(&w, "B.x", "abc");
        buttonOf(&w, "计算")->click();
        QCOMPARE(w.electrodeB().x, 0.0);
        // With A (0,20) and B (0,0), ab is 20.
        QCOMPARE(edit(&w, "ab")->text(), QString("20"));
    }

    // Coincident points (a zero-length line and wire) give numbers, never "nan" or "inf".
    void coincidentPointsGiveNumbers()
    {
        getRelativeCoordinateWidget w(nullptr);
        // All twelve coordinates are 5, so both segments have zero length.
        for (const char *name : {"S1.x", "S1.y", "S1.z", "S2.x", "S2.y", "S2.z", "A.x", "A.y", "A.z", "B.x", "B.y", "B.z"})
            type(&w, QLatin1String(name), "5");
        buttonOf(&w, "计算")->click();
        for (const char *name : {"r", "angle", "ab", "s"}) {
            const QString text = edit(&w, QLatin1String(name))->text();
            QCOMPARE(text, QString("0"));
        }
        // However the widget reads these two texts, the next calculation must still leave four
        // finite numbers.
        type(&w, "A.x", "nan");
        type(&w, "B.y", "inf");
        buttonOf(&w, "计算")->click();
        for (const char *name : {"r", "angle", "ab", "s"}) {
            bool ok = false;
            // ok stays false for a text that is no number, such as "nan", so this checks both
            // parsing and finiteness.
            const double v = edit(&w, QLatin1String(name))->text().toDouble(&ok);
            QVERIFY(ok && std::isfinite(v));
        }
    }

    // Closing keeps the coordinates of the last calculation, not what the
    // edits show; the next opening starts from them.
    void coordinatesRememberedAcrossOpenings()
    {
        {
            getRelativeCoordinateWidget w(nullptr);
            w.show();
            typeSlopesLayout(&w);
            type(&w, "S2.z", "7.25");
            buttonOf(&w, "计算")->click();
            // Typed after 计算 and not calculated, so the stored A.y stays the calculated 20.
            type(&w, "A.y", "999");
            // The move gives a geometry to store under getRelativeCoordinateWidget/Geometry,
            // checked non-empty below.
            w.move(310, 220);
            // 取消 hides the widget, and the settings hold the last calculation as soon as it is
            // hidden.
            buttonOf(&w, "取消")->click();
            QVERIFY(w.isHidden());
            QCOMPARE(stored("getRelativeCoordinateWidget/A.y").toDouble(), 20.0);
            QCOMPARE(stored("getRelativeCoordinateWidget/S2.z").toDouble(), 7.25);
            QVERIFY(!stored("getRelativeCoordinateWidget/Geometry").toByteArray().isEmpty());
        }
        // The next form starts from the stored coordinates instead of the first-use ones. Its
        // angle shows 71.5651 because construction calculates once from them.
        getRelativeCoordinateWidget again(nullptr);
        QCOMPARE(edit(&again, "S2.x")->text(), QString("10"));
        QCOMPARE(edit(&again, "S2.z")->text(), QString("7.25"));
        QCOMPARE(edit(&again, "A.y")->text(), QString("20"));
        QCOMPARE(edit(&again, "B.y")->text(), QString("0"));
        QCOMPARE(edit(&again, "angle")->text(), QString("71.5651"));
    }

    // Inside the transmitter form's dialog the calculator gets no close
    // event when the dialog is closed; its coordinates are kept all the same.
    void rememberedWhenItsDialogCloses()
    {
        {
            QDialog dialog;
            dialog.setWindowTitle("节点信息");
            // The dialog owns the calculator, so both are destroyed when the block ends, before
            // the second form reads the store.
            auto *calculator = new getRelativeCoordinateWidget(&dialog);
            auto *grid = new QGridLayout;
            grid->addWidget(calculator);
            dialog.setLayout(grid);
            // A zero-time single shot runs once exec has entered its event loop. Typing, 计算 and
            // Escape therefore happen while the dialog is modal, and Escape ends exec.
            QTimer::singleShot(0, [&] {
                typeSlopesLayout(calculator);
                buttonOf(calculator, "计算")->click();
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            dialog.exec();
        }
        getRelativeCoordinateWidget again(nullptr);
        QCOMPARE(edit(&again, "A.y")->text(), QString("20"));
        // r shows 3.53553 because the stored slopes layout is calculated again on construction.
        QCOMPARE(edit(&again, "r")->text(), QString("3.53553"));
    }

    void sketchOfTheLastCalculation()
    {
        getRelativeCoordinateWidget w(nullptr);
        w.show();
        typeSlopesLayout(&w);
        buttonOf(&w, "计算")->click();
        // An edit without 计算 does not reach the sketch.
        type(&w, "S2.x", "500");
        // Each click makes a new sketch as a child of the form, so two clicks give two sketches.
        buttonOf(&w, "显示位置")->click();
        buttonOf(&w, "显示位置")->click();
        const QList<showCSFEMConfigWidget *> sketches = w.findChildren<showCSFEMConfigWidget *>();
        QCOMPARE(sketches.size(), 2);
        showCSFEMConfigWidget *sketch = sketches.first();
        QVERIFY(sketch->isVisible());
        QVERIFY(sketch->windowTitle().isEmpty());
        // With no stored sketch geometry, a sketch takes the same place as the form's first use.
        QCOMPARE(sketch->geometry(), QRect(300, 200, 700, 400));

        QCustomPlot *plot = sketch->plot();
        QCOMPARE(plot->graphCount(), 5);
        // S1-S2, A-B, M-F, S1-M, S2-M, keys x and values y.
        const double points[5][4] = {{0, 0, 10, 10}, {0, 20, 10, 0}, {5, 10, 7.5, 7.5}, {0, 0, 5, 10}, {10, 10, 5, 10}};
        const QColor colours[5] = {Qt::black, Qt::red, QColor(0, 100, 230), QColor(100, 0, 230), QColor(110, 110, 230)};
        const int widths[5] = {4, 4, 1, 1, 1};
        for (int g = 0; g < 5; ++g) {
            QCPGraph *graph = plot->graph(g);
            QCOMPARE(graph->dataCount(), 2);
            QCOMPARE(graph->pen().color(), colours[g]);
            QCOMPARE(graph->pen().width(), widths[g]);
            QCOMPARE(graph->scatterStyle().shape(), QCPScatterStyle::ssDisc);
            QCOMPARE(graph->lineStyle(), QCPGraph::lsLine);
            QList<QPointF> seen, wanted{{points[g][0], points[g][1]}, {points[g][2], points[g][3]}};
            for (auto p = graph->data()->constBegin(); p != graph->data()->constEnd(); ++p)
                seen << QPointF(p->key, p->value);
            // The graph data comes back ordered by key, so the expected pair is sorted by x. The
            // two x values of each pair differ, so the order is unique.
            std::sort(wanted.begin(), wanted.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
            QCOMPARE(seen, wanted);
        }
        // Span 20 (y 0..20): both axes from min - 0.2 to min + 20.2.
        QCOMPARE(plot->xAxis->range().lower, -0.2);
        QCOMPARE(plot->xAxis->range().upper, 20.2);
        QCOMPARE(plot->yAxis->range().lower, -0.2);
        QCOMPARE(plot->yAxis->range().upper, 20.2);
        // The top and right axes mirror the bottom and left ranges.
        QCOMPARE(plot->xAxis2->range(), plot->xAxis->range());
        QCOMPARE(plot->yAxis2->range(), plot->yAxis->range());
        QCOMPARE(int(plot->interactions()), 59);
        guitest::screenshot(sketch, "relative_coordinates_sketch");

        // Its place is kept when it is closed and given to the next sketch.
        sketch->setGeometry(330, 240, 520, 360);
        // Moving the sketch stores nothing; only closing does.
        QVERIFY(stored("showCSFEMConfigWidget/Geometry").toByteArray().isEmpty());
        sketch->close();
        QVERIFY(!stored("showCSFEMConfigWidget/Geometry").toByteArray().isEmpty());
        buttonOf(&w, "显示位置")->click();
        // The third sketch takes the stored size 520 x 360.
        QCOMPARE(w.findChildren<showCSFEMConfigWidget *>().size(), 3);
        QCOMPARE(w.findChildren<showCSFEMConfigWidget *>().last()->size(), QSize(520, 360));
    }
};

int main(int argc, char *argv[])
{
    // The sandbox is constructed before the application, so it is destroyed after it.
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestRelativeCoordinateWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_relativecoordinatewidget.moc"
