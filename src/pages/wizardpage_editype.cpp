/*
 * Handles the MT EDI/PLT options page: on entry it shows the wizard's settings record in the
 * radios, the reference edits and the angle spin box, and most radios and the angle write their
 * choice back the moment they change. validatePage writes the reference point, impedance type,
 * rotation indices and angle again once both references parse. Switching between full and main
 * impedance or typing a new reference point first asks the wizard whether page 3's loaded data may
 * be cleared, and a refusal restores what was shown. Leaving the page sets the wizard's
 * transmitter list to one fixed transmitter and always leads to page 3.
 */
#include "wizardpage_editype.h"
#include "ui_wizardpage_editype.h"

#include "wizard/wizard_dataimport.h"

#include <QMessageBox>
#include <QStringList>

#include <cmath>

namespace {

// One paragraph of a help text; headings are centred.
enum class Para { Body, Heading, BoldHeading, LargeHeading, Image };

// Every text is HTML-escaped, so characters such as < or & show literally; only Image paragraphs
// are inserted unescaped, as the src of an img tag.
QString helpHtml(const QVector<QPair<Para, QString>> &paragraphs)
{
    QString html = QStringLiteral("<html><body>");
    for (const auto &p : paragraphs) {
        switch (p.first) {
        case Para::Body:
            html += QStringLiteral("<p align=\"justify\">%1</p>").arg(p.second.toHtmlEscaped());
            break;
        case Para::Heading:
            html += QStringLiteral("<p align=\"center\">%1</p>").arg(p.second.toHtmlEscaped());
            break;
        case Para::BoldHeading:
            html += QStringLiteral("<p align=\"center\"><b>%1</b></p>").arg(p.second.toHtmlEscaped());
            break;
        case Para::LargeHeading:
            html += QStringLiteral("<p align=\"center\"><span style=\"font-size:12pt; font-weight:600;\">%1</span></p>")
                        .arg(p.second.toHtmlEscaped());
            break;
        case Para::Image:
            html += QStringLiteral("<p><img src=\"%1\"/></p>").arg(p.second);
            break;
        }
    }
    return html + QStringLiteral("</body></html>");
}

// A text that is not a number counts as 0.
double numberOf(const QString &text)
{
    // Used only by changeReference, before validatePage has checked the text; typing "abc" there
    // compares 0.0 with the stored reference.
    return text.toDouble();
}

// A reference coordinate as typed: a finite number of degrees within
// -limit..limit. Anything else would project every site about a wrong point.
bool referenceDegrees(const QString &text, double limit, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value) && std::fabs(*value) <= limit;
}

} // namespace

WizardPage_EdiType::WizardPage_EdiType(QWidget *parent) : QWizardPage(parent), ui(new Ui::WizardPage_EdiType)
{
    ui->setupUi(this);
    setSubTitle(tr("MT EDI/PLT数据类型选项"));
    // MT data come as PLT files unless the user says otherwise.
    ui->radio_filetype_plt->setChecked(true);
    ui->radio_datatype_all->setChecked(true);
    ui->radio_ZtoNorth->setChecked(true);
    ui->radio_CoordtoNorth->setChecked(true);
    // A full turn either way; initializePage clamps the stored angle into this range before
    // showing it.
    ui->edit_angle->setRange(-360, 360);
    ui->edit_angle->setSingleStep(5);
    ui->edit_angle->setValue(0);
    setHelpTexts();
    // Connected by hand, since these slot names match no signal for connection by name;
    // editingFinished comes on Return or when the edit loses focus.
    connect(ui->edit_latref, &QLineEdit::editingFinished, this, &WizardPage_EdiType::on_edit_latref_finished);
    connect(ui->edit_lonref, &QLineEdit::editingFinished, this, &WizardPage_EdiType::on_edit_lonref_finished);
}

WizardPage_EdiType::~WizardPage_EdiType() = default;

void WizardPage_EdiType::setAngleRowVisible(bool visible)
{
    ui->label->setVisible(visible);
    ui->edit_angle->setVisible(visible);
}

void WizardPage_EdiType::initializePage()
{
    // m_wizard is set only here, so every slot below returns early until the page has been entered
    // once.
    m_wizard = qobject_cast<Wizard_DataImport *>(wizard());
    if (!m_wizard)
        return;
    DataWizardSettings &s = m_wizard->m_settings;
    // Six significant digits: a stored 117.123456 shows as "117.123", which is why changeReference
    // ignores text the user did not type.
    ui->edit_lonref->setText(QString::number(s.lonref, 'g', 6));
    ui->edit_latref->setText(QString::number(s.latref, 'g', 6));
    // Truncated towards zero; a changed value writes itself back through the slot.
    const double shown = std::trunc(s.D3Angle);
    // Example: a stored -12.7 shows as -12 and 400 shows as 360; in both cases the spin box's
    // change writes the shown whole number back into D3Angle.
    ui->edit_angle->setValue(shown < -360 ? -360 : shown > 360 ? 360 : int(shown));
    // Any non-zero D3DataType checks PLT; only 0 checks EDI, the value the EDI radio stores.
    if (s.D3DataType != 0)
        ui->radio_filetype_plt->setChecked(true);
    else
        ui->radio_filetype_edi->setChecked(true);
    // Only code 33 counts as full impedance; any other value checks the main-impedance radio and
    // hides the impedance-direction group.
    const bool full = s.D3DtType == 33;
    if (full)
        ui->radio_datatype_all->setChecked(true);
    else
        ui->radio_datatype_master->setChecked(true);
    ui->groupBox_6->setVisible(full);
    ui->groupBox_2->setVisible(true);
    // With full impedance the angle row shows when coordinates are rotated (D3CoordDirIndex not
    // 0); with main impedance, when D3RotateIndex is 0.
    setAngleRowVisible(full ? s.D3CoordDirIndex != 0 : s.D3RotateIndex == 0);
    // D3RotateIndex 1 checks impedance to north and any other value impedance to line;
    // D3CoordDirIndex 0 checks coordinates to line and any other value coordinates to north.
    if (s.D3RotateIndex == 1)
        ui->radio_ZtoNorth->setChecked(true);
    else
        ui->radio_ZtoLine->setChecked(true);
    if (s.D3CoordDirIndex == 0)
        ui->radio_CoordtoLine->setChecked(true);
    else
        ui->radio_CoordtoNorth->setChecked(true);
}

bool WizardPage_EdiType::validatePage()
{
    // Both references are checked before anything is written, so a bad latitude leaves the
    // longitude and every other setting untouched, and the edits keep the rejected text.
    double lonref = 0.0, latref = 0.0;
    if (!referenceDegrees(ui->edit_lonref->text(), 180.0, &lonref) ||
        !referenceDegrees(ui->edit_latref->text(), 90.0, &latref)) {
        QMessageBox::information(this, tr("信息"), tr("请将数据项填写完整"), QMessageBox::Ok);
        return false;
    }
    if (!m_wizard)
        return true;
    DataWizardSettings &s = m_wizard->m_settings;
    // Every value is written again from the widgets, so the record matches what is shown when Next
    // is pressed; D3DataType is not among them and keeps what the file-type radios last stored.
    s.D3DtType = ui->radio_datatype_all->isChecked() ? 33 : 34;
    s.lonref = lonref;
    s.latref = latref;
    s.D3CoordDirIndex = ui->radio_CoordtoLine->isChecked() ? 0 : 1;
    s.D3RotateIndex = ui->radio_ZtoNorth->isChecked() ? 1 : 0;
    // The spin box holds whole degrees, so a stored 12.7 goes back as 12 here.
    s.D3Angle = ui->edit_angle->value();
    return true;
}

int WizardPage_EdiType::nextId() const
{
    if (auto *w = qobject_cast<Wizard_DataImport *>(wizard())) {
        // The transmitter is built from fixed values: id 0, name Gs1, x 10000, y and z 0, all
        // three angles 0, txlx 1000, txly 0 and flag "0".
        define_Gs natural;
        natural.gsid = 0;
        natural.x = 10000;
        natural.y = 0;
        natural.z = 0;
        natural.angle1 = natural.angle2 = natural.angle3 = 0;
        natural.txlx = 1000;
        natural.txly = 0;
        natural.name = QStringLiteral("Gs1");
        natural.flag = tr("0");
        // The list is cleared before the append, so however often QWizard calls nextId the wizard
        // holds exactly this one transmitter.
        w->m_gs.clear();
        w->m_gs.append(natural);
    }
    // Every path from this page leads to page 3, the MT/AMT data page, with or without a wizard.
    return 3;
}

void WizardPage_EdiType::on_radio_filetype_edi_clicked()
{
    // Stored at once because page 3's checkChosenPath reads D3DataType when a directory is chosen.
    if (m_wizard)
        m_wizard->m_settings.D3DataType = 0;
}

void WizardPage_EdiType::on_radio_filetype_plt_clicked()
{
    if (m_wizard)
        m_wizard->m_settings.D3DataType = 1;
}

void WizardPage_EdiType::on_radio_datatype_all_clicked()
{
    if (!m_wizard)
        return;
    // Refusal checks the other radio again; setChecked emits no clicked signal, so no slot runs
    // and the stored code stays as it was.
    if (!m_wizard->confirmClearData(3)) {
        ui->radio_datatype_master->setChecked(true);
        return;
    }
    m_wizard->m_settings.D3DtType = 33;
    ui->groupBox_6->setVisible(true);
    ui->groupBox_2->setVisible(true);
    // The angle row comes back only when coordinates are rotated to north.
    if (ui->radio_CoordtoNorth->isChecked())
        setAngleRowVisible(true);
}

void WizardPage_EdiType::on_radio_datatype_master_clicked()
{
    if (!m_wizard)
        return;
    if (!m_wizard->confirmClearData(3)) {
        ui->radio_datatype_all->setChecked(true);
        return;
    }
    m_wizard->m_settings.D3DtType = 34;
    // Main impedance hides both direction groups and the angle row; the stored rotation indices
    // are left as they are.
    ui->groupBox_6->setVisible(false);
    ui->groupBox_2->setVisible(false);
    setAngleRowVisible(false);
}

void WizardPage_EdiType::on_radio_ZtoNorth_clicked()
{
    if (!m_wizard)
        return;
    m_wizard->m_settings.D3RotateIndex = 1;
    ui->groupBox_2->setVisible(true);
    // Across these four slots the angle row is hidden only for impedance to north together with
    // coordinates to line.
    setAngleRowVisible(m_wizard->m_settings.D3CoordDirIndex != 0);
}

void WizardPage_EdiType::on_radio_ZtoLine_clicked()
{
    if (!m_wizard)
        return;
    m_wizard->m_settings.D3RotateIndex = 0;
    ui->groupBox_2->setVisible(true);
    setAngleRowVisible(true);
}

void WizardPage_EdiType::on_radio_CoordtoNorth_clicked()
{
    if (!m_wizard)
        return;
    m_wizard->m_settings.D3CoordDirIndex = 1;
    setAngleRowVisible(true);
}

void WizardPage_EdiType::on_radio_CoordtoLine_clicked()
{
    if (!m_wizard)
        return;
    m_wizard->m_settings.D3CoordDirIndex = 0;
    setAngleRowVisible(ui->radio_ZtoLine->isChecked());
}

void WizardPage_EdiType::on_edit_angle_valueChanged(int v)
{
    // Also fires when initializePage sets a different value, which is how a clamped or truncated
    // angle reaches the record.
    if (m_wizard)
        m_wizard->m_settings.D3Angle = v;
}

void WizardPage_EdiType::on_edit_latref_finished()
{
    // The pointer leads into the settings record, so an accepted value is written straight there.
    if (m_wizard)
        changeReference(ui->edit_latref, &m_wizard->m_settings.latref);
}

void WizardPage_EdiType::on_edit_lonref_finished()
{
    if (m_wizard)
        changeReference(ui->edit_lonref, &m_wizard->m_settings.lonref);
}

void WizardPage_EdiType::changeReference(QLineEdit *edit, double *stored)
{
    // Only typing counts: the entry shows the stored value to six digits, and
    // leaving it untouched must not change the point. The question takes the
    // focus from the edit, which reports the same text again while it is open.
    if (m_askingReference || !edit->isModified())
        return;
    edit->setModified(false);
    const double value = numberOf(edit->text());
    // The comparison is exact: with a stored 117.123456, typing "117.123" counts as a change and
    // asks the question.
    if (value == *stored)
        return;
    // Loaded tables were projected about the old point.
    m_askingReference = true;
    const bool cleared = m_wizard->confirmReferenceChange(3);
    m_askingReference = false;
    if (!cleared) {
        // A refusal shows the stored value again in the same six-digit form initializePage uses.
        edit->setText(QString::number(*stored, 'g', 6));
        return;
    }
    *stored = value;
}

void WizardPage_EdiType::setHelpTexts()
{
    using P = Para;
    // Each tooltip is a whole HTML document from helpHtml, shown as rich text with justified body
    // paragraphs and centred headings.
    ui->groupBox_4->setToolTip(helpHtml({{P::Body, tr("这里，阻抗元素为复数")},
                                         {P::Body, tr("全阻抗：(Zxx,Zxy,Zyx,Zyy)")},
                                         {P::Body, tr("主阻抗：(Zxy,Zyx)")}}));
    ui->groupBox_6->setToolTip(helpHtml({
        {P::LargeHeading, tr("阻抗坐标系统统一")},
        {P::Body, tr("当测区较大，或者测线弯曲时，野外大地电磁测量的x方向参考坐标可能各个点独立。最多的情况是，演测线测量时，将x方向旋转为测线方向。而测线方向可能不同，这样，不同测线上各测点的阻抗计算方向不一样。")},
        {P::Body, tr("在三维反演中，所有的阻抗方向必须是在一个统一坐标系中，并且，按照右手坐标系规定x方向为北方向，y方向为东方向。")},
        {P::Body, tr("因此，如果测点测量阻抗不一致，必须旋转到一个坐标系。")},
        {P::Body, tr("通常情况下，阻抗必须旋转到磁北方向。")},
        {P::Body, tr("此外，也可以旋转到参考测线方向。当测区的多条测线彼此平行，该方向是测线方向；如果测区的测线方向不一致，测线方向实际是一个用户指定的参考方向，可以是主剖面方向，也可以是其它方向。")},
    }));
    ui->label_4->setToolTip(helpHtml({
        {P::Heading, tr("关于坐标及旋转")},
        {P::Body, tr("旋转的目的：使阻抗测量坐标系和地理坐标系保持一致。因为在反演过程中，模型坐标系采用地理坐标系进行工作的。")},
        {P::Body, tr("涉及到阻抗旋转和测点（测线）坐标旋转两个旋转关系。")},
        {P::Body, tr("定义：")},
        {P::Body, tr("阻抗旋转控制 0：阻抗测量方向为测线方向；1 阻抗计算方向为磁北方向")},
        {P::Body, tr("测点坐标旋转控制 0：不旋转 1 旋转到北方向")},
        {P::Body, tr("旋转设置的作用结果分为4种情况：")},
        {P::Body, tr("情况1   阻抗坐标系方向为磁北方向 + 测(点)线方向旋转模式不旋转")},
        {P::Body, tr("结果::所有的数据保持不变，模型将以磁北方向为x方向")},
        {P::Body, tr("情况2   阻抗坐标系方向为磁北方向 + 测(点)线方向旋转模式旋转到北方向")},
        {P::Body, tr("结果::阻抗先旋转到测线方向，保证阻抗x方向与测线方向一致，然后将测点坐标旋转到北方向。这样的结果是，在新的坐标系中，阻抗和测点都在北方向。")},
        {P::Body, tr("情况3   阻抗坐标系方向为测线方向 + 测(点)线方向旋转模式旋转到北方向")},
        {P::Body, tr("结果::因为阻抗已经在测线方向，和测网坐标系自然一致。所以如果旋转测线到北方向，则阻抗方向和测点坐标自然也一致旋转到了北方向。所以，此时只需要旋转测点到北方向，阻抗保持不变，便构成以北为x参考方向的坐标系。")},
        {P::Body, tr("情况4   阻抗坐标系方向为测线方向 + 测(点)线方向旋转模式不旋转")},
        {P::Body, tr("结果::阻抗测量方向为测线方向，可能与北方向不一致。此时，需要将阻抗从测线方向旋转到北方向，而测点坐标（以地理坐标系为标准）保持不变，这样阻抗测量坐标便和测点地理坐标系一致了。")},
        {P::Body, tr("注意：")},
        {P::Body, tr("1 上述旋转过程中，已经假设原始的观测阻抗以北方向为参考。如果实际数据文中不是北方向，则在读入数据文件时，系统将直接根据设置自动进行阻抗旋转，得到了北方向的阻抗。")},
        {P::Body, tr("2 如果阻抗不是全阻抗，则阻抗不能旋转.")},
    }));
    ui->groupBox_2->setToolTip(helpHtml({
        {P::Body, tr("关于坐标系的说明：")},
        {P::Body, tr("1 在三维模拟中，网格为规则测网；")},
        {P::Body, tr("2 规定模型坐标系为右手坐标系，X为N，Y为E方向。")},
        {P::Body, tr("3 当观测方向与网格坐标方向不一致时，计算的场矢量将和测线上测量的场不一样。此时必须进行必要的旋转。")},
        {P::Body, tr("4 为了反演的需要，测量过程中，测量分量的方向必须保持一致，以便旋转。")},
        {P::Body, tr("5 测量过程中，电磁场的测量极性必须相同。")},
        {P::Body, tr("6 旋转的作用：减小模型的规模如下图，旋转后，模型在东西方向网格数将减少。")},
    }));
    // Image paragraphs name resource files, so these tooltips show a picture under their text.
    ui->radio_CoordtoNorth->setToolTip(helpHtml({
        {P::Heading, tr("将测点坐标旋转磁北方向。")},
        {P::Body, tr("此时，测点相对位置不变，但可以得到近南北向测区。由于模型以北方向为x坐标，从而保证在三维建模时得到较小的三维规模。具体测点分布和模型剖分关系如下图，图中，虚线为原来的测点真实分布，覆盖测点分布的模型为外框现状的区域；当测点坐标系旋转到北方向后，测线近南北分布，覆盖测区的模型分布为图中蓝色区域。显然，旋转坐标后，模型的规模要小很多。特别是测区为非南北分布的狭长区域时，获得较小的三维模型，旋转测点坐标到北方向非常重要。")},
        {P::Body, tr("旋转到北方向还有一个作用就是，可以保证测点在模型上基本均匀分布，从而在反演过程中能完成对所有模型参数的约束。如果不旋转，可能大片的模型区域缺少测点数据，导致模型测线区域外电阻率反演效果不好。")},
        {P::Image, QStringLiteral(":/Resources/Wizard-Coordinate_annotation-2.bmp")},
    }));
    ui->radio_CoordtoLine->setToolTip(helpHtml({
        {P::BoldHeading, tr("采用原来的测量坐标系。")},
        {P::Body, tr("此时，当测点分布与北方向差别较大时，覆盖测区的三维模型规模可能较大，正演与反演速度较慢。")},
        {P::Body, tr("不旋转的测点分布和模型剖分的关系如下图：")},
        {P::Image, QStringLiteral(":/Resources/Wizard-Coordinate_annotation.bmp")},
    }));
    ui->groupBox->setToolTip(helpHtml({
        {P::Body, tr("当测量测点分布范围较大，剖面或者测区过大，测点在地理经度上跨越多个6度带时，为了得到统一的相对坐标，可以指定测区中部的6度带中央子午线作为参考经度，换算其它带的坐标到当参考带中，得到统一的坐标。")},
        {P::Body, tr("这里坐标计算采用索球坐标转换系数，按照6度带分带。")},
    }));
}
