// The transmitter form as a user fills it: what it proposes from the
// existing transmitters, the refusal of an empty field, and the record it
// hands back on OK.
#include "dialogs/dlg_gs.h"
#include "dialogs/getrelativecoordinatewidget.h"
#include "guitest.h"

#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Builds a transmitter record with only x set and every other field left at the record's defaults.
// The proposal rows depend only on this x and on how many records are passed.
define_Gs sourceAt(double x)
{
    define_Gs gs;
    gs.x = x;
    return gs;
}

// Finds the line edit by object name among the dialog's descendants, since findChild searches
// recursively by default. Every call site in this file dereferences the result directly.
QLineEdit *edit(QWidget *dlg, const char *name)
{
    return dlg->findChild<QLineEdit *>(QLatin1String(name));
}

QPushButton *button(QWidget *dlg, const char *name)
{
    return dlg->findChild<QPushButton *>(QLatin1String(name));
}

using guitest::typeInto;

} // namespace

// Each slot builds its own Dlg_Gs from the list it needs, so no dialog or result carries over from
// one test to the next.
class TestDlgGs : public QObject {
    Q_OBJECT

private slots:
    void form()
    {
        // Built from an empty list and never shown, so the enabled, hidden and validator states
        // checked below are exactly those the constructor sets.
        Dlg_Gs dlg({});
        // The designed size; shown, the layout may make it taller for the font.
        QCOMPARE(dlg.size(), QSize(608, 267));
        guitest::screenshot(&dlg, QStringLiteral("dlg_gs"));
        QCOMPARE(dlg.objectName(), QStringLiteral("Dlg_Gs"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("源信息"));
        QCOMPARE(dlg.findChild<QGroupBox *>("groupBox")->title(), QStringLiteral("坐标"));
        QCOMPARE(dlg.findChild<QGroupBox *>("groupBox_2")->title(), QStringLiteral("姿态"));
        QCOMPARE(dlg.findChild<QGroupBox *>("groupBox_3")->title(), QStringLiteral("大小"));
        QCOMPARE(dlg.findChild<QGroupBox *>("groupBox_4")->title(), QStringLiteral("源信息名称"));
        QCOMPARE(dlg.findChild<QLabel *>("label_4")->text(), QStringLiteral("方位角"));
        QCOMPARE(button(&dlg, "pushButton_3")->text(), QStringLiteral("计算相对坐标"));
        QCOMPARE(button(&dlg, "pushButton_2")->text(), QStringLiteral("确定"));
        QCOMPARE(button(&dlg, "pushButton")->text(), QStringLiteral("取消"));
        // Only the azimuth field can be edited. That is why okFillsTheResult later finds angle1
        // and angle2 still at 0.
        QVERIFY(!edit(&dlg, "edit_angle1")->isEnabled());
        QVERIFY(!edit(&dlg, "edit_angle2")->isEnabled());
        QVERIFY(edit(&dlg, "edit_angle3")->isEnabled());
        QVERIFY(dlg.findChild<QLabel *>("label_9")->isHidden());
        QVERIFY(edit(&dlg, "edit_res")->isHidden());
        // The coordinate field has a validator but the name has none. Any name text is accepted,
        // and only an empty name is refused.
        QVERIFY(edit(&dlg, "edit_x")->validator());
        QVERIFY(!edit(&dlg, "edit_name")->validator());
        // The result keeps the record's defaults until OK.
        QCOMPARE(dlg.gsResult.x, 10000.0);
        QCOMPARE(dlg.gsResult.name, QStringLiteral("Gs1"));
    }

    // Each row pairs an existing list with the x and name texts the form proposes. With none, x is
    // "0" and the name is "GS1". With one source at 500, x is 500 + 1000 = 1500 and the name is
    // "GS2". The name number is the count of records plus one.
    void proposal_data()
    {
        QTest::addColumn<QVector<define_Gs>>("existing");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << QVector<define_Gs>{} << "0" << "GS1";
        QTest::newRow("one at 500") << QVector<define_Gs>{sourceAt(500)} << "1500" << "GS2";
        // The proposal 4769738 + 1000 = 4770738 is shown with six significant digits, as
        // "4.77074e+06".
        QTest::newRow("six digits") << QVector<define_Gs>{sourceAt(4769738)} << "4.77074e+06" << "GS2";
        // Names are counted, not looked at: GS1 and GS3 give GS3 again.
        QTest::newRow("count only") << QVector<define_Gs>{sourceAt(0), sourceAt(2000)} << "3000" << "GS3";
    }
    void proposal()
    {
        QFETCH(QVector<define_Gs>, existing);
        QFETCH(QString, x);
        QFETCH(QString, name);
        Dlg_Gs dlg(existing);
        QCOMPARE(edit(&dlg, "edit_x")->text(), x);
        QCOMPARE(edit(&dlg, "edit_name")->text(), name);
        QCOMPARE(edit(&dlg, "edit_y")->text(), QStringLiteral("0"));
        QCOMPARE(edit(&dlg, "edit_z")->text(), QStringLiteral("0"));
        QCOMPARE(edit(&dlg, "edit_angle3")->text(), QStringLiteral("0"));
        QCOMPARE(edit(&dlg, "edit_lx")->text(), QStringLiteral("1000"));
        QCOMPARE(edit(&dlg, "edit_ly")->text(), QStringLiteral("0"));
    }

    // Accepting the untouched form parses the shown text back. The stored x is therefore 4770740,
    // not the 4770738 that was proposed.
    void acceptedUnchangedStoresTheRoundedProposal()
    {
        Dlg_Gs dlg({sourceAt(4769738)});
        // The zero-delay timer delivers the click only after exec() has started its event loop. A
        // click made before exec() would not end the dialog.
        QTimer::singleShot(0, button(&dlg, "pushButton_2"), &QPushButton::click);
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.gsResult.x, 4770740.0);
    }

    // Each row names one required field to clear while the others keep their proposals.
    void emptyFieldIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("x") << "edit_x";
        QTest::newRow("length") << "edit_lx";
        QTest::newRow("width") << "edit_ly";
        QTest::newRow("name") << "edit_name";
    }
    void emptyFieldIsRefused()
    {
        QFETCH(QString, field);
        Dlg_Gs dlg({});
        dlg.show();
        // A typed y shows that refusal neither stores the value nor clears what the user entered.
        edit(&dlg, "edit_y")->setText(QStringLiteral("25"));
        edit(&dlg, qPrintable(field))->clear();
        // The watcher is set up before the click because the message box is modal, and click()
        // does not return until it is answered. Pressing Ok closes it.
        auto seen = guitest::whenModal(guitest::press(QMessageBox::Ok), &dlg);
        button(&dlg, "pushButton_2")->click();
        QVERIFY(seen->shown);
        QCOMPARE(seen->title, QStringLiteral("信息"));
        QCOMPARE(seen->text, QStringLiteral("请将信息填写完整"));
        QVERIFY(dlg.isVisible());
        // The refused OK leaves the dialog open and never accepted, so its result is still
        // Rejected.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // Nothing stored, nothing typed lost.
        QCOMPARE(dlg.gsResult.y, 0.0);
        QCOMPARE(edit(&dlg, "edit_y")->text(), QStringLiteral("25"));
    }

    void okFillsTheResult()
    {
        Dlg_Gs dlg({sourceAt(500)});
        dlg.show();
        typeInto(edit(&dlg, "edit_x"), QStringLiteral("1200.5"));
        typeInto(edit(&dlg, "edit_y"), QStringLiteral("-300"));
        typeInto(edit(&dlg, "edit_z"), QStringLiteral("12"));
        typeInto(edit(&dlg, "edit_angle3"), QStringLiteral("35.5"));
        typeInto(edit(&dlg, "edit_lx"), QStringLiteral("1500"));
        typeInto(edit(&dlg, "edit_ly"), QStringLiteral("2"));
        edit(&dlg, "edit_name")->setText(QStringLiteral("东源"));
        // The validator keeps letters out of a number field.
        QTest::keyClicks(edit(&dlg, "edit_z"), QStringLiteral("ab"));
        QCOMPARE(edit(&dlg, "edit_z")->text(), QStringLiteral("12"));
        QTimer::singleShot(0, button(&dlg, "pushButton_2"), &QPushButton::click);
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        const define_Gs &g = dlg.gsResult;
        QCOMPARE(g.x, 1200.5);
        QCOMPARE(g.y, -300.0);
        QCOMPARE(g.z, 12.0);
        QCOMPARE(g.angle3, 35.5);
        QCOMPARE(g.angle2, 0.0);
        QCOMPARE(g.angle1, 0.0);
        QCOMPARE(g.txlx, 1500.0);
        QCOMPARE(g.txly, 2.0);
        QCOMPARE(g.name, QStringLiteral("东源"));
        // Left to the caller.
        QCOMPARE(g.gsid, qint16(0));
        QCOMPARE(g.flag, QStringLiteral("2"));
    }

    // A lone minus sign gets past OK without the incomplete-field message and is stored as 0.
    void loneMinusCountsAsZero()
    {
        Dlg_Gs dlg({});
        dlg.show();
        typeInto(edit(&dlg, "edit_y"), QStringLiteral("-"));
        QTimer::singleShot(0, button(&dlg, "pushButton_2"), &QPushButton::click);
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.gsResult.y, 0.0);
    }

    void relativePositionOpensTheCalculatorAndChangesNothing()
    {
        Dlg_Gs dlg({sourceAt(500)});
        dlg.show();
        typeInto(edit(&dlg, "edit_y"), QStringLiteral("-300"));
        const QString before = edit(&dlg, "edit_x")->text() + edit(&dlg, "edit_y")->text() +
                               edit(&dlg, "edit_name")->text() + edit(&dlg, "edit_lx")->text();
        bool calculatorInside = false;
        bool ownWindow = false;
        double distance = -1;
        // Runs when the calculator dialog opens modally. It checks that the calculator sits
        // visible in that dialog's layout and that the dialog has no parent widget. It then reads
        // a distance and rejects the dialog so the button click can return.
        auto seen = guitest::whenModal(
            [&](QWidget *w) {
                auto *calc = w->findChild<getRelativeCoordinateWidget *>();
                // indexOf returns -1 when the widget is not managed by that layout, so this is
                // true only if the calculator is placed in the dialog's own layout.
                calculatorInside = calc && calc->isVisible() && w->layout() && w->layout()->indexOf(calc) >= 0;
                ownWindow = w->parentWidget() == nullptr;
                if (calc) {
                    // The user reads a result, then closes the dialog.
                    distance = calc->txRxDistance();
                    guitest::screenshot(w, QStringLiteral("dlg_gs_calculator"));
                }
                static_cast<QDialog *>(w)->reject();
            },
            &dlg);
        QTest::mouseClick(button(&dlg, "pushButton_3"), Qt::LeftButton);
        QVERIFY(seen->shown);
        QCOMPARE(seen->title, QStringLiteral("节点信息"));
        QVERIFY(calculatorInside);
        QVERIFY(ownWindow);
        QVERIFY(distance > 0);
        // The form waits, keeps its fields and is still open.
        QVERIFY(dlg.isVisible());
        QCOMPARE(edit(&dlg, "edit_x")->text() + edit(&dlg, "edit_y")->text() + edit(&dlg, "edit_name")->text() +
                     edit(&dlg, "edit_lx")->text(),
                 before);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // After the calculator closes, the form can still be accepted. x is the proposal 500 +
        // 1000 = 1500, and y is the typed -300.
        QTimer::singleShot(0, button(&dlg, "pushButton_2"), &QPushButton::click);
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.gsResult.x, 1500.0);
        QCOMPARE(dlg.gsResult.y, -300.0);
    }

    // The inner scope destroys the first dialog before the second is built. Cancel must leave
    // gsResult at its default x of 10000.
    void cancelAndEscapeReject()
    {
        {
            Dlg_Gs dlg({});
            QTimer::singleShot(0, button(&dlg, "pushButton"), &QPushButton::click);
            QCOMPARE(dlg.exec(), int(QDialog::Rejected));
            QCOMPARE(dlg.gsResult.x, 10000.0);
        }
        Dlg_Gs dlg({});
        // The key is sent from inside exec()'s loop. QDialog treats Escape as reject, so exec()
        // returns Rejected.
        QTimer::singleShot(0, &dlg, [&dlg]() { QTest::keyClick(&dlg, Qt::Key_Escape); });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }
};

int main(int argc, char **argv)
{
    // Declared first, the sandbox is destroyed last, after the test object and the application.
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestDlgGs test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dlg_gs.moc"
