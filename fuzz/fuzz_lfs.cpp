// ReadLFSFiles on any pair of texts. The first byte chooses the data type
// (odd: the amplitude type 15, which needs no P file; even: 2); the rest is
// split at its first zero byte into the R and the P file (no zero byte: no
// P file).
#include "fuzzfile.h"
#include "formats/lfsfile.h"

#include <QFile>

#include <cstdio>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString rPath = fuzzFilePath("rxy.dat"), pPath = fuzzFilePath("pxy.dat");
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    if (size == 0)
        return 0;
    const char *text = reinterpret_cast<const char *>(data) + 1;
    const size_t length = size - 1;
    const char *zero = static_cast<const char *>(std::memchr(text, 0, length));
    const size_t rLength = zero ? size_t(zero - text) : length;
    writeFuzzFile(rPath, text, rLength);
    if (zero)
        writeFuzzFile(pPath, zero + 1, length - rLength - 1);
    else
        QFile::remove(pPath);

    QVector<define_Gs> gs(1);
    QVector<define_Rx> rx(1);
    QVector<define_Dt> dt(1);
    dt[0].dtid = (data[0] & 1) ? 15 : 2;
    QVector<define_Ps> ps;
    QVector<define_Data> out;
    ReadLFSFiles(rPath, gs, &ps, rx, dt, &out);
    // Every measurement refers to a frequency record that exists.
    for (const define_Data &d : out)
        if (d.psid < 0 || d.psid >= ps.size())
            __builtin_trap();
    return 0;
}
