// The kind-of-data page driven in a real wizard: the buttons, the defaults
// each kind brings, the emptied data set and the refusal of the kinds that
// cannot be imported.
#include "wizard/wizard_dataimport.h"
#include "wizard/wizardpage_datatype.h"

#include "guitest.h"
#include "settingsfixture.h"

#include <QRadioButton>
#include <QtTest>

namespace {

// Settings that differ from every default a kind brings, with a recovery
// chosen, so a test sees which fields a click changed.
DataWizardSettings startSettings(int kind)
{
    // Starting from distinctSettings, D2Type is set to 1 and D2FileName to a non-empty path. A
    // reset to D2Type 0 with an empty file name, as the GDP click in
    // switchingBetweenGdpAndMtSetsTheDefaults expects, therefore shows up as a change.
    DataWizardSettings s = distinctSettings(kind);
    s.D2Type = 1;
    s.D2FileName = QStringLiteral("/survey/work.@");
    s.bIsRecover = false;
    return s;
}

// Puts exactly one element in each of the five data lists. A later emptying is visible through
// dataEmpty, and an untouched set keeps size 1, as mtClickWithMtInForceDoesNothing checks.
void fillData(Wizard_DataImport &w)
{
    w.m_gs = {define_Gs()};
    w.m_ps = {define_Ps()};
    w.m_rx = {define_Rx()};
    w.m_dt = {define_Dt()};
    w.m_data = {define_Data()};
}

// True only when all five lists are empty; a single leftover element in any of them makes it
// false.
bool dataEmpty(const Wizard_DataImport &w)
{
    return w.m_gs.isEmpty() && w.m_ps.isEmpty() && w.m_rx.isEmpty() && w.m_dt.isEmpty()
           && w.m_data.isEmpty();
}

// The fields no kind changes.
void compareKept(const DataWizardSettings &s, const DataWizardSettings &start)
{
    // A failing QCOMPARE here returns from this helper only. The failure is still recorded for the
    // calling test, which then goes on running.
    QCOMPARE(s.Oref_X, start.Oref_X);
    QCOMPARE(s.Oref_Y, start.Oref_Y);
    QCOMPARE(s.D3CoordDirIndex, start.D3CoordDirIndex);
    QCOMPARE(s.bIsRecover, start.bIsRecover);
    QCOMPARE(s.latref, start.latref);
    QCOMPARE(s.lonref, start.lonref);
}

// A wizard on page 0 with the given settings and a full data set.
struct Page0 {
    // The members are built in declaration order: start first, then wizard, then page. Settings
    // and data are put in before show(), so page 0 shows the stored kind when it appears. page
    // stays null if the current page is not a WizardPage_DataType, which form checks.
    explicit Page0(int kind) : start(startSettings(kind))
    {
        wizard.m_settings = start;
        fillData(wizard);
        wizard.show();
        page = qobject_cast<WizardPage_DataType *>(wizard.currentPage());
    }
    QRadioButton *radio(const char *name) const
    {
        // Returns null for a name the page lacks; click, checked and instrumentsEnabled use the
        // result without a null check.
        return page->findChild<QRadioButton *>(QLatin1String(name));
    }
    // A radio button takes clicks on its circle and label only, and the
    // method buttons are far wider than their texts: click on the circle.
    void click(const char *name) const
    {
        QRadioButton *b = radio(name);
        // x is 8 pixels from the left edge and y is the vertical middle, which puts the click on
        // the indicator rather than on empty space to the right of the text.
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
    }
    // The names of the checked buttons, methods first.
    QStringList checked() const
    {
        QStringList names;
        // The returned list keeps this order, and QCOMPARE against a QStringList is
        // order-sensitive. Expected lists must therefore name the method button before the
        // instrument.
        for (const char *n : {"radioButton", "radioButton_2", "radioButton_3", "radioButton_4",
                              "radioButton_5", "radio_GDP", "radio_Langf", "radio_v8"})
            if (radio(n)->isChecked())
                names << QLatin1String(n);
        return names;
    }
    bool instrumentsEnabled() const
    {
        // The GDP button's state stands for all three. A disagreement only prints a warning and
        // does not fail the test.
        const bool gdp = radio("radio_GDP")->isEnabled();
        if (radio("radio_Langf")->isEnabled() != gdp || radio("radio_v8")->isEnabled() != gdp)
            qWarning("instrument buttons disagree");
        return gdp;
    }

    DataWizardSettings start;
    Wizard_DataImport wizard{QStringLiteral("./")};
    WizardPage_DataType *page = nullptr;
};

} // namespace

class TestWizardPageDataType : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before every test function, so stored wizard settings from one test cannot
    // reach the next.
    void init() { guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard")); }

    void form()
    {
        // Kind 0 gives the MT start. The test checks names, texts and group-box parents, and takes
        // screenshots before and after a GDP click.
        Page0 p(0);
        QVERIFY(p.page);
        QCOMPARE(p.page->objectName(), QStringLiteral("WizardPage_DataType"));
        QCOMPARE(p.page->subTitle(), QStringLiteral("导入数据类型选项"));
        QVERIFY(p.page->title().isEmpty());
        QCOMPARE(p.radio("radioButton")->text(), QStringLiteral("大地电磁或音频大地电磁测深"));
        QCOMPARE(p.radio("radioButton_2")->text(), QStringLiteral("地面标量可控源，数据采集自"));
        QCOMPARE(p.radio("radioButton_3")->text(), QStringLiteral("海洋可控源电磁测量"));
        QCOMPARE(p.radio("radioButton_4")->text(),
                 QStringLiteral("Quandrell多功能电法(可以包含多种方法数据)"));
        QCOMPARE(p.radio("radioButton_5")->text(), QStringLiteral("海洋大地电磁测深法"));
        QCOMPARE(p.radio("radio_GDP")->text(), QStringLiteral("GDP仪器"));
        QCOMPARE(p.radio("radio_Langf")->text(), QStringLiteral("廊坊所仪器"));
        QCOMPARE(p.radio("radio_v8")->text(), QStringLiteral("V8仪器"));
        QCOMPARE(p.radio("radio_GDP")->parent()->objectName(), QStringLiteral("groupBox_3"));
        QCOMPARE(p.radio("radioButton")->parent()->objectName(), QStringLiteral("groupBox"));
        // At start with kind 0 the instruments are enabled. An explicit MT click disables them, as
        // switchingBetweenGdpAndMtSetsTheDefaults shows.
        QVERIFY(p.instrumentsEnabled());
        QCOMPARE(p.checked(), QStringList{"radioButton"});
        guitest::screenshot(&p.wizard, QStringLiteral("datatype_mt"));
        p.click("radio_GDP");
        guitest::screenshot(&p.wizard, QStringLiteral("datatype_gdp"));
    }

    void buttonsShowTheStoredKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("checked");
        // Kinds 1 to 3 all check radioButton_2 plus one instrument, and 4, 5 and 6 each check a
        // single method button.
        QTest::newRow("MT") << 0 << QStringList{"radioButton"};
        QTest::newRow("Langfang") << 1 << QStringList{"radioButton_2", "radio_Langf"};
        QTest::newRow("V8") << 2 << QStringList{"radioButton_2", "radio_v8"};
        QTest::newRow("GDP") << 3 << QStringList{"radioButton_2", "radio_GDP"};
        QTest::newRow("marine CS") << 4 << QStringList{"radioButton_3"};
        QTest::newRow(".imp") << 5 << QStringList{"radioButton_4"};
        QTest::newRow("marine MT") << 6 << QStringList{"radioButton_5"};
        // Code 9 matches no button, so every button is left unchecked.
        QTest::newRow("unknown code") << 9 << QStringList();
    }

    void buttonsShowTheStoredKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, checked);
        Page0 p(kind);
        QCOMPARE(p.checked(), checked);
    }

    // With MT already in force, clicking its button changes no option and keeps the data: each
    // list still holds the one element from fillData.
    void mtClickWithMtInForceDoesNothing()
    {
        Page0 p(0);
        p.click("radioButton");
        const DataWizardSettings &s = p.wizard.m_settings;
        QCOMPARE(s.D2Type, p.start.D2Type);
        QCOMPARE(s.D2FileName, p.start.D2FileName);
        QCOMPARE(s.D3DtType, p.start.D3DtType);
        QCOMPARE(s.D3DataType, p.start.D3DataType);
        QCOMPARE(s.D3RotateIndex, p.start.D3RotateIndex);
        QCOMPARE(s.D3Angle, p.start.D3Angle);
        QCOMPARE(p.wizard.m_data.size(), 1);
        QCOMPARE(p.wizard.m_gs.size(), 1);
        QVERIFY(p.instrumentsEnabled());
    }

    void marineButtonsKeepTheKindAndEmptyTheData_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("checked");
        // In each row the marine button does not stay checked. D1Type and the checked buttons stay
        // as stored, yet the data is emptied and the instruments are disabled.
        QTest::newRow("marine CS over MT") << 0 << "radioButton_3" << QStringList{"radioButton"};
        QTest::newRow("marine MT over MT") << 0 << "radioButton_5" << QStringList{"radioButton"};
        QTest::newRow("marine CS over GDP") << 3 << "radioButton_3"
                                            << QStringList{"radioButton_2", "radio_GDP"};
        QTest::newRow("marine MT over .imp") << 5 << "radioButton_5" << QStringList{"radioButton_4"};
    }

    void marineButtonsKeepTheKindAndEmptyTheData()
    {
        QFETCH(int, kind);
        QFETCH(QString, button);
        QFETCH(QStringList, checked);
        Page0 p(kind);
        // click takes a const char*, so the QString row value is converted to Latin-1 for the
        // call.
        p.click(button.toLatin1().constData());
        const DataWizardSettings &s = p.wizard.m_settings;
        QCOMPARE(s.D1Type, kind);
        QCOMPARE(p.checked(), checked);
        QVERIFY(dataEmpty(p.wizard));
        QVERIFY(!p.instrumentsEnabled());
        // No default of another kind was applied.
        QCOMPARE(s.D2Type, p.start.D2Type);
        QCOMPARE(s.D2FileName, p.start.D2FileName);
        QCOMPARE(s.D3DtType, p.start.D3DtType);
        QCOMPARE(s.D3Angle, p.start.D3Angle);
        compareKept(s, p.start);
        // The kind in force still passes.
        p.wizard.next();
        QCOMPARE(p.wizard.currentId(), 1);
    }

    void storedUnsupportedKindIsRefusedOnNext_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("marine CS") << 4;
        QTest::newRow("marine MT") << 6;
        QTest::newRow("unknown code") << 9;
    }

    void storedUnsupportedKindIsRefusedOnNext()
    {
        QFETCH(int, kind);
        Page0 p(kind);
        // The modal box would block the Next click until answered. The Ok press is therefore
        // arranged before the click, and seen records whether a box appeared, with its title and
        // text.
        auto seen = guitest::whenModal(guitest::press(QMessageBox::Ok), &p.wizard);
        p.wizard.button(QWizard::NextButton)->click();
        QVERIFY(seen->shown);
        QCOMPARE(seen->title, QStringLiteral("信息"));
        QCOMPARE(seen->text, QStringLiteral("当前数据类型暂不支持"));
        // The refusal keeps the wizard on page 0 with its two pages, and the stored kind is left
        // unchanged.
        QCOMPARE(p.wizard.currentId(), 0);
        QCOMPARE(p.wizard.pageIds(), (QList<int>{0, 1}));
        QCOMPARE(p.wizard.m_settings.D1Type, kind);
    }

    void switchingBetweenGdpAndMtSetsTheDefaults()
    {
        Page0 p(0);
        const DataWizardSettings &s = p.wizard.m_settings;

        // GDP from MT gives kind 3 with D2Type 0, an empty file name, D3DtType 2 and zero data
        // type, rotation and angle.
        p.click("radio_GDP");
        QCOMPARE(s.D1Type, 3);
        QCOMPARE(s.D2Type, 0);
        QVERIFY(s.D2FileName.isEmpty());
        QCOMPARE(s.D3DtType, 2);
        QCOMPARE(s.D3DataType, 0);
        QCOMPARE(s.D3RotateIndex, 0);
        QCOMPARE(s.D3Angle, 0.0);
        QCOMPARE(p.checked(), (QStringList{"radioButton_2", "radio_GDP"}));
        QVERIFY(dataEmpty(p.wizard));
        compareKept(s, p.start);

        // The data is refilled and the angle set to 40. The MT click must empty the data again and
        // bring the angle back to 0.
        fillData(p.wizard);
        p.wizard.m_settings.D3Angle = 40.0;
        // MT gives D3DtType 33, D3DataType 1 and D3RotateIndex 1, against 2, 0 and 0 for GDP.
        p.click("radioButton");
        QCOMPARE(s.D1Type, 0);
        QCOMPARE(s.D2Type, 0);
        QCOMPARE(s.D3DtType, 33);
        QCOMPARE(s.D3DataType, 1);
        QCOMPARE(s.D3RotateIndex, 1);
        QCOMPARE(s.D3Angle, 0.0);
        // radio_GDP stays checked, because the MT click does not uncheck the instrument button;
        // only its enabled state changes.
        QCOMPARE(p.checked(), (QStringList{"radioButton", "radio_GDP"}));
        QVERIFY(!p.instrumentsEnabled());
        QVERIFY(dataEmpty(p.wizard));
        compareKept(s, p.start);
    }

    void instrumentAndImpButtonsTakeTheirKind_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("kind");
        // Each of these buttons sets its own kind, with the same D3DtType 2 and zero data type and
        // rotation that GDP gets.
        QTest::newRow("Langfang") << "radio_Langf" << 1;
        QTest::newRow("V8") << "radio_v8" << 2;
        QTest::newRow(".imp") << "radioButton_4" << 5;
    }

    void instrumentAndImpButtonsTakeTheirKind()
    {
        QFETCH(QString, button);
        QFETCH(int, kind);
        Page0 p(0);
        p.click(button.toLatin1().constData());
        const DataWizardSettings &s = p.wizard.m_settings;
        QCOMPARE(s.D1Type, kind);
        QCOMPARE(s.D3DtType, 2);
        QCOMPARE(s.D3DataType, 0);
        QCOMPARE(s.D3RotateIndex, 0);
        QVERIFY(dataEmpty(p.wizard));
        p.wizard.next();
        QCOMPARE(p.wizard.currentId(), 1);
    }

    void groundControlledSourceAlwaysStartsWithV8_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("from MT") << 0;
        QTest::newRow("from Langfang") << 1;
        QTest::newRow("from V8") << 2;
        QTest::newRow("from GDP") << 3;
    }

    void groundControlledSourceAlwaysStartsWithV8()
    {
        QFETCH(int, kind);
        Page0 p(kind);
        // A kind-0 start has the instruments enabled, and an MT click with MT in force does
        // nothing. The test first switches to kind 5 and resyncs, so the MT click really disables
        // them; it then refills the data that click emptied.
        if (kind == 0) {
            // The MT button disables the instruments; ground CS enables them again.
            p.wizard.m_settings.D1Type = 5;
            p.page->syncRadioButtons();
            p.click("radioButton");
            QVERIFY(!p.instrumentsEnabled());
            fillData(p.wizard);
        }
        // In every row the result is kind 2, including from Langfang (1) and GDP (3): the
        // instrument chosen before is not kept.
        p.click("radioButton_2");
        const DataWizardSettings &s = p.wizard.m_settings;
        QCOMPARE(s.D1Type, 2);
        QCOMPARE(s.D3DtType, 2);
        QCOMPARE(s.D2Type, 0);
        QCOMPARE(p.checked(), (QStringList{"radioButton_2", "radio_v8"}));
        QVERIFY(p.instrumentsEnabled());
        // Even a click with V8 in force resets the options and the data.
        QVERIFY(dataEmpty(p.wizard));

        // A second click on the checked button keeps the instruments open,
        // so another instrument can still be chosen.
        p.click("radioButton_2");
        QVERIFY(p.radio("radioButton_2")->isChecked());
        QVERIFY(p.instrumentsEnabled());
        // With the instruments still enabled, a GDP click switches the kind from 2 to 3.
        p.click("radio_GDP");
        QCOMPARE(s.D1Type, 3);
        QCOMPARE(p.checked(), (QStringList{"radioButton_2", "radio_GDP"}));
    }
};

int main(int argc, char *argv[])
{
    // The sandbox is created before the QApplication and, as locals are destroyed in reverse
    // order, outlives it.
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestWizardPageDataType test;
    // Runs every private slot of the test object in turn, calling init before each one.
    return QTest::qExec(&test, argc, argv);
}

#include "test_wizardpage_datatype.moc"
