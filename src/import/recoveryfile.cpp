/*
 * Reads a recovery file's work-data message and hands its parts to the wizard. readRecoveryMessage
 * fills the message; takeRecoveryHeader then copies the header of the block for the settings'
 * kind, and restoredSheetPaths lists the sheet paths of the block for the given kind. For a stash,
 * takeStashSettings takes the stashed record whole and stashedSources rebuilds the options page's
 * transmitter list from the stashed tables.
 */
#include "recoveryfile.h"

#include "datakinds.h"
#include "formats/stashfile.h"
#include "model/matching.h"
#include "proto/workdata.pb.h"

#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <QFile>

namespace {

// Feeds the parser straight from the open file, so a large file is not held
// in memory twice and paths in any encoding open as Qt opens them.
class DeviceInput : public google::protobuf::io::CopyingInputStream {
public:
    explicit DeviceInput(QIODevice *device) : m_device(device) {}
    // Returns the bytes read, 0 at the end of the file and -1 on a read error, as the protobuf
    // adaptor expects; the count never exceeds size, so the int cast keeps it.
    int Read(void *buffer, int size) override
    {
        const qint64 n = m_device->read(static_cast<char *>(buffer), size);
        return n < 0 ? -1 : int(n);
    }

private:
    QIODevice *m_device;
};

template <typename Block>
QVector<QString> sheetPaths(const Block &block)
{
    QVector<QString> paths;
    for (const auto &sheet : block.sheet())
        paths.append(QString::fromLatin1(sheet.path().data(), int(sheet.path().size())));
    return paths;
}

// The V8 and GDP AVG headers: the data type, and the azimuth when one was given.
template <typename Header>
void takeControlledSourceHeader(const Header &h, DataWizardSettings *s)
{
    s->D3DtType = h.type();
    // Without an angle the rotation is turned off and D3Angle keeps whatever the settings already
    // held.
    s->D3RotateIndex = h.has_angle() ? 1 : 0;
    if (h.has_angle())
        s->D3Angle = h.angle();
}

} // namespace

bool readRecoveryMessage(const QString &path, project_workdata::WorkData *work)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    DeviceInput input(&file);
    google::protobuf::io::CopyingInputStreamAdaptor stream(&input);
    // The parse result is dropped because a partial parse still keeps the fields read so far; only
    // a file that cannot be opened gives false, and an empty file gives a message of defaults.
    const bool parsed = work->ParsePartialFromZeroCopyStream(&stream);
    Q_UNUSED(parsed);
    return true;
}

void takeRecoveryHeader(const project_workdata::WorkData &work, DataWizardSettings *settings)
{
    DataWizardSettings &s = *settings;
    s.bIsRecover = false;
    s.D2Type = 1;
    // The block is chosen by the settings' kind, not by the message; a block the message lacks
    // reads as its default instance, so its fields come through as defaults.
    switch (s.D1Type) {
    case KindEdi: {
        const project_workdata::WorkData_EdiHder &h = work.edi().edihder();
        s.D3DataType = h.editype();
        s.D3DtType = h.zukang();
        s.D3RotateIndex = h.rotate();
        s.D3Angle = h.angle();
        s.lonref = h.lonref();
        s.latref = h.latref();
        break;
    }
    case KindLangfang:
        s.D3DtType = work.lfs().hder().type();
        break;
    case KindV8:
        takeControlledSourceHeader(work.gdp_v8().hder(), &s);
        break;
    case KindGdpAvg:
        takeControlledSourceHeader(work.avg().hder(), &s);
        break;
    default:
        break;
    }
}

QVector<QString> restoredSheetPaths(const project_workdata::WorkData *work, int kind)
{
    if (!work)
        return {};
    switch (kind) {
    case KindEdi:
        return work->has_edi() ? sheetPaths(work->edi()) : QVector<QString>();
    case KindLangfang:
        return work->has_lfs() ? sheetPaths(work->lfs()) : QVector<QString>();
    case KindV8:
        return work->has_gdp_v8() ? sheetPaths(work->gdp_v8()) : QVector<QString>();
    case KindGdpAvg:
        return work->has_avg() ? sheetPaths(work->avg()) : QVector<QString>();
    case KindImp:
        return work->has_imp() ? sheetPaths(work->imp()) : QVector<QString>();
    default:
        return {};
    }
}

void takeStashSettings(const DataWizardSettings &stashed, DataWizardSettings *settings)
{
    // Saved before the whole-record copy, which would otherwise replace it with the stash's file
    // name.
    const QString chosen = settings->D2FileName;
    *settings = stashed;
    settings->D2FileName = chosen;
    settings->D2Type = 1;
    settings->bIsRecover = false;
}

QVector<define_Gs> stashedSources(const QVector<StashTab> &tabs)
{
    QVector<define_Gs> list;
    // nextId stays one above the largest id appended: tab one with ids 0 and 1 leaves it 2; a new
    // transmitter 0 in tab two finds 0 taken, becomes 2, and nextId becomes 3.
    qint16 nextId = 0;
    for (const StashTab &tab : tabs) {
        for (define_Gs g : tab.set.gs) {
            // 0 - z rather than -z: a transmitter at 0 shows as "0", not "-0".
            g.z = 0.0 - g.z;
            int found = -1;
            if (findGsByGeometry(g, list, &found))
                continue;
            bool taken = false;
            for (const define_Gs &l : qAsConst(list))
                taken = taken || l.gsid == g.gsid;
            if (taken)
                g.gsid = nextId;
            nextId = qMax<qint16>(nextId, qint16(g.gsid + 1));
            list.append(g);
        }
    }
    return list;
}
