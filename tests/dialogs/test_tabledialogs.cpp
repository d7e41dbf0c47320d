// The transmitter picker and the frequency table of the data table.
#include "dialogs/dlg_geselect.h"
#include "dialogs/dlg_info.h"
#include "guitest.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

namespace {

// A transmitter with only its name set, the rest default-constructed.
define_Gs source(const char *name)
{
    define_Gs gs;
    gs.name = QString::fromUtf8(name);
    return gs;
}

QStringList rowTexts(const QTableWidget *t, int row)
{
    QStringList texts;
    for (int c = 0; c < t->columnCount(); ++c)
        texts << (t->item(row, c) ? t->item(row, c)->text() : QStringLiteral("<none>"));
    return texts;
}

} // namespace

class TestTableDialogs : public QObject
{
    Q_OBJECT

private slots:
    void pickerForm()
    {
        Dlg_GeSelect dlg({source("GS1"), source("GS2")}, "GS2");
        QCOMPARE(dlg.objectName(), QString("Dlg_GeSelect"));
        // Title and size as the form gives them.
        QCOMPARE(dlg.windowTitle(), QString("Dialog"));
        QCOMPARE(dlg.size(), QSize(174, 67));
        auto *combo = dlg.findChild<QComboBox *>("comboBox");
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QString("GS1"));
        // Items carry only their text and no data.
        QVERIFY(!combo->itemData(0).isValid());
        auto *box = dlg.findChild<QDialogButtonBox *>("buttonBox");
        QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        guitest::screenshot(&dlg, "dlg_geselect");
    }

    void pickerPreselection_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("preselected");
        // No sources leave nothing selected (-1). A missing or differently cased name selects the
        // first item. A name given twice selects its later item.
        QTest::newRow("no sources") << QStringList() << "GS1" << -1;
        QTest::newRow("match") << QStringList{"GS1", "GS2", "GS3"} << "GS2" << 1;
        QTest::newRow("two equal names, the later wins") << QStringList{"GS1", "GS2", "GS1"} << "GS1" << 2;
        QTest::newRow("no match, the first") << QStringList{"GS1", "GS2"} << "源" << 0;
        QTest::newRow("case counts") << QStringList{"GS1", "gs2"} << "GS2" << 0;
    }
    void pickerPreselection()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, current);
        QFETCH(int, preselected);
        QVector<define_Gs> sources;
        for (const QString &n : names)
            sources.append(source(n.toUtf8().constData()));
        Dlg_GeSelect dlg(sources, current);
        QCOMPARE(dlg.selectedIndex(), preselected);
        // One combo item per source, duplicates included.
        QCOMPARE(dlg.findChild<QComboBox *>("comboBox")->count(), names.size());
    }

    void pickerReportsTheChoice()
    {
        Dlg_GeSelect dlg({source("GS1"), source("GS2")}, "GS1");
        // The callback runs on the dialog once it is modal. It picks index 1 and clicks Ok, which
        // ends exec with Accepted.
        guitest::whenModal([](QWidget *w) {
            w->findChild<QComboBox *>("comboBox")->setCurrentIndex(1);
            w->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        // After accepting, selectedIndex reports the combo's choice, not the preselected 0.
        QCOMPARE(dlg.selectedIndex(), 1);
    }

    void frequencyTableForm()
    {
        Dlg_Info dlg({8.0, 4.0}, {30.0, 30.0});
        QCOMPARE(dlg.objectName(), QString("Dlg_Info"));
        QCOMPARE(dlg.windowTitle(), QString("频率方位角信息"));
        QCOMPARE(dlg.size(), QSize(349, 381));
        auto *t = dlg.findChild<QTableWidget *>("tableWidget");
        QVERIFY(t);
        QVERIFY(t->horizontalHeader()->isHidden() && t->verticalHeader()->isHidden());
        QCOMPARE(t->columnCount(), 3);
        QCOMPARE(t->rowCount(), 3);
        // The headers are hidden, so row 0 holds the heads as ordinary items.
        QCOMPARE(rowTexts(t, 0), (QStringList{"序号", "频率", "方位角"}));
        QCOMPARE(rowTexts(t, 1), (QStringList{"1", "8", "30"}));
        QCOMPARE(rowTexts(t, 2), (QStringList{"2", "4", "30"}));
        // Heads and running numbers in the title style; no cell is enabled.
        for (const QTableWidgetItem *head : {t->item(0, 0), t->item(0, 2), t->item(2, 0)}) {
            QCOMPARE(head->background().color(), QColor(249, 244, 254));
            QCOMPARE(head->foreground().color(), QColor(0, 34, 34));
        }
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < 3; ++c) {
                // The flags hold nothing but ItemIsEditable, so no cell is enabled or selectable.
                QCOMPARE(t->item(r, c)->flags(), Qt::ItemFlags(Qt::ItemIsEditable));
                QCOMPARE(t->item(r, c)->textAlignment(), int(Qt::AlignCenter));
            }
        // Data cells get no background of their own.
        QVERIFY(!t->item(1, 1)->background().color().isValid() ||
                t->item(1, 1)->background().style() == Qt::NoBrush);
        guitest::screenshot(&dlg, "dlg_info");
    }

    void frequencyTableRows_data()
    {
        QTest::addColumn<QVector<double>>("freqs");
        QTest::addColumn<QVector<double>>("azimuths");
        QTest::addColumn<QList<QStringList>>("rows");
        // The row count follows the frequencies alone: one head row, whatever the azimuths.
        QTest::newRow("no frequencies") << QVector<double>() << QVector<double>{5.0} << QList<QStringList>();
        // Rows past the last azimuth exist but have no items in any column.
        QTest::newRow("more frequencies than azimuths")
            << QVector<double>{1.0, 2.0, 3.0} << QVector<double>{10.0}
            << QList<QStringList>{{"1", "1", "10"}, {"<none>", "<none>", "<none>"}, {"<none>", "<none>", "<none>"}};
        QTest::newRow("more azimuths than frequencies")
            << QVector<double>{1.0} << QVector<double>{10.0, 20.0} << QList<QStringList>{{"1", "1", "10"}};
        // Six significant digits: 1234567 gives "1.23457e+06" and -12.345678 gives "-12.3457".
        QTest::newRow("six significant digits")
            << QVector<double>{0.0001, 1234567.0} << QVector<double>{-12.345678, 0.0}
            << QList<QStringList>{{"1", "0.0001", "-12.3457"}, {"2", "1.23457e+06", "0"}};
    }
    void frequencyTableRows()
    {
        QFETCH(QVector<double>, freqs);
        QFETCH(QVector<double>, azimuths);
        QFETCH(QList<QStringList>, rows);
        Dlg_Info dlg(freqs, azimuths);
        auto *t = dlg.findChild<QTableWidget *>("tableWidget");
        // One head row plus one row per frequency.
        QCOMPARE(t->rowCount(), freqs.size() + 1);
        QCOMPARE(rowTexts(t, 0), (QStringList{"序号", "频率", "方位角"}));
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(rowTexts(t, r + 1), rows[r]);
    }
};

int main(int argc, char **argv)
{
    // As in the other test, the sandbox outlives the application.
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestTableDialogs tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_tabledialogs.moc"
