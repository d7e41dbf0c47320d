// Generated field-data files for the benchmarks: a GDP AVG line, a V8 export
// and Langfang R/P pairs, each shaped like the instruments' own files.
#pragma once

#include <QByteArray>
#include <QString>

#include <cmath>
#include <utility>

namespace benchfiles {

// A GDP AVG file of stations x frequencies data lines.
inline QByteArray avgText(int stations, int frequencies)
{
    QByteArray t = "\\ AMTAVG bench file\n$ ASPACE=  50.0m\n$ XMTR  =    20.\n"
                   "skp Station Freq  Comp Amps     Emag     Ephz      Hmag     Hphz  Resistivity   Phase   %Emag  "
                   "sEphz  %Hmag  sHphz   %Rho   sPhz\n\\-++------++----++---++----+\n";
    for (int st = 0; st < stations; ++st) {
        for (int k = 0; k < frequencies; ++k) {
            const double freq = 8192.0 / double(1 << (k % 14)) / (k < 14 ? 1.0 : 3.0);
            t += QString::asprintf(" 2 %7.1f %8.5g ExHy 10.00 %.4e %7.1f %.4e %7.1f  %.4e %7.1f %6.1f %6.1f "
                                   "%6.1f %6.1f %6.1f %6.1f\n",
                                   150.0 + 50 * st, freq, 300.0 + st + k, -120.5 + k, 0.09 + 0.01 * k, 89.4 - k,
                                   277.0 + st, -58.1, 13.8, 84.7, 9.8, 73.6, 14.7, 136.0)
                     .toLatin1();
        }
    }
    return t;
}

// A V8 export of one transmitter and `channels` electric dipoles along a
// line, each with one block of `frequencies` rows.
inline QByteArray v8Text(int channels, int frequencies)
{
    QByteArray t = "CSAMT V8 export, bench line\n<SURVEY INFORMATION>\nSurvey: bench\n<CHANNEL INFORMATION>\n"
                   "Type No Id Pole Ax Ay Az - Pole Bx By Bz - Azimuth\nTx 0 0 A 0 0 0 - B 1000 0 0 - 90\n";
    for (int c = 0; c < channels; ++c)
        t += QString::asprintf("Ch %d %d M 5000 %d 10 - N 5000 %d 10 - 0\n", c + 1, c + 1, 100 + 50 * c,
                               150 + 50 * c)
                 .toLatin1();
    t += "<DATA>\nDATA:TX\nFreq Moment Current Phase\n";
    auto freq = [](int k) { return 8192.0 * std::pow(2.0, -k / 8.0); };
    for (int k = 0; k < frequencies; ++k)
        t += QString::asprintf("%.6g %.3f 10 %.2f\n", freq(k), 5.0 + k % 17, -10.0 + k % 23).toLatin1();
    for (int c = 0; c < channels; ++c) {
        t += QString::asprintf("CH ID: %d EX\nFreq Amp AmpErr Phase PhaseErr\n", c + 1).toLatin1();
        for (int k = 0; k < frequencies; ++k)
            t += QString::asprintf("%.6g %.3f %.3f %.2f %.2f\n", freq(k), 1000.0 + 7 * c + k, 20.0 + k % 9,
                                   -80.0 + (c + k) % 60, 1.0 + k % 5)
                     .toLatin1();
    }
    return t + "<END>\n";
}

// The R and P files of one Langfang site: `frequencies` lines of period,
// value and error (amplitude in the R file, phase in degrees in the P file).
inline std::pair<QByteArray, QByteArray> lfsPair(int site, int frequencies)
{
    QByteArray r, p;
    for (int k = 0; k < frequencies; ++k) {
        const double period = 1.0 / (8192.0 * std::pow(2.0, -k / 4.0));
        r += QString::asprintf("%.8e %.6e %.6e\n", period, 1.0e3 + 3 * site + k, 12.5 + k % 7).toLatin1();
        p += QString::asprintf("%.8e %.4f %.4f\n", period, -45.0 + (site + k) % 30, 0.5 + k % 3).toLatin1();
    }
    return {r, p};
}

} // namespace benchfiles
