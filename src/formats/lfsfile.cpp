#include "lfsfile.h"

#include "filesuffix.h"
#include "frequencyindex.h"
#include "frequencypairs.h"

#include "model/geometry.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <iostream>
#include <vector>

namespace {

constexpr int amplitudeOnlyType = 15;  // "Ex_Amp": needs no P file
constexpr double amplitudeScale = 1e-9;
constexpr double degreesToRadians = 0.017453292519943295;

struct Triple {
    double freq;   // reciprocal of the first number
    double value;  // amplitude or phase
    double error;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Triples of the numbers of a file, in order. A token that is not a number
// is 0; a short last triple is completed with zeros. The white space after
// the last number (a final line end) makes no triple.
bool readTriples(const QString &path, QVector<Triple> *triples)
{
    // Opened without the text mode, which would take carriage returns out
    // and join the numbers of a file with old Macintosh line ends; here a
    // carriage return separates numbers like any white space.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    const char *p = text.constData();
    const char *const end = p + text.size();
    auto nextNumber = [&](bool *found) {
        while (p < end && isSpace(*p))
            ++p;
        const char *start = p;
        while (p < end && !isSpace(*p))
            ++p;
        *found = p > start;
        // A zero byte is no part of a number (the conversion would stop at it).
        if (!*found || std::memchr(start, 0, size_t(p - start)))
            return 0.0;
        bool ok = false;
        const double v = QByteArray::fromRawData(start, int(p - start)).toDouble(&ok);
        return ok ? v : 0.0;
    };
    while (p < end) {
        bool found = false;
        const double first = nextNumber(&found);
        if (!found)
            break;
        Triple t;
        t.freq = 1.0 / first;
        t.value = nextNumber(&found);
        t.error = nextNumber(&found);
        triples->append(t);
    }
    return true;
}

// Zero, negative, infinite and NaN periods pair with nothing and make no
// frequency record.
bool canPair(double f)
{
    return f > 0.0 && !std::isinf(f);
}

std::vector<double> frequenciesOf(const QVector<Triple> &triples)
{
    std::vector<double> f;
    f.reserve(std::size_t(triples.size()));
    for (const Triple &t : triples)
        f.push_back(t.freq);
    return f;
}

// The frequency record of freq for transmitter gsid, appended when there is
// none; index covers the records of pss.
int frequencyRecord(double freq, qint16 gsid, QVector<define_Ps> *pss, FrequencyIndex *index)
{
    const int found = index->find(freq);
    if (found != -1)
        return found;
    define_Ps ps;
    ps.psid = static_cast<qint16>(pss->size());
    ps.gsid = gsid;
    ps.freq = freq;
    ps.res = QStringLiteral("2");
    pss->append(ps);
    index->add(ps);
    return ps.psid;
}

void appendMeasurement(QVector<define_Data> *data, int psid, qint16 rxid, qint16 dtid, double re, double im,
                       double reErr, double imErr)
{
    define_Data d;
    d.did = static_cast<qint16>(data->size());
    d.psid = static_cast<qint16>(psid);
    d.rxid = rxid;
    d.dtid = dtid;
    d.mask = 1;  // included, as every reader marks its measurements
    d.value[0] = re;
    d.value[1] = im;
    d.err[0] = reErr;
    d.err[1] = imErr;
    data->append(d);
}

} // namespace

void ReadLFSFiles(QString rPath, QVector<define_Gs> gss, QVector<define_Ps> *pss, QVector<define_Rx> rxs,
                  QVector<define_Dt> dts, QVector<define_Data> *data)
{
    if (gss.isEmpty() || dts.isEmpty() || rxs.isEmpty())
        return;
    const qint16 g = gss.last().gsid;
    const qint16 t = dts.last().dtid;
    const qint16 r = rxs.last().rxid;

    const QFileInfo rInfo(rPath);
    const QString rName = rInfo.fileName();
    if (rName.isEmpty())
        return;
    const QString pPath = rInfo.path() + QLatin1Char('/') + QLatin1Char('p') + rName.mid(1);
    if (rInfo.exists() && !QFileInfo::exists(pPath) && t != amplitudeOnlyType)
        return;

    std::cout << "r and p exist" << std::endl;
    QVector<Triple> rTriples;
    if (!readTriples(rPath, &rTriples))
        return;

    FrequencyIndex frequencies(*pss, g);
    if (t == amplitudeOnlyType) {
        for (const Triple &e : rTriples) {
            // A zero or unreadable frequency column gives no usable period.
            if (!canPair(e.freq))
                continue;
            const int psid = frequencyRecord(e.freq, g, pss, &frequencies);
            appendMeasurement(data, psid, r, t, e.value * amplitudeScale, 0.0, e.error * amplitudeScale,
                              e.error * amplitudeScale);
        }
        return;
    }

    std::cout << "R file read OK" << std::endl;
    QVector<Triple> pTriples;
    if (!readTriples(pPath, &pTriples))
        return;

    // For each R triple that pairs, the P triple it pairs with first.
    const FrequencyPairs rPairs(frequenciesOf(rTriples)), pPairs(frequenciesOf(pTriples));
    QVector<int> shared;
    QVector<int> sharedP;
    for (int i = 0; i < rTriples.size(); ++i) {
        const int j = pPairs.first(rTriples[i].freq);
        if (j >= 0) {
            shared.append(i);
            sharedP.append(j);
        }
    }
    std::cout << std::endl << "Share Freqs = " << shared.size() << std::endl;

    for (int k = 0; k < shared.size(); ++k) {
        const double f = rTriples[shared[k]].freq;
        // The amplitude is that of the first R triple near f, which is this
        // one unless the R file repeats a frequency.
        const Triple &re = rTriples[rPairs.first(f)];
        const Triple &pe = pTriples[sharedP[k]];
        const double a = re.value * amplitudeScale, da = re.error * amplitudeScale;
        const double phi = pe.value * degreesToRadians, dphi = pe.error * degreesToRadians;
        double reErr = 0, imErr = 0;
        rotatedAmplitudes(a, da, phi, dphi, &reErr, &imErr);
        const int psid = frequencyRecord(f, g, pss, &frequencies);
        appendMeasurement(data, psid, r, t, a * std::cos(phi), a * std::sin(phi), reErr, imErr);
    }
}

QString lfsReceiverName(const QString &rName)
{
    return rName + QLatin1Char('_') + fieldFileSuffix(rName);
}
