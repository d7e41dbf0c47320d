// The options pages of the GDP AVG, Langfang and V8 imports driven as a user
// would: their forms, the settings they write at once, the guarded change of
// data type, and the transmitter list of the GDP AVG and Langfang pages
// edited through the real transmitter form.
#include "pages/wizardpage_avgtype.h"
#include "pages/wizardpage_lfstype.h"
#include "pages/wizardpage_v8type.h"
#include "dialogs/dlg_gs.h"
#include "wizard/datapagebase.h"
#include "wizard/wizard_dataimport.h"

#include "guitest.h"
#include "transmitterform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace {

// A data page holding some tabs, as far as the wizard sees it.
class TabsPage : public QWizardPage, public DataPageBase {
public:
    // Count of tabs the wizard sees on the data page; tests set it directly to pretend data is
    // loaded, and clearTabs resets it to 0, which is how typeChangeWithLoadedTabsAsks sees that
    // the wizard cleared the page.
    int tabs = 0;
    void clearTabs() override { tabs = 0; }
    bool hasTabs() const override { return tabs > 0; }
    void dropUnwrittenMerge() override {}
};

// Chooses which of the three options pages an OptionsWizard is built around.
enum Kind { Avg, Lfs, V8 };

int optionsId(Kind k)
{
    return k == Avg ? 9 : k == Lfs ? 6 : 4;
}

// Written to D1Type before the page is entered; addingTransmitters expects a new transmitter to be
// named with this number as text, e.g. "3" on the GDP AVG page.
int kindCode(Kind k)
{
    return k == Avg ? 3 : k == Lfs ? 1 : 2;
}

// A wizard that starts on the options page of the kind, its data page a TabsPage.
struct OptionsWizard {
    // Settings and transmitters arrive by value and are placed in the wizard before the pages are
    // set and restart() runs, so the options page's entry already sees them; D1Type is overwritten
    // whatever the caller passed.
    explicit OptionsWizard(Kind k, DataWizardSettings s = DataWizardSettings(), QVector<define_Gs> gs = {})
        : wizard(QString())
    {
        s.D1Type = kindCode(k);
        wizard.m_settings = s;
        wizard.m_gs = gs;
        // Only one options page is registered, plus the TabsPage after it; setPage hands both to
        // the QWizard, which deletes them with itself.
        page = k == Avg ? static_cast<QWizardPage *>(new WizardPage_AvgType)
               : k == Lfs ? static_cast<QWizardPage *>(new WizardPage_LfsType)
                          : static_cast<QWizardPage *>(new WizardPage_V8Type);
        wizard.setPage(optionsId(k), page);
        data = new TabsPage;
        wizard.setPage(optionsId(k) + 1, data);
        // The start id makes restart() enter the options page; tests call restart() again later to
        // enter the page anew in the same wizard.
        wizard.setStartId(optionsId(k));
        wizard.show();
        wizard.restart();
    }
    // Looks only below the options page and returns null when no child has that name, which v8Form
    // uses to show the V8 page has no table.
    template <class T>
    T *find(const char *name) { return page->findChild<T *>(QString::fromLatin1(name)); }
    QRadioButton *radio(const char *name) { return find<QRadioButton>(name); }
    QComboBox *combo() { return find<QComboBox>("combo_V8Source"); }
    QTableWidget *table() { return find<QTableWidget>("tableWidget"); }
    // The cast holds only for the GDP AVG and Langfang pages; every test that calls it uses one of
    // those two kinds.
    QVector<define_Gs> list() { return static_cast<TransmitterOptionsPage *>(page)->transmitters(); }
    QString cell(int row) { return table()->item(row, 0) ? table()->item(row, 0)->text() : QString("<none>"); }

    // Declared first and built in the initializer list; page and data are plain pointers into it
    // and live as long as it does.
    Wizard_DataImport wizard;
    QWizardPage *page = nullptr;
    TabsPage *data = nullptr;
};

using guitest::GsEntry;

// Runs an action that may show one message box and answers it with OK;
// "title/text" of the box, empty when none came.
QString boxDuring(QWidget *except, const std::function<void()> &action)
{
    // The watcher is armed before the action so a box opened inside it is answered with OK;
    // marking it cancelled afterwards keeps it from answering a later box.
    auto seen = guitest::whenModal(guitest::press(QMessageBox::Ok), except);
    action();
    seen->cancelled = true;
    // A box titled "A" with text "B" gives "A/B"; tests compare this against the expected title
    // and text joined the same way.
    return seen->shown ? seen->title + QLatin1Char('/') + seen->text : QString();
}

QString addTransmitter(OptionsWizard &w, const GsEntry &e)
{
    // Fills the real transmitter form and returns the message it raised, empty when the
    // transmitter was accepted, as the tests compare with QString().
    return guitest::addTransmitter(&w.wizard, w.page, e);
}

// Types into a cell of the table through its editor, as a user does.
void typeIntoCell(QTableWidget *table, int row, const QString &text)
{
    // Column 0 is the only one looked at: the table shows one transmitter at a time.
    QTableWidgetItem *item = table->item(row, 0);
    table->setCurrentItem(item);
    table->editItem(item);
    // The editor opened by editItem is found as the index widget of the cell; a failed QVERIFY
    // here returns only from this helper, not from the calling test.
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, 0)));
    QVERIFY(editor);
    // Selecting first makes the typed text replace the old value instead of being appended to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits through a queued call.
    QCoreApplication::processEvents();
}

void clickCell(QTableWidget *table, int row)
{
    // Clicks land on the viewport, in its coordinates, at the centre of the cell's rectangle.
    const QRect r = table->visualItemRect(table->item(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

using guitest::clickRadio;

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestOptionsPages : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and empties the stored wizard settings, so a value one test
    // leaves cannot feed the next page's entry.
    void init() { guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard")); }

    void avgForm()
    {
        OptionsWizard w(Avg);
        guitest::screenshot(&w.wizard, QStringLiteral("avgtype"));
        QCOMPARE(w.page->subTitle(), QStringLiteral("GDP AVG格式数据类型选项"));
        QCOMPARE(w.find<QLabel>("label")->text(), QStringLiteral("发射源位置"));
        QCOMPARE(w.find<QLabel>("label_2")->text(), QStringLiteral("测线(Ex)方位角"));
        QCOMPARE(w.find<QGroupBox>("groupBox_9")->title(), QStringLiteral("数据类型"));
        QVERIFY(!w.find<QGroupBox>("groupBox_9")->toolTip().isEmpty());
        QCOMPARE(w.radio("radio_typeEx")->text(), QStringLiteral("Ex"));
        QCOMPARE(w.radio("radio_typeEx2")->text(), QStringLiteral("|Ex|"));
        QCOMPARE(w.radio("radio_typeHy")->text(), QStringLiteral("Ex+Hy"));
        QCOMPARE(w.radio("radio_typeZxy")->text(), QStringLiteral("Zxy"));
        // The range 0 to 180 is what clamps a stored 200 to a shown 180 in angleOnEntry.
        auto *angle = w.find<QSpinBox>("edit_angle");
        QCOMPARE(angle->minimum(), 0);
        QCOMPARE(angle->maximum(), 180);
        QCOMPARE(angle->singleStep(), 1);
        QVERIFY(angle->isEnabled());
    }

    void lfsForm()
    {
        OptionsWizard w(Lfs);
        guitest::screenshot(&w.wizard, QStringLiteral("lfstype"));
        QCOMPARE(w.page->subTitle(), QStringLiteral("廊坊所 Ex振幅/相位数据类型选项"));
        QCOMPARE(w.find<QLabel>("label")->text(), QStringLiteral("发射源位置信息"));
        QCOMPARE(w.find<QLabel>("label_2")->text(), QStringLiteral("测线方位角"));
        QCOMPARE(w.find<QGroupBox>("groupBox_7")->title(), QStringLiteral("数据类型"));
        QVERIFY(w.find<QGroupBox>("groupBox_7")->toolTip().isEmpty());
        // Unlike the GDP AVG page, the Langfang angle steps by 2.
        QCOMPARE(w.find<QSpinBox>("edit_angle")->singleStep(), 2);
        QCOMPARE(w.find<QSpinBox>("edit_angle")->maximum(), 180);
        // |Ex| stands first.
        const auto radios = w.find<QGroupBox>("groupBox_7")->findChildren<QRadioButton *>();
        QCOMPARE(radios.size(), 2);
        QVERIFY(radios[0]->y() < radios[1]->y());
        QCOMPARE(radios[0]->objectName(), QStringLiteral("radio_typeEx2"));
    }

    void v8Form()
    {
        OptionsWizard w(V8);
        guitest::screenshot(&w.wizard, QStringLiteral("v8type"));
        QCOMPARE(w.page->subTitle(), QStringLiteral("V8 AVG格式数据类型选项"));
        QCOMPARE(w.find<QGroupBox>("groupBox_7")->title(), QStringLiteral("标量数据类型"));
        QCOMPARE(w.radio("radio_typeHy")->text(), QStringLiteral("Hy"));
        QCOMPARE(w.find<QLabel>("label")->text(), QStringLiteral("测线方位角"));
        // The default settings leave the V8 page with radio_typeEx checked.
        QVERIFY(w.radio("radio_typeEx")->isChecked());
        QVERIFY(!w.find<QTableWidget>("tableWidget"));
        // Next is always accepted.
        w.wizard.button(QWizard::NextButton)->click();
        // 5 is optionsId(V8) + 1, the TabsPage: Next passes with no transmitter list at all.
        QCOMPARE(w.wizard.currentId(), 5);
    }

    void transmitterTableForm_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("GDP AVG") << Avg;
        QTest::newRow("Langfang") << Lfs;
    }
    // Code 2 has its own radio, radio_typeEx; before any transmitter the table has its eight row
    // headers but no column, and delete is off because there is nothing to delete.
    void transmitterTableForm()
    {
        QFETCH(Kind, kind);
        DataWizardSettings s;
        s.D3DtType = 2;
        OptionsWizard w(kind, s);
        QCOMPARE(w.table()->rowCount(), 8);
        QCOMPARE(w.table()->columnCount(), 0);
        QStringList heads;
        for (int r = 0; r < 8; ++r)
            heads << w.table()->verticalHeaderItem(r)->text();
        QCOMPARE(heads, (QStringList{"中心点坐标X", "中心点坐标Y", "中心点坐标Z", "方位角", "倾角", "横滚角", "长度", "宽度"}));
        QVERIFY(!w.table()->toolTip().isEmpty());
        QCOMPARE(w.find<QPushButton>("btn_new")->text(), QStringLiteral("新建"));
        QCOMPARE(w.find<QPushButton>("btn_delSource")->text(), QStringLiteral("删除"));
        QVERIFY(w.find<QPushButton>("btn_new")->isEnabled());
        QVERIFY(!w.find<QPushButton>("btn_delSource")->isEnabled());
        QVERIFY(w.radio("radio_typeEx")->isChecked());
    }

    // GDP AVG stores the whole number it shows on every entry; V8 and
    // Langfang store it only when the shown value changes, so a stored
    // fraction or a negative value the spin box shows as 0 stays as it was.
    // An angle a recovery header carried (D3RotateIndex 1) is shown and kept
    // as it is on the GDP AVG and V8 pages.
    void angleOnEntry_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("rotateIndex");
        QTest::addColumn<int>("d2Type");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("after");
        QTest::newRow("AVG 200") << Avg << 200.0 << 0 << 0 << 180 << 180.0;
        QTest::newRow("AVG 37.8") << Avg << 37.8 << 0 << 0 << 37 << 37.0;
        QTest::newRow("AVG negative") << Avg << -5.0 << 0 << 0 << 0 << 0.0;
        QTest::newRow("AVG 0.32") << Avg << 0.32 << 0 << 0 << 0 << 0.0;
        QTest::newRow("AVG 0.32 recovery") << Avg << 0.32 << 0 << 1 << 0 << 0.0;
        // With D3RotateIndex 1, GDP AVG shows 37 yet keeps 37.8, and keeps 200 while showing 180.
        QTest::newRow("AVG header angle") << Avg << 37.8 << 1 << 1 << 37 << 37.8;
        QTest::newRow("AVG header angle 200") << Avg << 200.0 << 1 << 1 << 180 << 200.0;
        QTest::newRow("V8 181") << V8 << 181.0 << 0 << 0 << 180 << 180.0;
        QTest::newRow("V8 0.32") << V8 << 0.32 << 0 << 0 << 0 << 0.32;
        QTest::newRow("V8 0.32 recovery") << V8 << 0.32 << 0 << 1 << 0 << 0.32;
        QTest::newRow("V8 -5 recovery") << V8 << -5.0 << 0 << 1 << 0 << -5.0;
        QTest::newRow("V8 30") << V8 << 30.0 << 0 << 0 << 30 << 30.0;
        QTest::newRow("V8 30.7 recovery") << V8 << 30.7 << 0 << 1 << 30 << 30.0;
        QTest::newRow("V8 not a number") << V8 << qQNaN() << 0 << 1 << 0 << 0.0;
        QTest::newRow("V8 header angle") << V8 << 45.0 << 1 << 1 << 45 << 45.0;
        QTest::newRow("V8 header angle -5") << V8 << -5.0 << 1 << 1 << 0 << -5.0;
        // Langfang shows it whatever the header carried.
        QTest::newRow("Langfang 181 header angle") << Lfs << 181.0 << 1 << 1 << 180 << 180.0;
        QTest::newRow("Langfang 90") << Lfs << 90.0 << 0 << 0 << 90 << 90.0;
        QTest::newRow("Langfang 0.32") << Lfs << 0.32 << 0 << 0 << 0 << 0.32;
        QTest::newRow("Langfang 0.32 recovery") << Lfs << 0.32 << 0 << 1 << 0 << 0.32;
        QTest::newRow("Langfang -5") << Lfs << -5.0 << 0 << 0 << 0 << -5.0;
        QTest::newRow("Langfang -5 recovery") << Lfs << -5.0 << 0 << 1 << 0 << -5.0;
        QTest::newRow("Langfang 30 recovery") << Lfs << 30.0 << 0 << 1 << 30 << 30.0;
        QTest::newRow("Langfang 179.9") << Lfs << 179.9 << 0 << 0 << 179 << 179.0;
    }
    void angleOnEntry()
    {
        QFETCH(Kind, kind);
        QFETCH(double, stored);
        QFETCH(int, rotateIndex);
        QFETCH(int, d2Type);
        QFETCH(int, shown);
        QFETCH(double, after);
        DataWizardSettings s;
        s.D3Angle = stored;
        s.D3RotateIndex = rotateIndex;
        s.D2Type = d2Type;
        s.bIsRecover = d2Type == 0;
        s.D3DtType = 2;
        define_Gs g;
        g.name = QStringLiteral("1");
        // One transmitter is given to the wizard's list along with the settings.
        OptionsWizard w(kind, s, {g});
        QCOMPARE(w.find<QSpinBox>("edit_angle")->value(), shown);
        QCOMPARE(w.wizard.m_settings.D3Angle, after);
        // After entry any change of the spin box is written to the settings at once, without Next.
        w.find<QSpinBox>("edit_angle")->setValue(64);
        QCOMPARE(w.wizard.m_settings.D3Angle, 64.0);
    }

    // An angle left with D3RotateIndex 1 (by a recovery whose header carried
    // it, or in the settings store since): the page shows it in whole
    // degrees, Next keeps it exactly, and a change of the shown value sets it.
    void headerAngleShownAndKept_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("d2Type");
        QTest::newRow("GDP AVG, new import") << Avg << 0;
        QTest::newRow("GDP AVG, recovery") << Avg << 1;
        QTest::newRow("V8, new import") << V8 << 0;
        QTest::newRow("V8, recovery") << V8 << 1;
    }
    // For a header angle of 30.25 the box shows 30, Next leaves 30.25 untouched, and typing a new
    // value replaces it.
    void headerAngleShownAndKept()
    {
        QFETCH(Kind, kind);
        QFETCH(int, d2Type);
        DataWizardSettings s;
        s.D3RotateIndex = 1;
        s.D3Angle = 30.25;
        s.D3DtType = 2;
        s.D2Type = d2Type;
        s.bIsRecover = d2Type == 0;
        OptionsWizard w(kind, s);
        auto *angle = w.find<QSpinBox>("edit_angle");
        QCOMPARE(angle->value(), 30);
        QCOMPARE(w.wizard.m_settings.D3Angle, 30.25);
        // Only the GDP AVG rows need a transmitter: without one Next shows a message and stays, as
        // deletingTransmitters checks, while the V8 page has no list.
        if (kind == Avg)
            QCOMPARE(addTransmitter(w, {"100"}), QString());
        w.wizard.button(QWizard::NextButton)->click();
        QCOMPARE(w.wizard.currentId(), optionsId(kind) + 1);
        QCOMPARE(w.wizard.m_settings.D3Angle, 30.25);

        // Coming back shows the kept angle again as 30 rather than resetting it.
        w.wizard.button(QWizard::BackButton)->click();
        QCOMPARE(angle->value(), 30);
        angle->selectAll();
        // Each keystroke changes the value, 4 and then 45, and each change is written, so the
        // settings end at 45.0.
        QTest::keyClicks(angle, QStringLiteral("45"));
        QCOMPARE(angle->value(), 45);
        QCOMPARE(w.wizard.m_settings.D3Angle, 45.0);
        w.wizard.button(QWizard::NextButton)->click();
        QCOMPARE(w.wizard.m_settings.D3Angle, 45.0);
    }

    void radiosOnEntry_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("checked");
        // Codes that have a radio on the page check it and are kept as stored: 3 checks
        // radio_typeHy on GDP AVG, 11 does so on V8.
        QTest::newRow("AVG 3") << Avg << 3 << "radio_typeHy";
        QTest::newRow("AVG 15") << Avg << 15 << "radio_typeEx2";
        QTest::newRow("V8 11") << V8 << 11 << "radio_typeHy";
        QTest::newRow("V8 4") << V8 << 4 << "radio_typeZxy";
        QTest::newRow("Langfang 2") << Lfs << 2 << "radio_typeEx";
        QTest::newRow("Langfang 15") << Lfs << 15 << "radio_typeEx2";
    }
    void radiosOnEntry()
    {
        QFETCH(Kind, kind);
        QFETCH(int, stored);
        QFETCH(QString, checked);
        DataWizardSettings s;
        s.D3DtType = stored;
        OptionsWizard w(kind, s);
        QVERIFY(w.radio(qPrintable(checked))->isChecked());
        QCOMPARE(w.wizard.m_settings.D3DtType, stored);
    }

    void radiosWriteTheDataTypeAtOnce_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("code");
        QTest::newRow("AVG Ex") << Avg << "radio_typeEx" << 2;
        QTest::newRow("AVG |Ex|") << Avg << "radio_typeEx2" << 15;
        QTest::newRow("AVG Ex+Hy") << Avg << "radio_typeHy" << 3;
        QTest::newRow("AVG Zxy") << Avg << "radio_typeZxy" << 4;
        QTest::newRow("V8 |Ex|") << V8 << "radio_typeEx2" << 15;
        QTest::newRow("V8 Hy") << V8 << "radio_typeHy" << 11;
        QTest::newRow("V8 Zxy") << V8 << "radio_typeZxy" << 4;
        QTest::newRow("Langfang |Ex|") << Lfs << "radio_typeEx2" << 15;
    }
    // Each radio writes its code to D3DtType when clicked, and clicking radio_typeEx afterwards
    // brings the code back to 2.
    void radiosWriteTheDataTypeAtOnce()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, radio);
        QFETCH(int, code);
        DataWizardSettings s;
        s.D3DtType = 2;
        OptionsWizard w(kind, s);
        // Without data nothing is asked.
        auto none = guitest::whenModal(guitest::press(QMessageBox::No), nullptr, 0);
        clickRadio(w.radio(qPrintable(radio)));
        // Lets a box that would open through a queued call appear before the check.
        QCoreApplication::processEvents();
        QVERIFY(!none->shown);
        QCOMPARE(w.wizard.m_settings.D3DtType, code);
        clickRadio(w.radio("radio_typeEx"));
        QCOMPARE(w.wizard.m_settings.D3DtType, 2);
    }

    void typeChangeWithLoadedTabsAsks_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("fromCode");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("toCode");
        QTest::newRow("AVG |Ex| to Ex") << Avg << "radio_typeEx2" << 15 << "radio_typeEx" << 2;
        QTest::newRow("V8 Ex to Hy") << V8 << "radio_typeEx" << 2 << "radio_typeHy" << 11;
        QTest::newRow("Langfang |Ex| to Ex") << Lfs << "radio_typeEx2" << 15 << "radio_typeEx" << 2;
        QTest::newRow("Langfang Ex to |Ex|") << Lfs << "radio_typeEx" << 2 << "radio_typeEx2" << 15;
    }
    void typeChangeWithLoadedTabsAsks()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, from);
        QFETCH(int, fromCode);
        QFETCH(QString, to);
        QFETCH(int, toCode);
        DataWizardSettings s;
        s.D3DtType = fromCode;
        OptionsWizard w(kind, s);
        // Two tabs on the data page and one entry in m_rx stand for loaded data that a type change
        // would have to clear.
        w.data->tabs = 2;
        w.wizard.m_rx = {define_Rx()};

        // The remembered radio again: no question.
        auto none = guitest::whenModal(guitest::press(QMessageBox::No), nullptr, 0);
        clickRadio(w.radio(qPrintable(from)));
        QCoreApplication::processEvents();
        QVERIFY(!none->shown);

        // Answering No must leave everything as it was: the old radio checked, the old code, both
        // tabs and the receiver entry.
        auto no = guitest::whenModal(guitest::press(QMessageBox::No), &w.wizard);
        clickRadio(w.radio(qPrintable(to)));
        QVERIFY(no->shown);
        QCOMPARE(no->title, QStringLiteral("确认清除数据"));
        QCOMPARE(no->text, QStringLiteral("更改数据类型需要清除原有数据，是否确认清除数据？"));
        QVERIFY(w.radio(qPrintable(from))->isChecked());
        QCOMPARE(w.wizard.m_settings.D3DtType, fromCode);
        QCOMPARE(w.data->tabs, 2);
        QCOMPARE(w.wizard.m_rx.size(), 1);

        // Answering Yes switches the radio and the code, clears the data page through clearTabs
        // and empties the wizard's receiver list.
        auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes), &w.wizard);
        clickRadio(w.radio(qPrintable(to)));
        QVERIFY(yes->shown);
        QVERIFY(w.radio(qPrintable(to))->isChecked());
        QCOMPARE(w.wizard.m_settings.D3DtType, toCode);
        QCOMPARE(w.data->tabs, 0);
        QVERIFY(w.wizard.m_rx.isEmpty());
    }

    // A code without a radio on the page (33 left by an MT import) gives way
    // to the checked radio's code, so the files are read as shown.
    void codeWithoutRadioTakesTheCheckedOne_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("code");
        QTest::newRow("V8 33") << V8 << 33 << "radio_typeEx" << 2;
        QTest::newRow("AVG 11") << Avg << 11 << "radio_typeEx" << 2;
        QTest::newRow("Langfang 33") << Lfs << 33 << "radio_typeEx2" << 15;
        QTest::newRow("Langfang 0") << Lfs << 0 << "radio_typeEx2" << 15;
    }
    void codeWithoutRadioTakesTheCheckedOne()
    {
        QFETCH(Kind, kind);
        QFETCH(int, stored);
        QFETCH(QString, checked);
        QFETCH(int, code);
        DataWizardSettings s;
        s.D3DtType = stored;
        OptionsWizard w(kind, s);
        QVERIFY(w.radio(qPrintable(checked))->isChecked());
        QCOMPARE(w.wizard.m_settings.D3DtType, code);
        // The checked radio is the remembered one: clicking it asks nothing.
        w.wizard.m_data = {define_Data()};
        auto none = guitest::whenModal(guitest::press(QMessageBox::No), nullptr, 0);
        clickRadio(w.radio(qPrintable(checked)));
        QCoreApplication::processEvents();
        QVERIFY(!none->shown);
        QCOMPARE(w.wizard.m_data.size(), 1);
    }

    // A recovery keeps the code its header gave, shown or not.
    void recoveryKeepsTheHeadersCode_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("stored");
        QTest::newRow("V8 3") << V8 << 3;
        QTest::newRow("Langfang 4") << Lfs << 4;
    }
    void recoveryKeepsTheHeadersCode()
    {
        QFETCH(Kind, kind);
        QFETCH(int, stored);
        DataWizardSettings s;
        s.D2Type = 1;
        s.D3DtType = stored;
        OptionsWizard w(kind, s);
        QCOMPARE(w.wizard.m_settings.D3DtType, stored);
        // The page remembers the stored code on V8 but 15 on Langfang, the code of radio_typeEx2.
        QCOMPARE(static_cast<OptionsPage *>(w.page)->rememberedCode(), kind == Lfs ? 15 : stored);
    }

    void addingTransmitters_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("GDP AVG") << Avg;
        QTest::newRow("Langfang") << Lfs;
    }
    // The six values fill rows 0 to 3 and rows 6 and 7; rows 4 and 5 show 0 and carry no item
    // flags, so they cannot be selected or edited.
    void addingTransmitters()
    {
        QFETCH(Kind, kind);
        OptionsWizard w(kind);
        const QString name = QString::number(kindCode(kind));
        QCOMPARE(addTransmitter(w, {"4769738.25", "-300", "12", "35.5", "1500", "2"}), QString());
        QCOMPARE(w.combo()->count(), 1);
        QCOMPARE(w.combo()->itemText(0), name);
        QVERIFY(w.find<QPushButton>("btn_delSource")->isEnabled());
        QCOMPARE(w.table()->columnCount(), 1);
        QStringList cells;
        for (int r = 0; r < 8; ++r)
            cells << w.cell(r);
        // 4769738.25 shows as "4.76974e+06", QString::number's default six significant digits,
        // while the stored value keeps every digit.
        QCOMPARE(cells, (QStringList{"4.76974e+06", "-300", "12", "35.5", "0", "0", "1500", "2"}));
        QCOMPARE(w.table()->item(4, 0)->flags(), Qt::NoItemFlags);
        QCOMPARE(w.table()->item(5, 0)->flags(), Qt::NoItemFlags);
        QVERIFY(w.table()->item(0, 0)->flags() & Qt::ItemIsEditable);
        guitest::screenshot(&w.wizard, kind == Avg ? QStringLiteral("avgtype_one") : QStringLiteral("lfstype_one"));

        const QVector<define_Gs> one = w.list();
        QCOMPARE(one.size(), 1);
        QCOMPARE(one[0].x, 4769738.25);
        // The first transmitter gets id 0 and is copied into the wizard's list too.
        QCOMPARE(one[0].gsid, qint16(0));
        QCOMPARE(one[0].name, name);
        QCOMPARE(one[0].flag, QStringLiteral("2"));
        QCOMPARE(one[0].txly, 2.0);
        QCOMPARE(w.wizard.m_gs.size(), 1);
        QCOMPARE(w.wizard.m_gs[0].x, 4769738.25);

        // Within 1 of the first in position, angles and size: refused.
        const QString dup = addTransmitter(w, {"4769738.9", "-299.5", "12", "35.5", "1500.5", "2"});
        QCOMPARE(dup, QStringLiteral("信息/源信息已存在，请重新添加"));
        QCOMPARE(w.list().size(), 1);
        QCOMPARE(w.wizard.m_gs.size(), 1);

        // A second transmitter is selected in the combo at once, gets id 1 and is added to the
        // wizard's list as well.
        QCOMPARE(addTransmitter(w, {"5000"}), QString());
        QCOMPARE(w.combo()->count(), 2);
        QCOMPARE(w.combo()->itemText(1), name);
        QCOMPARE(w.combo()->currentIndex(), 1);
        QCOMPARE(w.cell(0), QStringLiteral("5000"));
        QCOMPARE(w.list()[1].gsid, qint16(1));
        QCOMPARE(w.wizard.m_gs.size(), 2);

        // Shown again, the first keeps its full value.
        w.combo()->setCurrentIndex(0);
        QCOMPARE(w.cell(0), QStringLiteral("4.76974e+06"));
        QCOMPARE(w.list()[0].x, 4769738.25);
    }

    void editingCells_data() { addingTransmitters_data(); }
    // Rows map to fields: typing in row 6 sets txlx, row 3 sets angle3 and row 7 sets txly.
    void editingCells()
    {
        QFETCH(Kind, kind);
        OptionsWizard w(kind);
        addTransmitter(w, {"4769738.25"});
        typeIntoCell(w.table(), 6, QStringLiteral("2500"));
        QCOMPARE(w.list()[0].txlx, 2500.0);
        // A neighbouring edit leaves the rounded display out of the value.
        QCOMPARE(w.list()[0].x, 4769738.25);
        typeIntoCell(w.table(), 3, QStringLiteral("-12.5"));
        QCOMPARE(w.list()[0].angle3, -12.5);
        // The wizard's list learns of edits only through the data page.
        QCOMPARE(w.wizard.m_gs[0].txlx, 1000.0);
        QCOMPARE(w.wizard.m_gs[0].angle3, 0.0);

        // Letters: one message, the previous text back, the value kept.
        clickCell(w.table(), 6);
        QCOMPARE(boxDuring(&w.wizard, [&] { typeIntoCell(w.table(), 6, QStringLiteral("abc")); }),
                 QStringLiteral("信息/无效的浮点数，请重新输入。"));
        QCOMPARE(w.cell(6), QStringLiteral("2500"));
        QCOMPARE(w.list()[0].txlx, 2500.0);

        // Edited with the keyboard after clicking another cell: the cell
        // shows its own value again, not the clicked cell's text.
        clickCell(w.table(), 1);
        QVERIFY(!boxDuring(&w.wizard, [&] { typeIntoCell(w.table(), 7, QStringLiteral("x")); }).isEmpty());
        QCOMPARE(w.cell(7), QStringLiteral("0"));
        QCOMPARE(w.list()[0].txly, 0.0);
    }

    void deletingTransmitters_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("emptyMessage");
        QTest::newRow("GDP AVG") << Avg << "信息/请添加几何源！";
        QTest::newRow("Langfang") << Lfs << "信息/请添加源信息";
    }
    // Next without transmitters shows a message that differs between the two kinds and stays on
    // the options page.
    void deletingTransmitters()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, emptyMessage);
        OptionsWizard w(kind);
        QCOMPARE(boxDuring(&w.wizard, [&] { w.wizard.button(QWizard::NextButton)->click(); }), emptyMessage);
        QCOMPARE(w.wizard.currentId(), optionsId(kind));
        addTransmitter(w, {"100"});
        // The second transmitter has length 800, so row 6 shows which one remains after the
        // deletion.
        addTransmitter(w, {"5000", "0", "0", "0", "800"});
        w.combo()->setCurrentIndex(0);

        // No keeps both transmitters.
        auto no = guitest::whenModal(guitest::press(QMessageBox::No), &w.wizard);
        w.find<QPushButton>("btn_delSource")->click();
        QVERIFY(no->shown);
        QCOMPARE(no->title, QStringLiteral("确认删除"));
        QCOMPARE(no->text, QStringLiteral("是否确认删除当前几何源？"));
        QCOMPARE(w.list().size(), 2);

        // Yes deletes the shown one, id 0; the remaining one keeps id 1, while the wizard's own
        // list still holds two entries.
        auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes), &w.wizard);
        w.find<QPushButton>("btn_delSource")->click();
        QVERIFY(yes->shown);
        QCOMPARE(w.list().size(), 1);
        QCOMPARE(w.combo()->count(), 1);
        QCOMPARE(w.cell(6), QStringLiteral("800"));
        QCOMPARE(w.list()[0].gsid, qint16(1));
        QCOMPARE(w.wizard.m_gs.size(), 2);

        // A new transmitter after a deletion takes an id no other one has.
        addTransmitter(w, {"9000"});
        QCOMPARE(w.list().size(), 2);
        QCOMPARE(w.list()[0].gsid, qint16(1));
        QCOMPARE(w.list()[1].gsid, qint16(2));

        // Deleting both leaves the cells empty but present, the combo empty and delete off, and
        // Next is refused with the same message as at the start.
        for (int i = 0; i < 2; ++i) {
            guitest::whenModal(guitest::press(QMessageBox::Yes), &w.wizard);
            w.find<QPushButton>("btn_delSource")->click();
        }
        QVERIFY(w.list().isEmpty());
        QCOMPARE(w.combo()->count(), 0);
        QVERIFY(!w.find<QPushButton>("btn_delSource")->isEnabled());
        for (int r = 0; r < 8; ++r)
            QCOMPARE(w.cell(r), QString());
        QCOMPARE(boxDuring(&w.wizard, [&] { w.wizard.button(QWizard::NextButton)->click(); }), emptyMessage);
        QCOMPARE(w.wizard.currentId(), optionsId(kind));
    }

    // The data page's tables may still hold a deleted transmitter; a new one
    // must not come under its id, also after the page was entered anew.
    void deletedIdsAreNotGivenAgain_data() { addingTransmitters_data(); }
    // Deleting id 1 and adding gives id 2; after entering the page anew through restart() the next
    // one gets 3, so neither deleted nor used ids come back.
    void deletedIdsAreNotGivenAgain()
    {
        QFETCH(Kind, kind);
        OptionsWizard w(kind);
        addTransmitter(w, {"100"});
        addTransmitter(w, {"5000"});
        QCOMPARE(w.combo()->currentIndex(), 1);
        guitest::whenModal(guitest::press(QMessageBox::Yes), &w.wizard);
        w.find<QPushButton>("btn_delSource")->click();
        QCOMPARE(w.list().size(), 1);
        addTransmitter(w, {"9000"});
        QCOMPARE(w.list()[1].gsid, qint16(2));

        w.wizard.restart();
        addTransmitter(w, {"-7000"});
        QCOMPARE(w.list().last().gsid, qint16(3));
    }

    void nextWithTransmittersKeepsTheList_data() { addingTransmitters_data(); }
    // Next and then Back keeps the one transmitter in the page's list.
    void nextWithTransmittersKeepsTheList()
    {
        QFETCH(Kind, kind);
        OptionsWizard w(kind);
        addTransmitter(w, {"100"});
        w.wizard.button(QWizard::NextButton)->click();
        QCOMPARE(w.wizard.currentId(), optionsId(kind) + 1);
        w.wizard.button(QWizard::BackButton)->click();
        QCOMPARE(w.list().size(), 1);
    }

    // On a new import the GDP AVG page does not show the wizard's transmitter; adding one still
    // appends it to the wizard's list, making two, and entering again leaves the page empty with
    // nothing to delete.
    void avgNewImportStartsEmpty()
    {
        OptionsWizard w(Avg, DataWizardSettings(), {define_Gs()});
        QCOMPARE(w.combo()->count(), 0);
        QVERIFY(w.list().isEmpty());
        addTransmitter(w, {"100"});
        QCOMPARE(w.wizard.m_gs.size(), 2);
        // Entered again in a new import: empty, and nothing left to delete.
        w.wizard.restart();
        QVERIFY(w.list().isEmpty());
        QVERIFY(!w.find<QPushButton>("btn_delSource")->isEnabled());
    }

    void recoveryShowsTheWizardsTransmitters_data() { addingTransmitters_data(); }
    // With D2Type 1 both pages show the wizard's transmitters, first selected; a
    // default-constructed transmitter shows x as "10000".
    void recoveryShowsTheWizardsTransmitters()
    {
        QFETCH(Kind, kind);
        DataWizardSettings s;
        s.D2Type = 1;
        define_Gs a, b;
        a.name = "A";
        b.name = "B";
        b.x = 777;
        OptionsWizard w(kind, s, {a, b});
        QCOMPARE(w.combo()->count(), 2);
        QCOMPARE(w.combo()->itemText(1), QStringLiteral("B"));
        QCOMPARE(w.combo()->currentIndex(), 0);
        QCOMPARE(w.cell(0), QStringLiteral("10000"));
        QVERIFY(w.find<QPushButton>("btn_delSource")->isEnabled());
    }

    // Langfang shows the wizard's list in a new import too; entering again
    // shows each transmitter once.
    void lfsEntryShowsEachTransmitterOnce()
    {
        define_Gs b;
        b.x = 777;
        OptionsWizard w(Lfs, DataWizardSettings(), {define_Gs(), b});
        QCOMPARE(w.combo()->count(), 2);
        QVERIFY(w.find<QPushButton>("btn_delSource")->isEnabled());
        addTransmitter(w, {"5000"});
        QCOMPARE(w.wizard.m_gs.size(), 3);
        w.wizard.restart();
        QCOMPARE(w.combo()->count(), 3);
        QCOMPARE(w.list().size(), 3);
        QCOMPARE(w.list()[2].x, 5000.0);
    }
};

int main(int argc, char **argv)
{
    // The sandbox is set up before the application object and lives until the test run ends; qExec
    // runs each slot, with init before it.
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestOptionsPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_optionspages.moc"
