// The EDI options page driven as a user would, the settings it leaves for
// the next start, and the EDI Finish's messages for an unwritable output.
//
// main points the settings store at a private folder and works in a private
// folder, since every wizard writes its transmitter list file when destroyed.
#include "pages/edifinish.h"
#include "pages/wizardpage_editype.h"
#include "wizard/wizard_dataimport.h"
#include "model/datatypes.h"

#include "guitest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A wizard that starts on the options page.
struct OptionsWizard {
    // Settings are copied into the wizard before the page is built, so the page reads them when it
    // is first entered; with no argument the wizard keeps its own default m_settings.
    explicit OptionsWizard(const DataWizardSettings *settings = nullptr) : wizard(QString())
    {
        if (settings)
            wizard.m_settings = *settings;
        page = new WizardPage_EdiType(&wizard);
        // Page 3 is a bare placeholder so Next on the options page has somewhere to go; the tests
        // read currentId() 3 as "the page let the user through".
        wizard.setPage(2, page);
        wizard.setPage(3, new QWizardPage(&wizard));
        wizard.setStartId(2);
        wizard.show();
        // restart() enters start page 2, so the page fills its widgets from m_settings now, after
        // it is shown.
        wizard.restart();
    }
    // Looks a widget up by its objectName anywhere below the page; a wrong name gives nullptr, and
    // the test then crashes on it.
    template <class T>
    T *find(const char *name) { return page->findChild<T *>(QString::fromLatin1(name)); }
    Wizard_DataImport wizard;
    WizardPage_EdiType *page = nullptr;
};

// Clicks 8 pixels in from the left edge at half height, which lands on the indicator. A real mouse
// click also emits clicked(), which setChecked() never does, so handlers tied to user clicks run
// too.
void clickRadio(QRadioButton *radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
}

} // namespace

class TestEdiType : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before every test function. It empties the store the wizard reads and
    // writes, so choices saved when one test's wizard is destroyed cannot show up in the next
    // test.
    void init()
    {
        QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
        store.clear();
    }

    // Checks what the page shows as soon as it opens, before any input: the subtitle, a group
    // title, the what's-this cursor on label_4, the angle spin box range of -360 to 360 in steps
    // of 5, and tooltips that embed the two annotation images and the note about non-full
    // impedance.
    void formAfterConstruction()
    {
        OptionsWizard w;
        guitest::screenshot(&w.wizard, QStringLiteral("editype"));
        QCOMPARE(w.page->subTitle(), QStringLiteral("MT EDI/PLT数据类型选项"));
        QCOMPARE(w.find<QGroupBox>("groupBox_3")->title(), QStringLiteral("数据文件格式"));
        QCOMPARE(w.find<QLabel>("label_4")->cursor().shape(), Qt::WhatsThisCursor);
        auto *angle = w.find<QSpinBox>("edit_angle");
        QCOMPARE(angle->minimum(), -360);
        QCOMPARE(angle->maximum(), 360);
        QCOMPARE(angle->singleStep(), 5);
        QVERIFY(w.find<QRadioButton>("radio_CoordtoNorth")->toolTip().contains(
            QStringLiteral(":/Resources/Wizard-Coordinate_annotation-2.bmp")));
        QVERIFY(w.find<QRadioButton>("radio_CoordtoLine")->toolTip().contains(
            QStringLiteral(":/Resources/Wizard-Coordinate_annotation.bmp")));
        QVERIFY(w.find<QLabel>("label_4")->toolTip().contains(QStringLiteral("2 如果阻抗不是全阻抗，则阻抗不能旋转.")));
    }

    // The shown value is cut toward zero, not rounded: 37.8 shows 37 and -37.8 shows -37. 400 is
    // past the spin box maximum and shows 360.
    void angleIsTruncatedOnEntry_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("37.8") << 37.8 << 37;
        QTest::newRow("-37.8") << -37.8 << -37;
        QTest::newRow("400") << 400.0 << 360;
    }
    void angleIsTruncatedOnEntry()
    {
        QFETCH(double, stored);
        QFETCH(int, shown);
        DataWizardSettings s;
        s.D3Angle = stored;
        s.D3DtType = 33;
        OptionsWizard w(&s);
        QCOMPARE(w.find<QSpinBox>("edit_angle")->value(), shown);
        // Entering the page writes the shown value back, so for 37.8 the settings afterwards hold
        // 37.0 with no user input at all.
        QCOMPARE(w.wizard.m_settings.D3Angle, double(shown));
    }

    // D3DtType 34 checks radio_datatype_master and hides groupBox_6. With D3RotateIndex 0 the
    // angle row stays visible.
    void visibilityOnEntryWithPrincipalImpedance()
    {
        DataWizardSettings s;
        s.D3DtType = 34;
        s.D3RotateIndex = 0;
        OptionsWizard w(&s);
        QVERIFY(w.find<QGroupBox>("groupBox_6")->isHidden());
        QVERIFY(!w.find<QGroupBox>("groupBox_2")->isHidden());
        QVERIFY(!w.find<QSpinBox>("edit_angle")->isHidden());
        QVERIFY(w.find<QRadioButton>("radio_datatype_master")->isChecked());
    }

    void rotationRadiosWriteAndHideTheAngleRow()
    {
        DataWizardSettings s;
        s.D3DtType = 33;
        OptionsWizard w(&s);
        auto *angle = w.find<QSpinBox>("edit_angle");
        // Each radio writes its own index into the settings the moment it is clicked. There is no
        // need to press Next first.
        clickRadio(w.find<QRadioButton>("radio_CoordtoLine"));
        QCOMPARE(w.wizard.m_settings.D3CoordDirIndex, 0);
        QVERIFY(angle->isHidden());  // magnetic north, not rotated: nothing to turn by
        // Choosing impedance rotation brings the angle row back after the coordinate radio hid it.
        clickRadio(w.find<QRadioButton>("radio_ZtoLine"));
        QCOMPARE(w.wizard.m_settings.D3RotateIndex, 0);
        QVERIFY(!angle->isHidden());
        clickRadio(w.find<QRadioButton>("radio_filetype_edi"));
        QCOMPARE(w.wizard.m_settings.D3DataType, 0);
    }

    // One loaded record makes a change of data type ask first. No leaves the old radio checked,
    // keeps type 33 and keeps the record. Yes switches to 34 and empties m_data.
    void dataTypeChangeAsksWhenDataIsLoaded()
    {
        DataWizardSettings s;
        s.D3DtType = 33;
        OptionsWizard w(&s);
        w.wizard.m_data.append(define_Data());
        // The handler is armed before the click because the question opens modally while the click
        // is still being handled.
        auto seen = guitest::whenModal(guitest::press(QMessageBox::No));
        clickRadio(w.find<QRadioButton>("radio_datatype_master"));
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->title, QStringLiteral("确认清除数据"));
        QVERIFY(w.find<QRadioButton>("radio_datatype_all")->isChecked());
        QCOMPARE(w.wizard.m_settings.D3DtType, 33);
        QCOMPARE(w.wizard.m_data.size(), 1);

        auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes));
        clickRadio(w.find<QRadioButton>("radio_datatype_master"));
        QTRY_VERIFY(yes->shown);
        QCOMPARE(w.wizard.m_settings.D3DtType, 34);
        QVERIFY(w.wizard.m_data.isEmpty());
        // Without data nothing is asked.
        clickRadio(w.find<QRadioButton>("radio_datatype_all"));
        QCOMPARE(w.wizard.m_settings.D3DtType, 33);
    }

    // The two stations are collapsed into one when the page is left. The collapsed station carries
    // flag "0" and x 10000.0, as the last two checks require.
    void nextNeedsBothReferencesAndGivesOneNaturalSource()
    {
        OptionsWizard w;
        w.wizard.m_gs = {define_Gs(), define_Gs()};
        w.find<QLineEdit>("edit_latref")->clear();
        auto seen = guitest::whenModal(guitest::press(QMessageBox::Ok));
        // With latref empty the page refuses to leave, shows the info box and stays on id 2.
        w.wizard.button(QWizard::NextButton)->click();
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->title, QStringLiteral("信息"));
        QCOMPARE(seen->text, QStringLiteral("请将数据项填写完整"));
        QCOMPARE(w.wizard.currentId(), 2);
        QTest::keyClicks(w.find<QLineEdit>("edit_latref"), QStringLiteral("39"));
        w.wizard.button(QWizard::NextButton)->click();
        QCOMPARE(w.wizard.currentId(), 3);
        QCOMPARE(w.wizard.m_gs.size(), 1);
        QCOMPARE(w.wizard.m_gs[0].flag, QStringLiteral("0"));
        QCOMPARE(w.wizard.m_gs[0].x, 10000.0);
    }

    // A reference that is no finite number of degrees in range is refused
    // as an empty one is: "141E" taken as 0 would project every site about
    // the wrong meridian.
    void nextRefusesAReferenceThatIsNoCoordinate_data()
    {
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("141E") << "141E" << "35" << false;
        QTest::newRow("text latitude") << "141" << "north" << false;
        QTest::newRow("inf") << "inf" << "35" << false;
        QTest::newRow("nan latitude") << "141" << "nan" << false;
        QTest::newRow("longitude past 180") << "180.5" << "35" << false;
        QTest::newRow("latitude past -90") << "141" << "-90.01" << false;
        QTest::newRow("blank") << "   " << "35" << false;
        QTest::newRow("the edges") << "-180" << "90" << true;
        QTest::newRow("spaces around") << " 141.25 " << "-35.5" << true;
    }
    void nextRefusesAReferenceThatIsNoCoordinate()
    {
        QFETCH(QString, lon);
        QFETCH(QString, lat);
        QFETCH(bool, accepted);
        DataWizardSettings s;
        s.lonref = 117.0;
        s.latref = 40.0;
        OptionsWizard w(&s);
        // Each edit is cleared and then typed into, so it holds exactly the row's text, entered
        // the way a user would.
        for (auto [name, text] : {std::pair("edit_lonref", lon), std::pair("edit_latref", lat)}) {
            auto *edit = w.find<QLineEdit>(name);
            edit->clear();
            QTest::keyClicks(edit, text);
        }
        auto seen = guitest::whenModal(guitest::press(QMessageBox::Ok));
        w.wizard.button(QWizard::NextButton)->click();
        if (accepted) {
            // Disarms the handler so it cannot answer a later box. No box must have come for a
            // reference the page accepts.
            seen->cancelled = true;
            QCOMPARE(w.wizard.currentId(), 3);
            QVERIFY(!seen->shown);
            QCOMPARE(w.wizard.m_settings.lonref, lon.toDouble());
            QCOMPARE(w.wizard.m_settings.latref, lat.toDouble());
            return;
        }
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->title, QStringLiteral("信息"));
        QCOMPARE(seen->text, QStringLiteral("请将数据项填写完整"));
        QCOMPARE(w.wizard.currentId(), 2);
    }

    // The first wizard lives only inside the inner block. The store is read after that wizard has
    // been destroyed, and a second wizard then shows what was saved.
    void choicesAreStoredOnExitAndShownOnTheNextStart()
    {
        {
            OptionsWizard w;
            auto *lon = w.find<QLineEdit>("edit_lonref");
            lon->clear();
            QTest::keyClicks(lon, QStringLiteral("117.5"));
            QTest::keyClick(lon, Qt::Key_Return);
            auto *lat = w.find<QLineEdit>("edit_latref");
            lat->clear();
            QTest::keyClicks(lat, QStringLiteral("39.25"));
            QTest::keyClick(lat, Qt::Key_Return);
            clickRadio(w.find<QRadioButton>("radio_ZtoLine"));
            w.find<QSpinBox>("edit_angle")->setValue(45);
            w.wizard.button(QWizard::NextButton)->click();
            QCOMPARE(w.wizard.currentId(), 3);
        }
        QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
        QCOMPARE(store.value(QStringLiteral("DataWizard/lonref")).toDouble(), 117.5);
        QCOMPARE(store.value(QStringLiteral("DataWizard/D3Angle")).toDouble(), 45.0);
        // The second wizard gets no settings and is never shown. Calling restart() alone must fill
        // the page from the store.
        Wizard_DataImport next{QString()};
        auto *page = new WizardPage_EdiType(&next);
        next.setPage(2, page);
        next.setStartId(2);
        next.restart();
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("edit_lonref"))->text(), QStringLiteral("117.5"));
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("edit_latref"))->text(), QStringLiteral("39.25"));
        QCOMPARE(page->findChild<QSpinBox *>(QStringLiteral("edit_angle"))->value(), 45);
        QVERIFY(page->findChild<QRadioButton *>(QStringLiteral("radio_ZtoLine"))->isChecked());
    }

    // Root writes anywhere, so the output is made unwritable by a regular
    // file standing where its folder must be.
    void finishNamesAnUnwritableOutputAndClaimsNoSuccess()
    {
        // Creating an empty regular file called "plain" means "plain/Survey.imp" can never be
        // created, because its folder path is a file.
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("plain")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString out = dir.filePath(QStringLiteral("plain/Survey.imp"));

        Wizard_DataImport wizard{QString()};
        SurveySet tab;
        tab.gs << define_Gs();
        tab.ps << define_Ps();
        tab.rx << define_Rx();
        tab.dt << standardDataType(33);
        tab.data << define_Data();

        QStringList texts;
        // This first handler is a placeholder that is cancelled right away. The save handler below
        // reassigns box by reference to a handler scoped to the dialog, and that one answers the
        // failure box.
        auto box = guitest::whenModal([&](QWidget *w) { guitest::press(QMessageBox::Ok)(w); });
        auto save = guitest::whenModal([&](QWidget *w) {
            w->findChild<QLineEdit *>(QStringLiteral("edit_path"))->setText(out);
            auto *ok = w->findChild<QPushButton *>(QStringLiteral("btn_ok"));
            // The OK button is enabled by hand before it is clicked.
            ok->setEnabled(true);
            // The failure box follows the dialog: answer it when it comes.
            box = guitest::whenModal(guitest::press(QMessageBox::Ok), w);
            ok->click();
        });
        box->cancelled = true;
        runEdiFinish(&wizard, &wizard, tab, QString());
        QVERIFY(save->shown);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("信息"));
        // The failure text must contain the full output path, and it must not contain the success
        // message.
        QVERIFY2(box->text.contains(out), qPrintable(box->text));
        QVERIFY(!box->text.contains(QStringLiteral("Data File Writing OK!")));
        // Finish leaves the wizard with exactly one transmitter entry.
        QCOMPARE(wizard.m_rx.size(), 1);
    }
};

GUITEST_MAIN(TestEdiType)

#include "test_editype.moc"
